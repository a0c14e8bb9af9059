#include "brevant/frame/sidecontrols/pagedcontainer.h"

#include <memory>
#include <vector>

#include "brevant/core/controldef.h"
#include "brevant/frame/sidecontrols/buttonpage.h"
#include "brevant/frame/sidecontrols/pagedrecords.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/ui/choiceitem.h"
#include "brevant/ui/rregion.h"
#include "brevant/ui/screenlayout.h"
#include "brevant/ui/scrollstrip.h"
#include "brevant/ui/tabstrippanel.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"
#include "common/qmassert.h"
#include "common/qmmsg.h"
#include "common/qmoblist.h"
#include "common/qmquery.h"
#include "common/qmserver.h"
#include "common/serversend.h"
#include "platform/clock.h"

namespace {

constexpr int kFontMetric = 41;
constexpr int kRadiusMetric = 9;
constexpr int kTextColour = 1;
constexpr int kNoSlide = 0;
constexpr int kSlideForward = 2;
constexpr int kSlideBack = 3;
// The smallest screens exchange pages in place rather than sliding snapshots.
constexpr int kSmallScreenLayout = 3;

}  // namespace

CPagedContainer::CPagedContainer(CQMWindow* parent, const CQMRect& rect, const CControlDef& def)
    : CQMWindow(parent, rect, kKindPlain),
      m_nControlId(def.m_id),
      m_nSizeValue(static_cast<std::uint8_t>(def.m_variant)) {
    const std::int32_t flags = def.m_flags;
    m_nFontSize = flags & CControlDef::kThemeFontSize ? CTheme::CurrentMetric(kFontMetric) : def.m_fontSize;
    m_textColor = flags & CControlDef::kThemeTextColour ? CTheme::CurrentColour(kTextColour) : def.m_textColor;
    const int radius = flags & CControlDef::kThemeRadius ? CTheme::CurrentMetric(kRadiusMetric) : def.m_cornerRadius;

    const bool left = def.m_type == kTypeLeft;
    m_pTabPanel = new CTabStripPanel(this, GetClientRect(), radius, left ? kLeftStripWidth : -1, 1, 0, 0,
                                     left ? CTabStripPanel::kLeftStrip : 0);
    AddChild(m_pTabPanel);
    if (!(flags & CControlDef::kThemeColours)) {
        if (CScrollStrip* strip = m_pTabPanel->GetStrip()) strip->SetBaseColor(def.m_faceColor);
        if (CRRegionWnd* content = m_pTabPanel->GetContentPanel()) content->SetBaseColor(def.m_faceColor);
    }
    if (CQMServer* server = GetServer()) server->AddSink(this);
    if (LoadPages(0))
        SelectPage(kFirstTabCommand);
    else
        StartRetryTimer();
}

CPagedContainer::~CPagedContainer() {
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
}

void CPagedContainer::StartRetryTimer() {
    // The unanswered query has taken its time-out: the retry counts from now.
    m_dwTimerTick = platform::TickCount();
    SetTimer(kRetryMs);
}

int CPagedContainer::LoadPages(int redraw) {
    CQMQuery query;
    CQMMSG* reply = nullptr;
    if (!query.AskReply(&reply, kMsgPageList, {m_nControlId})) return 0;
    std::vector<CPagedTab> tabs;
    ReadPagedTabs(reply, &tabs);
    constexpr auto kMax = static_cast<std::size_t>(kMaxPages);
    if (tabs.size() > kMax) {
        QMAssert("pagedcontainer", __LINE__, 1);
        tabs.resize(kMax);
    }
    CQMObList entries;
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        m_pageIds[i] = tabs[i].pageId;
        entries.AddTail(new CChoiceItem(tabs[i].name, kFirstTabCommand + static_cast<int>(i), tabs[i].pageId));
    }
    m_pTabPanel->SetTabs(&entries, 1, m_nFontSize, nullptr);
    m_bLoaded = 1;
    if (redraw && g_pMainWnd) g_pMainWnd->InvalidateWindow(this);
    return 1;
}

void CPagedContainer::OnTimer() {
    if (!LoadPages(IsShown())) return;
    KillTimer();
    SelectPage(kFirstTabCommand);
}

void CPagedContainer::SelectPage(int commandId) {
    const int index = commandId - kFirstTabCommand;
    if (index < 0 || index >= kMaxPages || index == m_nSelectedIndex) return;
    SendInts(ID(), kMsgSelectPage, {m_pageIds[static_cast<std::size_t>(index)], m_nControlId});
    m_nSelectedIndex = index;
}

CQMWindow* CPagedContainer::SendCommand(int id) {
    SelectPage(id);
    return this;
}

void CPagedContainer::OnMessage(CQMMSG* record) {
    if (record->MessageID() == kMsgPage) ShowPage(record);
    record->ResetRead();
}

void CPagedContainer::ShowPage(CQMMSG* record) {
    CRRegionWnd* content = m_pTabPanel->GetContentPanel();
    if (!content) return;
    std::vector<CPageButton> buttons;
    ReadPageButtons(record, &buttons);
    const int direction = m_nSelectedIndex > m_nShownIndex   ? kSlideForward
                          : m_nSelectedIndex < m_nShownIndex ? kSlideBack
                                                             : kNoSlide;
    m_nShownIndex = m_nSelectedIndex;
    auto* page = new CButtonPage(content, content->GetInnerRect(), m_nControlId, m_nSizeValue, buttons);
    content->AddChild(page);
    ReplacePage(page, direction);
}

void CPagedContainer::ReplacePage(CButtonPage* page, int direction) {
    std::unique_ptr<CButtonPage> old(m_pCurrentPage);
    m_pCurrentPage = page;
    CQMWindow* content = page->GetParent();
    const bool visible = IsOnScreen();
    if (visible && old && direction != kNoSlide) {
        if (GetScreenLayoutType() == kSmallScreenLayout) {
            m_pTabPanel->StepContent(old.get(), page, direction, nullptr);
        } else {
            page->SetShownFlag(0);
            std::unique_ptr<CDIBDC> before = m_pTabPanel->SnapshotContent(CRRegionWnd::kSnapshotClientFirst);
            page->SetShownFlag(IsShown());
            content->RemoveChild(old.get());
            old.reset();
            std::unique_ptr<CDIBDC> after = m_pTabPanel->SnapshotContent(CRRegionWnd::kSnapshotClientFirst);
            if (before && after) m_pTabPanel->AnimateContent(before.get(), after.get(), direction, nullptr);
        }
    } else if (visible && g_pMainWnd) {
        // A page of the same tab is not slid: it is drawn over the old one's place.
        g_pMainWnd->InvalidateWindow(old ? content : page);
    }
    if (old) content->RemoveChild(old.get());
}
