#pragma once
#include <cstdint>

#include "brevant/pages/media/kit/librarypage.h"
#include "common/messagesink.h"

class CPlaylistList;
class CQM3DButton;
class CTrackList;

// The source's playlists on the left, the chosen playlist's tracks on the right, and under both
// "Rename Playlist" and "Delete Playlist" (held to confirm). Tracks are deleted or moved row by
// row; music is added through the page's popup. Changes other panels make come in as notices:
// the playlists are asked for again at most twice a second, a playlist's tracks once the
// notices about it have stopped for a while, unless this page made the change itself.
class CPlaylistsPage : public CLibraryPage, public CMessageSink {
public:
    static constexpr int kLevelPlaylists = 6;
    static constexpr std::int16_t kMsgListsChanged = 4001;
    static constexpr std::int16_t kMsgPlaylistChanged = 4017;
    static constexpr std::int16_t kMsgDelete = 4338;
    static constexpr std::int16_t kMsgRename = 4340;
    static constexpr std::int16_t kMsgAdd = 4356;
    static constexpr std::int16_t kMsgEdit = 4358;
    static constexpr int kPlaylistsChanged = 6;
    // Source capability bit: the playlists cannot be edited.
    static constexpr int kNotEditable = 0x8000000;
    static constexpr std::uint32_t kListRequestGapMs = 500;
    static constexpr std::uint32_t kOwnEditMs = 2000;
    static constexpr std::uint32_t kReloadDelayMs = 5000;
    // A moved row's tracks are asked for again this long after the move.
    static constexpr std::uint32_t kMoveReloadMs = 1500;
    static constexpr int kButtonAreaWidth = 280;
    enum Command {
        kPlaylistTapped = 3000,
        kDeletePlaylist = 3004,
        kRenamePlaylist = 3006,
        kRenameConfirmed = 3007,
        kTrackDelete = 1014,
        kTrackUp = 1015,
        kTrackDown = 1016,
    };
    enum Edit { kDeleteTrack = 0, kMoveUp = 1, kMoveDown = 2 };

    CPlaylistsPage(CQMWindow* parent, CAudioZoneData* zone, const CQMRect& rect, CLibraryPage* previous);
    ~CPlaylistsPage() override;

    // Sends what the add-music page picked to the selected playlist.
    void AddToPlaylist(int kind, int a, int b, int index);
    void Rename(int zoneID, const CQMString& name);

    CQMString GetTitle() override;
    using CLibraryPage::Refresh;
    void Refresh(int repaint) override;
    CPopupWnd* CreatePopup(CQMWindow* parent, const CQMRect& rect) override;
    CQMWindow* SendCommand(int id) override;
    // Tapping the menu entry of the page shown opens the page's popup.
    void OnReselect() override;
    int OnIdle(int busy) override;
    void OnMessage(CQMMSG* record) override;

    CPlaylistList* GetPlaylistList() const { return m_pPlaylists; }
    CTrackList* GetTrackList() const { return m_pTracks; }
    // None for a source whose playlists cannot be edited.
    CQM3DButton* GetRenameButton() const { return m_pRename; }
    CQM3DButton* GetDeleteButton() const { return m_pDelete; }
    bool IsReloadPending() const { return m_bReloadPending != 0; }
    bool IsListReloadDue() const { return m_bListReloadDue != 0; }

private:
    int ZoneID() const;
    void OpenSelected();
    void ListCompleted();
    void DeleteSelected();
    bool RenameOpen() const;
    void EditTrack(int operation);
    void RequestPlaylists();
    void EnableButtons(int on);

    CPlaylistList* m_pPlaylists = nullptr;  // children
    CTrackList* m_pTracks = nullptr;
    CQM3DButton* m_pRename = nullptr;
    CQM3DButton* m_pDelete = nullptr;
    int m_bShownOnce = 0;
    std::uint32_t m_dwLastListRequest = 0;
    int m_bListReloadDue = 0;
    int m_bRenaming = 0;
    std::uint32_t m_dwLastEdit = 0;
    int m_bEdited = 0;
    int m_bReloadPending = 0;
    int m_nReloadPlaylist = -1;
    std::uint32_t m_dwReloadFrom = 0;
    // The row's text before the rename popup edited it, for a rename the controller refuses.
    CQMString m_strBeforeRename;
};
