// The second-generation Sunfire receiver's byte stream, cut into "~" messages in pieces
// the input chooses, and every message read by the receiver and both its tuners as the link
// hands them on.
#include <cstddef>
#include <cstdint>

#include "drivers/sunfiredrv/sunfire401.h"
#include "drivers/sunfiredrv/sunfire401framecutter.h"
#include "drivers/sunfiredrv/sunfire401tuner.h"
#include "fuzz/fuzzinput.h"
#include "varkel/plugins/systemcomponentdef.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CSystemComponentDef receiverDef(10086, "Sunfire TGR-401, TGP-401", "", 0, 0);
    static CSystemComponentDef tunerDef(11040, "Sunfire TGR/TGP-401 Internal AM/FM Tuner", "", 0, 0);
    static CSystemComponentDef siriusDef(11041, "Sunfire TGR-401 Internal Sirius Tuner", "", 0, 0);
    CSunfire401 receiver(&receiverDef);
    CSunfire401Tuner tuner(&tunerDef);
    CSunfire401Tuner sirius(&siriusDef);
    for (CTraceProducer* producer : {static_cast<CTraceProducer*>(&receiver), static_cast<CTraceProducer*>(&tuner),
                                     static_cast<CTraceProducer*>(&sirius)})
        producer->SetTraceOn(0);
    // Inputs configured, so that source reports ask the tuners; a seek under way.
    for (int i = 0; i < receiver.MaxSources(); ++i) receiver.Source(i)->SetInputConfigured(1);
    tuner.TunerOn();
    tuner.SeekUp(nullptr);
    CSunfire401FrameCutter cutter([&](char* message, int length) {
        receiver.ParseReply(message, length);
        tuner.ParseTunerReply(message, length);
        sirius.ParseTunerReply(message, length);
    });
    ForEachChunk(data, size, [&](const std::uint8_t* chunk, std::size_t n) { cutter.Take(chunk, static_cast<int>(n)); });
    tuner.OnComponentIdle();
    return 0;
}
