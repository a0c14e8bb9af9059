// The Lexicon receiver's receive path: the FE packet cutter and the status, flag and text
// handlers, fed in the pieces the input chooses with sends in between; and the tuner's reading
// of text packets, fed the input as one packet.
#include <cstddef>
#include <cstdint>

#include "drivers/lexicondrv/lexicon.h"
#include "drivers/lexicondrv/lexicontuner.h"
#include "fuzz/fuzzinput.h"
#include "varkel/plugins/systemcomponentdef.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CSystemComponentDef def(CLexicon::kType, "Lexicon", "", 0, 0);
    static CSystemComponentDef tunerDef(CLexicon::kTunerType, "Lexicon Tuner", "", 0, 0);
    CLexicon receiver(&def);
    receiver.SetTraceOn(0);
    CLexiconTuner tuner(&tunerDef);
    tuner.SetTraceOn(0);
    tuner.SetController(&receiver);
    receiver.SetActiveSource(receiver.Zone(1), receiver.Source(1));
    ForEachChunk(data, size, [&](const std::uint8_t* piece, std::size_t n) {
        receiver.ProcessIncomingData(piece, static_cast<int>(n));
        if (receiver.HasCommand()) receiver.ProcessCommand();
    });
    receiver.OnComponentIdle();
    tuner.ProcessMessage(data, static_cast<int>(size));
    tuner.SetController(nullptr);
    return 0;
}
