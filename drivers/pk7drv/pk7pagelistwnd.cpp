#include "drivers/pk7drv/pk7pagelistwnd.h"

#include "drivers/pk7drv/pk7audiointwindow.h"
#include "drivers/pk7drv/pk7basewindow.h"
#include "drivers/pk7drv/pk7device.h"
#include "drivers/pk7drv/pk7highlightwindow.h"
#include "drivers/pk7drv/pk7stream.h"

namespace {

constexpr int kFontSize = 24;
constexpr int kRowStyle = 1;

}  // namespace

CPageListWnd::CPageListWnd(CPK7BaseWindow* page, const CQMRect& rect, CPK7AudioIntWindow* owner, const std::vector<CQMString>& names,
                           int selected)
    : CPK7ListWnd(page, rect, kFontSize, kRowStyle, nullptr), m_pOwnerWindow(owner) {
    for (const CQMString& name : names) AddItem(std::make_unique<CPK7ListItem>(name, 0, CQMString()));
    SetSelection(selected, false);
    EnsureVisible(selected);
    page->SetBarMode(CPK7BaseWindow::kUpDownArrows);
    if (const CPK7ListItem* item = SelectedItem()) page->SetTitle(item->Text(), false);
}

bool CPageListWnd::OnKeyDown(int code) {
    if (code != CPK7Device::kLeft && code != CPK7Device::kRight) return false;
    const bool up = code == CPK7Device::kLeft;
    if ((up && Selected() <= 0) || (!up && Selected() >= Count() - 1)) return true;
    CPK7BaseWindow* page = Owner();
    page->FlashSoftKey(up ? CPK7HighlightWindow::kLeftPart : CPK7HighlightWindow::kRightPart);
    SetSelection(Selected() + (up ? -1 : 1), false);
    EnsureVisible(Selected());
    page->SetTitle(SelectedItem()->Text(), false);
    m_pOwnerWindow->SetCurrentPage(Selected());
    DrawBelowTopBar();
    return true;
}

// The list and the bottom bar with its new title, in one drawing.
void CPageListWnd::DrawBelowTopBar() {
    CPK7BaseWindow* page = Owner();
    CPK7Device* device = page->PageDevice();
    CPK7Stream* stream = device ? device->CommandStream(false) : nullptr;
    if (!stream) return;
    CQMRect below(0, 0, CPK7Device::kScreenWidth, CPK7Device::kScreenHeight);
    below.BreakOffTop(page->TopBarRect().height, 0);
    stream->BeginDrawing();
    stream->FillRectOpaque(below, 0);
    Paint(*stream);
    page->DrawBottomBar(*stream);
    stream->EndDrawing();
}

void CPageListWnd::Select(int index) {
    RedrawPage();
    m_pOwnerWindow->ShowPage(index);
}
