/*
 * Keeps one row per album in step with the server's list and fetches the albums' contents lazily.
 * RequestAll empties the list and sends a request; OnListReply turns the letter counts of the
 * answer into rows without contents, and idle calls then let RequestVisibleAlbums ask for what the
 * visible rows lack. Two counters steer this: m_nPendingLists discards answers to superseded list
 * requests, and m_nUnanswered limits the albums' requests. A lost connection resets both, and its
 * return repeats the list request if m_bFilled is still 0.
 */
#include "brevant/pages/media/library/albumartlist.h"

#include <algorithm>

#include "brevant/graphics/dibdc.h"
#include "brevant/pages/media/library/albumartitem.h"
#include "brevant/pages/media/library/albumartrow.h"
#include "brevant/pages/media/kit/auddata.h"
#include "brevant/pages/media/kit/lettercounts.h"
#include "brevant/pages/media/kit/letterindexwnd.h"
#include "brevant/ui/editwnd.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"

namespace {
constexpr std::uint32_t kStyle = 0x89000a;
constexpr int kFontMetric = 7;
constexpr int kProgressInset = 10;
constexpr int kProgressHeight = 49;
constexpr int kProgressRadius = 23;
constexpr int kProgressBevel = 12;
}  // namespace

CAlbumArtList::CAlbumArtList(CQMWindow* parent, const CQMRect& rect, int tapCommand, CAudioZoneData* zone)
    : CTextListWnd(parent, rect, tapCommand), m_pZone(zone) {
    SetListStyle(kStyle, 1);
    SetFontSize(CTheme::CurrentMetric(kFontMetric));
    SetTextHeight(kRowHeight);
    SetRowHeight(kRowHeight);
    if (CQMServer* server = GetServer()) server->AddSink(this);
}

// The sink goes first, so the server no longer delivers to the list while its rows are removed.
// The rows go here, while the list they point back to still has its members.
CAlbumArtList::~CAlbumArtList() {
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
    RemoveAll(0);
}

int CAlbumArtList::GetSourceID() const { return m_pZone ? m_pZone->GetCurrentSourceID() : 0; }

// Two calls in a row make m_nPendingLists 2: the first answer lowers it to 1 and is dropped, the
// second lowers it to 0 and fills the list.
void CAlbumArtList::RequestAll() {
    ++m_nPendingLists;
    m_nUnanswered = 0;
    m_bFilled = 0;
    RemoveAll(0);
    CQMMSG request(ID(), kMsgListRequest);
    for (int value : {kAllAlbums, 0, 0, GetSourceID()}) request.PutInt(value);
    if (CQMServer* server = GetServer()) server->Send(&request);
}

CAlbumArtItem* CAlbumArtList::GetSelectedAlbum() const {
    auto* row = static_cast<CAlbumArtRow*>(GetSelectedItem());
    return row ? row->First() : nullptr;
}

// An answer can still come in after RequestAll or a lost connection has set the count to 0.
// Without the floor it would fall to -1, and eleven requests could then be open instead of ten.
void CAlbumArtList::CountAnswer() {
    if (m_nUnanswered > 0) --m_nUnanswered;
}

// Records.

void CAlbumArtList::OnMessage(CQMMSG* record) {
    switch (record->MessageID()) {
        case kMsgListReply: OnListReply(record); break;
        case kMsgProgress: ShowProgress(record); break;
        default: break;
    }
}

// An answer lost with the link never comes: the counts start again and a list that was not
// filled is asked for again.
void CAlbumArtList::OnConnectionChanged(int state) {
    if (!state) {
        m_nPendingLists = 0;
        m_nUnanswered = 0;
        // RequestVisibleAlbums passes over an album with an outstanding request, so without this
        // its row would stay without contents after the connection returns.
        for (int i = 0; i < GetCount(); ++i)
            for (const auto& album : static_cast<CAlbumArtRow*>(GetItemAt(i))->Albums()) album->ForgetRequest();
        return;
    }
    if (!m_bFilled) RequestAll();
}

void CAlbumArtList::ShowProgress(CQMMSG* record) {
    std::int32_t percent = 0;
    record->GetInt(&percent);
    const CQMString text = record->GetString();
    if (!m_pProgress) {
        const CQMRect place{kProgressInset, m_height * 3 / 4, m_width - 2 * kProgressInset, kProgressHeight};
        m_pProgress = new CEditWnd(this, place, 1, 0);
        m_pProgress->SetCornerRadius(kProgressRadius);
        m_pProgress->SetBevelWidth(kProgressBevel);
        AddChild(m_pProgress);
    }
    m_pProgress->SetText(text, 0, 0);
    m_pProgress->SetValue(std::clamp(percent, 0, 100), 0, 0, 0);
    if (IsOnScreen()) Redraw();
}

void CAlbumArtList::RemoveProgress() {
    if (!m_pProgress) return;
    RemoveChild(m_pProgress);
    delete m_pProgress;
    m_pProgress = nullptr;
}

void CAlbumArtList::OnListReply(CQMMSG* record) {
    RemoveProgress();
    RemoveAll(0);
    if (m_nPendingLists > 0) --m_nPendingLists;
    // The answer to an older request: the newer one's answer builds the list.
    if (m_nPendingLists > 0) return;
    std::int32_t counts[lettercounts::kInts] = {};
    if (!lettercounts::Read(record, counts, "albumartlist", kMaxAlbums)) return;
    std::copy(counts, counts + kLetterGroups, m_counts);
    const int source = GetSourceID();
    // The index runs on across the letter groups: counts of 2, 0 and 3 give the first group rows 0
    // and 1 and the third group rows 2 to 4.
    int index = 0;
    for (int group = 0; group < kLetterGroups; ++group) {
        for (int i = 0; i < counts[group]; ++i, ++index) {
            auto* row = new CAlbumArtRow(this, index, kRowHeight);
            row->Add(std::make_unique<CAlbumArtItem>(this, index, lettercounts::Initial(group), source));
            AddItem(row);
        }
    }
    m_bFilled = 1;
    if (m_pIndexBar) m_pIndexBar->SetCounts(m_counts);
    TellIndexBar();
    if (IsShown() && !(g_pMainWnd && g_pMainWnd->IsWindowBlocked(this))) Redraw();
}

// Covers are asked for only for the rows on screen, and only while the link takes data.

void CAlbumArtList::RequestVisibleAlbums() {
    CQMServer* server = GetServer();
    if (!server) return;
    for (int i = 0; i < GetCount() && CanRequest(); ++i) {
        auto* row = static_cast<CAlbumArtRow*>(GetItemAt(i));
        const int top = row->top - m_nScrollPos;
        const int bottom = row->bottom - m_nScrollPos;
        // At scroll position 540 row 8 ends at 486, which is -54 here, and is skipped, while row 9
        // ends exactly at the top edge and still counts.
        if (bottom < 0 || top >= m_height) continue;
        for (const auto& album : row->Albums()) {
            // The limit and the link concern all rows alike, so the whole pass ends; the next idle
            // call starts again from the first row.
            if (!CanRequest() || !server->CanSend()) return;
            if (!album->HasArt() && !album->IsRequestOutstanding()) album->Request();
        }
    }
}

int CAlbumArtList::OnIdle(int arg) {
    RequestVisibleAlbums();
    return CTextListWnd::OnIdle(arg);
}

void CAlbumArtList::ScrollTo(CQMDC* dc, int position) {
    CTextListWnd::ScrollTo(dc, position);
    TellIndexBar();
}

// The first row reaching below the top edge and the first starting past the bottom.
void CAlbumArtList::TellIndexBar() {
    // At scroll position 540 in a list 540 high, row 10 is the first, as row 9 ends exactly at the
    // top edge, and row 21 the last, as row 20 starts at 540 and does not exceed the height. With
    // no row past the bottom, the list's last row stands.
    if (!m_pIndexBar || GetCount() == 0) return;
    int first = -1;
    int last = GetCount() - 1;
    for (int i = 0; i < GetCount(); ++i) {
        const CListItem* row = GetItemAt(i);
        if (first < 0 && row->bottom - m_nScrollPos > 0) first = i;
        if (row->top - m_nScrollPos > m_height) {
            last = i;
            break;
        }
    }
    m_pIndexBar->OnVisibleRange(std::max(first, 0), last);
}

// Hidden, the thumbnails give display memory back.
void CAlbumArtList::OnShow(int show, int force) {
    CTextListWnd::OnShow(show, force);
    if (show) return;
    for (int i = 0; i < GetCount(); ++i)
        for (const auto& album : static_cast<CAlbumArtRow*>(GetItemAt(i))->Albums())
            if (CDIBDC* image = album->GetImage()) image->MoveToSystemMemory();
}

void CAlbumArtList::DrawItem(CQMDC* dc, CListItem* item, int top, int bottom) {
    int left = 0;
    int right = 0;
    MarginsFor(&left, &right, false);
    const CQMRect place{left, top, m_width - left - right, bottom - top + 1};
    if (IsSelected(item))
        if (CDIBDC* backdrop = GetItemBackdrop(place.width, place.height - 1, m_nHighlightRadius))
            dc->BltFrom(place.x, place.y, backdrop, 0, 0, place.width, place.height - 1, 0);
    for (const auto& album : static_cast<CAlbumArtRow*>(item)->Albums()) album->Draw(dc, place);
}
