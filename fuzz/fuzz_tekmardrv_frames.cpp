// The Tekmar gateway's frames: the input is one received frame, stuffed as on the wire. A frame
// that gives a report must come back the same through the sender's framing.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "drivers/tekmardrv/messagetekmar.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 4096) return 0;
    const std::unique_ptr<CTekmarReport> report = ParseFrame(data, static_cast<int>(size));
    if (!report) return 0;
    CMessageTekmar again(report->Type(), new CTekmarMethod(report->Method()));
    int count = 0;
    const std::uint8_t* bytes = again.GetData(&count);
    const std::unique_ptr<CTekmarReport> reread = ParseFrame(bytes, count);
    if (!reread || reread->Type() != report->Type() || reread->Method().Number() != report->Method().Number() ||
        reread->Method().Length() != report->Method().Length() ||
        std::memcmp(reread->Method().Data(), report->Method().Data(), static_cast<std::size_t>(report->Method().Length())) != 0)
        std::abort();
    return 0;
}
