// The base window's conveniences that make shaded button children.
#include "brevant/ui/qm3dbutton.h"
#include "brevant/ui/qmwindow.h"

// The three makers share one order: allocate the button with this window as parent, give it its
// text, symbol or icon, then link it with AddChild. From then on the tree owns it, so callers must
// not delete the returned pointer.
CQM3DButton* CQMWindow::AddTextButton(CQMRect rect, int commandId, const CQMString& text) {
    auto* button = new CQM3DButton(this, rect, commandId);
    button->SetText(text, 0, 0);
    AddChild(button);
    return button;
}

CQM3DButton* CQMWindow::AddSymbolButton(CQMRect rect, int commandId, int symbol) {
    auto* button = new CQM3DButton(this, rect, commandId);
    button->SetSymbol(symbol);
    AddChild(button);
    return button;
}

CQM3DButton* CQMWindow::AddIconButton(CQMRect rect, int commandId, const CQMString& iconName, int iconOption) {
    auto* button = new CQM3DButton(this, rect, commandId);
    button->SetIcon(iconName, iconOption);
    AddChild(button);
    return button;
}
