#pragma once
#include <cstdint>

#include "brevant/ui/popupwnd.h"

class CAudioZoneData;
class CEntryFieldWnd;
class CPlaylistList;
class CQM3DButton;
class CRRegionWnd;

// Saves the zone's play queue at the controller: over a playlist chosen from the source's
// playlists, or, after "Create New Playlist", as a new one named on an on-screen keyboard. Every
// save is one record, not awaited; the popup then closes itself.
class CSelectPlaylistPopup : public CPopupWnd {
public:
    enum Command {
        kRowTapped = 1000,
        kNoPlaylists = 1001,
        kCreateNew = 1003,
        kEntryDone = 1004,
        kCloseButton = 11040,
        kSaveButton = 11041,
    };
    static constexpr std::int16_t kMsgSavePlaylist = 4360;
    static constexpr int kNewPlaylist = 32767;
    static constexpr int kEntryWidth = 800;
    static constexpr int kEntryHeight = 330;

    CSelectPlaylistPopup(CQMWindow* parent, const CQMRect& rect, CAudioZoneData* zone);
    ~CSelectPlaylistPopup() override;

    // Asks for the playlists and waits for them, at most the list's wait.
    void Load();
    void ShowNameEntry();
    CQMWindow* SendCommand(int id) override;
    int OnIdle(int busy) override;

    CPlaylistList* GetList() const { return m_pList; }
    CQM3DButton* GetSaveButton() const { return m_pSave; }
    CEntryFieldWnd* GetEntryField() const { return m_pEntry; }
    bool IsClosing() const { return (m_nCloseFlag & 1) != 0; }

private:
    void BuildChooser();
    void BuildEntryFace();
    CQM3DButton* AddCloseButton(CQMWindow* parent, const CQMRect& rect);
    void Save(int playlistID, const CQMString& name);

    int m_nCloseFlag = 0;
    CAudioZoneData* m_pZone;
    CRRegionWnd* m_pChooser = nullptr;
    CPlaylistList* m_pList = nullptr;
    CQM3DButton* m_pSave = nullptr;
    CQMWindow* m_pEntryPanel = nullptr;
    CEntryFieldWnd* m_pEntry = nullptr;
};
