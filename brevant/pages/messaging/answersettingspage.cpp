#include "brevant/pages/messaging/answersettingspage.h"

#include "brevant/pages/messaging/greetingwnd.h"
#include "brevant/pages/messaging/mailboxrecord.h"
#include "brevant/pages/messaging/messagingtext.h"
#include "brevant/pages/messaging/ringcountwnd.h"
#include "brevant/ui/choiceitem.h"
#include "brevant/ui/rregion.h"
#include "brevant/ui/tabstrippanel.h"
#include "brevant/ui/textlabel.h"
#include "brevant/ui/theme.h"
#include "common/qmoblist.h"

namespace {

constexpr int kTitleMetric = 4;
constexpr int kCentred = 1;
constexpr int kSlideFromRight = 2;
constexpr int kSlideFromLeft = 3;

const char16_t* Wide(CQMString& text) {
    text.ToWide();
    return static_cast<const char16_t*>(text);
}

}  // namespace

CAnswerSettingsPage::CAnswerSettingsPage(CQMWindow* parent, const CQMRect& rect,
                                         const std::vector<std::unique_ptr<CMailboxRecord>>& records)
    : CQMWindow(parent, rect, kKindPlain) {
    for (const auto& record : records)
        if (record->flags == 0) m_mailboxes.push_back(record.get());
    CQMRect r = GetClientRect();
    r.Inset(kInset, kInset);
    if (m_mailboxes.empty()) {
        CQMRect band(r.x, r.y, r.width, r.height / 2);
        band.y += (r.height - band.height) / 2;
        BuildSettingsPanel(band);
        return;
    }
    BuildSettingsPanel(r.BreakOffTop(r.height / 2 + kInset, 0));
    r.BreakOffTop(kInset, 0);
    BuildGreetingArea(r);
    SelectGreeting(kCmdFirstGreeting, 0);
}

void CAnswerSettingsPage::BuildSettingsPanel(const CQMRect& rect) {
    auto* panel = new CRRegionWnd(this, rect, CRRegionWnd::kStyleAll);
    AddChild(panel);
    m_pSettingsPanel = panel;
    const int m4 = CTheme::CurrentMetric(kTitleMetric);
    CQMRect content = panel->GetContentRect();
    panel->CreateLabelAligned(content.BreakOffTop(m4, 0), CQMString("Answer Settings", "Messaging"), m4, kCentred);
    m_pRingCount = new CRingCountWnd(panel, content);
    panel->AddChild(m_pRingCount);
}

void CAnswerSettingsPage::BuildGreetingArea(const CQMRect& rect) {
    CQMRect r = rect;
    if (m_mailboxes.size() == 1) {
        const int m4 = CTheme::CurrentMetric(kTitleMetric);
        CQMString name = m_mailboxes.front()->name;
        m_pGreetingLabel =
            CreateLabelAligned(r.BreakOffTop(2 * m4, 0), FormatLocal("Greeting: %s", "Messaging", Wide(name)), m4, 0);
        m_pGreetingArea = new CRRegionWnd(this, r, CRRegionWnd::kStyleAll);
        AddChild(m_pGreetingArea);
        return;
    }
    m_pTabStrip = new CTabStripPanel(this, r, -1, 0, 1, 0, 0, 0);
    AddChild(m_pTabStrip);
    CQMObList tabs;
    for (std::size_t i = 0; i < m_mailboxes.size(); ++i) {
        CQMString name = m_mailboxes[i]->name;
        tabs.AddTail(new CChoiceItem(FormatLocal("%s\nGreeting", "Messaging", Wide(name)),
                                     kCmdFirstGreeting + static_cast<int>(i), 0));
    }
    m_pTabStrip->SetTabs(&tabs, 1, 0, nullptr);
    m_pGreetingArea = m_pTabStrip->GetContentPanel();
}

CQMWindow* CAnswerSettingsPage::SendCommand(int id) {
    SelectGreeting(id, 1);
    return this;
}

void CAnswerSettingsPage::SelectGreeting(int command, int animate) {
    if (command < kCmdFirstGreeting || command > kCmdLastGreeting || !m_pGreetingArea) return;
    const int index = command - kCmdFirstGreeting;
    CQMRect rect = m_pGreetingArea->GetContentRect();
    if (rect.height < kMinGreetingHeight) rect = m_pGreetingArea->GetClientRect();
    if (index == m_nCurrentGreeting && m_pGreetingWnd) return;
    // A command past the mailboxes keeps the greeting shown rather than leave the area empty.
    if (index >= static_cast<int>(m_mailboxes.size())) return;

    const bool slide = animate && m_pTabStrip && m_pGreetingWnd && IsOnScreen();
    std::unique_ptr<CDIBDC> before;
    if (slide) before = m_pTabStrip->SnapshotContent(CRRegionWnd::kSnapshotClientFirst);
    // Deleting the shown greeting ends its playback or drops its recording.
    if (m_pGreetingWnd) {
        m_pGreetingArea->RemoveChild(m_pGreetingWnd);
        delete m_pGreetingWnd;
        m_pGreetingWnd = nullptr;
    }
    m_pGreetingWnd = new CGreetingWnd(m_pGreetingArea, rect, m_mailboxes[static_cast<std::size_t>(index)]->id);
    m_pGreetingArea->AddChild(m_pGreetingWnd);
    if (before) {
        std::unique_ptr<CDIBDC> after = m_pTabStrip->SnapshotContent(CRRegionWnd::kSnapshotClientFirst);
        m_nLastSlide = index < m_nCurrentGreeting ? kSlideFromLeft : kSlideFromRight;
        m_pTabStrip->AnimateContent(before.get(), after.get(), m_nLastSlide, nullptr);
    }
    m_nCurrentGreeting = index;
}
