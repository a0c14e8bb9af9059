// The label column's tracks, the legend band, the value axis and the duty labels.
#include <algorithm>
#include <cmath>

#include "brevant/frame/timelinecolour.h"
#include "brevant/frame/timestateseries.h"
#include "brevant/frame/timetrack.h"
#include "brevant/frame/timeview.h"
#include "brevant/frame/timezoom.h"
#include "brevant/graphics/colorfunctions.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/fontserver.h"
#include "brevant/ui/qmscrollbar.h"
#include "brevant/ui/textentry.h"
#include "brevant/ui/theme.h"

namespace {
// Holds the tracks and legend entries and draws them over the plot image on the way to the screen.
// The value axis and duty labels are built as tracks too, so DrawTracks paints them with the rest.
// During scrolling, RefreshOverlays copies plot pixels back over these areas once, after a paint
// or an unchanged touch has set its flag.
constexpr int kCentred = 18;
constexpr int kLegendGap = 2;
constexpr COLORREF kAxisBoxText = 0xC8C8C8;
constexpr COLORREF kAxisValueText = 0x969696;
constexpr int kAxisValueFont = 28;
constexpr int kAxisValueHeight = 40;
}  // namespace

// The view owns the track and the caller gets a plain pointer. It stays valid as the list grows,
// since the list stores pointers, but ends with RemoveAllTracks, and so do parent pointers handed
// to other tracks.
CTimeTrack* CTimeView::AddTrack(const CQMString& name, COLORREF valueColour, const CQMRect& rect, int kind,
                                int fontSize, COLORREF textColour, CTimeTrack* parent) {
    m_tracks.push_back(std::make_unique<CTimeTrack>(name, valueColour, rect, kind, fontSize, textColour, parent));
    return m_tracks.back().get();
}

void CTimeView::RemoveAllTracks() { m_tracks.clear(); }

void CTimeView::DrawTracks(CQMDC* dc) {
    // Tracks drawn into the cached images would be scrolled and stretched with the plot, so those
    // targets are refused.
    if (dc == m_pPlotImage.get() || dc == m_pTintedImage.get()) return;
    dc->PushClipLTRB(0, m_nTopMargin, m_width, m_height - m_nAxisHeight);
    for (const auto& track : m_tracks) track->Draw(dc, m_nScrollOffset, m_faceColor);
    dc->PopClip();
}

void CTimeView::AddLegendEntry(const CQMString& text, int colour) {
    // The colour is resolved here and kept as the entry's integer value, which DrawLegendEntry
    // casts back.
    m_legend.push_back(std::make_unique<CTextEntry>(text, static_cast<int>(TimeLineColour(colour))));
}

void CTimeView::DrawLegend(CQMDC* dc) {
    if (m_legend.empty() || dc == m_pPlotImage.get() || dc == m_pTintedImage.get()) return;
    const int inset = CTheme::CurrentMetric(39);
    const CQMRect band{inset, inset, m_width - 2 * inset, m_nTopMargin - 2 * inset};
    const int n = static_cast<int>(m_legend.size());
    for (int i = 0; i < n; ++i) DrawLegendEntry(dc, *m_legend[i], band.CreateXSection(i, n, kLegendGap));
}

void CTimeView::DrawLegendEntry(CQMDC* dc, const CTextEntry& entry, const CQMRect& rect) {
    // Stops before an image without any area is created, as happens when the top margin is too
    // small for the insets.
    if (rect.IsEmpty()) return;
    const auto colour = static_cast<COLORREF>(entry.GetValue());
    CDIBDC box(rect.width, rect.height);
    box.FillGradient({0, 0, rect.width, rect.height}, BlendColorPercent(colour, m_faceColor, 75),
                     BlendColorPercent(colour, m_faceColor, 50), 1, nullptr);
    box.DrawFrame(colour, 0, 0, rect.width, rect.height);
    box.SelectFont(LabelFont());
    box.SetColor(CTheme::CurrentColour(3));
    box.DrawText(entry.GetText(), {0, 0, rect.width, rect.height}, kCentred);
    dc->BltFrom(rect.x, rect.y, &box, 0, 0, rect.width, rect.height, 0);
}

void CTimeView::BuildValueAxis(int top, int bottom) {
    const int inset = CTheme::CurrentMetric(39);
    CTimeTrack* axis = AddTrack(CQMString(""), 0, {inset, top, GetLabelColumnWidth() - 2 * inset, bottom - top},
                                CTimeTrack::kBox, 0, kAxisBoxText, nullptr);
    const int step = ValueStep(top, bottom);
    // The loop relies on a step above zero to reach the maximum.
    for (int v = m_nValueMin; v <= m_nValueMax; v += step) {
        const int y = ValueToY(v);
        // Leaves out labels too near the ends: with top 0 and bottom 300, rows 17 to 283 are kept.
        if (top > y - 17 || y + 17 > bottom) continue;
        // Centres the label on its value's row and hangs it under the axis box as parent.
        AddTrack(FormatAxisValue(v), 0, {inset, y - kAxisValueHeight / 2, GetLabelColumnWidth() - 2 * inset, kAxisValueHeight},
                 CTimeTrack::kText, kAxisValueFont, kAxisValueText, axis);
    }
}

CQMString CTimeView::FormatValue(int value) {
    CQMString text;
    text.Format("%d", value);
    return text;
}

// Adds a label with the share of the shown window during which the series was on. Each interval is
// cut to the window first, so time outside it doesn't count.
void CTimeView::DrawDutyLabel(const CTimeStateSeries& series, const CQMRect& rect, CTimeTrack* parent) {
    CQMTime start;
    CQMTime end;
    m_pZoom->GetStart(start);
    m_pZoom->GetEnd(end);
    std::int64_t seconds = 0;
    for (int i = 0; i < series.GetCount(); ++i) {
        const CQMTime on = std::max(CQMTime(series.GetStart(i)), start);
        const CQMTime off = std::min(CQMTime(series.GetEnd(i)), end);
        // An interval wholly outside the window ends up with on at or after off and adds nothing.
        if (on < off) seconds += static_cast<std::int64_t>((off - on).TotalSeconds());
    }
    // Rounds to the nearest minute before the share is taken: 89 seconds count as 1 minute and 90
    // as 2. In a window of 240 minutes, 2 minutes are 0.83 percent, shown as 1 without decimals.
    const std::int64_t minutes = (seconds + 30) / 60;
    const double percent = m_pZoom->SpanMinutes() > 0 ? 100.0 * static_cast<double>(minutes) / m_pZoom->SpanMinutes() : 0;
    // The string is kept in a local because name points into it until the text is formatted.
    CQMString nameText = series.GetName();
    const auto* name = static_cast<const char16_t*>(nameText);
    CQMString text;
    if (series.GetDecimals() < 1) {
        text.Format(u"%s %d%%", name, static_cast<int>(std::floor(percent + 0.5)));
    } else {
        CQMString format;
        // Builds the format for the wanted precision; one decimal gives "%s %.1f%%".
        format.Format("%%s %%.%df%%%%", series.GetDecimals());
        text.Format(static_cast<const char16_t*>(format), name, percent);
    }
    AddTrack(text, ScaleColor(1.1, series.GetColour()), {rect.x, rect.y + 2, rect.width, rect.height - 4},
             CTimeTrack::kText, 0, kAxisBoxText, parent);
}

void CTimeView::RestoreLegendArea(CQMDC* dc) {
    if (m_legend.empty()) return;
    const int font = LabelFont();
    int widest = 0;
    for (const auto& entry : m_legend)
        if (g_pFontServer) widest = std::max(widest, g_pFontServer->GetTextExtent(font, entry->GetText()).width);
    // The block grows with the widest entry and the number of entries, and sits at the plot's top
    // right.
    const int width = widest + 2 * font + 1;
    const int height = (font + 8) * static_cast<int>(m_legend.size());
    const int x = m_width - m_nRightMargin - 4 - width;
    const int y = m_nTopMargin + 4;
    // The clip limits the rows, as CopyPlotColumns limits columns alone.
    dc->PushClip(x, y, width, height);
    CopyPlotColumns(dc, m_pPlotImage.get(), x, x + width);
    dc->PopClip();
}

void CTimeView::BlitTrackBackgrounds(CQMDC* dc) {
    for (const auto& track : m_tracks) {
        // Tracks with a value colour of zero, such as the axis box and its labels, are passed
        // over.
        if (!track->GetValueColour()) continue;
        const CQMRect& r = track->GetRect();
        // Track rectangles are in unscrolled rows, so the vertical offset is taken off to find
        // them on screen.
        dc->PushClip(r.x, r.y - m_nScrollOffset, r.width, r.height);
        CopyPlotColumns(dc, m_pPlotImage.get(), r.x, r.x + r.width);
        dc->PopClip();
    }
    if (m_pScrollBar) m_pScrollBar->InvalidateIfOnScreen();
}

void CTimeView::RefreshOverlays() {
    // Repeated calls, as from each step of a scroll, return here until the flag is set again; a
    // second restore would only copy the same area once more.
    if (!m_bOverlayRefresh) return;
    m_bOverlayRefresh = 0;
    CQMDC screen(this);
    RestoreLegendArea(&screen);
    BlitTrackBackgrounds(&screen);
}
