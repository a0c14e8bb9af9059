// The Denon receiver's reply handler: every line of the input (cut at CR) goes to the receiver
// whole, as the line cutter hands it on, with a NUL in the CR's place.
#include <cstddef>
#include <cstdint>

#include "drivers/denondrv/denonavri.h"
#include "fuzz/fuzzcore.h"
#include "fuzz/fuzzinput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzCore* core = new FuzzCore(QM_FUZZ_PLUGIN, 17, R"({ "name": "Receiver", "type": 10095, "link": "Link" })");
    auto& link = static_cast<CDenonAVRInterface&>(core->Link());
    ForEachLine(data, size, [&](const char* line, int length) { link.DispatchReply(line, length); });
    core->Passes();
    return 0;
}
