// The first-generation Sunfire receiver's byte stream, cut into "*" messages in pieces
// the input chooses, and every message read by the receiver and its tuner as the link hands
// them on.
#include <cstddef>
#include <cstdint>

#include "drivers/sunfiredrv/sunfire.h"
#include "drivers/sunfiredrv/sunfireframecutter.h"
#include "drivers/sunfiredrv/sunfiretuner.h"
#include "fuzz/fuzzinput.h"
#include "varkel/plugins/systemcomponentdef.h"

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
    ForEachChunk(data, size, [&](const std::uint8_t* chunk, std::size_t n) { cutter.Take(chunk, static_cast<int>(n)); });
    receiver.OnComponentIdle();
    return 0;
}
