// The video window's receive path: the controller's MPEG-2 chunks, JPEG tiles and frames and its
// caption, in any order and of any content, each followed by idle passes that decode.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "brevant/graphics/dibdc.h"
#include "brevant/pages/video/videownd.h"
#include "common/qmmsg.h"
#include "platform/clock.h"
#include "platform/surface.h"

namespace {

// The first byte of each record picks its kind, two more give its length.
constexpr std::int16_t kKinds[] = {CVideoWnd::kMsgChunk,      CVideoWnd::kMsgChunkTurned, CVideoWnd::kMsgTile,
                                   CVideoWnd::kMsgFrame,      CVideoWnd::kMsgFrameTurned, CVideoWnd::kMsgCaption,
                                   CVideoWnd::kMsgSoundFormat, CVideoWnd::kMsgStateReport};

struct Screen {
    Screen() : pixels(std::make_shared<platform::Surface>(platform::PixelFormat::Rgb565, 320, 240)) {
        g_hMainWnd = &handle;
        platform::SetWindowSurface(g_hMainWnd, pixels);
    }
    int handle = 0;
    std::shared_ptr<platform::Surface> pixels;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Screen screen;
    platform::FakeClock clock;
    CQMWindow root(nullptr, {0, 0, 320, 240}, CQMWindow::kKindPlain);
    auto* video = new CVideoWnd(&root, {0, 0, 176, 144}, 200, 144, nullptr, 1, 3, 1, 1);
    root.AddChild(video);
    video->Show(1, 0);
    std::size_t at = 0;
    while (at + 3 <= size) {
        const std::int16_t id = kKinds[data[at] % (sizeof kKinds / sizeof kKinds[0])];
        std::size_t length = static_cast<std::size_t>(data[at + 1]) | static_cast<std::size_t>(data[at + 2]) << 8;
        at += 3;
        length = std::min(length, size - at);
        // As the link delivers it: the header, then exactly the data.
        std::vector<std::uint8_t> wire(sizeof(QMT_HEADER) + length);
        const QMT_HEADER header{video->ID(), id, static_cast<std::int32_t>(length)};
        std::memcpy(wire.data(), &header, sizeof header);
        if (length) std::memcpy(wire.data() + sizeof header, data + at, length);
        at += length;
        CQMMSG record(reinterpret_cast<const QMT_HEADER*>(wire.data()));
        video->OnMessage(&record);
        for (int pass = 0; pass < 3; ++pass) {
            clock.Advance(600);
            clock.AdvanceCounts(platform::FakeClock::kFrequency / 30);
            video->OnIdle(0);
        }
    }
    return 0;
}
