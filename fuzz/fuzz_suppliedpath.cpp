// A path a server supplies: reduced or refused, and mapped as a share's network path.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/suppliedpath.h"
#include "platform/utf8.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path(reinterpret_cast<const char*>(data), size);
    if (const auto reduced = ReduceSuppliedPath(path); reduced && reduced->find("..") != std::string::npos) {
        // A part may hold dots, never be two of them alone.
        for (std::size_t at = 0; (at = reduced->find("..", at)) != std::string::npos; ++at)
            if ((at == 0 || (*reduced)[at - 1] == '\\') && (at + 2 == reduced->size() || (*reduced)[at + 2] == '\\'))
                __builtin_trap();
    }
    IsPlainFileName(path);
    MapNetworkPath(u"\\\\" + platform::FromUtf8(path));
    return 0;
}
