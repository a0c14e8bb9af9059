/*
 * Sizes a title and two boxes once, in the constructor, from the window's size, the display code
 * and the layout mode. The boxes start on the same centred rectangle and know each other as
 * partners. Panes that move or fade invalidate this window, whose Draw refills the whole face.
 */
#include "brevant/pages/control/climate/setpointcontrol.h"

#include <algorithm>

#include "brevant/graphics/fontserver.h"
#include "brevant/graphics/qmdc.h"
#include "brevant/pages/control/climate/setpointbox.h"
#include "brevant/core/temperaturetext.h"
#include "brevant/ui/theme.h"

namespace {

constexpr int kHeadingMetric = 4;
constexpr int kGapMetric = 40;
constexpr int kBoxHeight = 125;
constexpr int kArrowColumn = 100;
constexpr int kTitleStyleHeaded = 0;
constexpr int kTitleStyleDashed = 2;

}  // namespace

CSetPointControl::CSetPointControl(CQMWindow* parent, const CQMRect& rect, const CQMString& title,
                                   const CHVACSetPoint* recordA, const CHVACSetPoint* recordB, int layoutMode,
                                   int boxStyle, int titleStyle)
    : CQMWindow(parent, rect, kKindPlain) {
    const int code = GetTemperatureDisplayCode();
    const int wideValue = code == 2 || code == 3 ? 300 : 250;
    const int m4 = CTheme::CurrentMetric(kHeadingMetric);
    // v and b are the boxes' width and height, l and t the title's, k the arrow column's width.
    int v = wideValue;
    int t = std::min(m_height, 200);
    int b = kBoxHeight;
    int l = t * v / 200;
    int k = kArrowColumn;
    if (layoutMode == 0) {
        l = std::min(l, m_width / 2);
        v = std::min(v, m_width - l);
    } else if (layoutMode == 3) {
        l = m_width / 2;
        v = std::min(v, (m_width - l) * 85 / 100 - CTheme::CurrentMetric(kGapMetric));
        b = std::min(kBoxHeight, t / 2);
        k = v * 40 / 100;
        // Keeps the title's proportions within its half: with l = 200 and wideValue = 250, t is at
        // most 160.
        t = std::min(t, l * 200 / wideValue);
    } else if (layoutMode == 2) {
        b = std::min(kBoxHeight, (m_height - (titleStyle == kTitleStyleDashed ? m4 : 0)) * 40 / 100);
        t = std::min(t, m_height - b);
    } else {
        const int h = (m_height - (titleStyle == kTitleStyleHeaded ? m4 : 0)) * 45 / 100;
        b = std::min(kBoxHeight, std::max(h, 70));
        t = std::min(t, m_height - b);
    }
    // Done after the modes, so a long title may exceed the share they gave it.
    if (g_pFontServer) l = std::max(l, g_pFontServer->GetTextExtent(m4, title).width + 2);

    m_pTitle = new CSetPointTitle(this, GetCenteredRect(l, t), title, titleStyle);
    // The title already starts at level 100; it is the end of this fade that calls Enable on it.
    m_pTitle->FadeTo(100);
    const CQMRect boxRect = GetCenteredRect(v, b);
    m_pBoxA = new CSetPointBox(this, boxRect, recordA, boxStyle, k);
    m_pBoxB = new CSetPointBox(this, boxRect, recordB, boxStyle, k);
    m_pBoxA->SetPartner(m_pBoxB);
    m_pBoxB->SetPartner(m_pBoxA);
    AddChild(m_pTitle);
    AddChild(m_pBoxB);
    AddChild(m_pBoxA);  // on top
}

CQMString CSetPointControl::FormatValue(int value) { return FormatTemperatureText(value); }

// A box made without a record has type id 0, so looking for 0 finds it.
CSetPointBox* CSetPointControl::FindBox(int typeId) const {
    if (m_pBoxA->GetTypeID() == typeId) return m_pBoxA;
    if (m_pBoxB->GetTypeID() == typeId) return m_pBoxB;
    return nullptr;
}

void CSetPointControl::Draw(CQMDC* dc) { dc->FillRect(m_faceColor, 0, 0, m_width, m_height); }
