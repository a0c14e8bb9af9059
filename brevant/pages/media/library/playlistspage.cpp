/*
 * Shows a zone's playlists beside the selected playlist's tracks and sends edits of both to the
 * controller. Taps, list completions and button presses arrive as ids in SendCommand, which works
 * from the rows selected at that moment. Selecting a playlist leads to OpenSelected, which
 * requests its tracks; a completed playlist request takes the same path through ListCompleted.
 * Notices from the controller arrive in OnMessage, which mostly sets flags and time stamps, and
 * OnIdle sends the delayed requests once the waits have passed. Edits made here are stamped too,
 * so that their own echoes are not taken for changes made elsewhere.
 */
#include "brevant/pages/media/library/playlistspage.h"

#include <algorithm>

#include "brevant/frame/topbar.h"
#include "brevant/pages/media/library/addmusicpage.h"
#include "brevant/pages/media/kit/auddata.h"
#include "brevant/pages/media/kit/lbaudioitem.h"
#include "brevant/pages/media/kit/librarylevel.h"
#include "brevant/pages/media/kit/librarypanes.h"
#include "brevant/pages/media/kit/librarypopup.h"
#include "brevant/pages/media/kit/playlistlist.h"
#include "brevant/pages/media/nowplaying/playlistpage.h"
#include "brevant/pages/media/library/tracklist.h"
#include "brevant/ui/dividerwnd.h"
#include "brevant/ui/fontfitter.h"
#include "brevant/ui/popupwnd.h"
#include "brevant/ui/qm3dbutton.h"
#include "brevant/ui/textentrypopup.h"
#include "brevant/ui/windowhost.h"
#include "common/localstring.h"
#include "common/qmmsg.h"
#include "common/qmquery.h"
#include "common/qmserver.h"
#include "common/serversend.h"
#include "common/tickdifference.h"

namespace {
constexpr std::uint32_t kListStyle = 0x280000;
constexpr int kDividerWidth = 3;
constexpr int kLeftPercent = 40;
constexpr int kFitKind = 4;
namespace command {
enum : int {
    kTrackTapped = 1006, kTrackAdd = 1007, kTrackPlay = 1008, kPlaylistAdd = 1009, kPlaylistPlay = 1010,
    kTracksDone = 2002, kPlaylistsDone = 2003
};
}  // namespace command
enum Kind { kPlaylistKind = 6, kPlaylistTrackKind = 7 };

CQMString Upper(const char* key) {
    CQMString text = LoadLocalString(key, "Media", 0);
    text.MakeUpper();
    return text;
}

// Hands the list back with its concrete type, so it can be created, styled and stored in one
// expression.
template <class List>
List* Plain(List* list) {
    list->SetListStyle(kListStyle, 1);
    list->SetCornerRadius(0);
    return list;
}
}  // namespace

CPlaylistsPage::CPlaylistsPage(CQMWindow* parent, CAudioZoneData* zone, const CQMRect& rect, CLibraryPage* previous)
    : CLibraryPage(parent, zone, rect, previous) {
    const int index = previous ? 1 : 0;
    librarylevel::SetFirstLevel(this, index, kLevelPlaylists, "Playlists", "MAIN\\96PT\\MEDIALIB\\PLAYLIST");
    // Without a zone the page counts as editable; only a zone whose source sets the bit loses the
    // button bar.
    const bool editable = !(zone && (zone->GetSourceFlags() & kNotEditable));
    // The panes are cut from one rectangle in order: button bar and rule off the bottom, playlists
    // off the left, then the divider, and the tracks get what remains. The std::min calls keep a
    // piece from being larger than what is left.
    CQMRect area = librarypanes::ListArea(this);
    CQMRect bar;
    if (editable) {
        bar = area.BreakOffBottom(std::min(CTopBar::Height(), area.height), 0);
        CQMRect rule = area.BreakOffBottom(std::min(kDividerWidth, area.height), 0);
        AddChild(new CDividerWnd(this, rule, 1));
    }
    // For an area 1000 pixels wide this takes 400 for the playlists; the divider takes 3 and the
    // tracks keep 597.
    CQMRect left = area.BreakOffLeft(static_cast<int>(area.width * (kLeftPercent / 100.0)), 0);
    AddChild(new CDividerWnd(this, area.BreakOffLeft(std::min(kDividerWidth, area.width), 0), 0));
    m_pPlaylists = Plain(new CPlaylistList(this, left, zone, kPlaylistTapped, command::kPlaylistsDone,
                                           command::kPlaylistPlay));
    m_pTracks = Plain(new CTrackList(this, area, zone, command::kTrackTapped, command::kTracksDone, command::kTrackPlay,
                                     CTrackList::kPlaylistEditing));
    AddChild(m_pPlaylists);
    AddChild(m_pTracks);
    if (editable) {
        bar.CenterDownTo(std::min(kButtonAreaWidth, bar.width), bar.height);
        m_pRename = AddBarButton(this, bar, 0, 2, kRenamePlaylist, "MAIN\\96PT\\MEDIALIB\\PLAYLIST", Upper("Rename Playlist"));
        m_pDelete = AddBarButton(this, bar, 1, 2, kDeletePlaylist, "MAIN\\96PT\\TRANSPORT\\DELETE", Upper("Delete Playlist"));
        // Adds the hold flag to those the button already has.
        m_pDelete->SetFlags(m_pDelete->GetFlags() | CQMButton::kHoldToActivate);
        m_pDelete->m_strGlowText = LoadLocalString("Hold to Confirm", "Media", 0);
        // The buttons stay off until OpenSelected finds a selected row that is loaded.
        EnableButtons(0);
    }
    CFontFitter(this).FitChildren(this, kFitKind, -1);
    RequestPlaylists();
    // Registered last, when both lists exist, because OnMessage uses them without a null check.
    // The destructor takes the sink out again.
    if (CQMServer* server = GetServer()) server->AddSink(this);
}

CPlaylistsPage::~CPlaylistsPage() {
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
}

int CPlaylistsPage::ZoneID() const { return GetZone() ? GetZone()->GetZoneID() : 0; }

CQMString CPlaylistsPage::GetTitle() { return LoadLocalString("Playlists", "Media", 0); }

// Asks for the selected playlist's tracks again; the list of playlists itself is not requested.
void CPlaylistsPage::Refresh(int) { SendCommand(kPlaylistTapped); }

// The stamp lets OnMessage and OnIdle measure the gap since the last request, so requests for the
// whole list should go through here or set it themselves.
void CPlaylistsPage::RequestPlaylists() {
    m_pPlaylists->RequestAll();
    m_dwLastListRequest = platform::TickCount();
}

void CPlaylistsPage::EnableButtons(int on) {
    // Both pointers stay null when the source's playlists cannot be edited.
    for (CQM3DButton* button : {m_pRename, m_pDelete})
        if (button) button->Enable(on, IsShown());
}

// The add-music page is given this page, whose AddToPlaylist sends to the playlist selected at
// that time. With no selection the popup has an empty title.
CPopupWnd* CPlaylistsPage::CreatePopup(CQMWindow* parent, const CQMRect& rect) {
    const auto* playlist = static_cast<const CLBAudioItem*>(m_pPlaylists->GetSelectedItem());
    const CQMString title = playlist ? librarylevel::Title("Add Music to %s", playlist->GetFullText()) : CQMString();
    auto* popup = new CPopupWnd(parent, rect, title);
    CQMRect client;
    CQMWindow* body = popup->BuildTitleBar(&client);
    body->AddChild(new CAddMusicPage(body, this, GetZone(), client));
    return popup;
}

void CPlaylistsPage::AddToPlaylist(int kind, int a, int b, int index) {
    const auto* playlist = static_cast<const CLBAudioItem*>(m_pPlaylists->GetSelectedItem());
    if (!playlist) return;
    SendInts(0, kMsgAdd, {ZoneID(), playlist->GetEntryID(), kind, a, b, index});
    // Makes OnMessage skip playlist change notices that arrive within the next 2000 ms.
    m_dwLastEdit = platform::TickCount();
    m_bEdited = 1;
}

void CPlaylistsPage::OpenSelected() {
    const auto* playlist = static_cast<const CLBAudioItem*>(m_pPlaylists->GetSelectedItem());
    if (!playlist || !playlist->IsLoaded()) return;
    EnableButtons(1);
    m_pTracks->RequestByPlaylist(playlist->GetEntryID());
}

// The first completion after opening the page or after a delete selects the first row. Later ones
// leave the selection to the list, so a preselected row is not overridden.
void CPlaylistsPage::ListCompleted() {
    if (!m_bShownOnce) {
        m_bShownOnce = 1;
        if (m_pPlaylists->GetCount() == 0) {
            // Nothing to open: the track pane says so instead of searching.
            m_pTracks->CAudioListBox::OnListReply(nullptr);
            m_pTracks->Redraw();
        }
        m_pPlaylists->SelectIndex(0, IsShown());
        m_pPlaylists->Redraw();
    }
    // With an empty list nothing is selected, and OpenSelected returns without a request.
    SendCommand(kPlaylistTapped);
}

// The rename popup writes into its row when done: the rows stay until it has gone.
bool CPlaylistsPage::RenameOpen() const { return m_bRenaming && g_pMainWnd && g_pMainWnd->GetPopupContent(); }

void CPlaylistsPage::DeleteSelected() {
    if (RenameOpen()) return;
    const auto* playlist = static_cast<const CLBAudioItem*>(m_pPlaylists->GetSelectedItem());
    if (!playlist || !playlist->IsLoaded()) return;
    CQMQuery query;
    CQMMSG* reply = nullptr;
    // A refused delete leaves rows, tracks and buttons as they were. The playlist's ID goes before
    // the zone here, while Rename sends the zone first.
    if (!query.AskReply(&reply, kMsgDelete, {playlist->GetEntryID(), ZoneID()})) return;
    // Lets ListCompleted select the first row of the new list, since the deleted playlist can no
    // longer be selected.
    m_bShownOnce = 0;
    RequestPlaylists();
    m_pPlaylists->SelectItem(nullptr, IsShown());
    m_pPlaylists->Redraw();
    m_pTracks->RemoveAll(1);
    EnableButtons(0);
}

void CPlaylistsPage::Rename(int zoneID, const CQMString& name) {
    auto* playlist = static_cast<CLBAudioItem*>(m_pPlaylists->GetSelectedItem());
    if (!playlist || !playlist->IsLoaded()) return;
    CQMQuery query;
    CQMMSG* reply = nullptr;
    if (!query.AskReply(&reply, kMsgRename, {zoneID, playlist->GetEntryID()}, name)) {
        // The edit already shows in the row: the controller kept the old name.
        playlist->SetText(m_strBeforeRename);
        m_pPlaylists->Redraw();
        return;
    }
    // The name stays in the row even if the reply carries no position; in that case the list is
    // not requested again.
    playlist->SetText(name);
    std::int32_t position = 0;
    if (!reply->GetInt(&position)) return;
    RequestPlaylists();
    m_pPlaylists->SetPreselect(position);
    m_pPlaylists->Redraw();
    SendCommand(kPlaylistTapped);
}

// Tells the controller the row's index rather than a track ID. A delete requests the tracks at
// once, whereas a move changes the rows here first and leaves the request to OnIdle.
void CPlaylistsPage::EditTrack(int operation) {
    const auto* playlist = static_cast<const CLBAudioItem*>(m_pPlaylists->GetSelectedItem());
    if (!playlist) return;
    const int selected = m_pTracks->GetSelectedIndex();
    SendInts(0, kMsgEdit, {ZoneID(), playlist->GetEntryID(), selected, operation});
    m_dwLastEdit = platform::TickCount();
    m_bEdited = 1;
    if (operation == kDeleteTrack) {
        Refresh(1);
        return;
    }
    const int count = m_pTracks->GetCount();
    const int target = operation == kMoveUp ? selected - 1 : selected + 1;
    m_bReloadPending = 1;
    m_nReloadPlaylist = playlist->GetEntryID();
    // Dates the wait back by 3500 ms, so that OnIdle's 5000 ms check passes 1500 ms after the
    // move. For a move at tick 10000 this stores 6500, and the request goes out after tick 11500
    // unless a notice restarts the wait.
    m_dwReloadFrom = m_dwLastEdit - (kReloadDelayMs - kMoveReloadMs);
    const auto valid = [count](int i) { return i >= 0 && i < count; };
    // Moving the first of five rows up gives target -1: nothing is swapped and the selection is
    // clamped back to 0.
    if (valid(selected) && valid(target) && selected != target) m_pTracks->SwapItems(selected, target);
    // The inner std::max keeps the upper bound at 0 for an empty list, as std::clamp must not get
    // an upper bound below the lower one.
    m_pTracks->SelectIndex(std::clamp(target, 0, std::max(0, count - 1)), 0);
    m_pTracks->Redraw();
}

void CPlaylistsPage::OnReselect() {
    CLibraryPage::OnReselect();
    OpenLibraryPopup(this);
}

CQMWindow* CPlaylistsPage::SendCommand(int id) {
    const auto* playlist = static_cast<const CLBAudioItem*>(m_pPlaylists->GetSelectedItem());
    const auto* track = static_cast<const CLBAudioItem*>(m_pTracks->GetSelectedItem());
    switch (id) {
        case kPlaylistTapped: OpenSelected(); break;
        case command::kPlaylistsDone: ListCompleted(); break;
        case kDeletePlaylist: DeleteSelected(); break;
        case kRenamePlaylist:
            // Must be saved before the popup opens, because the popup edits the row's own text.
            if (playlist) m_strBeforeRename = playlist->GetText();
            m_bRenaming = OpenRenamePopup(m_pPlaylists, kRenameConfirmed, this);
            break;
        case kRenameConfirmed:
            // Only a confirmed rename gets here. After a cancelled one the flag stays set, and
            // RenameOpen turns false because the popup's content is gone.
            m_bRenaming = 0;
            if (playlist) Rename(ZoneID(), playlist->GetText());
            break;
        case command::kTrackAdd:
        case command::kTrackPlay:
            // The query carries the playlist's entry ID, so the row must be loaded. The playlist
            // commands below send only the row's index and do without that check.
            if (playlist && playlist->IsLoaded() && track && GetZone())
                GetZone()->SendLibraryQuery(kPlaylistTrackKind, playlist->GetEntryID(), 0, track->index,
                                            id == command::kTrackPlay);
            break;
        case command::kPlaylistAdd:
        case command::kPlaylistPlay:
            if (playlist && GetZone())
                GetZone()->SendLibraryQuery(kPlaylistKind, 0, 0, playlist->index, id == command::kPlaylistPlay);
            break;
        case kTrackDelete: EditTrack(kDeleteTrack); break;
        case kTrackUp: EditTrack(kMoveUp); break;
        case kTrackDown: EditTrack(kMoveDown); break;
        default: break;
    }
    return this;
}

void CPlaylistsPage::OnMessage(CQMMSG* record) {
    record->ResetRead();
    std::int32_t first = 0;
    if (record->MessageID() == kMsgListsChanged) {
        if (!record->GetInt(&first) || first != kPlaylistsChanged) return;
        // A notice too soon after a request is not lost: the list is asked for once they pause.
        m_bListReloadDue = RenameOpen() || TicksSince(m_dwLastListRequest) <= kListRequestGapMs;
        if (!m_bListReloadDue) m_pPlaylists->RequestAll();
        // Stamped even when the request is put off, so each notice restarts the gap. After a
        // request at tick 1000, a notice at 1300 is held back and OnIdle asks after 1800.
        m_dwLastListRequest = platform::TickCount();
        m_pPlaylists->SetPreselect(0);
        return;
    }
    if (record->MessageID() != kMsgPlaylistChanged) return;
    // Set before the checks below, so even a notice they drop restarts a reload wait already
    // running. A burst of notices thus ends in one request.
    m_dwReloadFrom = platform::TickCount();
    std::int32_t value = 0;
    const bool whole = record->GetInt(&first) && record->GetInt(&value);
    if (m_bEdited && TicksSince(m_dwLastEdit) < kOwnEditMs) return;
    const auto* playlist = static_cast<const CLBAudioItem*>(m_pPlaylists->GetSelectedItem());
    // Notices with fewer than two integers, or about a playlist other than the selected one, start
    // no reload.
    if (!whole || !playlist || playlist->GetEntryID() != first) return;
    m_bReloadPending = 1;
    m_nReloadPlaylist = first;
}

int CPlaylistsPage::OnIdle(int busy) {
    busy = CLibraryPage::OnIdle(busy);
    if (m_bListReloadDue && !RenameOpen() && TicksSince(m_dwLastListRequest) > kListRequestGapMs) {
        m_bListReloadDue = 0;
        RequestPlaylists();
        m_pPlaylists->SetPreselect(0);
    }
    // Both waits depend on idle passes; the value returned is the base page's, unchanged by them.
    if (!m_bReloadPending || TicksSince(m_dwReloadFrom) <= kReloadDelayMs) return busy;
    const auto* playlist = static_cast<const CLBAudioItem*>(m_pPlaylists->GetSelectedItem());
    // If another playlist has been selected meanwhile, the reload is dropped, as opening that one
    // requested its own tracks.
    if (playlist && playlist->GetEntryID() == m_nReloadPlaylist) m_pTracks->RequestByPlaylist(m_nReloadPlaylist);
    m_bReloadPending = 0;
    m_nReloadPlaylist = -1;
    return busy;
}
