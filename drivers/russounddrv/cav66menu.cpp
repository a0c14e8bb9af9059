// A keypad menu of the device drawn on a zone's keypad page: the title, up and down buttons when
// the menu scrolls, a text and a button for each row, and "Back" everywhere but the main menu.
#include "drivers/russounddrv/cav66.h"
#include "common/qmrect.h"
#include "varkel/house/controldef.h"

namespace {

// The page is laid out on 10000 units each way (coordinate type 0).
constexpr int kPageUnits = 10000;
constexpr int kRelativeCoordinates = 0;
constexpr int kButton = 169;
constexpr int kText = 100;
constexpr int kBackKey = 18;
constexpr std::uint32_t kArrowColor = 16750230;
constexpr std::uint32_t kArrowSecondColor = 6566450;
constexpr std::uint32_t kHighlightColor = 9895830;
constexpr std::uint32_t kRowSecondColor = 6579300;

// A control of the page: its colour is its face, its second colour its text.
CControlDef* Control(const CQMRect& rect, int type, int id, const CQMString& caption, std::uint32_t color) {
    auto* control = new CControlDef(CQ8WRect(rect.x, rect.y, rect.width, rect.height), type, id, caption, 0,
                                    kRelativeCoordinates);
    if (color) control->SetFaceColor(color);
    return control;
}

}  // namespace

void CCAV66::ShowMenuLayout(CCAV66Zone* zone, int layoutId) {
    if (!zone) return;
    const CKeypadMenuLayout* layout = CKeypadMenuLayout::Find(m_layouts, layoutId);
    if (!layout) {
        if (TraceOn()) Trace("WARNING: no keypad menu layout 0x%02X", layoutId & 0xFF);
        return;
    }
    zone->ClearKeypad();
    CWndLayout& list = zone->KeypadControlList();
    CQMRect rest(0, 0, kPageUnits, kPageUnits);
    CQMRect bottom = rest.BreakOffBottom(1500, 1);
    const CQMRect top = rest.BreakOffTop(1500, 50);

    CControlDef* title = Control(top, kText, 0, layout->Title(), 0);
    title->m_textFormat = 18;
    title->m_style2 = 1;
    list.AddControl(title);

    if (layout->Arrows()) {
        CQMRect arrows = rest.BreakOffLeft(750, 50);
        const CQMRect upPart = arrows.BreakOffTop(3000, 50);
        const CQMRect downPart = arrows.BreakOffBottom(3000, 50);
        CControlDef* up = Control(upPart, kButton, layout->UpKey(), CQMString(), kArrowColor);
        CControlDef* down = Control(downPart, kButton, layout->DownKey(), CQMString(), kArrowColor);
        for (CControlDef* arrow : {up, down}) arrow->SetTextColor(kArrowSecondColor);
        up->m_windowOption = 6;
        down->m_windowOption = 7;
        list.AddControl(up);
        list.AddControl(down);
    }

    for (int i = 0; i < layout->Rows(); ++i) {
        CQMRect row = rest.CreateYSection(i, 5, 10);
        const CQMRect buttonPart = row.BreakOffRight(2000, 50);
        CControlDef* text = Control(row, kText, layout->RowCode(i), layout->RowText(i), 0);
        text->m_textFormat = 17;
        CControlDef* button =
            Control(buttonPart, kButton, layout->RowCode(i), CQMString(), layout->Highlighted(i) ? kHighlightColor : 0);
        button->SetTextColor(kRowSecondColor);
        button->m_windowOption = 4;
        list.AddControl(text);
        list.AddControl(button);
        text->m_style2 = 1;
    }

    if (layout->ID() != CKeypadMenuLayout::kMainMenu)
        list.AddControl(Control(bottom.BreakOffLeft(3000, 50), kButton, kBackKey, CQMString("Back"), kArrowColor));
    zone->InvalidateKeypad();
}
