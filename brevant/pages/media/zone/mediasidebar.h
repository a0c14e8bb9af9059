#pragma once
#include <cstdint>
#include <memory>

#include "brevant/core/sink.h"
#include "brevant/ui/scrollpanel.h"

class CAudioZoneData;
class CDIBDC;
class CFlat3DButton;
class CFlatButton;
class CInfoPopup;
class CMediaPage;
class CMediaPageHeader;
class CMediaSettingsPanel;
class CMediaSourcePage;
class CTextLabel;

// The large buttons beside a zone's media page: volume, mute, off (a long press turns every
// zone off), the source and settings pages it slides in over the content, next and previous.
class CMediaSideBar : public CObjectSink, public CScrollPanel {
public:
    static constexpr int kCmdUpPress = 2008;
    static constexpr int kCmdUpRelease = 2009;
    static constexpr int kCmdDownPress = 2010;
    static constexpr int kCmdDownRelease = 2011;
    static constexpr int kCmdMuteKey = 8504;
    static constexpr int kCmdSource = 8505;
    static constexpr int kCmdOffPress = 8507;
    static constexpr int kCmdOffRelease = 8508;
    static constexpr int kCmdNext = 8509;
    static constexpr int kCmdPrevious = 8510;
    static constexpr int kCmdMute = 8585;
    static constexpr int kCmdSettings = 9000;
    static constexpr int kZoneNext = 5009;
    static constexpr int kZonePrevious = 5005;
    static constexpr int kZoneMute = 5019;
    static constexpr int kHasVolume = 0x10000;
    static constexpr int kHasMute = 0x20000;
    static constexpr int kNoSourceView = 0x10000000;
    static constexpr int kNoSettings = 32767;
    static constexpr int kHorizontalButton = 100;
    static constexpr std::uint32_t kOffHoldMs = 500;
    static constexpr std::uint32_t kAllOffRampMs = 2000;
    static constexpr std::uint32_t kFadeMs = 500;

    // Orientation kVertical: a column at the page's right; kHorizontal: a row along its bottom.
    CMediaSideBar(CQMWindow* parent, const CQMRect& rect, CMediaPage* page, CAudioZoneData* zone, int orientation);
    ~CMediaSideBar() override;

    CQMWindow* SendCommand(int id) override;
    int OnIdle(int busy) override;
    void OnShow(int show, int force) override;
    int NotifyState(int, int, void*) override { return 1; }
    int NotifyState(int zoneId, int bits) override;

    // Only the horizontal row has room for Next and Previous.
    void SetNextPrev(int shown, int repaint);
    void ShowSourcePage(int animate);
    void ShowSettingsPage(int animate);
    void CloseSourcePage(int animate);
    void CloseSettingsPage(int animate);
    // Fades the all-zones popup out in place and closes it.
    void DismissAllZonesPopup();
    // Passed on by the page's activation while the zone has no source: a deferred source page
    // (flag 1), or its close (0).
    void OnSourceGone(int flag);
    void OnSourceGoneNow(int flag);

    CMediaSourcePage* GetSourcePage() const;
    CMediaSettingsPanel* GetSettingsPage() const;
    int IsPageUp() const { return m_pSourcePage || m_pSettingsPage; }
    CInfoPopup* GetAllZonesPopup() const { return m_pAllZonesPopup; }
    CFlat3DButton* GetUpButton() const { return m_pUp; }
    CFlat3DButton* GetDownButton() const { return m_pDown; }
    CFlat3DButton* GetOffButton() const { return m_pOff; }
    CFlat3DButton* GetNextButton() const { return m_pNext; }
    CFlat3DButton* GetPreviousButton() const { return m_pPrevious; }
    CFlatButton* GetMuteButton() const { return m_pMute; }
    CFlatButton* GetSourceButton() const { return m_pSource; }
    CFlatButton* GetSettingsButton() const { return m_pSettings; }
    CTextLabel* GetVolumeCaption() const { return m_pCaption; }
    int GetRowCount() const;
    int IsHorizontalBar() const { return m_nMode == kHorizontal; }

private:
    int HasVolume() const;
    int HasMute() const;
    // The current source keeps the source page up: none, or one without a view of its own.
    int KeepsSourcePage() const;
    void BuildButtons();
    void BuildVolume(CQMRect& rest, int rowHeight);
    // One size for every button's text.
    void FitButtonFonts();
    void UpdateMute();
    void Ramp(int direction);
    void OnOffReleased();
    void StepOffHold(std::uint32_t elapsed);
    // The source page (settings 0) or the settings page in place of what the page shows, slid in
    // when animated; closing slides back out.
    void OpenPage(int settings, int animate);
    void ClosePage(int settings, int animate);
    // The page beside the bar, on the screen.
    CQMRect PageArea();
    std::unique_ptr<CDIBDC> CapturePageArea();
    void SelectButtons(int source, int settings);
    static void RemovePage(CMediaPageHeader*& page);
    void DeletePages();

    CMediaPage* m_pMediaPage;
    CAudioZoneData* m_pZone;
    int m_nMode;  // kVertical or kHorizontal
    CFlat3DButton* m_pUp = nullptr;  // children
    CFlat3DButton* m_pDown = nullptr;
    CFlatButton* m_pMute = nullptr;
    CFlatButton* m_pSource = nullptr;
    CFlatButton* m_pSettings = nullptr;
    CFlat3DButton* m_pOff = nullptr;
    CFlat3DButton* m_pNext = nullptr;
    CFlat3DButton* m_pPrevious = nullptr;
    CTextLabel* m_pCaption = nullptr;
    int m_bOffHeld = 0;
    std::uint32_t m_dwOffPressedAt;
    CInfoPopup* m_pAllZonesPopup = nullptr;  // owned; the main window's popup while it shows
    int m_nDeferred = 0;
    CMediaPageHeader* m_pSettingsPage = nullptr;  // children of the bar's parent while shown
    CMediaPageHeader* m_pSourcePage = nullptr;
    int m_bNextPrev = 0;
};
