#include "drivers/korbixdrv/ukostackwindow.h"

#include "drivers/korbixdrv/ukoqm.h"
#include "drivers/korbixdrv/ukoqmpage.h"
#include "varkel/runtime/assertwrap.h"

namespace {
constexpr const char* kSource = "uko_windows";
constexpr int kPushNotCurrentLine = 1632;
}  // namespace

CUKOStackWindow::~CUKOStackWindow() {
    DeleteChildren();
    m_stacked.clear();
    HideBackButton();
}

CUKOQMPage* CUKOStackWindow::Page() const { return Keypad() ? Keypad()->Page() : nullptr; }

void CUKOStackWindow::HideBackButton() const {
    if (CUKOQMPage* page = Page()) page->ShowBackButton(false, nullptr);
}

void CUKOStackWindow::ShowTitle(const CQMString& title) const {
    if (CUKOQMPage* page = Page()) page->SetTitleText(title);
}

std::unique_ptr<CUKOWindow> CUKOStackWindow::CreateRoot() { return std::make_unique<CUKOWindow>(Keypad(), Rect()); }

void CUKOStackWindow::Push(CUKOWindow* current, std::unique_ptr<CUKOWindow> next) {
    if (current != m_pCurrent) AssertWrap(kSource, kPushNotCurrentLine);
    std::unique_ptr<CUKOWindow> replaced = RemoveChild(current);
    ShowTitle(next->Title());
    // A window that was no child is not ours to keep.
    if (replaced) m_stacked.push_back(std::move(replaced));
    m_pCurrent = AddChild(std::move(next));
    Redraw();
}

void CUKOStackWindow::ReplaceAll(std::unique_ptr<CUKOWindow> view) {
    m_stacked.clear();
    DeleteChildren();
    m_pCurrent = AddChild(std::move(view));
}

void CUKOStackWindow::DeleteStack() {
    m_pCurrent = nullptr;
    DeleteChildren();
    m_stacked.clear();
}

bool CUKOStackWindow::Pop() {
    if (m_stacked.empty()) return false;
    if (m_pCurrent) RemoveChild(m_pCurrent);
    std::unique_ptr<CUKOWindow> back = std::move(m_stacked.back());
    m_stacked.pop_back();
    ShowTitle(back->Title());
    m_pCurrent = AddChild(std::move(back));
    Redraw();
    return true;
}

void CUKOStackWindow::Rebuild() {
    m_pCurrent = nullptr;
    DeleteChildren();
    AddChild(CreateRoot());
    ShowTitle(Title());
    Redraw();
}

bool CUKOStackWindow::OnCommand(int id, bool pressed) {
    if (id != kBackCommand || !pressed) return false;
    if (!Pop()) {
        HideBackButton();
        m_extra.reset();
        Rebuild();
    }
    return true;
}

int CUKOStackWindow::OnKey(int key) {
    if (key != kPageKey) return CUKOWindow::OnKey(key);
    HideBackButton();
    if (!m_pCurrent) return 0;
    m_stacked.clear();
    Rebuild();
    return 1;
}
