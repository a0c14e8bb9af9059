/*
 * Moves and zooms the time window held in the zoom object and redraws the caption rows to match.
 * Button commands arrive in SendCommand and lead to Step or Zoom, while steps, centring and pen
 * drags all scroll through ScrollToOffset, which derives the window from m_baseEnd and a pixel
 * offset. Positive offsets show earlier times, negative ones later. m_nState tells which move is
 * running; a step or a drag starts only from idle, and EndScroll goes back to idle.
 */
#include "brevant/frame/timenavbar.h"

#include <algorithm>
#include <cstdlib>

#include "brevant/frame/timecaptionrow.h"
#include "brevant/frame/timeview.h"
#include "brevant/frame/timezoom.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/ui/flat3dbutton.h"
#include "brevant/ui/textlabel.h"
#include "brevant/ui/windowhost.h"
#include "common/tickdifference.h"
#include "platform/clock.h"

namespace {

// Keeps the fraction of distance / time² in integer arithmetic: 100 pixels over 250 ms give a
// coefficient of 320, where a plain division would give 0.
constexpr std::int64_t kEaseScale = 200000;
constexpr int kButtonGap = 1;

struct ButtonFace {
    int command;
    const char* icon;
    int iconFlags;
};
// Indexed by command - kCmdBack, as m_pButtons is, so the entries must keep the order of the
// command ids.
constexpr ButtonFace kButtons[] = {
    {CTimeNavBar::kCmdBack, "MAIN\\96PT\\TRANSPORT\\LEFT", 10},
    {CTimeNavBar::kCmdForward, "MAIN\\96PT\\TRANSPORT\\RIGHT", 10},
    {CTimeNavBar::kCmdZoomIn, "MAIN\\96PT\\TRANSPORT\\LIST_PLUS", 8},
    {CTimeNavBar::kCmdZoomOut, "MAIN\\96PT\\TRANSPORT\\LIST_MINUS", 2},
};

std::uint32_t FaceStyle(int iconFlags) {
    if (iconFlags & 8) return iconFlags & 2 ? 208 : 144;
    return iconFlags & 2 ? 80 : 16;
}

CQMString RowTitle(int level) {
    static const char* const kTitles[] = {"Month", "Week", "Day", "Hour", "Hour", "Time"};
    return CQMString(kTitles[std::clamp(level, 0, 5)], "Time");
}

std::int64_t MinutesBetween(const CQMTime& earlier, const CQMTime& later) {
    return CTimeView::UnitsBetween(earlier, later, CQMTimeSpan::kMinute);
}

}  // namespace

CTimeNavBar::CTimeNavBar(CTimeView* view, const CQMRect& rect, int rowTitleWidth, CTimeZoom* zoom)
    : CQMWindow(view, rect, kKindPlain), m_pZoom(zoom), m_nRowTitleWidth(rowTitleWidth), m_pView(view) {
    m_faceColor = view->GetFaceColor();
    zoom->GetEnd(m_baseEnd);
    const int b = m_height / 2;
    auto* panel = new CQMWindow(this, {0, m_height - b, m_width, b}, kKindPlain);
    panel->SetFaceColor(m_faceColor);
    AddChild(panel);
    const int p = m_width;
    const int quarter = p / 4;
    // The middle takes what rounding the quarters leaves: a width of 203 gives 50, 103 and 50, and
    // the middle splits into 51 and 52.
    const int middle = p - 2 * quarter;
    AddButton(panel, {0, 0, quarter - kButtonGap, b}, kCmdBack);
    AddButton(panel, {p - quarter + kButtonGap, 0, quarter - kButtonGap, b}, kCmdForward);
    AddButton(panel, {quarter, 0, middle / 2, b}, kCmdZoomOut);
    AddButton(panel, {quarter + middle / 2, 0, middle - middle / 2, b}, kCmdZoomIn);
    RebuildCaptions(zoom, 0);
}

CTimeNavBar::~CTimeNavBar() = default;

CFlat3DButton* CTimeNavBar::AddButton(CQMWindow* panel, const CQMRect& rect, int command) {
    const ButtonFace& face = kButtons[command - kCmdBack];
    auto* button = new CFlat3DButton(panel, this, rect, command);
    button->SetStyle(FaceStyle(face.iconFlags), 1);
    button->SetIcon(CQMString(face.icon), face.iconFlags);
    panel->AddChild(button);
    button->Invalidate();
    m_pButtons[command - kCmdBack] = button;
    return button;
}

CFlat3DButton* CTimeNavBar::GetButton(int command) const {
    return command >= kCmdBack && command <= kCmdZoomOut ? m_pButtons[command - kCmdBack] : nullptr;
}

void CTimeNavBar::Draw(CQMDC* dc) {
    FillFace(dc, 0, 0, m_width, CaptionsBottom());
    CQMWindow::Draw(dc);
}

// Twice the rounded-down row height that RebuildCaptions uses, not half the bar's height: 90 gives
// 44.
int CTimeNavBar::CaptionsBottom() const { return m_height / 4 * 2; }

// Month windows: months over weeks; weeks over days; a day or six hours: days over hours; an
// hour: days over minutes.
void CTimeNavBar::RebuildCaptions(CTimeZoom* zoom, int) {
    for (CTextLabel* title : m_rowTitles) delete title;
    m_rowTitles.clear();
    delete m_pCoarseRow;
    delete m_pFineRow;
    const int level = zoom->EffectiveLevel();
    const int coarse = std::min(level, static_cast<int>(CTimeZoom::kDay));
    // Six hours comes after a day in the levels but is not used as a fine row, so a day's window
    // goes straight to hours.
    const int fine = level + 1 == CTimeZoom::kSixHours ? CTimeZoom::kHour : level + 1;
    const int rowHeight = m_height / 4;
    auto makeRow = [&](int y, int rowLevel, int flag) {
        if (m_nRowTitleWidth) {
            CTextLabel* title = CreateLabelEx({0, y, m_nRowTitleWidth, rowHeight}, RowTitle(rowLevel),
                                              CTimeView::LabelFont(), -1, CTimeCaptionRow::kTextFormat, -1);
            title->SetColors(m_faceColor, m_faceColor);
            m_rowTitles.push_back(title);
        }
        auto* row = new CTimeCaptionRow(this, m_pView, {m_nRowTitleWidth, y, m_width - m_nRowTitleWidth, rowHeight},
                                        rowLevel, *zoom, flag);
        AddChild(row);
        return row;
    };
    m_pFineRow = makeRow(0, fine, 0);
    m_pCoarseRow = makeRow(rowHeight, coarse, 1);
}

void CTimeNavBar::UpdateZoomButtons() {
    GetButton(kCmdZoomIn)->Enable(m_pZoom->SpanMinutes() >= kMinZoomInSpan, 1);
    GetButton(kCmdZoomOut)->Enable(m_pZoom->EffectiveLevel() >= CTimeZoom::kWeek, 1);
}

void CTimeNavBar::RefreshAll() {
    RebuildCaptions(m_pZoom, 1);
    RedrawNow();
    UpdateZoomButtons();
}

void CTimeNavBar::RedrawNow() {
    if (IsOnScreen()) PaintNow(0);
}

void CTimeNavBar::ReportRange(int byUser) {
    CQMTime start;
    CQMTime end;
    m_pView->OnRangeChanged(m_pZoom->GetStart(start), m_pZoom->GetEnd(end), byUser);
}

void CTimeNavBar::SetWindow(const CQMTime& end, int level, std::int32_t customSpan, int byUser) {
    // The new span has to be in place first, because the earliest and latest ends are asked for
    // with it; the second Set then applies the clamped end.
    m_pZoom->Set(level, end, customSpan);
    const std::int32_t span = m_pZoom->SpanMinutes();
    CQMTime earliest;
    CQMTime latest;
    m_pView->GetEarliestTime(earliest, span);
    m_pView->GetLatestTime(latest, span);
    // std::clamp needs ordered bounds; if the latest end falls before the earliest, the earliest
    // wins.
    m_pZoom->Set(level, std::clamp(end, earliest, std::max(earliest, latest)), customSpan);
    RebuildCaptions(m_pZoom, 0);
    RedrawNow();
    ReportRange(byUser);
}

// Only starts the ease, which OnIdle then carries out. With 600 pixel steps over 60 minutes, a
// time 10 minutes after the middle gives -100.
void CTimeNavBar::CenterOn(const CQMTime& time) {
    const std::int32_t span = std::max(m_pZoom->SpanMinutes(), 1);
    CQMTime middle;
    m_pZoom->GetEnd(middle);
    middle.AddMinutes(-static_cast<std::int64_t>(span / 2));
    const std::int64_t minutes = MinutesBetween(middle, time);
    StartAnimation(kCentring, static_cast<int>(-(m_pView->GetPlotWidth() - 1) * minutes / span));
}

void CTimeNavBar::StartAnimation(int state, int distance) {
    m_pZoom->GetEnd(m_baseEnd);
    m_nTargetDistance = distance;
    m_nState = state;
    m_nCurrentOffset = 0;
    m_dwStartTick = platform::TickCount();
}

CQMWindow* CTimeNavBar::SendCommand(int id) {
    if (m_pView->IsBusy()) return this;
    switch (id) {
        case kCmdBack:
        case kCmdForward:
            if (m_nState == kIdle) Step(id);
            break;
        case kCmdZoomIn:
        case kCmdZoomOut:
            Zoom(id);
            break;
        default:
            break;
    }
    return this;
}

// The whole 250-ms ease runs here, before the command returns.
void CTimeNavBar::Step(int command) {
    CTimeZoom::ClearHistory(m_pZoom->ZoomOutHistory());
    CTimeZoom::ClearHistory(m_pZoom->ZoomInHistory());
    const std::int32_t span = std::max(m_pZoom->SpanMinutes(), 1);
    // The window spans the plot's pixel steps, one fewer than its pixels: a step of a whole span
    // moves that far.
    const std::int64_t w = std::max(m_pView->GetPlotWidth() - 1, 0);
    int distance = static_cast<int>(w);
    if (command == kCmdForward) {
        CQMTime end;
        CQMTime latest;
        m_pZoom->GetEnd(end);
        m_pView->GetLatestTime(latest, span);
        // A forward step is cut to the room left: 15 minutes in a 60-minute window give a quarter
        // of the plot. A backward step asks for the whole width and leaves its limit to
        // ScrollToOffset.
        const std::int64_t step = std::clamp<std::int64_t>(MinutesBetween(end, latest), 0, span);
        distance = static_cast<int>(-(w * step / span));
    }
    StartAnimation(kScrolling, distance);
    m_pView->PauseBusy();
    // Nothing unblocks the bar while this loop holds the thread: a blocked bar lands at once.
    while (m_nState == kScrolling) {
        if (g_pMainWnd && g_pMainWnd->IsWindowBlocked(this))
            FinishAnimation();
        else
            OnIdle(0);
    }
}

void CTimeNavBar::Zoom(int command) {
    CTimeZoom old;
    old.Assign(*m_pZoom);
    if (command == kCmdZoomIn) {
        m_pZoom->SaveBeforeZoomIn();
        // A nonzero result from OnZoomIn replaces the default ZoomIn.
        if (!m_pView->OnZoomIn()) m_pZoom->ZoomIn();
    } else {
        m_pZoom->SaveBeforeZoomOut();
        m_pZoom->ZoomOut(*m_pView);
    }
    CQMTime start;
    CQMTime end;
    m_pView->OnRangeRequested(m_pZoom->GetStart(start), m_pZoom->GetEnd(end));
    CTimeZoom now;
    now.Assign(*m_pZoom);
    m_pView->AnimateZoom(old, now);
    RebuildCaptions(m_pZoom, 0);
    RedrawNow();
    ReportRange(command == kCmdZoomIn ? 0 : 1);
    UpdateZoomButtons();
}

int CTimeNavBar::OnIdle(int busy) {
    if (!IsAnimating()) return CQMWindow::OnIdle(busy);
    const std::int64_t t = m_nState == kCentring ? kCentreMs : kScrollMs;
    const std::uint32_t elapsed = TicksSince(m_dwStartTick);
    const std::uint64_t d = static_cast<std::uint64_t>(std::abs(m_nTargetDistance));
    const std::uint64_t a = d * kEaseScale / static_cast<std::uint64_t>(t * t);
    // The clock runs on while the bar is blocked, so an ease whose time has passed by then jumps
    // to its target on the first free pass.
    if (g_pMainWnd && g_pMainWnd->IsWindowBlocked(this)) return 0;
    if (elapsed > t) {
        FinishAnimation();
        return 1;
    }
    const std::uint64_t r = static_cast<std::uint64_t>(t) - elapsed;
    // Slows towards the target, as the distance left shrinks with the square of the time left: for
    // 100 pixels in 250 ms, r = 125 leaves 15625 * 320 / 200000 = 25, so the offset is 75.
    const int magnitude = static_cast<int>(d - r * r * a / kEaseScale);
    const int offset = m_nTargetDistance < 0 ? -magnitude : magnitude;
    if (offset == m_nCurrentOffset) return 0;
    ScrollToOffset(offset);
    if (r < 1 && m_nState == kScrolling) m_pView->OnScrollDone();
    return 1;
}

void CTimeNavBar::FinishAnimation() {
    const int state = m_nState;
    // The last scroll comes before EndScroll, which frees the image it paints through, and the
    // report comes after it, when the bar is idle again.
    ScrollToOffset(m_nTargetDistance);
    if (state == kScrolling) m_pView->OnScrollDone();
    EndScroll();
    ReportRange(0);
}

void CTimeNavBar::EndScroll() {
    m_nState = kIdle;
    m_pImage.reset();
}

// Starts from m_baseEnd on each call and not from the last position, so rounding does not add up
// over a long scroll.
void CTimeNavBar::ScrollToOffset(int offset) {
    // A plot of one pixel has no pixel steps to scroll by.
    const int steps = m_pView->GetPlotWidth() - 1;
    if (steps <= 0) return;
    const std::int64_t s = m_pZoom->SpanMinutes();
    std::int64_t p = offset;
    CQMTime t = m_baseEnd;
    // Short windows move by seconds, since a pixel can be worth less than a minute: 60 minutes
    // over 600 steps make it 6 seconds.
    if (s <= 60)
        t.AddSeconds(-s * p * 60 / steps);
    else
        t.AddMinutes(-(s * p / steps));
    CQMTime latest;
    CQMTime earliest;
    m_pView->GetLatestTime(latest, static_cast<std::int32_t>(s));
    m_pView->GetEarliestTime(earliest, static_cast<std::int32_t>(s));
    if (t > latest) {
        // The offset is worked out again from the time really covered, so that plot and captions
        // stay together: with 15 of 60 minutes left over 600 steps, a drag of -200 becomes -150.
        p = -MinutesBetween(m_baseEnd, latest) * steps / std::max<std::int64_t>(s, 1);
        t = latest;
    } else if (t < earliest) {
        p = MinutesBetween(earliest, m_baseEnd) * steps / std::max<std::int64_t>(s, 1);
        t = earliest;
    }
    m_pZoom->Set(m_pZoom->GetLevel(), t, m_pZoom->GetCustomSpan());
    RebuildCaptions(m_pZoom, 0);
    const int rows = CaptionsBottom();
    // Painting off screen and copying once keeps the rebuilding of the rows out of sight; the
    // image is reused until EndScroll.
    if (!m_pImage) m_pImage = std::make_unique<CDIBDC>(m_width, rows, ToScreenX(0), ToScreenY(0), 0, 0);
    Paint(m_pImage.get(), 1);
    CQMDC bar(this);
    bar.BltFrom(0, 0, m_pImage.get(), 0, 0, m_width, rows, 0);
    CQMDC view(m_pView);
    // Takes the new and the last offset, both counted from m_baseEnd, so m_nCurrentOffset must
    // change only afterwards.
    m_pView->ScrollPlot(static_cast<int>(p), m_nCurrentOffset, &view);
    m_nCurrentOffset = static_cast<int>(p);
}

int CTimeNavBar::OnPenDown(int x, int y, int keyState) {
    CQMPoint c;
    ScreenToClient(&c, x, y);
    const bool inside = c.x >= 0 && c.x < m_width && c.y >= 0 && c.y < m_height;
    // Only a press on the captions of an idle bar starts a drag; other presses, the buttons' half
    // included, go to the base class.
    if (!inside || !IsShown() || m_pView->IsBusy() || m_nState != kIdle || c.y >= CaptionsBottom())
        return CQMWindow::OnPenDown(x, y, keyState);
    m_nState = kDragging;
    m_nCurrentOffset = 0;
    m_pZoom->GetEnd(m_baseEnd);
    m_nDragStartX = c.x;
    m_nDragStartY = c.y;
    m_bMoved = 0;
    CTimeZoom::ClearHistory(m_pZoom->ZoomOutHistory());
    CTimeZoom::ClearHistory(m_pZoom->ZoomInHistory());
    return 1;
}

int CTimeNavBar::OnPenMove(int x, int y, int keyState) {
    if (m_nState != kDragging) return CQMWindow::OnPenMove(x, y, keyState);
    // A move with the pen no longer down ends the drag, even if no release was delivered.
    if (!(keyState & 1)) return OnPenUp(x, y, keyState);
    CQMPoint c;
    ScreenToClient(&c, x, y);
    const int dx = c.x - m_nDragStartX;
    if (m_bMoved || std::abs(dx) > kDragThreshold) {
        ScrollToOffset(dx);
        m_bMoved = 1;
    }
    return 1;
}

int CTimeNavBar::OnPenUp(int x, int y, int keyState) {
    // A release must not cut off a running ease, as EndScroll below would set the state to idle.
    if (IsAnimating()) return CQMWindow::OnPenUp(x, y, keyState);
    const int wasDragging = m_nState == kDragging;
    // A press that never passed the threshold has not moved the window, so nothing is reported.
    if (wasDragging && m_bMoved) ReportRange(1);
    m_bMoved = 0;
    EndScroll();
    const int handled = CQMWindow::OnPenUp(x, y, keyState);
    return wasDragging ? 1 : handled;
}
