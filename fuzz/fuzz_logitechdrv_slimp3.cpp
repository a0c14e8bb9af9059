// Datagrams from a SliMP3 player: the input is cut into datagrams, each led by its length byte, as
// the socket owner hands them to the player; each is taken as a packet of the player's, and the
// keys it left are handled on the idle pass.
#include <cstddef>
#include <cstdint>

#include "common/qmtime.h"
#include "drivers/logitechdrv/slimp3.h"
#include "varkel/plugins/systemcomponentdef.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CSystemComponentDef def(5002, "Slim Devices SliMP3", "", 0, 0);
    // The decoder's set-up pauses between its packets: not here.
    SetThreadPauseHook([](void*) {}, nullptr);
    CSliMP3 player(&def);
    player.SetTraceOn(0);
    std::size_t at = 0;
    while (at < size) {
        const std::size_t length = data[at++];
        const std::size_t count = length < size - at ? length : size - at;
        player.TakeDatagram(data + at, static_cast<int>(count));
        at += count;
        while (player.ProcessReceivedPacket()) {
        }
    }
    player.OnComponentIdle();
    return 0;
}
