#include "brevant/pages/media/library/tracklist.h"

#include <string>

#include "brevant/pages/media/kit/auddata.h"

namespace {
constexpr std::uint32_t kStyle = 0x416;
constexpr int kNoQueueing = 0x100000;
constexpr int kNoEditing = 0x8000000;
constexpr int kNoButtons = 0x7FFF;
// The view kind of each mode, which is also the kind of its rows.
constexpr int kViews[] = {5, 3, 7, 0, 12};
const char* kTransport = "MAIN\\96PT\\TRANSPORT\\";
}  // namespace

CTrackList::CTrackList(CQMWindow* parent, const CQMRect& rect, CAudioZoneData* zone, int tapCommand, int doneCommand,
                       int furtherCommand, int buttonMode)
    : CAudioListBox(parent, rect, zone, 0, tapCommand, doneCommand, furtherCommand, CQMString("Tracks", "Media")) {
    SetListStyle(kStyle, 1);
    const int flags = zone ? zone->GetSourceFlags() : 0;
    const auto add = [this](const char* icon, int command) {
        AddRowButton(CQMString((std::string(kTransport) + icon).c_str()), 0, CQMString(""), command, 0, 0, 4, kNoButtons)->SentByTap();
    };
    if (buttonMode == kPicking) {
        add("LIST_PLUS", 1007);
        return;
    }
    if (buttonMode == kPlaylistEditing) {
        const int height = GetItemHeightPlain() + GetFontSize();
        SetTextHeight(height);
        SetRowHeight(height);
        SetColumns(2);
        if (flags & kNoEditing) return;
        add("DELETE", 1014);
        add("DOWN", 1016);
        add("UP", 1015);
        return;
    }
    if (!(flags & kNoQueueing)) add("LIST_PLUS", 1007);
    add("LIST_PLAY", 1008);
}

void CTrackList::Request(int mode, int a, int b) {
    CAudioListBox::Refresh();
    m_nMode = mode;
    m_nA = a;
    m_nB = b;
    SendListRequest(kViews[mode], a, b);
}

void CTrackList::RequestByAlbum(int a, int b) { Request(kByAlbum, a, b); }
void CTrackList::RequestByArtist(int artist) { Request(kByArtist, artist, 0); }
void CTrackList::RequestAll() { Request(kAll, 0, 0); }
void CTrackList::RequestByAlbumKey(int key) { Request(kByAlbumKey, key, 0); }

void CTrackList::RequestByPlaylist(int playlist) {
    m_nSavedScroll = GetScrollPos();
    SetColumnOptions(kColumnsOnTwoLines);
    Request(kByPlaylist, playlist, 0);
}

void CTrackList::Refresh() {
    if (m_nMode == kNone) {
        CAudioListBox::Refresh();
        return;
    }
    if (m_nMode == kByPlaylist)
        RequestByPlaylist(m_nA);
    else
        Request(m_nMode, m_nA, m_nB);
}

void CTrackList::OnListReply(CQMMSG* record) {
    CAudioListBox::OnListReply(record);
    if (m_nMode == kNone) return;
    const int kind = kViews[m_nMode];
    if (m_nMode == kAll) {
        if (!AddLetterRows(record, kind, 0, 0)) return;
        FinishRows();
        RestoreScrollPos(m_nSavedScroll);
    } else {
        if (!AddCountedRows(record, kind, m_nA, m_nB)) return;
        if (m_nMode == kByPlaylist) RestoreScrollPos(m_nSavedScroll);
        MarkComplete();
    }
    if (GetCount() == 0) SendDone();
}
