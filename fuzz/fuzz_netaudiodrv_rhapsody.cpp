// The content gateway's replies as the streaming music service handles them, one after another:
// each piece of the input (see ForEachChunk) is a record whose first byte picks its id.
#include <array>
#include <cstddef>
#include <cstdint>

#include "drivers/netaudiodrv/rhapsodyservice.h"
#include "fuzz/fuzzinput.h"
#include "fuzz/pickedrecord.h"

namespace {
constexpr std::array<std::int16_t, 10> kReplies = {18000, 18102, 18104, 18106, 18108, 18109, 18258, 18252, 18111, 18260};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 1 << 16) return 0;
    CInternetAudioServiceRhapsody service(nullptr);
    ForEachChunk(data, size, [&](const std::uint8_t* piece, std::size_t length) {
        if (!PickedRecord::Fits(length)) return;
        PickedRecord record(piece, length, kReplies);
        service.OnDwyrnelReply(record.get());
    });
    for (int i = 0; i < service.Playlist().NItems(); ++i)
        if (!service.TrackRecord(i)) __builtin_trap();
    return 0;
}
