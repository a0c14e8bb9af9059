// A handheld remote's messages as its device component takes them: the input's pieces (see
// ForEachChunk) are the payloads of its data frames. The remote has a page that takes every call,
// and the core's idle pass runs after each message; no message may read past its end, and the
// component's streams and held key stay sound.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "drivers/pk7drv/pk7basewindow.h"
#include "drivers/pk7drv/pk7device.h"
#include "fuzz/fuzzinput.h"
#include "platform/clock.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 64 * 1024) return 0;
    static platform::FakeClock clock;
    CPK7Device remote(nullptr);
    remote.SetPageMaker([](CPK7Device& device, int id, int argument) {
        return std::make_unique<CPK7BaseWindow>(&device, CQMRect(0, 0, 240, 320), id, id == 6 ? argument : -1, CQMString(), CQMString());
    });
    ForEachChunk(data, size, [&](const std::uint8_t* piece, std::size_t n) {
        // The payload in a buffer of its own size, so that a read past it is caught.
        const std::vector<std::uint8_t> payload(piece, piece + n);
        remote.OnMessage(payload.data(), static_cast<int>(payload.size()));
        clock.Advance(300);
        remote.OnComponentIdle();
        if (remote.StreamCount() > 256 || remote.HeldKey() < -1) std::abort();
    });
    return 0;
}
