/*
 * Shows the controller's alerts and the delays in force as two lists, above a switch for the
 * remotes. Alerts are fetched on a timer, parsed by ReadAlerts and put in the list only when they
 * differ from what it shows. Delays and the switch are set from the shared model's flags whenever
 * a pool status arrives. The constructor has to create the button and both lists before the first
 * FillDelays and QueryAlerts, which write to them.
 */
#include "brevant/pages/control/pool/poolalertspage.h"

#include <algorithm>
#include <climits>

#include "brevant/frame/topbar.h"
#include "brevant/pages/control/pool/poolmessages.h"
#include "brevant/pages/control/pool/poolsetup.h"
#include "brevant/ui/qmpushbutton.h"
#include "brevant/ui/textlistwnd.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"
#include "common/qmmsg.h"
#include "common/qmquery.h"
#include "common/recordread.h"

namespace {

constexpr int kGapMetric = 39;
constexpr int kTextMetric = 4;
constexpr int kRadiusMetric = 9;
constexpr int kEntryBytes = 4;  // the present flag

// count entries of {int present; string text when present}; false when the reply ended inside.
bool ReadEntries(CQMMSG& reply, long long count, std::vector<CQMString>& texts) {
    // The count comes from the reply, so it is brought into int range and checked by RecordCount
    // against the smallest possible entry, a lone flag.
    const int n = RecordCount(&reply, static_cast<int>(std::clamp<long long>(count, 0, INT_MAX)), kEntryBytes);
    for (int i = 0; i < n; ++i) {
        std::int32_t present = 0;
        if (!reply.GetInt(&present)) return false;
        // An absent entry is its flag alone; reading a string here would consume the next entry's
        // bytes.
        if (!present) continue;
        CQMString text;
        if (!reply.GetString(text)) return false;
        texts.push_back(text);
    }
    // When n was cut below count, the texts read so far stay in the vector, but the caller must
    // stop, since the next group's start is not known.
    return n == count;
}

}  // namespace

void CPoolAlertsPage::ReadAlerts(CQMMSG& reply, std::vector<CQMString>& texts) {
    for (int group = 0; group < kAlertGroups; ++group) {
        std::int32_t count = 0;
        if (!reply.GetInt(&count)) return;
        long long entries = count;
        // The second group is a table: rows, then columns.
        if (group == 1) {
            std::int32_t columns = 0;
            if (!reply.GetInt(&columns)) return;
            // 3 rows of 4 columns make 12 entries. Both factors are tested because two negative
            // ones would give a positive product, and the widening keeps large ones from
            // overflowing an int.
            entries = count > 0 && columns > 0 ? static_cast<long long>(count) * columns : 0;
        }
        // A negative count is read as an empty group, and the next group follows directly.
        if (!ReadEntries(reply, std::max(entries, 0LL), texts)) return;
    }
}

CPoolAlertsPage::CPoolAlertsPage(CQMWindow* parent, const CQMRect& rect, CPoolModel* model)
    : CPoolViewWnd(parent, rect, model) {
    if (parent) SetColors(parent->GetFaceColor(), parent->GetFaceColor());
    const int gap = CTheme::CurrentMetric(kGapMetric);
    const int textSize = CTheme::CurrentMetric(kTextMetric);
    CQMRect area = GetClientRect();
    area.Inset(gap, gap);

    CQMRect strip = area.BreakOffBottom(std::min(CTopBar::Height(), kMaxStripHeight), gap);
    CreateLabelAligned(strip.BreakOffLeft(kRemotesLabelWidth, 0), CQMString("Spa-Side Remotes", "Pool"), textSize, 0);
    m_pEnable = AddPushButton(strip.BreakOffLeft(kButtonWidth, 0), CQMString("Enable", "Pool"), kCmdEnable);

    // The gap comes off before halving, so both columns are equally wide: 610 with a gap of 10
    // gives 300 each.
    CQMRect right = area.BreakOffRight((area.width - gap) / 2, gap);
    CreateLabelAligned(area.BreakOffTop(kTitleHeight, 0), CQMString("System Alerts", "Pool"), textSize, 0);
    m_pAlerts = MakeList(area, CQMString("No System Alerts", "Pool"));
    CQMRect title = right.BreakOffTop(kTitleHeight, 0);
    AddTextButton(title.BreakOffRight(kButtonWidth, 0), kCmdCancelDelays, CQMString("Cancel Delays", "Pool"));
    CreateLabelAligned(title, CQMString("System Delays", "Pool"), textSize, 0);
    m_pDelays = MakeList(right, CQMString("No System Delays", "Pool"));

    FillDelays(0);
    QueryAlerts(0);
    // Polling starts once the page is filled, so the first timer query has a list to compare with.
    SetTimer(kPollMs);
}

CTextListWnd* CPoolAlertsPage::MakeList(const CQMRect& rect, const CQMString& empty) {
    auto* list = new CTextListWnd(this, rect, kNoCommand);
    list->SetCornerRadius(CTheme::CurrentMetric(kRadiusMetric));
    list->SetListStyle(kListStyle, 1);
    list->SetTitleBandHeight(1);
    list->SetEmptyText(empty, CTheme::CurrentMetric(kTextMetric));
    AddChild(list);
    return list;
}


void CPoolAlertsPage::FillDelays(int animate) {
    m_pDelays->RemoveAll(0);
    if (m_pModel->m_byCleanerDelay) m_pDelays->AddTextItem(CQMString("Cleaner", "Pool"), nullptr);
    if (m_pModel->m_byPoolPumpDelay) m_pDelays->AddTextItem(CQMString("Pool Pump", "Pool"), nullptr);
    if (m_pModel->m_bySpaPumpDelay) m_pDelays->AddTextItem(CQMString("Spa Pump", "Pool"), nullptr);
    m_pEnable->SetSelected(m_pModel->m_byRemotesEnabled != 0, 0, animate);
    if (animate) m_pDelays->Redraw();
}

void CPoolAlertsPage::QueryAlerts(int animate) {
    CQMQuery query;
    CQMMSG* reply = nullptr;
    // A failed query keeps the alerts already shown instead of clearing them.
    if (query.AskReply(&reply, pool::kMsgAlerts, {m_pModel->m_nControllerID}) != 1 || !reply) return;
    std::vector<CQMString> texts;
    ReadAlerts(*reply, texts);
    // Equal sizes are required first, which keeps the index into texts in range below. An
    // unchanged poll then leaves the list untouched and causes no redraw.
    bool same = m_pAlerts->GetCount() == static_cast<int>(texts.size());
    for (int i = 0; same && i < m_pAlerts->GetCount(); ++i) {
        auto* row = static_cast<CListTextItem*>(m_pAlerts->GetItemAt(i));
        same = row && row->GetText() == texts[static_cast<std::size_t>(i)];
    }
    if (same) return;
    m_pAlerts->RemoveAll(0);
    for (const CQMString& text : texts) m_pAlerts->AddTextItem(text, nullptr);
    if (animate && IsOnScreen()) m_pAlerts->Redraw();
}

CQMWindow* CPoolAlertsPage::SendCommand(int id) {
    switch (id) {
        case kCmdCancelDelays: m_pModel->CancelDelays(); return this;
        case kCmdEnable: m_pModel->EnableRemotes(m_pEnable->IsSelected()); return this;
        default: return CPoolViewWnd::SendCommand(id);
    }
}

// The list is brought up to date even when the page is not live; only the redraw depends on that.
void CPoolAlertsPage::OnTimer() { QueryAlerts(IsLive()); }

void CPoolAlertsPage::OnPoolStatus() { FillDelays(IsLive()); }
