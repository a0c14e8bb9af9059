// The head of a download's answer, as the internet audio services' download queue reads it.
#include <cstddef>
#include <cstdint>

#include "common/qmstring.h"
#include "drivers/netaudiodrv/stream/downloadheader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const int length = size < kMaxDownloadHeader ? static_cast<int>(size) : kMaxDownloadHeader;
    int bodyOffset = -1;
    int bodyLength = -1;
    try {
        if (ParseDownloadHeader(reinterpret_cast<const char*>(data), length, &bodyOffset, &bodyLength) &&
            (bodyOffset < 4 || bodyOffset > length || bodyLength < 0))
            __builtin_trap();
    } catch (const CQMString&) {
    }
    return 0;
}
