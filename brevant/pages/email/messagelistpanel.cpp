/*
 * Lays out the message list and keeps Read, Mark and Delete enabled to suit the selected row.
 * Stand-alone, the panel builds its own buttons and count window in a band above the list; inside
 * the messaging page it holds just the list and works on the page's buttons instead. Row taps and
 * refills reach it as commands, which update the buttons before they travel on to the page.
 */
#include "brevant/pages/email/messagelistpanel.h"

#include "brevant/pages/email/emailpage.h"
#include "brevant/pages/email/messagelist.h"
#include "brevant/ui/messagecountwnd.h"
#include "brevant/ui/qmpushbutton.h"
#include "brevant/ui/theme.h"

namespace {

constexpr int kGapMetric = 39;
// No button operation reads this face style bit; the page's buttons carry it all the same.
constexpr std::uint32_t kBandFaceStyle = 0x4;
constexpr std::uint32_t kFlatListStyle = 0x1000000 | 0x10;

CQMRect ButtonCell(CQMRect& band, int gap) {
    // Shortens band from the right with each call, so the order of calls sets the order on screen:
    // Read outermost, then Mark, then Delete. The count window gets what is left.
    CQMRect cell = band.BreakOffRight(CMessageListPanel::kButtonWidth, gap);
    cell.CenterDownTo(CMessageListPanel::kButtonWidth, CMessageListPanel::kButtonHeight);
    return cell;
}

template <class Button>
Button* MakeButton(CQMWindow* panel, const CQMRect& cell, int command) {
    auto* button = new Button(panel, cell, command);
    CEmailPage::LabelButton(button, command);
    button->SetStyle(kBandFaceStyle, 1);
    panel->AddChild(button);
    return button;
}

}  // namespace

CMessageListPanel::CMessageListPanel(CQMWindow* parent, const CQMRect& rect, CEmailPage* page, int mailbox,
                                     int layout)
    : CQMWindow(parent, rect, kKindPlain), m_nLayout(layout), m_pPage(page) {
    if (parent) SetColors(parent->GetFaceColor(), parent->GetFaceColor());
    CQMRect r = GetClientRect();
    if (layout == CEmailPage::kStandAlone) {
        CQMRect band = r.BreakOffTop(kBandHeight, 0);
        const int gap = CTheme::CurrentMetric(kGapMetric);
        const CQMRect readCell = ButtonCell(band, gap);
        const CQMRect markCell = ButtonCell(band, gap);
        const CQMRect deleteCell = ButtonCell(band, gap);
        m_pRead = MakeButton<CQMPushButton>(this, readCell, CEmailPage::kCmdRead);
        // Taps leave the selected state of Read alone; here it acts as a plain command button.
        m_pRead->SetSelectionMode(CQMPushButton::kTapNeverSelects | CQMPushButton::kTapNeverDeselects);
        m_pMark = MakeButton<CQM3DButton>(this, markCell, CEmailPage::kCmdMark);
        m_pDelete = MakeButton<CQM3DButton>(this, deleteCell, CEmailPage::kCmdDelete);
        m_pCounts = new CMessageCountWnd(this, band, CMessageCountWnd::kSideBySide);
        AddChild(m_pCounts);
    }
    m_pList = new CMessageList(this, r, CEmailPage::kCmdRowChosen, mailbox, this);
    if (layout != CEmailPage::kStandAlone) {
        // Clears every style bit the list's constructor set; the flat style must follow, or it
        // would be wiped as well.
        m_pList->SetListStyle(0xFFFFFFFFu, 0);
        m_pList->SetListStyle(kFlatListStyle, 1);
        m_pList->SetCornerRadius(0);
    }
    m_pList->SetSecondTapCommand(CEmailPage::kCmdSecondTap);
    AddChild(m_pList);
}

CMessageListPanel::~CMessageListPanel() = default;

CQMWindow* CMessageListPanel::SendCommand(int id) {
    // The page's HandleCommand has no case for these two ids, so updating the buttons is what they
    // are for.
    if (id == CEmailPage::kCmdRowChosen || id == CEmailPage::kCmdSecondTap) UpdateButtons(1);
    return CQMWindow::SendCommand(id);
}

void CMessageListPanel::UpdateButtons(int redraw) {
    CQMWindow* read = m_pRead;
    CQMWindow* mark = m_pMark;
    CQMWindow* remove = m_pDelete;
    // In the messaging layout the panel's own pointers are null; without a page, no button is
    // touched.
    if (m_nLayout != CEmailPage::kStandAlone && m_pPage) {
        read = m_pPage->GetReadButton();
        mark = m_pPage->GetMarkButton();
        remove = m_pPage->GetDeleteButton();
    }
    const CMessageItem* item = m_pList ? m_pList->GetSelectedMessage() : nullptr;
    if (read) read->Enable(item != nullptr, redraw);
    if (remove) remove->Enable(item != nullptr, redraw);
    // Mark needs a message that is already read. No selection disables all three buttons, an
    // unread row enables Read and Delete, and a read row enables all three.
    if (mark) mark->Enable(item && item->GetReadFlag() != 0, redraw);
}
