/*
 * Fills two lists from blocking queries, genres on one side and the channels of the selected genre
 * on the other. The constructor loads the genres, selects the first and sends itself
 * kGenreCommand, so its channels load by the same path as a tap. SendCommand then drives
 * everything: a genre command reloads the channels and a play command asks for the selected
 * channel to be played in the zone. Genre rows point into m_genres, so rows and records have to be
 * cleared together, rows first.
 */
#include "brevant/pages/media/tuner/tunergenrepanel.h"

#include <algorithm>

#include "brevant/graphics/textfit.h"
#include "brevant/pages/media/kit/auddata.h"
#include "brevant/pages/media/kit/audiolb.h"
#include "brevant/pages/media/tuner/channelreplies.h"
#include "brevant/pages/media/kit/lbaudioitem.h"
#include "brevant/pages/media/tuner/tunerchannellist.h"
#include "brevant/pages/media/tuner/tunerkind.h"
#include "brevant/pages/media/tuner/tunerpreset.h"
#include "brevant/ui/dividerwnd.h"
#include "brevant/ui/icon.h"
#include "brevant/ui/listitem.h"
#include "brevant/ui/qmscrollbar.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"
#include "common/localstring.h"
#include "common/qmquery.h"

namespace {

constexpr int kRadiusMetric = 9;
constexpr int kTopInsetMetric = 38;
constexpr int kWrapOption = 12;
constexpr int kWrapLines = 3;
constexpr int kPlayIconOption = 0x35;

}  // namespace

CTunerGenrePanel::CTunerGenrePanel(CQMWindow* parent, const CQMRect& rect, CAudioZoneData* zone)
    : CQMWindow(parent, rect, kKindPlain), m_pZone(zone) {
    if (parent) SetColors(parent->GetFaceColor(), parent->GetBackColor());
    CQMRect r = GetClientRect();
    r.Inset(0, 1);
    CQMRect side = r.BreakOffLeft(kGenreSideWidth, 0);
    // The left column keeps a margin of at least one pixel, even when the theme's metric is 0.
    side.BreakOffLeft(std::max(1, CTheme::CurrentMetric(kRadiusMetric)), 0);
    CQMRect divider = side.BreakOffRight(kDividerWidth, 0);
    // Takes back the vertical inset of the whole area, so the divider spans the full height while
    // the lists stay one pixel short at each end.
    divider.Inset(0, -1);
    AddChild(new CDividerWnd(this, divider, 0));

    m_pGenres = new CAudioListBox(this, side, m_pZone, kGenreCommand, kGenreCommand, 0, 0,
                                  LoadLocalString("Genres", "Media", 0));
    m_pChannels = new CTunerChannelList(this, r);
    for (CTextListWnd* list : {static_cast<CTextListWnd*>(m_pGenres), static_cast<CTextListWnd*>(m_pChannels)})
        list->SetListStyle(kListStyle, 1);
    m_pChannels->SetCornerRadius(CTheme::CurrentMetric(kRadiusMetric));
    m_pChannels->SetHeaderHeight(CTheme::CurrentMetric(kTopInsetMetric));
    // Each channel row is two plain text lines high, for names that wrap.
    const int textHeight = 2 * m_pChannels->GetItemHeightPlain();
    m_pChannels->SetTextHeight(textHeight);
    m_pChannels->SetRowHeight(textHeight);
    CListRowButton* play = m_pChannels->AddRowButton(CQMString("MAIN\\96PT\\TRANSPORT\\PLAY"), kPlayIconOption,
                                                     CQMString(""), kPlayCommand, 0, 0, 0, 0x7fff);
    // A tap on the button plays its row's channel.
    if (play) play->releaseCommandId = kPlayCommand;
    AddChild(m_pGenres);
    AddChild(m_pChannels);
    LoadGenres();
    // With no genres nothing is selected, and the command below then leaves the channel list
    // empty.
    m_pGenres->SelectFirst();
    SendCommand(kGenreCommand);
}

CTunerGenrePanel::~CTunerGenrePanel() {
    // The rows hold bare pointers to the records in m_genres, so they go before the records are
    // freed.
    m_pGenres->RemoveAll(0);
    m_genres.clear();
}

void CTunerGenrePanel::LoadGenres() {
    m_pGenres->RemoveAll(0);
    m_genres.clear();
    // The query carries the tuner kind, or 0 without a zone.
    const int kind = m_pZone ? tuner::Kind(m_pZone->GetSourceWord()) : 0;
    CQMQuery query(1);
    CQMMSG* reply = nullptr;
    std::vector<CTunerGenre> genres;
    // On a failed query or unreadable reply both the list and the records stay empty, since they
    // were cleared above.
    if (!query.AskReply(&reply, kMsgGenres, {kind}) || !ReadTunerGenres(reply, &genres)) return;
    for (std::size_t i = 0; i < genres.size(); ++i) {
        const int index = static_cast<int>(i);
        // Each record is allocated separately, so the address stored in its row stays valid when
        // the vector grows.
        auto record = std::make_unique<CTunerPreset>();
        record->name = genres[i].name;
        record->id = genres[i].id;
        record->index = index;
        auto* row = new CLBAudioItem(m_pGenres, 0, 0, 0, index, u'-');
        row->Fill(genres[i].name);
        row->data = record.get();
        m_genres.push_back(std::move(record));
        m_pGenres->AddItem(row);
    }
}

bool CTunerGenrePanel::LoadChannels(int genreId) {
    // The old channels are removed before the query, so a failure leaves the list empty and not
    // filled with another genre's channels.
    m_pChannels->RemoveAll(0);
    CQMQuery query;
    CQMMSG* reply = nullptr;
    std::vector<CTunerChannel> channels;
    if (!query.AskReply(&reply, kMsgChannels, {genreId, 1}) || !ReadTunerChannels(reply, &channels)) return false;
    int left = 0, right = 0;
    m_pChannels->GetSideMargins(&left, &right);
    CQMScrollBar* bar = m_pChannels->GetScrollBar();
    // The width left for a name, after the scroll bar if shown, the side margins and the logo.
    // With a list 500 wide, a bar of 20 and margins of 10 each, 460 less kLogoRoom remain.
    const int width = m_pChannels->GetWidth() - (bar && bar->IsShown() ? m_pChannels->GetScrollBarWidth() : 0) -
                      left - right - CTunerChannelList::kLogoRoom;
    const int size = m_pChannels->GetFontSize();
    for (CTunerChannel& channel : channels) {
        // Set anew for each channel, because WrapText gets it by pointer and could change the
        // limit for the next name.
        int lines = kWrapLines;
        m_pChannels->AddChannel(WrapText(size, channel.name, width, kWrapOption, &lines), channel.id,
                                std::move(channel.logo));
    }
    return true;
}

void CTunerGenrePanel::PlaySelectedChannel() {
    auto* row = static_cast<CTunerChannelItem*>(m_pChannels->GetSelectedItem());
    if (!row) return;
    // Starts the row at full highlight and lets it fade to 0 as feedback for the tap; it does not
    // wait for the query or depend on its result.
    row->state = 0xFF;
    m_pChannels->AnimateItemState(row, 0, kPlayFlashMs);
    CQMQuery query;
    CQMMSG* reply = nullptr;
    query.AskReply(&reply, kMsgPlayChannel, {m_pZone ? m_pZone->GetZoneID() : 0, row->GetChannelID()});
}

CQMWindow* CTunerGenrePanel::SendCommand(int id) {
    if (id == kGenreCommand) {
        const auto* genre = static_cast<const CTunerPreset*>(m_pGenres->GetSelectedData());
        if (genre && LoadChannels(genre->id)) {
            CQMRect place = m_pChannels->GetScreenRect();
            // Grows the area by one pixel above and below, the strip that the constructor's inset
            // left free.
            place.Inset(0, -1);
            if (g_pMainWnd) g_pMainWnd->InvalidateRect(place, 0);
        }
    } else if (id == kPlayCommand) {
        PlaySelectedChannel();
    }
    // Both commands are also passed on to the base class, as is any other.
    return CQMWindow::SendCommand(id);
}
