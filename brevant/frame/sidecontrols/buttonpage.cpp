#include "brevant/frame/sidecontrols/buttonpage.h"

#include "brevant/ui/gridlayout.h"
#include "brevant/ui/qm3dbutton.h"
#include "common/serversend.h"

CButtonPage::CButtonPage(CQMWindow* parent, const CQMRect& rect, int controlId, int sizeValue,
                         const std::vector<CPageButton>& buttons)
    : CQMWindow(parent, rect, kKindPlain), m_nControlId(controlId) {
    const int cellWidth = CellWidth(sizeValue);
    const int cellHeight = CellHeight(sizeValue);
    int columns = 1;
    int rows = 1;
    ComputeGridLayout(rect.width, rect.height, cellWidth, cellHeight, static_cast<int>(buttons.size()), &columns,
                      &rows);
    SetRect({rect.x, rect.y, columns * cellWidth, rows * cellHeight});
    int i = 0;
    for (const CPageButton& entry : buttons) {
        const CQMRect cell{i % columns * cellWidth, i / columns * cellHeight, cellWidth, cellHeight};
        auto* button = new CQM3DButton(this, cell, entry.buttonId);
        button->SetIcon(entry.iconName, kIconLayout);
        button->SetFontSize(cellHeight - 4);
        AddChild(button);
        ++i;
    }
}

CQMWindow* CButtonPage::SendCommand(int id) {
    SendInts(0, kMsgPress, {m_nControlId, id});
    return this;
}
