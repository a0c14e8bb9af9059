/*
 * Asks the server for a map of recorded time, turns the reply into a band image with one column
 * for an entry, and paints it in the plot by time. Reload sends the request and marks it pending;
 * OnMapReply stores the map and rebuilds the image for DrawPlotContent. OnIdle asks again when the
 * visible range leaves the requested one, and OnRangeChanged when the span differs from the map's.
 * ScrollToTime keeps the centre of the view between the earliest and latest times given here.
 */
#include "brevant/pages/video/recordertimeview.h"

#include <algorithm>

#include "brevant/frame/timezoom.h"
#include "brevant/graphics/colorfunctions.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/pages/video/recorderwnd.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"
#include "common/qmmsg.h"
#include "common/serversend.h"

namespace {

constexpr int kBandPercent = 75;

}  // namespace

CRecorderTimeView::CRecorderTimeView(CQMWindow* parent, const CQMRect& rect, CRecorderWnd* owner)
    : CTimeView(parent, rect, nullptr, 0, 0), m_pOwner(owner) {
    m_cursorTime = PresentTime();
    m_cursorTime.AddMinutes(-kStartBehindMinutes);
    // Until a map tells where the recording starts, the base view's earliest time holds.
    CTimeView::GetEarliestTime(m_mapStart, 0);
}

// Defined here, where CDIBDC is a complete type; the header only declares it, and m_pBand has to
// delete one.
CRecorderTimeView::~CRecorderTimeView() = default;

COLORREF CRecorderTimeView::BandColour() {
    return BlendColorPercent(CTheme::CurrentColour(30), CTheme::CurrentColour(2), kBandPercent);
}

void CRecorderTimeView::Reload() {
    const int width = m_width;
    // With a width of 400 the request runs from x -400 to x 800, so the user can scroll a full
    // width either way before OnIdle has to ask again.
    m_requestedStart = XToTime(-width);
    m_requestedEnd = XToTime(2 * width);
    CQMMSG record(m_pOwner->ID(), CRecorderWnd::kMsgMapRequest);
    record.PutInt(m_pOwner->GetCameraId());
    record.PutInt(GetPlotWidth() - 1);
    record.PutInt(m_pZoom->SpanMinutes());
    record.PutTime(m_requestedStart);
    record.PutTime(m_requestedEnd);
    SendToServer(record);
    m_bRequestPending = 1;
}

// The fields must be read in the order start, end, origin, span, entries. If one fails the map is
// emptied, DrawBandImage drops the band and the plot shows the plain base colour.
void CRecorderTimeView::OnMapReply(CQMMSG* record) {
    m_bRequestPending = 0;
    m_bImageDirty = 1;
    std::int32_t span = 0;
    const bool read = record->GetTime(m_mapStart) && record->GetTime(m_mapEnd) && record->GetTime(m_mapOrigin) &&
                      record->GetInt(&span);
    // DrawPlotContent divides by this span, so it is kept at 1 or more.
    m_nMapSpan = span > 0 ? span : 1;
    if (!read || !m_map.Read(record)) m_map = CNibbleArray();
    SetBusy(0);
    DrawBandImage();
    CQMTime end, earliest;
    m_pZoom->GetEnd(end);
    GetEarliestTime(earliest, m_pZoom->SpanMinutes());
    // The new map may start later than the old one; a view that now ends before the earliest
    // centre is brought back to it.
    if (end < earliest) ScrollToTime(earliest);
    if (IsShown() && !(g_pMainWnd && g_pMainWnd->IsWindowBlocked(this))) Invalidate();
}

// One column a map entry: the recorded gradient or the idle one, with the event level as a line
// about the middle.
void CRecorderTimeView::DrawBandImage() {
    const int count = m_map.GetCount();
    const int height = m_height - GetAxisBandHeight() - GetTopMargin() - 2;
    if (count <= 0 || height <= 0) {
        m_pBand.reset();
        return;
    }
    const COLORREF base = BandColour(), mark = CTheme::CurrentColour(17);
    // The two gradients are drawn once, one pixel wide, and copied for each entry.
    CDIBDC recorded(1, height), idle(1, height);
    recorded.FillGradient({0, 0, 1, height}, BlendColorPercent(base, mark, 75), BlendColorPercent(base, mark, 25), 1,
                          nullptr);
    idle.FillGradient({0, 0, 1, height}, BlendColorPercent(base, mark, 25), BlendColorPercent(base, mark, 5), 1,
                      nullptr);
    m_pBand = std::make_unique<CDIBDC>(count, height);
    for (int i = 0; i < count; ++i) {
        const int entry = m_map.Get(i);
        m_pBand->BltFrom(i, 0, (entry & kRecordedBit) ? &recorded : &idle, 0, 0, 1, height, 0);
        // The low three bits hold the level, 0 to 7, and bit 3 the recorded flag. Entry 0xB is
        // recorded with level 3: at a height of 70 the line is 30 long and starts at 20.
        if (const int level = entry & 0x7) {
            const int length = level * height / kEventLevels;
            m_pBand->FillRect(mark, i, height / 2 - length / 2, 1, length);
        }
    }
}

void CRecorderTimeView::DrawPlotContent(CQMDC* dc, int top, int bottom) {
    const int width = GetPlotWidth();
    const COLORREF base = BandColour();
    if (!m_pBand) {
        dc->FillRect(base, 0, top, width, bottom - top);
        return;
    }
    // The image starts one pixel below the top to leave room for the frame, which is two pixels
    // higher than the band.
    const int x0 = TimeToX(m_mapOrigin), y = top + 1;
    const int columns = m_pBand->m_width, height = m_pBand->m_height;
    const int zoomSpan = m_pZoom->SpanMinutes();
    int bandWidth = columns;
    if (m_nMapSpan == zoomSpan) {
        dc->BltFrom(x0, y, m_pBand.get(), 0, 0, columns, height, 0);
    } else {
        // Plot column x shows the map column that covers its time at the map's own span.
        bandWidth = static_cast<int>(static_cast<std::int64_t>(columns) * m_nMapSpan / std::max(zoomSpan, 1));
        // Only columns inside the plot are visited. With 1200 map columns at span 60 and a zoom
        // span of 120 the band is 600 wide, and its x 100 shows map column 200.
        const int from = std::max(0, -x0), to = std::min(bandWidth, width - x0);
        for (int x = from; x < to; ++x) {
            const auto column = static_cast<int>(static_cast<std::int64_t>(x) * zoomSpan / m_nMapSpan);
            if (column >= 0 && column < columns) dc->BltFrom(x0 + x, y, m_pBand.get(), column, 0, 1, height, 0);
        }
    }
    if (x0 > 0) dc->FillRect(base, 0, top, x0, bottom - top);
    if (x0 + bandWidth < width) dc->FillRect(base, x0 + bandWidth, top, width - x0 - bandWidth, bottom - top);
    dc->DrawFrame(CTheme::CurrentColour(kBandFrameColour), x0 - 1, top, bandWidth + 2, height + 2);
}

// Thirty seconds for each minute of span is half the span: 60 minutes give 1800 seconds.
void CRecorderTimeView::GetLatestTime(CQMTime& out, std::int32_t spanMinutes) {
    out = PresentTime();
    out.AddSeconds(static_cast<std::int64_t>(spanMinutes) * 30);
}

// Half a span after the start of the recording puts that start at the left edge: with a start at
// 10:00 and a span of 60 minutes the earliest centre is 10:30. The cap keeps a short recording
// from putting the earliest time after the latest.
void CRecorderTimeView::GetEarliestTime(CQMTime& out, std::int32_t spanMinutes) {
    CQMTime latest;
    GetLatestTime(latest, spanMinutes);
    out = m_mapStart;
    out.AddSeconds(static_cast<std::int64_t>(spanMinutes) * 30);
    if (out > latest) out = latest;
}

void CRecorderTimeView::ScrollToTime(const CQMTime& time) {
    const std::int32_t span = m_pZoom->SpanMinutes();
    CQMTime centre = time, latest, earliest;
    GetLatestTime(latest, span);
    GetEarliestTime(earliest, span);
    if (centre > latest) centre = latest;
    if (centre < earliest) centre = earliest;
    // Half a span turns the centre into the end of the window: 12:00 at a span of 60 minutes
    // becomes 12:30.
    centre.AddSeconds(static_cast<std::int64_t>(span) * 30);
    m_pZoom->Set(m_pZoom->GetLevel(), centre, m_pZoom->GetCustomSpan());
    m_bImageDirty = 1;
    Invalidate();
}

void CRecorderTimeView::OnRangeChanged(const CQMTime& start, const CQMTime& end, int byUser) {
    CTimeView::OnRangeChanged(start, end, byUser);
    m_pOwner->UpdateSpeedRange(1);
    // A plain scroll keeps the span, so the map still fits and OnIdle fetches more when needed.
    // After a zoom the old map is drawn rescaled until OnMapReply stores the new one and clears
    // the busy state.
    if (m_nMapSpan == m_pZoom->SpanMinutes()) return;
    SetBusy(1);
    Reload();
}

int CRecorderTimeView::OnZoomIn() {
    m_pZoom->ZoomInAt(m_cursorTime);
    return 1;
}

int CRecorderTimeView::OnIdle(int busy) {
    busy = CTimeView::OnIdle(busy);
    // The visible range is compared with the range last requested, and nothing is sent while a
    // reply is due, so idle calls don't repeat the request.
    if (!m_bRequestPending && m_width > 0 &&
        (XToTime(0) < m_requestedStart || m_requestedEnd < XToTime(m_width - 1)))
        Reload();
    return busy;
}
