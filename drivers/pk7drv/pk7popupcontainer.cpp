#include "drivers/pk7drv/pk7popupcontainer.h"

#include <memory>

#include "drivers/pk7drv/pk7basewindow.h"
#include "drivers/pk7drv/pk7textwindow.h"

namespace {

constexpr int kTitleFont = 21;
constexpr std::uint32_t kTitleText = 0xBEBEBE;

}  // namespace

CPK7Window* CPK7PopupContainer::AddPopupWindow(CPK7Window* parent, CPK7BaseWindow* page, const CQMRect& rect, const CQMString& title) {
    auto* popup = parent->AddChild(std::make_unique<CPK7Window>(page, rect));
    CQMRect bar = page->BottomBarRect();
    popup->AddTextWindow(bar.BreakOffRight(bar.width * 2 / 3, 0), kTitleFont, kTitleText, title, CPK7TextWindow::kShorten);
    return popup;
}
