#include "brevant/pages/media/movies/dvdtitlelist.h"

#include "brevant/pages/media/movies/discreplies.h"
#include "brevant/pages/media/movies/discunit.h"
#include "brevant/pages/media/kit/playstatecolour.h"
#include "brevant/ui/theme.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"

namespace {

enum : std::int16_t { kMsgTitles = 4691, kMsgState = 4693 };
constexpr int kRowHeight = 40;
constexpr int kTopInsetMetric = 38;
constexpr int kRadiusMetric = 9;
constexpr std::uint32_t kListStyle = 0x616;
constexpr int kPausedState = 1002;

}  // namespace

CDvdTitleList::CDvdTitleList(CQMWindow* parent, const CQMRect& rect, int unit)
    : CTextListWnd(parent, rect, -1), m_nUnit(unit) {
    if (CQMServer* server = GetServer()) server->AddSink(this);
    SubscribeDiscUnit(this, m_nUnit);
    SendDiscCommand(this, m_nUnit, m_nGenreIndex);
    RequestDiscInfo(this, m_nUnit);
    SetTextHeight(kRowHeight);
    SetRowHeight(kRowHeight);
    SetHeaderHeight(CTheme::CurrentMetric(kTopInsetMetric));
    SetListStyle(kListStyle, 1);
    SetCornerRadius(CTheme::CurrentMetric(kRadiusMetric));
    SetText(CQMString("Titles", "Media"), 0, 0);
    AddRowButton(CQMString("MAIN\\96PT\\TRANSPORT\\PLAY"), 0x11, CQMString("Play", "Media"), kPlayCommand, 0, 2, 1,
                 0x7fff)->SentByTap();
}

CDvdTitleList::~CDvdTitleList() {
    UnsubscribeDiscUnit(this, m_nUnit);
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
}

void CDvdTitleList::LoadGenre(int genreIndex) {
    m_nGenreIndex = genreIndex;
    SendDiscCommand(this, m_nUnit, genreIndex);
    RequestDiscInfo(this, m_nUnit);
}

CQMWindow* CDvdTitleList::SendCommand(int id) {
    if (id != kPlayCommand) return CTextListWnd::SendCommand(id);
    if (CListItem* row = GetSelectedItem())
        SendDiscSelect(this, m_nUnit, m_nGenreIndex, static_cast<int>(reinterpret_cast<std::intptr_t>(row->data)));
    return this;
}

void CDvdTitleList::OnMessage(CQMMSG* record) {
    if (!record) return;
    const std::int16_t id = record->MessageID();
    if ((id != kMsgTitles && id != kMsgState) || !IsDiscUnitRecord(record, m_nUnit)) return;
    if (id == kMsgTitles)
        ShowTitles(record);
    else
        ShowState(record);
    record->ResetRead();
}

void CDvdTitleList::ShowTitles(CQMMSG* record) {
    RemoveAll(0);
    for (const CDiscTitle& title : ReadDiscTitles(record))
        AddTextItem(title.name, reinterpret_cast<void*>(static_cast<std::intptr_t>(title.id)));
    UpdateScrollBar(nullptr, IsOnScreen());
    InvalidateIfOnScreen();
}

// Each genre has its entry: the genre shown plays the title of its own entry, or none when the
// record has no entry for it.
void CDvdTitleList::ShowState(CQMMSG* record) {
    CDiscState state;
    if (!ReadDiscState(record, &state)) return;
    m_nPlayState = state.playState;
    const int playing = m_nGenreIndex >= 0 && m_nGenreIndex < static_cast<int>(state.playing.size())
                            ? state.playing[static_cast<std::size_t>(m_nGenreIndex)]
                            : kNoTitle;
    if (playing != m_nPlayingTitle) {
        m_nPlayingTitle = playing;
        if (CListItem* row = RowOfTitle(playing)) EnsureVisible(row->index, 1);
    }
    InvalidateIfOnScreen();
}

CListItem* CDvdTitleList::RowOfTitle(int titleId) const {
    for (int i = 0; i < GetCount(); ++i)
        if (static_cast<int>(reinterpret_cast<std::intptr_t>(GetItemData(i))) == titleId) return GetItemAt(i);
    return nullptr;
}

void CDvdTitleList::DrawItem(CQMDC* dc, CListItem* item, int top, int bottom) {
    const bool playing = static_cast<int>(reinterpret_cast<std::intptr_t>(item->data)) == m_nPlayingTitle;
    item->reserved1 = playing ? static_cast<int>(PlayStateColour(m_nPlayState, m_textColor)) : 0;
    item->reserved2 = playing ? m_nPlayState : 0;
    item->state = playing && m_nPlayState == kPausedState ? 1 : 0;
    CTextListWnd::DrawItem(dc, item, top, bottom);
}
