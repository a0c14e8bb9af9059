#include "brevant/frame/sidecontrols/camerapad.h"

#include <algorithm>

#include "brevant/graphics/colorfunctions.h"
#include "brevant/graphics/qmdc.h"
#include "brevant/ui/theme.h"
#include "common/serversend.h"

CCameraPad::CCameraPad(CQMWindow* parent, int cameraId, const CQMRect& rect, COLORREF padColour, int frame, int type,
                       int tiltMode)
    : CQMWindow(parent, rect, kKindPlain),
      CCameraListener(cameraId),
      m_nType(type),
      m_nTiltMode(tiltMode),
      m_bFrame(frame),
      m_padColour(padColour) {
    if (parent) SetFaceColor(parent->GetFaceColor());
}

int CCameraPad::Percent(int offset, int size) {
    return size > 1 ? std::clamp(offset * 100 / (size - 1), 0, 100) : 0;
}

int CCameraPad::OnPenDown(int x, int y, int keyState) {
    if (!HitTest(x, y)) return CQMWindow::OnPenDown(x, y, keyState);
    m_nXPercent = Percent(x - ToScreenX(0), m_width);
    m_nYPercent = Percent(y - ToScreenY(0), m_height);
    if (m_nType == kTypeZoom) {
        SendInts(0, kMsgZoom, {GetCameraId(), m_nXPercent});
        return 1;
    }
    int tilt = m_nYPercent;
    if (m_nTiltMode == kTiltUpperHalf) tilt = m_nYPercent / 2;
    if (m_nTiltMode == kTiltLowerHalf) tilt = m_nYPercent / 2 + 50;
    SendInts(0, kMsgPanTilt, {GetCameraId(), m_nXPercent, tilt});
    return 1;
}

void CCameraPad::OnCameraState(int x, int y, int z, int) {
    m_nXPercent = m_nType == kTypeZoom ? z : x;
    m_nYPercent = y;
    PaintNow(0);
}

void CCameraPad::Draw(CQMDC* dc) {
    CQMWindow::Draw(dc);
    if (m_bFrame) dc->FillRect(CTheme::CurrentColour(kFrameColour), 0, 0, m_width, m_height);
    if (m_nType == kTypeZoom) {
        const int x = std::clamp(m_nXPercent * m_width / 100, 1, m_width - 2);
        dc->FillRect(m_padColour, x, 0, 1, m_height);
    }
    DrawGrid(dc, ScaleColor(0.8, m_padColour));
    if (m_nType == kTypePanTilt) DrawCrosshair(dc);
}

void CCameraPad::DrawGrid(CQMDC* dc, COLORREF colour) {
    const int divisions = m_nType == kTypePanTilt ? 4 : 8;
    for (int i = 1; i < divisions; ++i) {
        dc->FillRect(colour, m_width * i / divisions, 0, 1, m_height);
        if (m_nType == kTypePanTilt) dc->FillRect(colour, 0, m_height * i / divisions, m_width, 1);
    }
}

// Three lines on each axis: a darker one before, a lighter one after and the pad colour between.
void CCameraPad::DrawCrosshair(CQMDC* dc) {
    const int x = std::clamp(m_nXPercent * m_width / 100, 2, m_width - 2);
    const int y = std::clamp(m_nYPercent * m_height / 100, 2, m_height - 2);
    const COLORREF shades[] = {ScaleColor(0.8, m_padColour), ScaleColor(1.25, m_padColour), m_padColour};
    const int offsets[] = {-1, 1, 0};
    for (int i = 0; i < 3; ++i) dc->FillRect(shades[i], x + offsets[i], 0, 1, m_height);
    for (int i = 0; i < 3; ++i) dc->FillRect(shades[i], 0, y + offsets[i], m_width, 1);
}
