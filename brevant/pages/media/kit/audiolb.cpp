/*
 * Shows rows whose contents come from the server piece by piece, and limits how many row requests
 * are open at once. Rows hand their records to QueueRequest, which sends them or queues them;
 * ItemUpdated then frees a slot, sends the next one and tells the parent when nothing is open.
 * Clearing or refreshing the list resets this bookkeeping along with the rows. A progress box and
 * a fade level for repainting are kept beside it.
 */
#include "brevant/pages/media/kit/audiolb.h"

#include "brevant/pages/media/kit/auddata.h"
#include "brevant/pages/media/kit/lbaudioitem.h"
#include "brevant/pages/media/kit/letterindexwnd.h"
#include "brevant/ui/editwnd.h"
#include "brevant/ui/navgeo.h"
#include "brevant/ui/windowhost.h"
#include "common/qmassert.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"

namespace {
constexpr std::uint32_t kListStyle = 0x2;
constexpr int kProgressHeight = 49;
constexpr int kProgressRadius = 23;
constexpr int kProgressBevel = 12;
}  // namespace

CAudioListBox::CAudioListBox(CQMWindow* parent, const CQMRect& rect, CAudioZoneData* zone, int /*listOption*/,
                             int commandId, int doneCommand, int secondCommand, const CQMString& /*caption*/)
    : CTextListWnd(parent, rect, commandId), m_pZone(zone), m_nDoneCommand(doneCommand),
      m_nSecondCommand(secondCommand) {
    SetListStyle(kListStyle, 1);
    SetTextHeight(m_nFontSize * 125 / 100);
    SetRowHeight(m_nFontSize * 125 / 100);
    if (CQMServer* server = GetServer()) server->AddSink(this);
}

CAudioListBox::~CAudioListBox() {
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
    // Done here while m_queue still exists, since its entries point at the rows.
    RemoveAll(0);
}

int CAudioListBox::GetSourceID() const { return m_pZone ? m_pZone->GetCurrentSourceID() : 0; }

void CAudioListBox::SetColumns(int count) { m_nColumns = count < 1 ? 1 : count > 3 ? 3 : count; }

// Records.

void CAudioListBox::OnMessage(CQMMSG* record) {
    switch (record->MessageID()) {
        case kMsgListReply: OnListReply(record); break;
        case kMsgProgress: ShowProgress(record); break;
        default: break;
    }
}

void CAudioListBox::OnConnectionChanged(int state) {
    if (state) {
        // An unfinished list starts over after a reconnect; a complete one keeps its rows.
        if (!m_bComplete) Refresh();
        return;
    }
    // The rows keep their flags: those in view ask again when the link is back.
    m_queue.clear();
    // Open requests are written off with the link, or their slots would stay taken.
    m_nInFlight = 0;
}

void CAudioListBox::Refresh() {
    m_nFadeLevel = 100;
    // Later list requests carry the new ID() as their sender. This method sends none itself.
    NewID();
    m_bReplyReceived = 0;
    m_bComplete = 0;
    RemoveAll(m_pZone && (m_pZone->GetSourceFlags() & kRepaintOnRefresh) ? 1 : 0);
}

void CAudioListBox::OnListReply(CQMMSG*) {
    m_nFadeLevel = 100;
    RemoveProgress();
    RemoveAll(0);
    m_bReplyReceived = 1;
}

void CAudioListBox::SendListRequest(int view, int a, int b) {
    CQMMSG request(ID(), kMsgListRequest);
    request.PutInt(view);
    request.PutInt(a);
    request.PutInt(b);
    request.PutInt(GetSourceID());
    if (CQMServer* server = GetServer()) server->Send(&request);
}

// The progress box of a long search: the percent alone in a narrow list, the text in a wide one.
void CAudioListBox::ShowProgress(CQMMSG* record) {
    std::int32_t percent = 0;
    record->GetInt(&percent);
    CQMString text = record->GetString();
    if (!m_pProgress) {
        const int w = m_width;
        const int x = w / 2 - (w - 20) / 2;
        // Centred, with about 10 pixels left free on each side: a width of 200 gives x = 100 - 90
        // = 10 and a box width of 100 - 10 + 90 + 1 = 181.
        const CQMRect place{x, m_height / 2 - 24, w / 2 - x + (w - 20) / 2 + 1, kProgressHeight};
        m_pProgress = new CEditWnd(this, place, 1, 0);
        m_pProgress->SetCornerRadius(kProgressRadius);
        m_pProgress->SetBevelWidth(kProgressBevel);
        AddChild(m_pProgress);
    }
    if (m_pProgress->GetWidth() < kProgressNarrow) text.Format("%d %%", percent);
    m_pProgress->SetText(text, 0, 0);
    m_pProgress->SetValue(percent, 0, 0, 0);
    if (IsOnScreen()) Redraw();
}

void CAudioListBox::RemoveProgress() {
    if (!m_pProgress) return;
    // Detached before deletion so that the child list holds no dead pointer; the null lets
    // ShowProgress build a new box.
    RemoveChild(m_pProgress);
    delete m_pProgress;
    m_pProgress = nullptr;
}

// Row request flow control.

void CAudioListBox::QueueRequest(CLBAudioItem* row, CQMMSG* record) {
    // Takes ownership of the record on both paths: it is deleted after sending, or kept by the
    // queue.
    if (m_nInFlight < kMaxInFlight) {
        if (CQMServer* server = GetServer()) server->Send(record);
        delete record;
        ++m_nInFlight;
        return;
    }
    m_queue.push_back({std::unique_ptr<CQMMSG>(record), row});
}

void CAudioListBox::SendFirstQueued() {
    if (m_queue.empty()) return;
    // Moved out before the pop, so the record lives until this method returns.
    Pending next = std::move(m_queue.front());
    m_queue.pop_front();
    if (CQMServer* server = GetServer()) server->Send(next.record.get());
    ++m_nInFlight;
}

void CAudioListBox::ItemUpdated(CLBAudioItem* row, int counted) {
    // Pass a nonzero counted only for a request that took a slot.
    if (counted) {
        --m_nInFlight;
        if (m_nInFlight < 0) QMAssert("audiolb", __LINE__, 1);
    }
    // The row's bottom is inclusive: top 40 and bottom 64 make 25 lines.
    if (row) AddDirtyRect({0, row->top, m_width, row->bottom - row->top + 1});
    SendFirstQueued();
    // Checked after the next request has gone out. With one open and one queued the count goes 1,
    // 0, 1 and no command is sent; the next answer brings it to 0 and the parent is told.
    if (m_nInFlight == 0) SendDone();
}

void CAudioListBox::SendDone() {
    if (m_pParent && m_nDoneCommand != kNoCommand) m_pParent->SendCommand(m_nDoneCommand);
}

void CAudioListBox::DropQueuedRequests() {
    // Lets each waiting row know that its request will not go out. Requests already sent are not
    // touched.
    for (Pending& pending : m_queue) pending.row->CancelRequest();
    m_queue.clear();
}

void CAudioListBox::RemoveAll(int redraw) {
    // Must come before the base class removes the rows, because the queue holds plain pointers to
    // them.
    DropQueuedRequests();
    CTextListWnd::RemoveAll(redraw);
    m_nInFlight = 0;
}

void CAudioListBox::SelectFirst() { SelectItem(GetItemAt(0), 0); }

// Commands and the fade of the secondary columns.

CQMWindow* CAudioListBox::SendCommand(int id) {
    if (m_bTapFeedback && m_pSelected) {
        for (const auto& button : m_rowButtons) {
            if (button->commandId != id) continue;
            // Flashes the selected row when the command belongs to one of the row buttons, before
            // the base class handles it.
            m_pSelected->state = 0xFF;
            AnimateItemState(m_pSelected, 0, kTapFlashMs);
            break;
        }
    }
    return CTextListWnd::SendCommand(id);
}

void CAudioListBox::FadeTo(int level, std::uint32_t duration) {
    // Starts at the present level, so replacing a running fade causes no jump. OnIdle does the
    // stepping.
    m_pFadeMotion = std::make_unique<CNavLinear>(m_nFadeLevel, level, duration);
}

int CAudioListBox::OnIdle(int arg) {
    arg = CTextListWnd::OnIdle(arg);
    // Off screen the fade is not stepped, and it is dropped only after its last level has been
    // applied.
    if (m_pFadeMotion && IsOnScreen()) {
        int level = m_nFadeLevel;
        if (m_pFadeMotion->Step(&level) && level != m_nFadeLevel) {
            m_nFadeLevel = level;
            PaintOffscreen();
            arg = 1;
        }
        if (m_pFadeMotion->IsDone()) m_pFadeMotion.reset();
    }
    return arg;
}

void CAudioListBox::TellIndexBar() {
    if (!m_pIndexBar) return;
    const int first = GetFirstVisibleIndex();
    int last = GetLastVisibleIndex();
    // The first row that reaches past the bottom of the view, or the last row.
    const int bottom = m_height - GetEdgeWidth();
    for (int i = first; i < GetCount(); ++i) {
        const CQMRect r = GetItemRectAt(i);
        // With height 200 and edge 4 the limit is 196. If 25-pixel rows start at y = 4, row 6 ends
        // at 179 and row 7 at 204, so last becomes 7. If no row passes the limit, the list's own
        // last visible index stands.
        if (r.y + r.height > bottom) {
            last = i;
            break;
        }
    }
    m_pIndexBar->OnVisibleRange(first, last);
}

CLBAudioItem* CAudioListBox::GetLoadedSelection() const {
    // The cast relies on every row in this list being a CLBAudioItem.
    auto* row = static_cast<CLBAudioItem*>(GetSelectedItem());
    return row && row->IsLoaded() ? row : nullptr;
}
