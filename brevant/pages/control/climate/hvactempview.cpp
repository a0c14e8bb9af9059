#include "brevant/pages/control/climate/hvactempview.h"

#include "brevant/pages/control/climate/hvacchoicebar.h"
#include "brevant/pages/control/climate/hvacsetpointview.h"
#include "brevant/pages/control/climate/tstat.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"

namespace {

constexpr int kEdgeMetric = 40;
constexpr int kGapMetric = 39;
constexpr int kTallScreen = 500;

}  // namespace

int CHVACTempView::BandHeight() {
    const bool low = g_pMainWnd && g_pMainWnd->GetHeight() < kTallScreen;
    return (low ? 42 : 50) + CTheme::CurrentMetric(kEdgeMetric) + 20;
}

CHVACTempView::CHVACTempView(CQMWindow* parent, const CQMRect& rect, CThermostat* model, int kind)
    : CQMWindow(parent, rect, kKindPlain), m_pModel(model), m_nKind(kind) {
    if (parent) SetColors(parent->GetFaceColor(), parent->GetFaceColor());
    const int edge = CTheme::CurrentMetric(kEdgeMetric);
    CQMRect rest = GetClientRect();
    if (kind == kKindTemperature) {
        CQMRect band = rest.BreakOffBottom(BandHeight(), 0);
        band.Inset(edge, edge);
        AddBars(band);
    }
    rest.Inset(edge, edge);
    const bool humidity = kind == kKindHumidity;
    m_pSetPoints = new CHVACSetPointView(this, rest, model, model->GetSetPoint(humidity ? 4 : 1),
                                         model->GetSetPoint(humidity ? 8 : 2), kind,
                                         humidity ? model->GetSecondValueLabel() : model->GetFirstValueLabel());
    AddChild(m_pSetPoints);
}

// The bars share the band by their counts of buttons, each wanting 150 pixels a button.
void CHVACTempView::AddBars(CQMRect band) {
    const int m = m_pModel->GetModeCount();
    const int f = m_pModel->GetFanCount();
    const int gap = CTheme::CurrentMetric(kGapMetric);
    CQMRect modeRect = band, fanRect = band;
    if (f == 0) {
        modeRect.CenterDownTo(m * kBarWidth, band.height);
    } else {
        const int fanShare = band.width * f / (f + m);
        fanRect.width = fanShare;
        modeRect.x = band.x + fanShare;
        modeRect.width = band.width - fanShare;
        if (band.width < (m + f) * kBarWidth) {
            fanRect.width -= gap / 2;
            modeRect.x += gap / 2;
            modeRect.width -= gap / 2;
        } else {
            fanRect.CenterDownTo(f * kBarWidth, band.height);
            modeRect.CenterDownTo(m * kBarWidth, band.height);
        }
        m_pFanBar = new CHVACFanBar(this, fanRect, m_pModel);
        AddChild(m_pFanBar);
    }
    if (m > 0) {
        m_pModeBar = new CHVACModeBar(this, modeRect, m_pModel);
        AddChild(m_pModeBar);
    }
}
