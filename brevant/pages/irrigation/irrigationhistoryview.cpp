/*
 * Draws a time line of irrigation history from spans the server sends. Construction registers the
 * view as a sink and requests the zoom's range. OnMessage parses the reply into m_history, then
 * fits the label column, the content height and the tracks to it, in that order. The drawing hooks
 * read m_history and place rows with GetPlotRect or the same row arithmetic. m_loadedStart and
 * m_loadedEnd hold the range last requested, which decides whether a range change redraws or asks
 * again.
 */
#include "brevant/pages/irrigation/irrigationhistoryview.h"

#include <algorithm>

#include "brevant/frame/timestateseries.h"
#include "brevant/frame/timezoom.h"
#include "brevant/graphics/colorfunctions.h"
#include "brevant/graphics/fontserver.h"
#include "brevant/pages/irrigation/irrigationmessages.h"
#include "brevant/ui/qmscrollbar.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"
#include "common/qmserver.h"
#include "common/serversend.h"

namespace {

constexpr int kRowInset = 2;
constexpr int kRangeTop = 4;
constexpr int kRangeHeight = 20;
constexpr int kReadoutFont = 18;
constexpr int kCentred = 18;
constexpr int kCursorGap = 10;
constexpr COLORREF kTrackText = 0xC8C8C8;
constexpr int kRainColour = 73;

COLORREF Theme(int i) { return CTheme::CurrentColour(i); }

// 14 March gives "3/14 " followed by the clock text. The month and day are not padded with zeros.
CQMString DayAndTime(const CQMTime& time) {
    CQMString text;
    CQMString clock = time.TimeText();
    text.Format(u"%d/%d %s", time.Month(), time.Day(), static_cast<const char16_t*>(clock));
    return text;
}

}  // namespace

// m_stateColours holds the four state colours at 0-3, in the order of the state rows, and the rain
// sensor's colour at 4.
CIrrigationHistoryView::CIrrigationHistoryView(CQMWindow* parent, const CQMRect& rect)
    : CTimeView(parent, rect, nullptr, 0, 0),
      m_stateColours{Theme(10), Theme(57), Theme(58), Theme(59), Theme(kRainColour)} {
    m_nLabelWidth = kLabelColumn;
    m_pZoom->GetStart(m_loadedStart);
    m_pZoom->GetEnd(m_loadedEnd);
    m_nContentHeight = GetPlotHeight();
    if (CQMServer* server = GetServer()) {
        // The id must be set before RequestHistory, which puts it in the request as the sender.
        if (ID() == kNoID) SetID(server->NextSinkID());
        server->AddSink(this);
    }
    SetBusy(1);
    RequestHistory();
}

// The server holds a pointer to this sink, so it has to be removed before the view is gone.
CIrrigationHistoryView::~CIrrigationHistoryView() {
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
}

// Takes its range from m_loadedStart and m_loadedEnd, so callers set those first.
void CIrrigationHistoryView::RequestHistory() {
    CQMMSG request(ID(), irrigation::kMsgHistory);
    request.PutInt(-1);
    request.PutTime(m_loadedStart);
    request.PutTime(m_loadedEnd);
    SendToServer(request);
}

void CIrrigationHistoryView::OnRangeRequested(const CQMTime& start, const CQMTime& end) {
    if (Covers(start, end)) return;
    // The range is recorded when it is asked for, not when the reply comes, so asking again for
    // the same range meanwhile sends no second request.
    m_loadedStart = start;
    m_loadedEnd = end;
    SetBusy(1);
    RequestHistory();
}

// What the loaded spans cover is only drawn again.
void CIrrigationHistoryView::OnRangeChanged(const CQMTime& start, const CQMTime& end, int byUser) {
    CTimeView::OnRangeChanged(start, end, byUser);
    if (Covers(start, end)) {
        m_bImageDirty = 1;
        InvalidatePlot();
        return;
    }
    // The tracks belong to the old range; AddTracks builds them again when the new reply has been
    // read.
    RemoveAllTracks();
    m_loadedStart = start;
    m_loadedEnd = end;
    RequestHistory();
    SetBusy(1);
}

// A short reply keeps what it held, and the rows stay as they were until a whole one comes.
void CIrrigationHistoryView::OnMessage(CQMMSG* record) {
    if (record->MessageID() != irrigation::kMsgHistoryReply) return;
    // Taken before the column is fitted, so that the navigation bar is rebuilt only if the width
    // really changed.
    const int labelWidth = GetLabelColumnWidth();
    if (!m_history.Read(record)) return;

    std::vector<CQMString> names{CControllerHistory::StateName(0)};
    for (const auto& zone : m_history.zones) names.push_back(zone->GetName());
    FitLabelColumn(names, 0);
    if (GetLabelColumnWidth() != labelWidth) CreateNavBar(0);
    SetBusy(0);
    FitContent();
    // Must follow FitLabelColumn, since the label rectangles use the column width.
    AddTracks();
    m_bImageDirty = 1;
    const int blocked = g_pMainWnd ? g_pMainWnd->IsWindowBlocked(this) : 0;
    // A hidden or blocked view is not invalidated here; the dirty flag set above stays set for a
    // later draw.
    if (IsShown() && !IsBusy() && !blocked) InvalidatePlot();
}

// The rows scroll when the zones need more room than the plot has.
void CIrrigationHistoryView::FitContent() {
    // The first zone row is 5, so three zones need (3 + 5) * 28 = 224 pixels, counting the state
    // rows and the blank one.
    const int needed = (m_history.ZoneCount() + kFirstZoneRow) * kRowHeight;
    if (needed <= GetPlotHeight()) {
        m_nContentHeight = GetPlotHeight();
        if (m_pBar) {
            RemoveChild(m_pBar);
            delete m_pBar;  // detaches itself
            m_pBar = nullptr;
        }
        m_nScrollOffset = 0;
        return;
    }
    m_nContentHeight = needed;
    // A bar that already exists keeps its position when a new reply arrives, and just its step and
    // range are updated below.
    if (!m_pBar) {
        const int inset = m_nTopMargin / 2;
        m_pBar = new CQMScrollBar(this, this,
                                  {m_width - kScrollBarFromRight, m_nTopMargin + inset, kScrollBarWidth, GetPlotHeight() - 2 * inset});
        AddChild(m_pBar);
        m_pScrollBar = m_pBar;
        m_pBar->SetPosition(0, 0);
        m_nScrollOffset = 0;
    }
    m_pBar->SetLineStep(kRowHeight);
    m_pBar->SetRange(GetPlotHeight(), m_nContentHeight);
}

// Expects rows 0-3 or 5 and up, as row 4 is the blank one. Row 5 is zone 0 and takes theme colour
// 13, row 6 takes 14, and so on in turn, except for the rain sensor's row.
COLORREF CIrrigationHistoryView::RowColour(int row) const {
    if (row < kStateRows) return m_stateColours[row];
    const int zone = row - kFirstZoneRow;
    if (zone == m_history.rainRow) return m_stateColours[4];
    return Theme(zone % 2 == 0 ? 13 : 14);
}

void CIrrigationHistoryView::AddTracks() {
    RemoveAllTracks();
    const int inset = CTheme::CurrentMetric(39);
    auto add = [&](const CQMString& name, int row) {
        CQMRect rect = GetLabelRect(row);
        rect.Inset(inset, 0);
        AddTrack(name, RowColour(row), rect, 0, -1, kTrackText, nullptr);
    };
    for (int s = 0; s < kStateRows; ++s) add(CControllerHistory::StateName(s), s);
    for (int i = 0; i < m_history.ZoneCount(); ++i) add(m_history.zones[static_cast<std::size_t>(i)]->GetName(), kFirstZoneRow + i);
}

// Row 5 starts 28 * 5 + 2 = 142 pixels below the top margin and is 28 - 4 = 24 high. The scroll
// offset is not applied.
CQMRect CIrrigationHistoryView::GetRowRect(int row) const {
    return {0, m_nTopMargin + kRowHeight * row + kRowInset, m_width - m_nRightMargin, kRowHeight - 2 * kRowInset};
}

CQMRect CIrrigationHistoryView::GetLabelRect(int row) const {
    CQMRect rect = GetRowRect(row);
    rect.width = GetLabelColumnWidth();
    return rect;
}

// Uses the same row arithmetic as GetRowRect, but from the caller's top instead of the margin, so
// it fits whatever surface a hook draws on.
CQMRect CIrrigationHistoryView::GetPlotRect(int row, int top) const {
    return {GetLabelColumnWidth(), top + kRowHeight * row + kRowInset, GetPlotWidth(), kRowHeight - 2 * kRowInset};
}

// Paints the dim bands behind the spans, between x0 and x1 alone. The blank row gets none.
void CIrrigationHistoryView::DrawBackgroundHook(CQMDC* dc, int, int x0, int x1, int top, int) {
    const COLORREF back = m_backColor;
    for (int s = 0; s < kStateRows; ++s) {
        const CQMRect row = GetPlotRect(s, top);
        FillBand(dc, BlendColorPercent(back, m_stateColours[s], 25), x0, row.y, x1 - x0, row.height);
    }
    for (int i = 0; i < m_history.ZoneCount(); ++i) {
        const CQMRect row = GetPlotRect(kFirstZoneRow + i, top);
        FillBand(dc, ScaleColor(0.25, RowColour(kFirstZoneRow + i)), x0, row.y, x1 - x0, row.height);
    }
}

void CIrrigationHistoryView::DrawRanges(CQMDC* dc, const CTimeRangeTable& zone, COLORREF colour, const CQMRect& rect) {
    for (std::int32_t i = 0; i < zone.GetCount(); ++i) {
        CQMTime start, end;
        zone.GetEntry(i, start, end);
        // Ends outside the plot are cut to its edges: in a plot from 100 to 700, a span from 40 to
        // 160 is drawn from 100, 60 pixels wide.
        const int xs = std::clamp(TimeToX(start), rect.x, rect.x + rect.width);
        const int xe = std::clamp(TimeToX(end), rect.x, rect.x + rect.width);
        // A span too short for the current zoom still gets one pixel, so that it does not vanish.
        dc->FillRect(colour, xs, rect.y, std::max(xe - xs, 1), rect.height);
    }
}

// Every controller's four series in running rows; with one controller they are rows 0-3.
void CIrrigationHistoryView::DrawPlotContent(CQMDC* dc, int top, int bottom) {
    int k = 0;
    for (const auto& controller : m_history.controllers)
        for (int s = 0; s < CControllerHistory::kStates; ++s) DrawStateSeries(dc, *controller->GetSeries(s), GetPlotRect(k++, top));
    if (m_history.zones.empty()) return;
    dc->SelectFont(LabelFont());
    const int left = GetLabelColumnWidth();
    const int right = m_width - m_nRightMargin;
    for (int i = 0; i < m_history.ZoneCount(); ++i) {
        const int y = top + (kFirstZoneRow + i) * kRowHeight;
        // Rows run downwards, so once one no longer fits whole above bottom, none after it can.
        if (y + kRowHeight > bottom) break;
        // The bar sits in the middle of its 28-pixel row, 4 pixels free above and below: with top
        // 0, zone 0 has y 140 and its bar covers 144 to 164.
        DrawRanges(dc, *m_history.zones[static_cast<std::size_t>(i)], RowColour(kFirstZoneRow + i),
                   {left, y + kRangeTop, right - left, kRangeHeight});
    }
}

// The view passes itself to FindRange, so that the lookup can use this time line's own scale.
CQMString CIrrigationHistoryView::ReadoutAt(const CTimeRangeTable& zone, int x) const {
    CQMTime start;
    CQMTime end;
    if (!zone.FindRange(*this, x, start, end)) return CQMString("");
    CQMString text;
    CQMString first = DayAndTime(start);
    CQMString last = DayAndTime(end);
    text.Format(u"%s - %s", static_cast<const char16_t*>(first), static_cast<const char16_t*>(last));
    return text;
}

// A box per zone whose span the cursor meets, on the side of the cursor with more room.
void CIrrigationHistoryView::DrawCursorValues(CQMDC* dc, int cursorX, int, std::vector<CQMRect>& boxes, int top, int bottom) {
    for (int i = 0; i < m_history.ZoneCount(); ++i) {
        CQMString text = ReadoutAt(*m_history.zones[static_cast<std::size_t>(i)], cursorX);
        if (text.IsEmpty()) continue;
        const COLORREF colour = Theme(i % 2 == 0 ? 13 : 14);
        const int width = (g_pFontServer ? g_pFontServer->GetTextExtent(kReadoutFont, text).width : 0) + 10;
        // These boxes are placed in view coordinates, so the scroll offset is taken off here: with
        // top 40 and offset 28, zone 2 lands at 40 + 7 * 28 - 28 = 208.
        CQMRect box{cursorX + kCursorGap, top + (kFirstZoneRow + i) * kRowHeight - m_nScrollOffset, width, kRowHeight};
        // In a view 800 wide with the cursor at 500, a box 150 wide starts at 340 and ends at 490,
        // keeping the 10-pixel gap.
        if (cursorX > m_width / 2) box.x = cursorX - kCursorGap - width;
        // A box that would touch the plot's edges is left out whole, not clipped, so it never
        // covers the labels or margins.
        if (box.y <= top || box.y + box.height - 1 >= bottom || box.x <= GetLabelColumnWidth() ||
            box.x + box.width - 1 >= m_width - m_nRightMargin)
            continue;
        RestoreOverlayBox(dc, box);
        dc->FillRect(BlendColorPercent(m_backColor, colour, 25), box);
        dc->DrawFrame(colour, box);
        dc->SelectFont(kReadoutFont);
        dc->SetColor(Theme(3));
        dc->DrawText(text, box, kCentred);
        // Tells the caller which areas were painted over.
        boxes.push_back(box);
    }
}
