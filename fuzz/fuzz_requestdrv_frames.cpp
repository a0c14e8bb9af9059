// The F.Series server's bytes as the link takes them: the control port's stream cut into frames
// in chunks of any size (the first byte gives the chunk size), each frame read as the v.6 zone
// reads its reports, and the same bytes read as a roll-call reply and its name checked.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "drivers/requestdrv/requestframes.h"
#include "drivers/requestdrv/requestzonereport.h"
#include "drivers/requestdrv/rollcall.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t chunk = data[0] % 64 + 1;
    CRequestFrames frames;
    std::size_t total = 0;
    for (std::size_t at = 1; at < size; at += chunk) {
        const int n = static_cast<int>(size - at < chunk ? size - at : chunk);
        if (frames.Overruns(n)) frames.Clear();
        frames.Take(data + at, n, [&](const std::uint8_t* frame, int length) {
            if (length < 2 || frame[length - 2] != 0xFF || (frame[length - 1] != 0xFA && frame[length - 1] != 0xFB))
                __builtin_trap();
            total += static_cast<std::size_t>(length);
            const CRequestZoneReport report = ReadZoneReport(frame, length);
            if (report.text.size() > 254) __builtin_trap();
            ArtPathMediaId(report.text);
        });
        if (frames.Count() > CRequestFrames::kSize) __builtin_trap();
    }
    const std::string_view text(reinterpret_cast<const char*>(data), size > 1000 ? 1000 : size);
    const CRollCallReply reply = ReadRollCall(text);
    if (IsServerName(reply.name) && reply.name.find_first_of("\\/. ") != std::string::npos) __builtin_trap();
    RollCallValue(text, "CtrlPort");
    return 0;
}
