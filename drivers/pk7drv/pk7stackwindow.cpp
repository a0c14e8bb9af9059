/*
 * Swaps one child window for another and keeps the replaced ones, hidden, for the way back. Push
 * takes the current window out of the children and stacks it; Pop deletes the current one and
 * makes the newest stacked window a child again. The left key pops, or starts afresh from
 * CreateRoot when nothing is stacked.
 */
#include "drivers/pk7drv/pk7stackwindow.h"

#include "drivers/pk7drv/pk7basewindow.h"
#include "drivers/pk7drv/pk7device.h"
#include "varkel/runtime/assertwrap.h"

namespace {

constexpr const char* kSource = "pk7_windows";
constexpr int kPushNotCurrentLine = 2931;
constexpr int kBackStrip = 2;

}  // namespace

std::unique_ptr<CPK7Window> CPK7StackWindow::CreateRoot() { return std::make_unique<CPK7Window>(Owner(), Rect()); }

void CPK7StackWindow::Push(CPK7Window* current, std::unique_ptr<CPK7Window> next) {
    // A mismatch is reported, but the push still goes on.
    if (current != m_pCurrent) AssertWrap(kSource, kPushNotCurrentLine);
    std::unique_ptr<CPK7Window> replaced = RemoveChild(current);
    if (current) current->SetVisible(false, false);
    // The title has to be read here, because the move into AddChild leaves next empty.
    if (Owner()) Owner()->SetTitleText(next->Title());
    // A window that was no child is not ours to keep.
    if (replaced) m_stacked.push_back(std::move(replaced));
    m_pCurrent = AddChild(std::move(next));
    RequestWholeRedraw();
}

// Asks for no redraw itself; OnKeyDown does so after either outcome.
bool CPK7StackWindow::Pop() {
    if (m_stacked.empty()) return false;
    if (m_pCurrent) DeleteChild(m_pCurrent);
    std::unique_ptr<CPK7Window> back = std::move(m_stacked.back());
    m_stacked.pop_back();
    if (Owner()) Owner()->SetTitleText(back->Title());
    back->SetVisible(true, false);
    m_pCurrent = AddChild(std::move(back));
    return true;
}

void CPK7StackWindow::DeleteStack() {
    // This pointer owns nothing, so it is cleared before the window it names goes.
    m_pCurrent = nullptr;
    DeleteChildren();
    m_stacked.clear();
    m_extra.reset();
}

bool CPK7StackWindow::OnKeyDown(int code) {
    if (code != CPK7Device::kLeft) return CPK7Window::OnKeyDown(code);
    CPK7BaseWindow* page = Owner();
    if (page) {
        page->SetSoftKeys(CQMString(), CQMString(), false);
        page->FlashSoftKey(kBackStrip);
    }
    if (!Pop()) {
        // The first view again, with no window current until one is pushed over it.
        m_pCurrent = nullptr;
        if (page) page->SetBarMode(0);
        DeleteChildren();
        m_extra.reset();
        AddChild(CreateRoot());
        if (page) page->SetTitleText(Title());
    }
    RequestWholeRedraw();
    return true;
}

void CPK7StackWindow::RequestWholeRedraw() const {
    if (CPK7Device* device = Device()) device->RequestDrawing(CPK7Device::kRedraw);
}
