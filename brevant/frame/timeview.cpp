/*
 * Maps times to pixels and back for one window of time, and carries a change of that window
 * through the view. ShowRange records the old window, sets the new one, refreshes the navigation
 * bar, plays the zoom and ends in OnRangeChanged, which marks the plot image dirty. Idle passes
 * turn a held press into the cursor and step the busy spinner. The zoom object is shared with the
 * navigation bar, so both work on the same window.
 */
#include "brevant/frame/timeview.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "brevant/frame/timenavbar.h"
#include "brevant/frame/timetrack.h"
#include "brevant/frame/timezoom.h"
#include "brevant/ui/textentry.h"
#include "brevant/frame/topbar.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/fontserver.h"
#include "brevant/ui/busyspinner.h"
#include "brevant/ui/qmscrollbar.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"
#include "common/tickdifference.h"
#include "platform/clock.h"

namespace {

constexpr std::int32_t kDayMinutes = 1440;

// A pixel count that stays an int however far outside the window a time lies.
int ToPixels(double v) {
    // Half the int range, so that the difference of two clamped counts still fits an int.
    constexpr double kLimit = std::numeric_limits<int>::max() / 2;
    return static_cast<int>(std::clamp(v, -kLimit, kLimit));
}

}  // namespace

// Divides the magnitude and puts the sign back afterwards: 90 seconds backwards, counted in
// minutes, gives -1.
std::int64_t CTimeView::UnitsBetween(const CQMTime& earlier, const CQMTime& later, std::uint64_t unit) {
    const CQMTimeSpan span = later - earlier;
    const auto units = static_cast<std::int64_t>(span.Magnitude() / unit);
    return span.IsNegative() ? -units : units;
}

CTimeView::CTimeView(CQMWindow* parent, const CQMRect& rect, CTimeZoom* zoom, int rightMargin, int topMargin)
    : CQMWindow(parent, rect, kKindPlain),
      m_pZoom(zoom),
      m_dwPressTick(platform::TickCount()),
      m_nTopMargin(topMargin),
      m_nRightMargin(rightMargin),
      m_nAxisHeight(AxisHeight()) {
    if (parent) m_faceColor = parent->GetFaceColor();
    if (!m_pZoom) {
        m_pOwnedZoom = std::make_unique<CTimeZoom>();
        m_pOwnedZoom->Set(CTimeZoom::kDay, PresentTime(), -1);
        m_pZoom = m_pOwnedZoom.get();
    }
}

CTimeView::~CTimeView() = default;

// A top bar 70 high gives 120 on a screen of 600 lines and 96 on a lower one. Without a main
// window the lower cap applies.
int CTimeView::AxisHeight() {
    const int cap = g_pMainWnd && g_pMainWnd->GetHeight() >= 600 ? 60 : 48;
    return 2 * std::min(CTopBar::Height(), cap);
}

int CTimeView::LabelFont() { return CTheme::CurrentMetric(41); }

int CTimeView::LabelRowHeight() { return CTheme::CurrentMetric(41) + 4; }

void CTimeView::FitLabelColumn(std::vector<CQMString>& texts, int withPercentages) {
    int widest = 0;
    for (CQMString& text : texts) {
        if (withPercentages) text += " 100%";
        if (g_pFontServer) widest = std::max(widest, g_pFontServer->GetTextExtent(LabelFont(), text).width);
    }
    texts.clear();
    const int width = std::max(widest + 8 + 2 * CTheme::CurrentMetric(39), kMinLabelColumn);
    if (width == m_nLabelWidth) return;
    // The plot's width follows from the column's, so images made for the old width no longer fit.
    m_nLabelWidth = width;
    m_pPlotImage.reset();
    m_pTintedImage.reset();
}

int CTimeView::TimeToX(const CQMTime& time) const {
    CQMTime end;
    m_pZoom->GetEnd(end);
    const std::int32_t span = m_pZoom->SpanMinutes();
    // Milliseconds up to a day's span, whole minutes above.
    const bool fine = span <= kDayMinutes;
    const std::int64_t behind = UnitsBetween(time, end, fine ? CQMTimeSpan::kMillisecond : CQMTimeSpan::kMinute);
    // At least 1, so that an empty span does not divide by zero.
    const double whole = std::max<double>(fine ? span * 60000.0 : span, 1.0);
    const int last = m_width - m_nRightMargin - 1;
    // In a view 500 wide with a right margin of 20 and a label column of 100, the last pixel is
    // 479. Half the span back gives 379 * 0.5 + 0.5 = 190, hence x 289; the whole span gives 379,
    // hence x 100.
    const double offset = std::trunc((GetPlotWidth() - 1) * (std::abs(static_cast<double>(behind)) / whole) + 0.5);
    return ToPixels(behind >= 0 ? last - offset : last + offset);
}

CQMTime CTimeView::XToTime(int x) const {
    CQMTime time;
    m_pZoom->GetEnd(time);
    const int steps = m_width - m_nRightMargin - GetLabelColumnWidth() - 1;
    if (steps <= 0) return time;  // a plot of one pixel or none shows only the end
    // The fraction of the span behind the end, not clamped: an x right of the plot gives a later
    // time. In the example of TimeToX, x 289 in a day's span is 190 / 379 of it, or 43313 seconds
    // back instead of 43200, so a round trip is exact to about a pixel.
    const double f = static_cast<double>(m_width - m_nRightMargin - x - 1) / steps;
    const std::int32_t span = m_pZoom->SpanMinutes();
    if (span <= kDayMinutes)
        time.AddSeconds(-static_cast<std::int64_t>(f * span * 60));
    else
        time.AddMinutes(-static_cast<std::int64_t>(f * span));
    return time;
}

void CTimeView::ShowRange(const CQMTime& start, const CQMTime& end) {
    // Whole minutes, counted back from the end: 10:00:00 to 10:07:40 becomes a span of 7, and the
    // window starts at 10:00:40. OnRangeChanged still receives the start as passed.
    const auto span = static_cast<std::int32_t>(UnitsBetween(start, end, CQMTimeSpan::kMinute));
    CTimeZoom::ClearHistory(m_pZoom->ZoomOutHistory());
    CTimeZoom::ClearHistory(m_pZoom->ZoomInHistory());
    // Has to come before Set, which overwrites the window to be kept.
    m_pZoom->SaveBeforeZoomIn();
    CTimeZoom from;
    from.Assign(*m_pZoom);
    m_pZoom->Set(CTimeZoom::kCustom, end, span);
    if (m_pNavBar) m_pNavBar->RefreshAll();
    CTimeZoom to;
    to.Assign(*m_pZoom);
    AnimateZoom(from, to);
    OnRangeChanged(start, end, 1);
}

// Before the first paint there is no picture of the old window to animate.
void CTimeView::AnimateZoom(const CTimeZoom& from, const CTimeZoom& to) {
    if (m_pPlotImage) PreparePlotImages();
    // Tested again because PreparePlotImages is virtual and may leave no image.
    if (m_pPlotImage) PlayZoom(from);
    // Done with or without an animation, so the window lands exactly on the target.
    m_pZoom->Assign(to);
}

void CTimeView::Refresh() {
    // Set first so that the standard window's start and end can be read back; ShowRange then turns
    // the same range into a custom window.
    m_pZoom->Set(m_pZoom->EffectiveLevel(), PresentTime(), -1);
    CQMTime start;
    CQMTime end;
    ShowRange(m_pZoom->GetStart(start), m_pZoom->GetEnd(end));
}

// The strip bounds describe an overlay on the old window's picture, so they are dropped with it.
// An override that skips this has to do the same.
void CTimeView::OnRangeChanged(const CQMTime&, const CQMTime&, int) {
    m_nPrevSelectLeft = 0;
    m_nPrevSelectRight = 0;
    m_bImageDirty = 1;
}

void CTimeView::SetBusy(int on) {
    if (!on) {
        m_pSpinner.reset();
        return;
    }
    if (m_pSpinner) return;
    // In a view 800 wide with a right margin of 20 the spinner covers x 730 to 769, ten pixels
    // short of the plot's right edge.
    const CQMRect place{m_width - m_nRightMargin - 50, m_nTopMargin + 10, kSpinnerSize, kSpinnerSize};
    m_pSpinner = std::make_unique<CBusySpinner>(place, this, 0);
}

void CTimeView::PauseBusy() {
    if (m_pSpinner) m_pSpinner->SetActive(this, 0);
}

// Counterpart of PauseBusy: a paused spinner runs again, and without one the plot is repainted.
void CTimeView::OnScrollDone() {
    m_bOverlayRefresh = 1;
    if (m_pSpinner)
        m_pSpinner->SetActive(this, 1);
    else
        InvalidatePlot();
}

void CTimeView::GetLatestTime(CQMTime& out, std::int32_t) { out = PresentTime(); }

void CTimeView::GetEarliestTime(CQMTime& out, std::int32_t) {
    out = PresentTime();
    out.AddDays(-kEarliestDays);
}

CQMTime CTimeView::PresentTime() {
    CQMTime now;
    now.GetPresentTime(1);
    return now;
}

void CTimeView::InvalidatePlot() {
    // The main window takes screen coordinates, hence the conversion.
    if (g_pMainWnd)
        g_pMainWnd->InvalidateRect({ToScreenX(0), ToScreenY(m_nTopMargin), m_width, GetPlotHeight()}, 0);
    if (m_pScrollBar) m_pScrollBar->Show(1, 0);
}


int CTimeView::OnIdle(int busy) {
    int result = CQMWindow::OnIdle(busy);
    if (result == -1) return -1;
    // Leaving the pressed state makes this happen once a press, after more than 300 ms.
    if (m_nTouchState == kTouchPressed && TicksSince(m_dwPressTick) > kCursorHoldMs) {
        m_nTouchState = kTouchCursor;
        // The pressed strip goes; the cursor's comes.
        if (m_pPlotImage) {
            CQMDC screen(this);
            const int left = GetLabelColumnWidth();
            // One column more on the left: with bounds 50 and 60 and a label column of 100,
            // columns 149 to 160 are restored. The bounds are cleared after this copy, which still
            // needs them.
            CopyPlotColumns(&screen, m_pPlotImage.get(), left + m_nPrevSelectLeft - 1, left + m_nPrevSelectRight + 1);
        }
        m_nPrevSelectLeft = m_nPrevSelectRight = 0;
        DrawSelection();
    }
    const int blocked = g_pMainWnd ? g_pMainWnd->IsWindowBlocked(this) : 0;
    if (m_pSpinner && IsShown() && !blocked && m_pSpinner->Step()) result = 1;
    return result;
}

// Showing the view again does not bring the spinner back; that takes another SetBusy.
void CTimeView::OnShow(int show, int) {
    if (!show) m_pSpinner.reset();
}

CTimeNavBar* CTimeView::CreateNavBar(int paintNow) {
    // Pointers obtained earlier from GetNavBar dangle after this call. The new bar receives the
    // label column's width as a plain number, so a changed column needs a new bar.
    delete m_pNavBar;
    const int width = m_width - m_nRightMargin + (m_pScrollBar ? m_pScrollBar->GetWidth() : 0);
    m_pNavBar = new CTimeNavBar(this, {0, m_height - m_nAxisHeight, width, m_nAxisHeight}, GetLabelColumnWidth(), m_pZoom);
    AddChild(m_pNavBar);
    if (paintNow) m_pNavBar->RedrawNow();
    return m_pNavBar;
}

int CTimeView::IsNavAnimating() const { return m_pNavBar && m_pNavBar->IsAnimating(); }

void CTimeView::ScrollTo(CQMDC* dc, int position) {
    const int d = position - m_nScrollOffset;
    // Stored before the uncovered strip is rendered, so that the strip is drawn at the new offset.
    m_nScrollOffset = position;
    if (d == 0) return;
    const int width = m_width - m_nRightMargin;
    const int height = GetPlotHeight();
    const int kept = std::max(height - std::abs(d), 0);
    // For a plot 300 high below a margin of 40, d = 50 moves the 250 rows from y 90 up to 40 and
    // uncovers 50 rows at 290; d = -50 moves the rows at 40 down and uncovers 50 at 40. A jump of
    // 300 or more keeps nothing, and the whole plot is drawn anew.
    if (kept > 0) dc->ScrollRect(0, d > 0 ? m_nTopMargin + d : m_nTopMargin, width, kept, 0, -d);
    const int stripTop = d > 0 ? m_nTopMargin + kept : m_nTopMargin;
    const int stripHeight = height - kept;
    if (std::unique_ptr<CDIBDC> rows =
            RenderRectToImage(0, {ToScreenX(0), ToScreenY(stripTop), width, stripHeight}))
        dc->BltFrom(0, stripTop, rows.get(), 0, 0, width, stripHeight, 0);
    if (m_pScrollBar) m_pScrollBar->Invalidate();
}
