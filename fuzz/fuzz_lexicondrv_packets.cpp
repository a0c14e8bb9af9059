// The Lexicon receiver's receive path: the FE packet cutter and the status, flag and text
// handlers, fed in chunks as a line delivers them with sends in between; and the tuner's reading
// of text packets, fed the input as one packet.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "drivers/lexicondrv/lexicon.h"
#include "drivers/lexicondrv/lexicontuner.h"
#include "varkel/systemcomponentdef.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CSystemComponentDef def(CLexicon::kType, "Lexicon", "", 0, 0);
    static CSystemComponentDef tunerDef(CLexicon::kTunerType, "Lexicon Tuner", "", 0, 0);
    CLexicon receiver(&def);
    receiver.SetTraceOn(0);
    CLexiconTuner tuner(&tunerDef);
    tuner.SetTraceOn(0);
    tuner.SetController(&receiver);
    receiver.SetActiveSource(receiver.Zone(1), receiver.Source(1));
    // The first byte cuts the rest into chunks of that many bytes (at least one).
    const std::size_t chunk = size ? data[0] % 64 + 1 : 1;
    for (std::size_t at = 1; at < size; at += chunk) {
        receiver.ProcessIncomingData(data + at, static_cast<int>(std::min(chunk, size - at)));
        if (receiver.HasCommand()) receiver.ProcessCommand();
    }
    receiver.OnComponentIdle();
    tuner.ProcessMessage(data, static_cast<int>(size));
    tuner.SetController(nullptr);
    return 0;
}
