/*
 * Lists the artists and gives their rows buttons according to the mode and the source's flags.
 * RequestAll empties the list and asks again, and OnListReply builds the rows by letter, selects
 * the first and requests the visible ones.
 */
#include "brevant/pages/media/library/artistlist.h"

#include "brevant/pages/media/kit/auddata.h"

namespace {
constexpr std::uint32_t kStyle = 0xc16;
constexpr int kNoQueueing = 0x100000;
constexpr int kNoPlaying = 0x1000000;
constexpr int kAllArtists = 1;
const char* kPlus = "MAIN\\96PT\\TRANSPORT\\LIST_PLUS";
const char* kPlay = "MAIN\\96PT\\TRANSPORT\\LIST_PLAY";
const char* kTrack = "MAIN\\96PT\\TRANSPORT\\LIST_TRACK";
const char* kAlbums = "MAIN\\96PT\\TRANSPORT\\LIST_ARTIST_ALBUM";
}  // namespace

CArtistList::CArtistList(CQMWindow* parent, const CQMRect& rect, CAudioZoneData* zone, int tapCommand,
                         int doneCommand, int furtherCommand, int buttonMode)
    : CAudioListBox(parent, rect, zone, 0, tapCommand, doneCommand, furtherCommand, CQMString("Artists", "Media")) {
    SetListStyle(kStyle, 1);
    const int flags = zone ? zone->GetSourceFlags() : 0;
    const auto add = [this](const char* icon, int command) {
        AddRowButton(CQMString(icon), 0, CQMString(""), command, 0, 0, 4, 0x7FFF)->SentByTap();
    };
    if (buttonMode == 1) {
        add(kPlus, 1001);
        return;
    }
    // Each flag removes one button: with both set, 0x1100000, only the track and album buttons
    // remain. Without a zone flags is 0 and all four are added.
    if (!(flags & kNoQueueing)) add(kPlus, 1001);
    if (!(flags & kNoPlaying)) add(kPlay, 1002);
    add(kTrack, 1019);
    add(kAlbums, 1020);
}

void CArtistList::RequestAll() {
    RemoveAll(0);
    SendListRequest(kAllArtists, 0, 0);
}

void CArtistList::Refresh() {
    CAudioListBox::Refresh();
    RequestAll();
}

void CArtistList::OnListReply(CQMMSG* record) {
    CAudioListBox::OnListReply(record);
    // A false result leaves the selection and the row requests alone.
    if (!AddLetterRows(record, kAllArtists, 0, 0)) return;
    SelectFirst();
    RequestVisibleRows();
    FinishRows();
}
