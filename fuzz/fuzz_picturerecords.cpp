// The picture control's answers: pictures, image records of either format, links, change and
// repaint notices, in any order and of any content; each is drawn after it arrives.
#include <cstddef>
#include <cstdint>

#include "brevant/pages/video/picview.h"
#include "common/qmmsg.h"
#include "fuzz/fuzzscreen.h"
#include "fuzz/recordsequence.h"
#include "platform/clock.h"

namespace {

constexpr std::int16_t kKinds[] = {CPictureControl::kMsgPicture, CPictureControl::kMsgImage, CPictureControl::kMsgLink,
                                   CPictureControl::kMsgChanged, CPictureControl::kMsgRepaint};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static FuzzScreen screen(320, 240);
    platform::FakeClock clock;
    CQMWindow root(nullptr, {0, 0, 320, 240}, CQMWindow::kKindPlain);
    auto* control = new CPictureControl(&root, {10, 10, 101, 75}, CQMString("porch"), CPictureControl::kTypeLinked, 3, 1);
    root.AddChild(control);
    control->Show(1, 0);
    ForEachRecord(data, size, kKinds, [&](CQMMSG* record) {
        control->OnMessage(record);
        CQMDC dc(control);
        control->Draw(&dc);
    });
    return 0;
}
