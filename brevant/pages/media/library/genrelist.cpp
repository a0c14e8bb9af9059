#include "brevant/pages/media/library/genrelist.h"


namespace {
constexpr std::uint32_t kStyle = 0x414;
constexpr int kGenres = 13;
constexpr int kPlayButtonMode = 2;
}  // namespace

CGenreList::CGenreList(CQMWindow* parent, const CQMRect& rect, CAudioZoneData* zone, int tapCommand, int playCommand,
                       int doneCommand, int buttonMode)
    : CAudioListBox(parent, rect, zone, 0, tapCommand, doneCommand, -1, CQMString("Genres", "Media")) {
    SetListStyle(kStyle, 1);
    if (buttonMode == kPlayButtonMode)
        AddRowButton(CQMString("MAIN\\96PT\\TRANSPORT\\LIST_PLAY"), 0, CQMString(""), playCommand, 0, 0, 4, 0x7FFF)->SentByTap();
}

void CGenreList::RequestAll() {
    RemoveAll(0);
    SendListRequest(kGenres, 0, 0);
}

void CGenreList::Refresh() {
    CAudioListBox::Refresh();
    RequestAll();
}

void CGenreList::OnListReply(CQMMSG* record) {
    CAudioListBox::OnListReply(record);
    if (!AddCountedRows(record, kGenres, 0, 0)) return;
    SelectFirst();
    FinishRows();
}
