// The video window's receive path: the controller's MPEG-2 chunks, JPEG tiles and frames and its
// caption, in any order and of any content, each followed by idle passes that decode.
#include <cstddef>
#include <cstdint>

#include "brevant/graphics/dibdc.h"
#include "brevant/pages/video/videownd.h"
#include "common/qmmsg.h"
#include "fuzz/fuzzscreen.h"
#include "fuzz/recordsequence.h"
#include "platform/clock.h"

namespace {

// The first byte of each record picks its kind, two more give its length.
constexpr std::int16_t kKinds[] = {CVideoWnd::kMsgChunk,      CVideoWnd::kMsgChunkTurned, CVideoWnd::kMsgTile,
                                   CVideoWnd::kMsgFrame,      CVideoWnd::kMsgFrameTurned, CVideoWnd::kMsgCaption,
                                   CVideoWnd::kMsgSoundFormat, CVideoWnd::kMsgStateReport};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzScreen screen(320, 240);
    platform::FakeClock clock;
    CQMWindow root(nullptr, {0, 0, 320, 240}, CQMWindow::kKindPlain);
    auto* video = new CVideoWnd(&root, {0, 0, 176, 144}, 200, 144, nullptr, 1, 3, 1, 1);
    root.AddChild(video);
    video->Show(1, 0);
    ForEachRecord(data, size, kKinds, [&](CQMMSG* record) {
        record->SetSenderID(video->ID());
        video->OnMessage(record);
        for (int pass = 0; pass < 3; ++pass) {
            clock.Advance(600);
            clock.AdvanceCounts(platform::FakeClock::kFrequency / 30);
            video->OnIdle(0);
        }
    });
    return 0;
}
