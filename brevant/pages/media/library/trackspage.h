#pragma once
#include "brevant/pages/media/kit/librarypage.h"

class CAlphaJumpWnd;
class CTrackList;

// All tracks of the current source in three columns, with the A-Z jump control beside them
// unless the dictionary's script has no letter index; the row buttons play or queue a track.
class CTracksPage : public CLibraryPage {
public:
    static constexpr int kLevelAllTracks = 1;
    static constexpr int kJumpStrip = 60;
    static constexpr int kJumpWidth = 58;

    CTracksPage(CQMWindow* parent, CAudioZoneData* zone, const CQMRect& rect, CLibraryPage* previous);
    ~CTracksPage() override;

    CQMWindow* SendCommand(int id) override;
    // Tapping the menu entry of the page shown opens the page's popup.
    void OnReselect() override;
    using CLibraryPage::Refresh;
    void Refresh(int repaint) override;
    void Layout() override;

    CTrackList* GetTrackList() const { return m_pTracks; }
    // None with a dictionary whose script has no letter index.
    CAlphaJumpWnd* GetJumpControl() const { return m_pJump; }

private:
    CTrackList* m_pTracks = nullptr;  // children
    CAlphaJumpWnd* m_pJump = nullptr;
};
