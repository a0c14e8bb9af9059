// An AudioTron's status reply: its lines, the state and volume values read from them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "drivers/mp3legacydrv/audiotronreply.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto lines = AudioTronReply::SplitReplyLines(reinterpret_cast<const char*>(data), static_cast<int>(size));
    const int state = AudioTronReply::ParseDeviceState(AudioTronReply::GetReplyValue(lines, "State"));
    volatile int volume = std::atoi(AudioTronReply::GetReplyValue(lines, "CurrVolume").c_str());
    (void)volume;
    return state < 0 || state > AudioTronReply::kStopping;
}
