#include "brevant/pages/control/climate/hvacsetpointview.h"

#include "brevant/graphics/qmdc.h"
#include "brevant/pages/control/climate/setpointbox.h"
#include "brevant/pages/control/climate/tstat.h"
#include "brevant/ui/theme.h"

namespace {

constexpr int kGapMetric = 39;
constexpr int kKindHumidity = 2;
constexpr int kNoSetPoint = 0x7fff;

}  // namespace

CHVACSetPointView::CHVACSetPointView(CQMWindow* parent, const CQMRect& rect, CThermostat* model,
                                     const CHVACSetPoint* recordA, const CHVACSetPoint* recordB, int kind,
                                     const CQMString& title)
    : CSetPointControl(parent, rect, title, recordA, recordB, 0, 0, 0), m_nKind(kind), m_pModel(model) {
    const COLORREF face = parent ? parent->GetFaceColor() : GetFaceColor();
    SetColors(face, face);
    m_pModel->AddSink(this);
    GetTitle()->SetText(ShownValue(), ValueLabel());
}

CHVACSetPointView::~CHVACSetPointView() { m_pModel->RemoveSink(this); }

bool CHVACSetPointView::IsOffline() const { return m_pModel->GetHVACMode() == CThermostat::kModeOffline; }

const CQMString& CHVACSetPointView::ValueLabel() const {
    return m_nKind == kKindHumidity ? m_pModel->GetSecondValueLabel() : m_pModel->GetFirstValueLabel();
}

int CHVACSetPointView::ShownValue() const {
    return m_nKind == kKindHumidity ? m_pModel->GetSecondValue() : m_pModel->GetFirstValue();
}

CQMString CHVACSetPointView::FormatValue(int value) {
    return IsOffline() ? CQMString("OffLine", "HVAC") : m_pModel->FormatValue(value, m_nKind);
}

CQMString CHVACSetPointView::GetStatusText() { return IsOffline() ? CQMString("OffLine", "HVAC") : CQMString(); }

CQMString CHVACSetPointView::GetHeadingText() { return IsOffline() ? CQMString() : ValueLabel(); }

void CHVACSetPointView::CommitValue(int typeId, int value) {
    CHVACSetPoint* setPoint = m_pModel->GetSetPoint(typeId);
    if (!setPoint) return;
    setPoint->SetValue(value);
    m_pModel->SendCommand(setPoint->GetSetMessageID(), value);
}

// Temperatures are in hundredths; a value shown in whole percent steps by one percent, as the
// model's step in hundredths would jump by a hundred.
int CHVACSetPointView::GetStep() { return m_pModel->ShowsPercent(m_nKind) ? 1 : m_pModel->GetStep() * 10; }

void CHVACSetPointView::OnSinkNotify() {
    m_bLaidOut = 1;
    const int cx = m_width / 2;
    const int cy = (m_height - CTheme::CurrentMetric(kGapMetric)) / 2;
    CSetPointBox* a = GetBoxA();
    CSetPointBox* b = GetBoxB();
    CSetPointTitle* title = GetTitle();
    const int bw = a->GetWidth();
    const int bh = a->GetHeight();
    const int w = title->GetWidth();
    const int mask = m_pModel->GetModeSetPoints();
    const int s = m_nKind == kKindHumidity ? 3 : mask & 0xFF;

    // Hidden boxes wait at the centre.
    CQMPoint placeA{cx - bw / 2, cy - bh / 2};
    CQMPoint placeB = placeA;
    int labelX = cx - w / 2;
    int levelA = 0, levelB = 0;
    if (s == 1 || s == 2) {
        labelX = cx - (w + bw) / 2;
        (s == 1 ? placeA : placeB).x = labelX + w;
        (s == 1 ? levelA : levelB) = 100;
    } else if (s == 3) {
        labelX = cx - (bw + w) / 2;
        const int q = (m_height - 2 * bh - CTheme::CurrentMetric(kGapMetric)) / 4;
        placeA = {labelX + w, cy - q - bh};
        placeB = {labelX + w, cy + q};
        levelA = levelB = 100;
    }
    title->MoveTo(labelX, cy - title->GetHeight() / 2);
    title->SetText(ShownValue(), ValueLabel());

    const int activeBits = m_pModel->GetActiveBits();
    for (CSetPointBox* box : {a, b}) {
        const bool isA = box == a;
        const CHVACSetPoint* setPoint = m_pModel->GetSetPoint(box->GetTypeID());
        const bool active = m_pModel->IsSetPointPulsed(box->GetTypeID()) && (activeBits & (isA ? 1 : 2));
        box->SetValue(setPoint ? setPoint->GetValue() : kNoSetPoint, active ? 1 : 0);
        const CQMPoint& place = isA ? placeA : placeB;
        box->MoveTo(place.x, place.y);
        box->FadeTo(isA ? levelA : levelB);
    }
    a->EnableArrows(mask & 0x100 ? 1 : 0);
    b->EnableArrows(mask & 0x200 ? 1 : 0);
}

int CHVACSetPointView::OnIdle(int busy) {
    if (!m_bLaidOut) OnSinkNotify();
    m_pModel->OnIdle();
    return CSetPointControl::OnIdle(busy);
}
