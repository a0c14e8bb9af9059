// The first-generation Sunfire receiver's byte stream, cut into "*" messages in chunks whose
// sizes the input chooses, and every message read by the receiver and its tuner as the link
// hands them on.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "drivers/sunfiredrv/sunfire.h"
#include "drivers/sunfiredrv/sunfireframecutter.h"
#include "drivers/sunfiredrv/sunfiretuner.h"
#include "varkel/systemcomponentdef.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CSystemComponentDef receiverDef(10060, "Sunfire TGR-3, TGP-5", "", 0, 0);
    static CSystemComponentDef tunerDef(11032, "Sunfire TGR-3/TGP-5 Internal AM/FM Tuner", "", 0, 0);
    CSunfire receiver(&receiverDef);
    CSunfireTuner tuner(&tunerDef);
    receiver.SetTraceOn(0);
    tuner.SetTraceOn(0);
    receiver.SetActiveSource(receiver.Zone(1), receiver.Source(2));
    CSunfireFrameCutter cutter([&](char* message, int length) {
        receiver.ParseReply(message, length);
        tuner.ParseTunerReply(message, length);
    });
    std::size_t at = 0;
    while (at < size) {
        // The first byte of each chunk sets its length (up to 150, past the buffer's limit).
        const std::size_t chunk = std::min<std::size_t>(size - at - 1, data[at] * 150u / 255u);
        cutter.Take(data + at + 1, static_cast<int>(chunk));
        at += chunk + 1;
    }
    receiver.OnComponentIdle();
    return 0;
}
