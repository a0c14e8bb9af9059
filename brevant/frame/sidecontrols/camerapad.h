#pragma once
#include <cstdint>

#include "brevant/frame/cameraregistry.h"
#include "brevant/ui/qmwindow.h"

// A touch area that moves a camera: type 162 sends pan and tilt, type 163 (a slider) zoom, both
// in percent of the pad. It shows the camera's last reported position.
class CCameraPad : public CQMWindow, public CCameraListener {
public:
    static constexpr int kTypePanTilt = 162;
    static constexpr int kTypeZoom = 163;
    static constexpr std::int16_t kMsgPanTilt = 6069;
    static constexpr std::int16_t kMsgZoom = 6071;
    // tilt modes: the pad's height covers the lower half of the tilt, or the upper half
    static constexpr int kTiltLowerHalf = 1;
    static constexpr int kTiltUpperHalf = 2;
    static constexpr int kFrameColour = 4;

    CCameraPad(CQMWindow* parent, int cameraId, const CQMRect& rect, COLORREF padColour, int frame, int type,
               int tiltMode);

    int GetXPercent() const { return m_nXPercent; }
    int GetYPercent() const { return m_nYPercent; }

    int OnPenDown(int x, int y, int keyState) override;
    void Draw(CQMDC* dc) override;
    // (x, y, z, preset) of the camera.
    void OnCameraState(int x, int y, int z, int preset) override;

private:
    // The pen's place along one side, 0 at the first pixel and 100 at the last.
    static int Percent(int offset, int size);
    void DrawGrid(CQMDC* dc, COLORREF colour);
    void DrawCrosshair(CQMDC* dc);

    int m_nType;
    int m_nXPercent = -1;
    int m_nYPercent = -1;
    int m_nTiltMode;
    int m_bFrame;
    COLORREF m_padColour;
};
