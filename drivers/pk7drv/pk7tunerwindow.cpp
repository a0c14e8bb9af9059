/*
 * Switches a tuner page between its now-playing view and a list over the same area. Opening a list
 * deletes the now-playing view, and going back builds a new one, so nothing that view held
 * survives the change. m_pSubView tells the two states apart and has to change together with the
 * stack.
 */
#include "drivers/pk7drv/pk7tunerwindow.h"

#include "drivers/pk7drv/pk7basewindow.h"
#include "drivers/pk7drv/pk7device.h"
#include "drivers/pk7drv/pk7highlightwindow.h"
#include "drivers/pk7drv/pk7tunerlists.h"
#include "drivers/pk7drv/pk7tunernowplayingwindow.h"
#include "varkel/runtime/assertwrap.h"

namespace {

constexpr const char* kSource = "pk7_tuner";
constexpr int kSecondSubViewLine = 212;

}  // namespace

CPK7TunerWindow::CPK7TunerWindow(CPK7BaseWindow* page, const CQMRect& rect, CAudioTuner* tuner, const CQMString& title)
    : CPK7StackWindow(page, rect), m_pTuner(tuner) {
    SetTitle(title);
    AddChild(CreateRoot());
}

std::unique_ptr<CPK7Window> CPK7TunerWindow::CreateRoot() {
    // Passing this window as the stack makes the Browse button report to OnCommand below.
    return std::make_unique<CPK7TunerNowPlayingWindow>(Owner(), Rect(), m_pTuner, this);
}

// The sub-view becomes the stack's current window, the now-playing view going.
void CPK7TunerWindow::OpenSubView(std::unique_ptr<CPK7Window> view) {
    if (m_pSubView) AssertWrap(kSource, kSecondSubViewLine);
    DeleteStack();
    if (CPK7BaseWindow* page = Owner()) page->SetBarMode(CPK7BaseWindow::kSoftKeys);
    // The raw pointer is taken before ownership moves to the stack.
    CPK7Window* shown = view.get();
    Push(nullptr, std::move(view));
    m_pSubView = shown;
}

bool CPK7TunerWindow::OnKeyDown(int code) {
    if (code == CPK7Device::kSelect && !m_pSubView) {
        if (CPK7BaseWindow* page = Owner()) page->FlashSoftKey(CPK7HighlightWindow::kMiddlePart);
        OpenSubView(std::make_unique<CPK7TunerFavsWnd>(Owner(), Rect(), m_pTuner));
        // The key also goes on to the children, which by now include the new favourites list.
        return CPK7Window::OnKeyDown(code);
    }
    if (code != CPK7Device::kLeft) return CPK7Window::OnKeyDown(code);
    if (!m_pSubView) return true;
    // From a genre's stations, the first left key uncovers the genre list and m_pSubView stays
    // valid. The next finds nothing beneath, so the now-playing view is created again.
    if (!Pop()) {
        DeleteStack();
        m_pSubView = nullptr;
        AddChild(CreateRoot());
    }
    RedrawPage();
    return true;
}

bool CPK7TunerWindow::OnCommand(int id, int down) {
    if (id != CPK7TunerNowPlayingWindow::kBrowse || down) return false;
    OpenSubView(std::make_unique<CPK7SatGenresWnd>(Owner(), Rect(), m_pTuner, this));
    return true;
}
