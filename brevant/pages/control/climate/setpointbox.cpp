#include "brevant/pages/control/climate/setpointbox.h"

#include <algorithm>

#include "brevant/graphics/fontserver.h"
#include "brevant/graphics/qmdc.h"
#include "brevant/pages/control/climate/hvacdata.h"
#include "brevant/pages/control/climate/setpointcontrol.h"
#include "brevant/ui/navgeo.h"
#include "brevant/ui/qm3dbutton.h"
#include "brevant/ui/theme.h"

namespace {

constexpr int kHeadingMetric = 4;
constexpr int kTextCentred = 2 | 16;
constexpr int kStyleFullColumn = 1;
constexpr int kStyleFitted = 2;
constexpr int kArrowGap = 2;
constexpr int kMaxColumn = 100;
constexpr int kRepeatFirstMs = 300;
constexpr int kRepeatFastestMs = 50;
constexpr int kSpeedUpDelayMs = 400;
constexpr int kSpeedUpMs = 1000;
constexpr int kIconLayout = 0x24;

}  // namespace

CSetPointBox::CSetPointBox(CSetPointControl* owner, const CQMRect& rect, const CHVACSetPoint* record, int style,
                           int arrowWidth)
    : CSetPointPane(owner, rect, 0), m_nStyle(style), m_colour(CTheme::CurrentColour(3)), m_nArrowWidth(arrowWidth) {
    if (record) {
        m_nMinimum = record->GetMinimum();
        m_nMaximum = record->GetMaximum();
        m_nValue = record->GetValue();
        m_strText = record->GetName();
        m_nTypeID = record->GetTypeID();
        m_colour = CTheme::CurrentColour(record->GetControlColour());
    }
    CQMRect column = GetClientRect();
    if (style == kStyleFullColumn) {
        m_nArrowWidth = std::min(m_width / 3, kMaxColumn);
        column = column.BreakOffRight(m_nArrowWidth, 0);
    } else {
        column.BreakOffTop(CTheme::CurrentMetric(kHeadingMetric), 0);
        column = column.BreakOffRight(m_nArrowWidth, 0);
    }
    CQMRect up = column;
    const CQMRect down = up.BreakOffBottom((column.height - kArrowGap) / 2, kArrowGap);
    m_pUp = AddIconButton(up, kCmdUp, CQMString("MAIN\\96PT\\TRANSPORT\\UP"), kIconLayout);
    m_pDown = AddIconButton(down, kCmdDown, CQMString("MAIN\\96PT\\TRANSPORT\\DOWN"), kIconLayout);
    for (CQM3DButton* arrow : {m_pUp, m_pDown}) {
        arrow->SetCommands(kCmdPress, kCmdRelease);
        arrow->SetAutoRepeat(1);
        arrow->SetRepeatRate(kRepeatFirstMs, kRepeatFastestMs, kSpeedUpDelayMs, kSpeedUpMs);
        arrow->SetOpacity(m_nLevel);
    }
    if (style == kStyleFitted && g_pFontServer) {
        const int room = m_width - m_nArrowWidth;
        const int width = g_pFontServer->GetTextExtent(m_nValueFontSize, CQMString("100\xB0")).width;
        if (width > room && width > 0) m_nValueFontSize = room * 100 / width + 2;
    }
    m_nValueFontSize = std::min(m_nValueFontSize, m_height);
}

CSetPointBox::~CSetPointBox() = default;

bool CSetPointBox::ArrowHeld() const { return m_pUp->IsPressed() || m_pDown->IsPressed(); }

void CSetPointBox::SetValue(int value, int active) {
    m_bActive = active;
    if (ArrowHeld() || value == m_nValue) return;
    m_nValue = value;
    m_pOwner->Invalidate();
}

// Kept as the arrows' own wish, so that a fade of the box does not enable them again.
void CSetPointBox::EnableArrows(int on) {
    for (CQM3DButton* arrow : {m_pUp, m_pDown}) {
        arrow->SetSelfEnabled(on);
        arrow->Enable(on && IsEnabled() ? 1 : 0, 1);
    }
}

CQMWindow* CSetPointBox::SendCommand(int id) {
    OnCommand(id, 1);
    return this;
}

// Every command stops here. A repeat steps once, whatever its count.
int CSetPointBox::OnCommand(int id, int) {
    switch (id) {
        case kCmdUp:
        case kCmdDown: {
            // The limit is tested before the step, so the last step may pass it.
            const bool up = id == kCmdUp;
            if (up ? m_nValue >= m_nMaximum : m_nValue <= m_nMinimum) break;
            m_nValue += up ? m_pOwner->GetStep() : -m_pOwner->GetStep();
            m_pOwner->Invalidate();
            break;
        }
        case kCmdRelease:
            m_pOwner->CommitValue(m_nTypeID, m_nValue);
            break;
        default:
            break;
    }
    return 1;
}

// While active the value blinks: half brightness after a 500 ms hold, back after another.
int CSetPointBox::OnIdle(int busy) {
    if (m_nLevel > 0 && IsShown()) {
        if (!m_pBlink) {
            if (m_bActive)
                m_pBlink = std::make_unique<CNavDelayedLinear>(m_nBlinkLevel, kBlinkLow, kBlinkHoldMs, kBlinkChangeMs);
        } else {
            if (m_pBlink->Step(&m_nBlinkLevel)) m_pOwner->Invalidate();
            if (m_pBlink->IsDone()) {
                m_pBlink.reset();
                if (m_nBlinkLevel < 100)
                    m_pBlink = std::make_unique<CNavDelayedLinear>(m_nBlinkLevel, 100, kBlinkHoldMs, kBlinkChangeMs);
                else if (m_bActive)
                    m_pBlink = std::make_unique<CNavDelayedLinear>(m_nBlinkLevel, kBlinkLow, kBlinkHoldMs, kBlinkChangeMs);
            }
        }
    }
    const int result = CSetPointPane::OnIdle(busy);
    for (CQM3DButton* arrow : {m_pUp, m_pDown}) arrow->SetOpacity(m_nLevel);
    return result;
}

CQMRect CSetPointBox::ValueRect() const {
    CQMRect rest = GetClientRect();
    if (m_nStyle != kStyleFullColumn) rest.BreakOffTop(CTheme::CurrentMetric(kHeadingMetric), 0);
    rest.width -= m_nArrowWidth;
    return rest;
}

void CSetPointBox::Draw(CQMDC* dc) {
    if (m_nLevel <= 0) return;
    const COLORREF face = m_pOwner->GetFaceColor();
    if (m_nStyle != kStyleFullColumn) {
        CQMRect heading = GetClientRect();
        heading = heading.BreakOffTop(CTheme::CurrentMetric(kHeadingMetric), 0);
        dc->SelectFont(CTheme::CurrentMetric(kHeadingMetric));
        dc->SetColor(ColourAtLevel(CTheme::CurrentColour(3), face, m_nLevel));
        dc->DrawText(m_strText, heading, kTextCentred);
    }
    const CQMString value = m_pOwner->FormatValue(m_nValue);
    const CQMRect room = ValueRect();
    dc->SelectFont(ValueFontFor(value, room.width));
    dc->SetColor(ColourAtLevel(m_colour, face, m_nBlinkLevel * m_nLevel / 100));
    dc->DrawText(value, room, kTextCentred);
}

int CSetPointBox::ValueFontFor(const CQMString& text, int room) const {
    if (!g_pFontServer || room <= 0) return m_nValueFontSize;
    const int width = g_pFontServer->GetTextExtent(m_nValueFontSize, text).width;
    return width > room ? std::max(1, m_nValueFontSize * room / width) : m_nValueFontSize;
}
