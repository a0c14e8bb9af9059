// About 230 executions a second (sanitized Debug, machine load 6): each input builds the recorder's
// window with its time bar afresh and paints the whole 800 x 480 screen once, which is most of a run.
// The recorder's answers: the playback id, acknowledgements, recording maps, change notices and
// the status reports that reach it through its video window, in any order and of any content;
// each is followed by an idle pass, and the window is painted in the state they leave (a paint
// after each would make the whole screen's drawing most of every run; any prefix is an input too).
#include <cstddef>
#include <cstdint>

#include "brevant/pages/video/recorderwnd.h"
#include "brevant/pages/video/videownd.h"
#include "common/qmmsg.h"
#include "fuzz/fuzzscreen.h"
#include "fuzz/recordsequence.h"
#include "platform/clock.h"

namespace {

constexpr std::int16_t kRecorderCamera = CVideoWnd::kMsgRecorderCamera + 1;
constexpr std::int16_t kKinds[] = {CRecorderWnd::kMsgMap, CRecorderWnd::kMsgAcknowledge, CRecorderWnd::kMsgChanged,
                                   CVideoWnd::kMsgRecorderStatus, kRecorderCamera};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzScreen screen(800, 480);
    platform::FakeClock clock;
    CQMWindow root(nullptr, {0, 0, 800, 480}, CQMWindow::kKindPlain);
    auto* recorder = new CRecorderWnd(&root, {0, 0, 800, 420}, 7);
    root.AddChild(recorder);
    recorder->Show(1, 0);
    ForEachRecord(data, size, kKinds, [&](CQMMSG* record) {
        if (record->MessageID() == kRecorderCamera)
            CVideoWnd::ReadRecorderCamera(record);
        else if (record->MessageID() == CVideoWnd::kMsgRecorderStatus)
            recorder->GetVideoWindow()->OnMessage(record);
        else
            recorder->OnMessage(record);
        recorder->OnIdle(0);
    });
    CQMDC dc(&root);
    root.Paint(&dc, 1);
    return 0;
}
