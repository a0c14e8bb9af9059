// The satellite browser's genres (4601) and channels with their logos (4603), and the TV channel
// page's names (4611), as their readers take them. The first byte picks the record.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "brevant/pages/media/tuner/channelreplies.h"
#include "fuzz/fuzzrecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || !FuzzRecord::Fits(size - 1)) return 0;
    const std::uint8_t pick = data[0] % 3;
    FuzzRecord record(pick == 0 ? 4601 : pick == 1 ? 4603 : 4611, data + 1, size - 1);
    if (pick == 0) {
        std::vector<CTunerGenre> genres;
        ReadTunerGenres(record.Get(), &genres);
    } else if (pick == 1) {
        std::vector<CTunerChannel> channels;
        ReadTunerChannels(record.Get(), &channels);
    } else {
        CTvChannelNames page;
        ReadTvChannelNames(record.Get(), &page);
    }
    return 0;
}
