// Packets of an MP3 or AAC stream through the internal player's decoder path: the first byte
// chooses the stream (even MP3, odd AAC, whose first packet is its configuration), the rest is cut
// into packets, each led by its length byte, and each goes in as the core feeds it, followed by a
// comm-thread step. The null device plays on a fake clock, so that its drains take no real time.
#include <cstddef>
#include <cstdint>

#include "drivers/playerdrv/decoder.h"
#include "drivers/playerdrv/qmplayer.h"
#include "platform/clock.h"
#include "varkel/plugins/systemcomponentdef.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static platform::FakeClock clock;
    static CSystemComponentDef def(CQMPlayer::kType, "Internal Player", "Device ID", 0, 0);
    if (size == 0) return 0;
    const int type = data[0] % 2 ? CDecoder::kM4A : CDecoder::kMP3;
    CQMPlayer player(&def);
    player.SetTraceOn(0);
    player.PlayerCommand(2003);
    player.ProcessCommands();
    std::size_t at = 1;
    while (at < size) {
        const std::size_t length = data[at++];
        const std::size_t count = length < size - at ? length : size - at;
        player.ProcessMP3Frame(CMP3FrameInfo{}, data + at, static_cast<int>(count), type, 0);
        player.ProcessCommands();
        clock.Advance(20);
        at += count;
    }
    player.PlayerCommand(2004);
    player.PlayerCommand(2000);
    player.ProcessCommands();
    return 0;
}
