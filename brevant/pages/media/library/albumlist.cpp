/*
 * Requests an album list in one of three modes and builds its rows from the reply. Request stores
 * the mode and filter, which OnListReply reads to choose how the rows are made and Refresh uses to
 * repeat the request. Since OnListReply goes by the stored mode, mode and filter must change only
 * together with a new request.
 */
#include "brevant/pages/media/library/albumlist.h"

#include "brevant/pages/media/kit/auddata.h"
#include "brevant/pages/media/kit/lbaudioitem.h"

namespace {
constexpr std::uint32_t kPickingStyle = 0x416;
constexpr std::uint32_t kStyle = 0x412;
constexpr int kNoQueueing = 0x100000;
constexpr int kGenreArt = 0x20000000;
enum View { kAllAlbums = 2, kArtistAlbums = 4, kGenreAlbums = 14, kAllWithArt = 15, kArtistWithArt = 16, kGenreWithArt = 17 };
const char* kPlus = "MAIN\\96PT\\TRANSPORT\\LIST_PLUS";
const char* kPlay = "MAIN\\96PT\\TRANSPORT\\LIST_PLAY";
const char* kTrack = "MAIN\\96PT\\TRANSPORT\\LIST_TRACK";
}  // namespace

CAlbumList::CAlbumList(CQMWindow* parent, const CQMRect& rect, CAudioZoneData* zone, int tapCommand, int doneCommand,
                       int furtherCommand, int buttonMode, int showsArt)
    : CAudioListBox(parent, rect, zone, 0, tapCommand, doneCommand, furtherCommand, CQMString("Albums", "Media")),
      m_bShowsArt(showsArt) {
    SetListStyle(buttonMode == 1 ? kPickingStyle : kStyle, 1);
    if (showsArt) {
        SetTextHeight(kArtRowHeight);
        SetRowHeight(kArtRowHeight);
    }
    const int flags = zone ? zone->GetSourceFlags() : 0;
    // Mode 1 offers only the plus button and ignores the source's flags; the other modes drop it
    // when kNoQueueing is set, and mode 3 also leaves out the track button.
    if (buttonMode == 1) {
        AddRowButton(CQMString(kPlus), 0, CQMString(""), 1004, 0, 0, 4, 0x7FFF)->SentByTap();
        return;
    }
    if (!(flags & kNoQueueing)) AddRowButton(CQMString(kPlus), 0, CQMString(""), 1004, 0, 0, 4, 0x7FFF)->SentByTap();
    AddRowButton(CQMString(kPlay), 0, CQMString(""), 1005, 0, 0, 4, 0x7FFF)->SentByTap();
    if (buttonMode != 3) AddRowButton(CQMString(kTrack), 0, CQMString(""), 1021, 0, 0, 4, 0x7FFF)->SentByTap();
}

void CAlbumList::Request(int mode, int filter) {
    m_nMode = mode;
    m_nFilter = filter;
    RemoveAll(0);
    // The Mode value is the index, so the order here must follow the enum: kByArtist 0 gives view
    // 4, kAll 1 gives 2 and kByGenre 2 gives 14.
    static constexpr int kViews[] = {kArtistAlbums, kAllAlbums, kGenreAlbums};
    SendListRequest(kViews[mode], mode == kAll ? 0 : filter, 0);
}

void CAlbumList::RequestAll() { Request(kAll, 0); }

void CAlbumList::RequestByArtist(int artist) {
    // The qualified call keeps to the base class; this class's own Refresh would first repeat the
    // previous request.
    CAudioListBox::Refresh();
    Request(kByArtist, artist);
}

void CAlbumList::RequestByGenre(int genre) {
    CAudioListBox::Refresh();
    Request(kByGenre, genre);
}

void CAlbumList::Refresh() {
    CAudioListBox::Refresh();
    if (m_nMode == kAll)
        Request(kAll, 0);
    else
        Request(m_nMode, m_nFilter);
}

void CAlbumList::OnListReply(CQMMSG* record) {
    CAudioListBox::OnListReply(record);
    bool made = false;
    if (m_nMode == kAll) {
        made = AddLetterRows(record, m_bShowsArt ? kAllWithArt : kAllAlbums, 0, 0);
    } else if (m_nMode == kByArtist) {
        made = AddCountedRows(record, m_bShowsArt ? kArtistWithArt : kArtistAlbums, m_nFilter, 0);
    } else {
        const int flags = GetZone() ? GetZone()->GetSourceFlags() : 0;
        made = AddCountedRows(record, flags & kGenreArt ? kGenreWithArt : kGenreAlbums, m_nFilter, 0);
    }
    if (!made) return;
    RequestVisibleRows();
    FinishRows();
    // A list without any rows reports that it is done from here.
    if (GetCount() == 0) SendDone();
}

CDIBDC* CAlbumList::GetSelectedArt() const {
    auto* row = static_cast<CLBAudioItem*>(GetSelectedItem());
    return row ? row->GetArtImage() : nullptr;
}
