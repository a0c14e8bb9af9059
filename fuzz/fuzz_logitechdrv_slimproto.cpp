// What a SlimProto player sends on its control connection once the server handed it over: the
// input arrives on a local stream connection whose far end then closes; the player component
// reads and handles every message, and the keys it queued are handled on the idle pass.
#include <sys/socket.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>

#include "common/qmtime.h"
#include "drivers/logitechdrv/squeezebox.h"
#include "varkel/plugins/systemcomponentdef.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CSystemComponentDef def(5009, "Slim Devices Squeezebox", "", 0, 0);
    static CSqueezeBox* player = [] {
        auto* made = new CSqueezeBox(&def);
        made->SetTraceOn(0);
        return made;
    }();
    // The reads pause between their waits: not here.
    SetThreadPauseHook([](void*) {}, nullptr);
    int ends[2];
    if (size > 4096 || socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) return 0;
    const std::uint8_t hello[8] = {2, 3, 0, 4, 0x20, 1, 2, 3};
    if (!player->AcceptHello(ends[0], platform::SocketAddress{}, hello, sizeof hello) ||
        (size > 0 && write(ends[1], data, size) != static_cast<ssize_t>(size))) {
        close(ends[0]);
        close(ends[1]);
        return 0;
    }
    close(ends[1]);
    // The first pass takes the connection; the far end's close ends it.
    for (int pass = 0; pass < 10000 && (pass == 0 || player->HasControl()); ++pass) player->PollPlayer();
    player->OnComponentIdle();
    return 0;
}
