#pragma once
#include <memory>

#include "brevant/ui/qmwindow.h"

class CAudioZoneData;
class CDIBDC;
class CNavDelayedLinear;

// The thin bar of volume cells over a zone's tile while its volume button is held: it fades in,
// follows the zone's volume while the ramp runs, and fades out after the release.
class CZoneLevelWnd : public CQMWindow {
public:
    static constexpr int kHeight = 10;
    static constexpr int kCellPitch = 4;
    static constexpr int kFadeInMs = 50;
    static constexpr int kFadeDelayMs = 250;
    static constexpr int kFadeMs = 250;

    CZoneLevelWnd(CQMWindow* parent, const CQMRect& rect, CAudioZoneData* zone);
    ~CZoneLevelWnd() override;

    CAudioZoneData* GetZone() const { return m_pZone; }
    int GetLevel() const { return m_nLevel; }
    bool HasMotion() const { return m_pLevelMotion != nullptr; }
    int GetLitCount() const { return m_nLitCount; }
    // Back at full level at once, a fade called off.
    void ShowFull();
    void FadeOut();
    void CloseNow();

    void Draw(CQMDC* dc) override;
    int OnIdle(int busy) override;

private:
    int LitCount() const;
    // The screen under the window, without the window.
    void CaptureBackground();

    CAudioZoneData* m_pZone;
    int m_nLevel = 0;
    std::unique_ptr<CNavDelayedLinear> m_pLevelMotion;
    std::unique_ptr<CDIBDC> m_pBackground;
    std::unique_ptr<CDIBDC> m_pWorking;
    int m_nLitCount = 0;
    bool m_bCapturing = false;
};
