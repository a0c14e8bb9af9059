// A Veo camera's bytes: read whole as an answer to the set-up search, then cut into whole messages
// by their length, each read as a login answer, a set-mode answer and a stream message (whose
// bytes must lie inside it), then handed to the camera's stream message handler, which assembles
// pictures and takes the sound.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "drivers/veocamdrv/veocamera.h"
#include "drivers/veocamdrv/veomessages.h"
#include "varkel/plugins/systemcomponentdef.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CSystemComponentDef def(CVeoCamera::kType, "Xirlink Veo Observer", "", 0, 0);
    static CVeoCamera camera(&def);
    const int n = static_cast<int>(size);
    veo::ReadSearchAnswer(data, std::min(n, veo::kSearchAnswerMax));
    int at = 0;
    while (at < n) {
        const int length = veo::WholeMessage(data + at, n - at);
        if (length <= 0) break;
        const std::uint8_t* message = data + at;
        const veo::LoginAnswer login = veo::ReadLoginAnswer(message, length);
        if (login.modes.size() > veo::kMaxModes) __builtin_trap();
        veo::ReadSetModeAnswer(message, length);
        const veo::StreamMessage m = veo::ReadStreamMessage(message, length);
        if (m.data && (m.bytes < 0 || m.data < message || m.data + m.bytes > message + length)) __builtin_trap();
        camera.HandleStreamMessage(message, length);
        at += length;
    }
    return 0;
}
