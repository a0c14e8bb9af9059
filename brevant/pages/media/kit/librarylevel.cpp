/*
 * Arranges and switches the lists of a page that shows one level at a time. Layout gives the lists
 * their places whether they are shown or not, and ShowOnly then picks the visible ones, so the two
 * can be called independently. Null windows are skipped in both.
 */
#include "brevant/pages/media/kit/librarylevel.h"

#include <algorithm>

#include "brevant/pages/media/kit/drillimage.h"
#include "brevant/pages/media/kit/drillwnd.h"
#include "brevant/pages/media/kit/librarypage.h"
#include "common/localstring.h"
#include "common/qmmsg.h"

namespace librarylevel {

namespace {
// The divider under the header, and the pixel between it and the lists.
constexpr int kDividerAndGap = 4;
}  // namespace

void Layout(CLibraryPage* page, CQMWindow* first, CQMWindow* jump, std::initializer_list<CQMWindow*> others) {
    const CQMRect client = page->GetClientRect();
    // In a client area of 800 by 480 with a header of 48, top is 52: the first list gets 740 by
    // 428, and the jump control 60 by 430 from y 51, one pixel beyond the list above and below.
    const int top = std::min(client.height, page->GetHeaderHeight() + kDividerAndGap);
    const int height = client.height - top;
    const int strip = std::min(kJumpStrip, client.width);
    if (jump) jump->SetRect({client.width - strip, top - 1, strip, height + 2});
    if (first) first->SetRect({0, top, client.width - strip, height});
    for (CQMWindow* list : others)
        if (list) list->SetRect({0, top, client.width, height});
}

void ShowOnly(std::initializer_list<CQMWindow*> all, std::initializer_list<CQMWindow*> shown) {
    for (CQMWindow* window : all) {
        if (!window) continue;
        const bool show = std::find(shown.begin(), shown.end(), window) != shown.end();
        // The flag is set even while the parent is hidden, when Show cannot bring the window up
        // yet.
        window->SetKeepHidden(show ? 0 : 1);
        // A hidden page shows its lists when it is shown itself.
        const CQMWindow* parent = window->GetParent();
        window->Show(show && (!parent || parent->IsShown()) ? 1 : 0, 1);
    }
}

void SetFirstLevel(CLibraryPage* page, int index, int level, const char* key, const char* icon) {
    page->GetHeader()->SetLevel(index, level, LoadLocalString(key, "Media", 0), CQMString(icon), nullptr, nullptr,
                                nullptr, 1);
    // TrimTo takes a number of levels, not an index: index 0 keeps one.
    page->GetHeader()->TrimTo(index + 1);
}

CQMString Title(const char* key, CQMString name) {
    CQMString format = LoadLocalString(key, "Media", 0);
    CQMString text;
    text.Format(static_cast<const char16_t*>(format), static_cast<const char16_t*>(name));
    return text;
}

}  // namespace librarylevel
