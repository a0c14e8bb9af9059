/*
 * Shows and edits one month's percentage through a working copy, m_nPercent. The arrow commands
 * change that copy and repaint, and the release command hands it to the seasonal map. Notices from
 * the map go the other way and overwrite the copy. Drawing derives everything from m_nPercent and
 * the window size: FilledHeight gives the edge between two colour ramps, and GetTextBand places
 * the figure beside that edge.
 */
#include "brevant/pages/irrigation/seasonalmonthwnd.h"

#include <algorithm>

#include "brevant/graphics/colorfunctions.h"
#include "brevant/graphics/colormap.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/pages/irrigation/holdrepeat.h"
#include "brevant/pages/irrigation/seasonalmap.h"
#include "brevant/ui/qm3dbutton.h"
#include "brevant/ui/textlabel.h"
#include "brevant/ui/theme.h"
#include "common/qmtime.h"

namespace {

constexpr int kFont = 20;
constexpr int kCentred = 0x12;

CQM3DButton* MakeArrow(CQMWindow* owner, const CQMRect& rect, int command, const char* icon) {
    auto* button = new CQM3DButton(owner, rect, command);
    button->SetSymbolOrIcon(22, CQMString(icon));
    irrigation::SetHoldRepeat(button);
    // Both arrows share one release command, since storing the value does not depend on which of
    // them was held.
    button->SetCommands(CQMWindow::kNoCommand, CSeasonalMonthWnd::kCmdRelease);
    owner->AddChild(button);
    return button;
}

}  // namespace

CSeasonalMonthWnd::CSeasonalMonthWnd(CQMWindow* parent, const CQMRect& rect, CSeasonalMap& seasonalMap, int month)
    : CQMWindow(parent, rect, kKindPlain), m_seasonalMap(seasonalMap), m_nMonth(month) {
    if (parent) SetFaceColor(parent->GetFaceColor());
    m_nPercent = m_seasonalMap.GetPercent(m_nMonth);
    // The map is held by reference and keeps this window as a sink, so it has to outlive the
    // window; the destructor takes the sink out again.
    m_seasonalMap.AddSink(this);

    CQMRect area = GetClientRect();
    // Strips are cut from the bottom upwards, so the column reads bar, UP, DOWN, name from top to
    // bottom.
    auto* name = new CTextLabel(this, area.BreakOffBottom(kNameHeight, 0), MonthShortName(m_nMonth));
    name->SetFontSize(kFont);
    name->SetTextFormat(kCentred);
    AddChild(name);
    m_pDown = MakeArrow(this, area.BreakOffBottom(kButtonHeight, 0), kCmdDown, "MAIN\\96PT\\TRANSPORT\\DOWN");
    m_pUp = MakeArrow(this, area.BreakOffBottom(kButtonHeight, 0), kCmdUp, "MAIN\\96PT\\TRANSPORT\\UP");
}

CSeasonalMonthWnd::~CSeasonalMonthWnd() { m_seasonalMap.RemoveSink(this); }

// The name and two buttons take 26 + 2 * 40 = 106 pixels of kBelowBar, which leaves 5 between the
// bar and UP. Changing one of those heights means changing kBelowBar too.
CQMRect CSeasonalMonthWnd::GetBarRect() const { return {0, 0, m_width, std::max(m_height - kBelowBar, 0)}; }

int CSeasonalMonthWnd::FilledHeight() const {
    const int inner = std::max(GetBarRect().height - 2, 0);
    // With an inner height of 200, 50 percent fills 200 * 50 / 150 = 66 pixels. The map's bytes
    // are not limited to 150, so the clamp keeps the fill inside the frame.
    return std::clamp(inner * m_nPercent / kMaxPercent, 0, inner);
}

// 27 pixels above the filled part, or inside it once the filled part leaves no room above.
CQMRect CSeasonalMonthWnd::GetTextBand() const {
    const int inner = std::max(GetBarRect().height - 2, 0);
    const int filled = FilledHeight();
    // With inner 200 and 66 filled, the top is 108. With 180 filled it would be -6, so the band
    // moves down by its own height to 20.
    int top = 1 + inner - filled - kTextAbove;
    if (filled > inner - kTextBand) top += kTextBand;
    return {1, top, m_width - 2, kTextBand};
}

void CSeasonalMonthWnd::BuildRamps(int height) {
    // The ramps are kept between paints and built again when the height differs, so a held button
    // does not rebuild them at each step.
    if (m_pEmptyRamp && m_nRampHeight == height) return;
    const COLORREF face = CTheme::CurrentColour(2);
    const COLORREF top = BlendColorPercent(CTheme::CurrentColour(21), face, 50);
    const COLORREF bottom = BlendColorPercent(CTheme::CurrentColour(22), face, 50);
    const COLORREF tint = CTheme::CurrentColour(15);
    m_pEmptyRamp = std::make_unique<CColorMap>();
    m_pEmptyRamp->SetTwoColorRamp(top, bottom, height);
    m_pFilledRamp = std::make_unique<CColorMap>();
    m_pFilledRamp->SetTwoColorRamp(BlendColorPercent(top, tint, 25), BlendColorPercent(bottom, tint, 25), height);
    m_nRampHeight = height;
}

void CSeasonalMonthWnd::DrawBar(CQMDC* dc) {
    const CQMRect bar = GetBarRect();
    // The frame takes a pixel on each side, so anything smaller than 3 by 3 has no inside to
    // paint.
    if (bar.width < 3 || bar.height < 3) return;
    CDIBDC image(bar.width, bar.height);
    image.DrawFrame(CTheme::CurrentColour(4), 0, 0, bar.width, bar.height);
    const int width = bar.width - 2;
    const int inner = bar.height - 2;
    BuildRamps(inner);
    const int filled = FilledHeight();
    if (std::uint16_t* dest = image.GetPixelAddress(1, 1))
        m_pEmptyRamp->Render(dest, 0, 0, width, inner - filled, image.GetRowPixels(), 100);
    // Both ramps span the whole inner height, and this one is read from row inner - filled. The
    // shading therefore stays in place while the edge moves.
    if (std::uint16_t* dest = image.GetPixelAddress(1, 1 + inner - filled); dest && filled > 0)
        m_pFilledRamp->Render(dest, 0, inner - filled, width, filled, image.GetRowPixels(), 100);

    CQMString format(u"%d%%");
    CQMString text;
    text.Format(static_cast<const char16_t*>(format), m_nPercent);
    image.SelectFont(kFont);
    image.SetColor(CTheme::CurrentColour(3));
    image.DrawText(text, GetTextBand(), kCentred);
    dc->BltFrom(bar.x, bar.y, &image, 0, 0, bar.width, bar.height, 0);
}

void CSeasonalMonthWnd::Draw(CQMDC* dc) {
    const CQMRect bar = GetBarRect();
    dc->FillRect(GetFaceColor(), 0, bar.height, m_width, m_height - bar.height);
    DrawBar(dc);
}

int CSeasonalMonthWnd::OnCommand(int id, int fromChild) {
    if (id == kCmdUp || id == kCmdDown) {
        // A count below 1 still moves one step. From 148, UP with a count of 5 stops at 150.
        const int count = std::max(fromChild, 1);
        m_nPercent = std::clamp(m_nPercent + (id == kCmdUp ? count : -count), 0, kMaxPercent);
        if (IsOnScreen()) Invalidate();
    } else if (id == kCmdRelease) {
        m_seasonalMap.SetPercent(m_nMonth, m_nPercent);
    }
    return 1;
}

CQMWindow* CSeasonalMonthWnd::SendCommand(int id) {
    OnCommand(id, 1);
    return this;
}

// The whole map's arrival (item 0) concerns every month: a map shown before the reply came would
// otherwise keep showing zeros.
int CSeasonalMonthWnd::NotifyState(int item, int) {
    if (item != m_nMonth && item != 0) return 1;
    m_nPercent = m_seasonalMap.GetPercent(m_nMonth);
    if (IsOnScreen()) Invalidate();
    return 1;
}
