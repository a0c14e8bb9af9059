// The Denon receiver's reply handler: every line of the input (cut at CR) goes to the receiver
// whole, as the line cutter hands it on, with a NUL in the CR's place.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "drivers/denondrv/denonavri.h"
#include "fuzz/fuzzcore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzCore* core = new FuzzCore(QM_FUZZ_PLUGIN, 17, R"({ "name": "Receiver", "type": 10095, "link": "Link" })");
    auto& link = static_cast<CDenonAVRInterface&>(core->Link());
    std::size_t at = 0;
    while (at < size) {
        const void* cr = std::memchr(data + at, '\r', size - at);
        const std::size_t end = cr ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(cr) - data) : size;
        std::vector<char> line(data + at, data + end);
        line.push_back('\0');
        link.DispatchReply(line.data(), static_cast<int>(line.size()));
        at = end + 1;
    }
    core->Passes();
    return 0;
}
