#pragma once
#include <cstdint>

#include "brevant/core/sink.h"
#include "brevant/pages/media/kit/menupagebase.h"

class CAudioZoneData;
class CPlayStateList;
class CQM3DButton;
class CQMPushButton;
class CStreamInfoView;
class CTrackArtWnd;

// One button of a transport bar: the index-th of count equal columns of the bar rectangle.
CQM3DButton* AddBarButton(CQMWindow* parent, const CQMRect& bar, int index, int count, int command,
                          const char* icon, const CQMString& text);
CQMPushButton* AddBarToggle(CQMWindow* parent, const CQMRect& bar, int index, int count, int command,
                            const char* icon, const CQMString& text);

// "Now Playing": the zone's cover art on the left; on the right the play queue, or for a stream
// its information; along the bottom the transport buttons of the player's kind, with a second
// bar of options for a queue. Every control is one record; the zone's source info brings the
// page back in line.
class CPlaylistPage : public CMenuPageBase, public CObjectSink {
public:
    enum Mode { kNoTransport = 0, kQueueTransport = 1, kStreamTransport = 2, kQueueOptions = 4 };
    enum Command {
        kRepeat = 2000,
        kShuffle = 2001,
        kPrevious = 2002,
        kNext = 2003,
        kDeleteTrack = 2004,
        kClear = 2005,
        kPlay = 3001,
        kPlayPause = 3002,
        kStop = 3003,
        kListChosen = 4000,
        kOptions = 5000,
        kSave = 5001,
    };
    static constexpr std::int16_t kMsgDeleteTrack = 4322;
    static constexpr std::int16_t kMsgClearQueue = 4324;
    static constexpr std::int16_t kMsgZoneCommand = 4445;
    static constexpr std::uint32_t kOptionsCloseMs = 5000;
    // Source flags and player info flags read here.
    static constexpr std::uint32_t kNoSave = 0x8000000;
    static constexpr std::uint32_t kNoClear = 0x80000000;
    static constexpr std::uint32_t kNoDelete = 0x80000;
    static constexpr int kQueueNotSavable = 0x20000;
    static constexpr int kStateUnreliable = 0x400000;

    CPlaylistPage(CQMWindow* parent, CAudioZoneData* zone, const CQMRect& rect, COLORREF face);
    ~CPlaylistPage() override;

    CQMWindow* SendCommand(int id) override;
    int OnPenDown(int x, int y, int keyState) override;
    int OnIdle(int busy) override;
    void OnShow(int show, int force) override;
    void OnReselect() override;
    int NotifyState(int, int, void*) override { return 1; }
    int NotifyState(int zoneID, int bits) override;

    int GetTransportMode() const { return m_nMode; }
    int GetInfoKind() const { return m_nInfoKind; }
    int GetLocalPlayState() const { return m_nLocalState; }
    CPlayStateList* GetList() const { return m_pList; }
    CStreamInfoView* GetStreamView() const { return m_pStream; }
    CTrackArtWnd* GetArtWindow() const { return m_pArt; }
    CQMPushButton* GetOptionsButton() const { return m_pOptions; }
    // The bar button sending the command, none when the mode has none.
    CQM3DButton* GetBarButton(int command) const;

private:
    void SetTransportMode(int mode, int transition);
    void SetInfoKind(int kind, int animate);
    void UpdatePlayer(int animate);
    void UpdateSaveButton(int repaint);
    void SendZoneCommand(int command, int argument);
    int GetModeMask() const;
    int ModeOfKind(int kind) const;
    void DeleteBarButtons();
    void AddModeButtons(const CQMRect& bar);
    void AddOptionButtons(const CQMRect& bar);
    void OpenSavePopup();
    void DeleteTouchedTrack();
    void Toggle(CQMPushButton* toggle, int command);
    bool IsOnScreenNow();

    CAudioZoneData* m_pZone;
    CQMRect m_barRect;
    int m_nMode = kNoTransport;
    int m_nInfoKind = 0;
    int m_nLocalState = 0;
    CPlayStateList* m_pList = nullptr;
    CStreamInfoView* m_pStream = nullptr;
    CTrackArtWnd* m_pArt = nullptr;
    std::uint32_t m_dwLastActivity;
    CQMPushButton* m_pOptions = nullptr;
    CQM3DButton* m_pPlayPause = nullptr;
    CQM3DButton* m_pStop = nullptr;
    CQM3DButton* m_pPrevious = nullptr;
    CQM3DButton* m_pNext = nullptr;
    CQMPushButton* m_pShuffle = nullptr;
    CQMPushButton* m_pRepeat = nullptr;
    CQM3DButton* m_pClear = nullptr;
    CQM3DButton* m_pSave = nullptr;
    int m_bShownForAnimation = 0;
};
