/*
 * Animates panes from idle passes and draws the title pane. MoveTo and FadeTo only set up a
 * motion; OnIdle steps it, stores the new place or level and invalidates the owner, and drawing
 * then blends the colours by that level. The owner supplies the texts at each draw.
 */
#include "brevant/pages/control/climate/setpointpane.h"

#include <algorithm>

#include "brevant/graphics/colorfunctions.h"
#include "brevant/graphics/qmdc.h"
#include "brevant/pages/control/climate/setpointcontrol.h"
#include "brevant/ui/fontfitter.h"
#include "brevant/ui/navgeo.h"
#include "brevant/ui/theme.h"

namespace {

constexpr int kHeadingMetric = 4;
constexpr int kTextCentred = 2 | 16;
constexpr int kTitleStyleRight = 1;
constexpr int kTitleStyleDashed = 2;
constexpr int kRightHeadingWidth = 100;
constexpr int kMaxValueSize = 200;
constexpr int kMaxWordSize = 90;

// Judges by the first character alone, so "55%" and "--" count as numbers and "OffLine" does not.
bool IsNumeric(const CQMString& text) {
    CQMString copy(text);
    copy.ConvertTochar();
    const char first = static_cast<const char*>(copy)[0];
    return (first >= '0' && first <= '9') || first == '-';
}

}  // namespace

COLORREF ColourAtLevel(COLORREF colour, COLORREF face, int level) {
    return BlendColorPercent(face, colour, std::clamp(level, 0, 100));
}

CSetPointPane::CSetPointPane(CSetPointControl* owner, const CQMRect& rect, int level)
    : CQMWindow(owner, rect, kKindPlain), m_pOwner(owner), m_nLevel(level) {}

// Defined here because the header only forward-declares the motion classes, which unique_ptr must
// see whole to delete.
CSetPointPane::~CSetPointPane() = default;

void CSetPointPane::MoveTo(int x, int y) {
    const CQMRect from{m_x, m_y, m_width, m_height};
    // Starts from the current place, so a glide replaced halfway goes on from where it stands.
    m_pMove = std::make_unique<CNavRectMove>(from, CQMRect{x, y, m_width, m_height}, kMotionMs);
}

void CSetPointPane::FadeTo(int level) { m_pFade = std::make_unique<CNavLinear>(m_nLevel, level, kMotionMs); }

int CSetPointPane::OnIdle(int busy) {
    if (m_pMove) {
        CQMRect place{m_x, m_y, m_width, m_height};
        // The owner repaints its whole face, the old place and the new one with it.
        if (m_pMove->Step(&place)) {
            SetRect(place);
            m_pOwner->Invalidate();
        }
        // Checked after the step, so the last place is taken before the motion is dropped.
        if (m_pMove->IsDone()) m_pMove.reset();
    }
    if (m_pFade) {
        int level = m_nLevel;
        if (m_pFade->Step(&level)) {
            m_nLevel = level;
            m_pOwner->Invalidate();
        }
        if (m_pFade->IsDone()) {
            m_pFade.reset();
            // The enabled state changes only when a fade finishes: a pane fading to 0 keeps its
            // state until then, and a fade that is replaced never gets here.
            Enable(m_nLevel > 0 ? 1 : 0, 0);
        }
    }
    return CQMWindow::OnIdle(busy);
}

CSetPointTitle::CSetPointTitle(CSetPointControl* owner, const CQMRect& rect, const CQMString& title, int style)
    : CSetPointPane(owner, rect, 100), m_strTitle(title), m_nStyle(style) {}

void CSetPointTitle::SetValue(int value) {
    if (value == m_nValue) return;
    m_nValue = value;
    m_pOwner->Invalidate();
}

void CSetPointTitle::SetText(int value, const CQMString& text) {
    m_strTitle = text;
    SetValue(value);
}

void CSetPointTitle::Draw(CQMDC* dc) {
    if (m_nLevel <= 0) return;
    const COLORREF face = m_pOwner->GetFaceColor();
    CQMRect rest = GetClientRect();
    CQMRect heading;
    if (m_nStyle == kTitleStyleRight) {
        heading = rest.BreakOffRight(kRightHeadingWidth, 0);
    } else {
        // The heading gets at most a fifth of the height, so a pane 60 high gives it no more than
        // 12; the dashed style adds its 2 after that limit.
        int band = std::min(CTheme::CurrentMetric(kHeadingMetric), m_height / 5);
        if (m_nStyle == kTitleStyleDashed) band += 2;
        heading = rest.BreakOffTop(band, 0);
    }
    dc->SelectFont(CTheme::CurrentMetric(kHeadingMetric));
    dc->SetColor(ColourAtLevel(CTheme::CurrentColour(3), face, m_nLevel));
    dc->DrawText(m_pOwner->GetHeadingText(), heading, kTextCentred);

    // In the dashed style a value of 0 never reaches FormatValue.
    const CQMString value = m_nStyle == kTitleStyleDashed && m_nValue == 0 ? CQMString("--") : m_pOwner->FormatValue(m_nValue);
    CFontFitter fitter(nullptr);
    fitter.AddText(value, rest);
    // Numbers may grow to the pane's height, up to 200; words stop at 90.
    dc->SelectFont(fitter.FitFont(true, true, IsNumeric(value) ? std::min(m_height, kMaxValueSize) : kMaxWordSize));
    dc->SetColor(ColourAtLevel(CTheme::CurrentColour(3), face, m_nLevel));
    dc->DrawText(value, rest, kTextCentred);
}
