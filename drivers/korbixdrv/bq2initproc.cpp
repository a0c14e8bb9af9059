#include "drivers/korbixdrv/bq2initproc.h"

#include <memory>

#include "drivers/korbixdrv/korbixi.h"

namespace {

// A keypad's configuration report with a screen of at least 100 x 100.
bool IsScreenReport(const CKorbixMsg& message) {
    return message.Count() >= 10 && message.Get(4) == CKorbixI::kDeviceConfig && message.Get(5) != 0 && message.Get(6) > 99 &&
           message.Get(8) > 99;
}

}  // namespace

bool CBQ2InitProc::Start(CKorbixI* bus) {
    if (!bus->SetBusMode(-1) || !bus->PauseBus()) return false;
    CKorbixBytes payload;
    payload.Push(0);
    payload.Push(0);
    bus->SendToken(CKorbixI::kKeypads, CKorbixI::kAllKeypadsSub, payload, 0);
    if (!bus->WaitCommandDone()) return false;
    CQMTimer quiet;
    while (quiet.Elapsed() < kQuietMs) {
        const std::uint32_t before = quiet.Elapsed();
        CKorbixMsg message;
        if (!bus->ReadMessage(message, kReadMs)) {
            // A read that fails at once is a failed port, not a quiet bus.
            if (quiet.Elapsed() == before) break;
            continue;
        }
        if (message.Type() != bus->MessageTypes().busMessage || message.Count() < 2 || message.Get(1) != CKorbixI::kKeypads) continue;
        quiet.Restart();
        // Keypads are configured on the idle pass, where their pages are drawn.
        if (IsScreenReport(message)) bus->QueueReceived(std::unique_ptr<CKorbixMsg>(message.Clone()));
    }
    return true;
}
