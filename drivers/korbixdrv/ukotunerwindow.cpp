#include "drivers/korbixdrv/ukotunerwindow.h"

#include "drivers/korbixdrv/ukoqm.h"
#include "drivers/korbixdrv/ukotunerlists.h"
#include "drivers/korbixdrv/ukotunernowplayingwindow.h"
#include "varkel/runtime/assertwrap.h"

namespace {

constexpr const char* kSource = "uko_tuner";
constexpr int kGenresOverViewLine = 79;
constexpr int kFavoritesOverViewLine = 92;

}  // namespace

CUKOTunerWindow::CUKOTunerWindow(CUKOQM* keypad, const CQMRect& rect, CAudioTuner* tuner, const CQMString& title)
    : CUKOStackWindow(keypad, rect), m_pTuner(tuner) {
    SetTitle(title);
    AddChild(CreateRoot());
}

std::unique_ptr<CUKOWindow> CUKOTunerWindow::CreateRoot() {
    return std::make_unique<CUKOTunerNowPlayingWindow>(Keypad(), Rect(), m_pTuner, this);
}

void CUKOTunerWindow::OpenSubView(const CQMString& title, int line, std::unique_ptr<CUKOWindow> view) {
    if (CUKOQMPage* page = Keypad() ? Keypad()->Page() : nullptr) {
        page->ShowBackButton(true, this);
        page->SetTitleText(title);
    }
    if (Current()) AssertWrap(kSource, line);
    ReplaceAll(std::move(view));
    Redraw();
}

bool CUKOTunerWindow::OnCommand(int id, bool pressed) {
    if (pressed && id == CUKOTunerNowPlayingWindow::kGenresCommand) {
        OpenSubView(CQMString("Genres"), kGenresOverViewLine, std::make_unique<CUKOSatGenresWnd>(Keypad(), Rect(), m_pTuner, this));
        return true;
    }
    if (pressed && id == CUKOTunerNowPlayingWindow::kFavsCommand) {
        OpenSubView(CQMString("Favorites"), kFavoritesOverViewLine, std::make_unique<CUKOTunerFavsWnd>(Keypad(), Rect(), m_pTuner));
        return true;
    }
    return CUKOStackWindow::OnCommand(id, pressed);
}
