#include "brevant/pages/media/zone/zonelevelwnd.h"

#include "brevant/graphics/dibdc.h"
#include "brevant/pages/media/kit/auddata.h"
#include "brevant/pages/media/zone/mediatab.h"
#include "brevant/ui/navgeo.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"

namespace {

constexpr int kVolumeModeLevel = 3;

}  // namespace

CZoneLevelWnd::CZoneLevelWnd(CQMWindow* parent, const CQMRect& rect, CAudioZoneData* zone)
    : CQMWindow(parent, rect, kKindPlain), m_pZone(zone),
      m_pLevelMotion(std::make_unique<CNavDelayedLinear>(0, 100, 0, kFadeInMs)), m_nLitCount(LitCount()) {}

CZoneLevelWnd::~CZoneLevelWnd() {
    if (CMediaTab* tab = GetMediaTab()) tab->ForgetLevelWindow(this);
}

int CZoneLevelWnd::LitCount() const { return m_pZone->GetVolumeLevel() * (m_width / kCellPitch) / 100; }

void CZoneLevelWnd::ShowFull() {
    m_pLevelMotion.reset();
    m_nLevel = 100;
    PaintNow(0);
}

void CZoneLevelWnd::FadeOut() {
    if (m_nLevel == 0) {
        m_pLevelMotion.reset();
        return;
    }
    if (m_pLevelMotion && m_pLevelMotion->GetTarget() == 0) return;
    m_pLevelMotion = std::make_unique<CNavDelayedLinear>(m_nLevel, 0, kFadeDelayMs, kFadeMs);
}

void CZoneLevelWnd::CloseNow() {
    m_pLevelMotion.reset();
    m_nLevel = 0;
    PaintNow(0);
}

void CZoneLevelWnd::CaptureBackground() {
    const CQMRect place = GetScreenRect();
    m_pBackground = std::make_unique<CDIBDC>(m_width, m_height, place.x, place.y, 0, 0);
    m_bCapturing = true;
    if (g_pMainWnd) g_pMainWnd->Paint(m_pBackground.get(), 1);
    m_bCapturing = false;
}

void CZoneLevelWnd::Draw(CQMDC* dc) {
    if (m_bCapturing || m_pZone->GetVolumeMode() != kVolumeModeLevel || m_width < 1 || m_height < 1) return;
    if (!m_pBackground) CaptureBackground();
    if (m_nLevel <= 0) {
        dc->BltFrom(0, 0, m_pBackground.get(), 0, 0, m_width, m_height, 0);
        return;
    }
    if (!m_pWorking) m_pWorking = std::make_unique<CDIBDC>(m_width, m_height, 0, 0, 0, 0);
    m_pWorking->BltFrom(0, 0, m_pBackground.get(), 0, 0, m_width, m_height, 0);
    const int cells = m_width / kCellPitch;
    const CQMRect area{(m_width - 3 * cells) / 2, 0, 3 * cells, m_height};
    const std::uint16_t colour = ToRGB565(CTheme::CurrentColour(15));
    const int opacity = m_nLevel * 255 / 100;
    for (int i = 0; i < cells; ++i) {
        CQMRect cell = area.CreateXSection(i, cells, 0);
        cell.width -= 1;
        m_pWorking->FillRectAlpha(cell, colour, i <= m_nLitCount ? opacity : opacity / 2);
    }
    dc->BltFrom(0, 0, m_pWorking.get(), 0, 0, m_width, m_height, 0);
}

int CZoneLevelWnd::OnIdle(int busy) {
    bool changed = false;
    if (m_pZone->IsRamping()) {
        const int lit = LitCount();
        changed = lit != m_nLitCount;
        m_nLitCount = lit;
        m_pZone->RepeatRamp();
    }
    if (m_pLevelMotion) {
        int value = m_nLevel;
        if (m_pLevelMotion->Step(&value) && value != m_nLevel) {
            m_nLevel = value;
            changed = true;
        }
        if (m_pLevelMotion->IsDone()) m_pLevelMotion.reset();
        busy = 1;
    }
    if (changed) PaintNow(0);
    return CQMWindow::OnIdle(busy);
}
