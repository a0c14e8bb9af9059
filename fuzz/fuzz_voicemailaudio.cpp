// The audio announcements of the voice mail page: the answers to a play, prompt or listen request
// (5067, 5107, 5075) and the timed clip's start (5018). The first byte picks the layout, the rest
// is the record's data.
#include <cstddef>
#include <cstdint>

#include "brevant/pages/messaging/voicemailreply.h"
#include "common/qmmsg.h"
#include "fuzz/fuzzrecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || !FuzzRecord::Fits(size - 1)) return 0;
    const bool valueFirst = data[0] & 1;
    FuzzRecord record(valueFirst ? 5075 : 5067, data + 1, size - 1);
    CVoiceMailAudio audio;
    const bool read = valueFirst ? audio.ReadValueFirst(*record.Get()) : audio.ReadFormatFirst(*record.Get());
    // Both items lie inside the record: 18 bytes of format (padded to 20 before a value) and 4 of value.
    if (read && size - 1 < (valueFirst ? 22u : 24u)) __builtin_trap();
    if (!read && (audio.value != 0 || audio.format.wFormatTag != 0)) __builtin_trap();
    return 0;
}
