#include "brevant/ui/buttonstrip.h"

#include "brevant/ui/qmpushbutton.h"
#include "brevant/ui/theme.h"

CButtonStrip::CButtonStrip(CQMWindow* parent, const CQMRect& rect, int buttonCount, std::uint32_t buttonStyle)
    : CQMWindow(parent, rect, kKindPlain), m_dwButtonStyle(buttonStyle), m_nButtonCount(buttonCount) {
    SetEdgeWidth(CTheme::CurrentMetric(0));
    SetBevelWidth(CTheme::CurrentMetric(1));
    SetCornerRadius(CTheme::CurrentMetric(3));
    SetFontSize(CTheme::CurrentMetric(2));
    SetFaceColor(CTheme::CurrentColour(0));
    SetReserved1(0);
}

CQMRect CButtonStrip::GetButtonRect(int index, int count) const {
    if (count < 1) return {0, 0, 0, 0};
    const CQMRect client = GetClientRect();
    const int width = client.width / count;
    const int x = client.x + index * width;
    return {x, client.y, index == count - 1 ? client.x + client.width - x : width, client.height};
}

CQM3DButton* CButtonStrip::AddButton(int index, int count, int commandId, const CQMString& iconName, int layoutCode,
                                     const CQMString& text) {
    auto* button = new CQM3DButton(this, GetButtonRect(index, count), commandId);
    AddChild(button);
    button->SetFlags(button->GetFlags() | m_dwButtonFlags);
    button->SetIcon(iconName, layoutCode);
    button->SetText(text, 0, 0);
    ShapeButton(button, index, count);
    return button;
}

CQMPushButton* CButtonStrip::AddPushButton(int index, int count, int commandId, const CQMString& iconName,
                                           int layoutCode, const CQMString& text) {
    auto* button = new CQMPushButton(this, GetButtonRect(index, count), commandId);
    AddChild(button);
    button->SetFlags(button->GetFlags() | m_dwButtonFlags);
    if (!iconName.IsEmpty()) button->SetIcon(iconName, layoutCode);
    if (!text.IsEmpty()) button->SetText(text, 0, 0);
    ShapeButton(button, index, count);
    return button;
}

void CButtonStrip::ShapeButton(CQM3DButton* button, int index, int count) {
    button->SetFontSize(m_nFontSize);
    if (count == 1)
        button->SetOutlineShape(-1);
    else if (index == 0)
        button->SetOutlineShape(CQMButton::kSquareRight);
    else if (index == count - 1)
        button->SetOutlineShape(CQMButton::kSquareLeft);
    else
        button->SetCornerRadius(0);
    button->SetStyle(m_dwButtonStyle | CQM3DButton::kSharedFace, 1);
}

void CButtonStrip::AddFiller(CQM3DButton* lastButton) {
    if (!lastButton) return;
    const int left = lastButton->GetRight() + 1;
    if (left >= m_width) return;
    auto* filler = new CQM3DButton(this, {left, lastButton->GetTop(), m_width - left, lastButton->GetHeight()},
                                   kNoCommand);
    AddChild(filler);
    filler->Enable(0, 0);
    ShapeButton(filler, 1, 3);
}
