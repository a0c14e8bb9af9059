#pragma once
#include "brevant/core/sink.h"
#include "brevant/graphics/colormap.h"
#include "brevant/ui/textlistwnd.h"

class CAudioTrackData;
class CAudioZoneData;

// The zone's play queue: one row per track, the playing track marked by a bar that fills as it
// plays, the play state painted faintly behind the rows, and play and delete buttons on the
// touched row. Rows point to the zone's tracks; the controller's next track list and source info
// bring the list back in line after the user's requests.
class CPlayStateList : public CTextListWnd, public CObjectSink {
public:
    enum PlayState { kPaused = 4000, kStopped = 4001, kState4003 = 4003, kPlaying = 4004, kPlayingStepped = 4005 };
    static constexpr int kPlayCommand = 1000;
    static constexpr int kDeleteCommand = 1001;
    static constexpr std::int16_t kMsgPlayTrack = 4330;
    static constexpr std::int16_t kMsgDeleteTrack = 4322;
    static constexpr std::int16_t kMsgZoneCommand = 4445;
    static constexpr int kResumeCommand = 5008;
    static constexpr std::uint32_t kListStyle = 0x280002;
    static constexpr std::uint32_t kFlashMs = 500;
    static constexpr COLORREF kFlashColour = RGB(0, 255, 0);

    CPlayStateList(CQMWindow* parent, const CQMRect& rect, int commandId, int spare, CAudioZoneData* zone);
    ~CPlayStateList() override;

    void UpdateTrackList(CAudioZoneData* zone, int animate);
    void UpdatePlayState(CAudioZoneData* zone, int animate, int stateUnreliable);
    void SelectPrevious();
    void SelectNext();
    int GetCurrentIndex() const { return m_nCurrentIndex; }
    void SetCurrentIndex(int index) { m_nCurrentIndex = index; }
    int GetPlayState() const { return m_nPlayState; }
    int GetProgress() const { return m_nProgress; }
    void RequestVisibleInfo();
    // Asks the controller to remove the row's track; the current index moves down at once when
    // the row was above it. The rows stay until the new track list comes.
    void DeleteRow(int index);
    // "Paused", "Playing\n%d of %d" or nothing, by the play state.
    CQMString StatusText() const;

    int NotifyState(int, int, void*) override { return 1; }
    int NotifyState(int zoneID, int bits) override;
    void SetReady(int on) override;
    void OnShow(int show, int force) override;
    void DrawBackground(CQMDC* dc, int top, int bottom) override;
    void DrawItem(CQMDC* dc, CListItem* item, int top, int bottom) override;

protected:
    void SendRowButtonCommand(int id) override;

private:
    bool IsPlayingState() const { return m_nPlayState == kPlaying || m_nPlayState == kPlayingStepped; }
    bool IsCurrent(const CListItem* item) const { return item->index == m_nCurrentIndex; }
    CAudioTrackData* TrackOf(const CListItem* item) const { return static_cast<CAudioTrackData*>(item->data); }
    void SendRowRecord(std::int16_t messageId, int row);
    void DrawCurrentBar(CQMDC* dc, int top, int bottom);
    // Selects the row and scrolls it into view; the list and its bar are then repainted.
    void StepTo(int index);
    void InvalidateList();

    int m_nProgress = 0;
    int m_nCurrentIndex = 0;
    int m_nPlayState = -1;
    int m_bStateUnreliable = 0;
    CAudioZoneData* m_pZone;
    CColorMap m_playedRamp;
    CColorMap m_remainingRamp;
    int m_nTimeWidth = 0;
};
