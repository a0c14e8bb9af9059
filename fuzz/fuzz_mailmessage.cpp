// A mail file through the e-mail pages' parser: its summary (9963) and its body's parts (9965),
// with the pictures decoded and encoded again.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "varkel/panels/mailmessage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::vector<std::uint8_t> file(data, data + size);
    ReadMailSummary(file);
    if (const auto parts = ReadMailBody(file))
        for (const CMailPart& part : *parts)
            if (part.type == 3 && part.jpeg.empty()) __builtin_trap();
    return 0;
}
