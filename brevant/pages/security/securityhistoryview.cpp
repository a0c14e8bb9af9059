/*
 * Draws a partition's state tracks and its zones' fault spans against time, from history the
 * server sends for the loaded range. A request carries the sink's id; the reply comes through the
 * sink to OnMessage, is decoded, and TakeHistory turns it into m_states and m_zoneRows, which the
 * drawing methods read. The view is busy from a request until a whole reply is taken in. Bands and
 * bars take their place from GetRowRect, which knows nothing of scrolling; the cursor readouts
 * subtract the scroll offset themselves.
 */
#include "brevant/pages/security/securityhistoryview.h"

#include <algorithm>

#include "brevant/core/timerangetable.h"
#include "brevant/frame/timetrack.h"
#include "brevant/frame/timezoom.h"
#include "brevant/graphics/colorfunctions.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/fontserver.h"
#include "brevant/pages/security/securitynamelist.h"
#include "brevant/pages/security/securitypartition.h"
#include "brevant/ui/qmscrollbar.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"

namespace {

// The four tracks take consecutive theme colours from here, 9 to 12.
constexpr int kFirstTrackColour = 9;
constexpr int kEvenZoneColour = 13;
constexpr int kOddZoneColour = 14;
constexpr int kTrackInsetMetric = 39;
constexpr COLORREF kTrackText = 0xC8C8C8;
constexpr int kBandPercent = 25;
constexpr int kRowGap = 2;
// Measured from the top of the 28-pixel row: a zone's bar starts 4 down and is 28 - 7 = 21 high,
// so it lies inside the band, which runs from 2 to 26.
constexpr int kRangeTop = 4;
constexpr int kRangeShorter = 7;
constexpr int kReadoutFont = 18;
constexpr int kReadoutGap = 10;
constexpr int kReadoutPadding = 10;
constexpr int kReadoutTextColour = 3;
constexpr int kCentred = 18;
constexpr int kScrollBarFromRight = 48;
constexpr int kScrollBarWidth = 33;
constexpr int kScrollBarInset = 8;
// The last record counts as this: every track off.
constexpr int kAllOff = CSecurityPartition::kReady;

const char* const kTrackNames[CSecurityHistoryView::kTrackRows] = {"Armed", "Not Ready", "Alarm", "Fire"};

// Track 1 is the inverted one: it is on while the ready bit is clear, so a state of 0 turns on Not
// Ready and nothing else.
bool TrackOn(int track, int state) {
    switch (track) {
        case 0: return (state & CSecurityPartition::kArmed) != 0;
        case 1: return (state & CSecurityPartition::kReady) == 0;
        case 2: return (state & CSecurityPartition::kAlarm) != 0;
        default: return (state & CSecurityPartition::kFireAlarm) != 0;
    }
}

CQMString EndText(const CQMTime& time) {
    CQMString text;
    CQMString clock = time.TimeText();
    text.Format(u"%d/%d %s", time.Month(), time.Day(), static_cast<const char16_t*>(clock));
    return text;
}

}  // namespace

CSecurityHistoryView::CSecurityHistoryView(CQMWindow* parent, const CQMRect& rect, CTimeZoom* zoom, int partitionId,
                                           int systemId)
    : CTimeView(parent, rect, zoom, 0, 0), m_sink(this), m_nPartitionID(partitionId), m_nSystemID(systemId) {
    m_nLabelWidth = kLabelWidth;
    // Made before the history is requested, since TakeHistory looks up zone names as soon as a
    // reply arrives.
    m_pNames = std::make_unique<CSecurityNameList>(systemId);
    m_pZoom->GetStart(m_loadedStart);
    m_pZoom->GetEnd(m_loadedEnd);
    for (int i = 0; i < kTrackRows; ++i) m_trackColours[i] = CTheme::CurrentColour(kFirstTrackColour + i);
    // Until a whole reply gives the number of rows, the content counts as exactly one plot high,
    // which needs no scroll bar.
    m_nContentHeight = GetPlotHeight();
    if (CQMServer* server = GetServer()) {
        // The sink needs its id and its registration before RequestHistory runs, because the
        // request names that id as the place for the reply.
        if (m_sink.ID() == CMessageSink::kNoID) m_sink.SetID(server->NextSinkID());
        server->AddSink(&m_sink);
        m_bSinkRegistered = 1;
    }
    SetBusy(1);
    RequestHistory();
}

CSecurityHistoryView::~CSecurityHistoryView() {
    // The sink is a member holding a plain pointer to this view, so the server must let go of it
    // before the view is gone.
    if (m_bSinkRegistered)
        if (CQMServer* server = GetServer()) server->RemoveSink(&m_sink);
}

void CSecurityHistoryView::RequestHistory() {
    CQMMSG request(m_sink.ID(), kMsgRequest);
    request.PutInt(m_nPartitionID);
    request.PutTime(m_loadedStart);
    request.PutTime(m_loadedEnd);
    if (CQMServer* server = GetServer()) server->Send(&request);
}

void CSecurityHistoryView::StartLoading(const CQMTime& start, const CQMTime& end) {
    // The range is recorded when it is asked for, not when the reply comes: RequestHistory sends
    // these fields, and later range calls compare their start with them to avoid a second request.
    m_loadedStart = start;
    m_loadedEnd = end;
    SetBusy(1);
    RequestHistory();
}

void CSecurityHistoryView::ShowRows() {
    if (m_pScrollBar) m_pScrollBar->Show(1, 0);
    m_bImageDirty = 1;
    InvalidatePlot();
}

void CSecurityHistoryView::OnRangeRequested(const CQMTime& start, const CQMTime& end) {
    if (start == m_loadedStart) return;
    StartLoading(start, end);
}

void CSecurityHistoryView::OnRangeChanged(const CQMTime& start, const CQMTime& end, int byUser) {
    CTimeView::OnRangeChanged(start, end, byUser);
    // When OnRangeRequested has already asked for this start, the rows are only shown again.
    if (start == m_loadedStart)
        ShowRows();
    else
        StartLoading(start, end);
}

void CSecurityHistoryView::Refresh() {
    // While a reply is awaited the rows are left alone; the base class refreshes either way.
    if (!IsBusy()) ShowRows();
    CTimeView::Refresh();
}

void CSecurityHistoryView::OnMessage(CQMMSG* record) {
    if (record->MessageID() != kMsgHistory) return;
    CSecurityHistoryData data;
    const bool whole = ReadSecurityHistory(record, data);
    TakeHistory(data, whole);
}

void CSecurityHistoryView::TakeHistory(CSecurityHistoryData& data, bool whole) {
    // The fixed track label joins the zone names, so the fitted column has room for it even when
    // the reply holds no zones.
    std::vector<CQMString> labels{CQMString("Not Ready", "Security")};
    m_zoneRows.clear();
    m_states = std::move(data.states);
    for (const CSecurityZoneHistory& zone : data.zones) {
        const CQMString name = m_pNames->GetZoneName(zone.zoneId);
        labels.push_back(name);
        auto row = std::make_unique<CTimeRangeTable>(name, static_cast<std::int32_t>(zone.ranges.size()));
        for (std::size_t i = 0; i < zone.ranges.size(); ++i)
            row->SetEntry(zone.ranges[i].first, zone.ranges[i].second, static_cast<std::int32_t>(i));
        m_zoneRows.push_back(std::move(row));
    }
    // The order matters here: the label column is fitted before AddTracks places labels in it, and
    // the content height is set before AddTracks and UpdateScrollBar, which both compare it with
    // the plot height to drop or create the bar.
    if (whole) {
        const int width = m_nLabelWidth;
        FitLabelColumn(labels, 0);
        if (width != m_nLabelWidth && m_pNavBar) CreateNavBar(0);
        SetBusy(0);
        // With 3 zones the rows need (3 + 5) * 28 = 224 pixels; in a 400-pixel plot the height
        // becomes 400 and nothing scrolls.
        m_nContentHeight = std::max((GetZoneRowCount() + kFirstZoneRow) * kRowHeight, GetPlotHeight());
        AddTracks();
        UpdateScrollBar();
    }
    // The image is marked stale even while the view is hidden or blocked, so a later paint does
    // not reuse the old rows; only the immediate repaint is withheld.
    m_bImageDirty = 1;
    if (IsShown() && !(g_pMainWnd && g_pMainWnd->IsWindowBlocked(this))) InvalidatePlot();
}

void CSecurityHistoryView::AddTracks() {
    // Once the rows fit, the bar goes and the offset returns to 0; otherwise the rows would stay
    // shifted with no bar to bring them back.
    if (m_nContentHeight <= GetPlotHeight() && m_pScrollBar) {
        CQMScrollBar* bar = m_pScrollBar;
        RemoveChild(bar);
        delete bar;
        m_nScrollOffset = 0;
    }
    // The labels are rebuilt from nothing, as the new reply may hold other zones. Row 4 gets no
    // track and stays empty between the states and the zones.
    RemoveAllTracks();
    const int inset = CTheme::CurrentMetric(kTrackInsetMetric);
    auto labelRect = [&](int row) {
        CQMRect r = GetLabelRect(row);
        r.x += inset;
        r.width -= 2 * inset;
        return r;
    };
    for (int i = 0; i < kTrackRows; ++i)
        AddTrack(CQMString(kTrackNames[i], "Security"), m_trackColours[i], labelRect(i), CTimeTrack::kBox, -1,
                 kTrackText, nullptr);
    for (int k = 0; k < GetZoneRowCount(); ++k)
        AddTrack(m_zoneRows[static_cast<std::size_t>(k)]->GetName(), ZoneRowColour(k), labelRect(kFirstZoneRow + k),
                 CTimeTrack::kBox, -1, kTrackText, nullptr);
}

void CSecurityHistoryView::UpdateScrollBar() {
    if (m_nContentHeight <= GetPlotHeight()) return;
    // An existing bar is reused and the scroll offset left as it is; only a new bar starts at the
    // top.
    if (!m_pScrollBar) {
        const CQMRect rect{m_width - kScrollBarFromRight, m_nTopMargin + kScrollBarInset, kScrollBarWidth,
                           GetPlotHeight() - 2 * kScrollBarInset};
        m_pScrollBar = new CQMScrollBar(this, this, rect);
        AddChild(m_pScrollBar);
        m_nScrollOffset = 0;
    }
    m_pScrollBar->SetLineStep(kRowHeight);
    m_pScrollBar->SetRange(GetPlotHeight(), m_nContentHeight);
}

int CSecurityHistoryView::GetImageHeight() const { return std::max(m_nContentHeight, GetPlotHeight()); }

// Row 5, the first zone, starts 5 * 28 + 2 = 142 pixels below the top margin and is 28 - 4 = 24
// high. The scroll offset is not included.
CQMRect CSecurityHistoryView::GetRowRect(int row) const {
    return {0, m_nTopMargin + kRowHeight * row + kRowGap, m_width - m_nRightMargin, kRowHeight - 2 * kRowGap};
}

CQMRect CSecurityHistoryView::GetLabelRect(int row) const {
    CQMRect r = GetRowRect(row);
    r.width = GetLabelColumnWidth();
    return r;
}

COLORREF CSecurityHistoryView::ZoneRowColour(int zoneRow) {
    return CTheme::CurrentColour(zoneRow % 2 == 0 ? kEvenZoneColour : kOddZoneColour);
}

// The two zone colours swapped, so that a readout stands out from the bar of its own row.
COLORREF CSecurityHistoryView::ReadoutColour(int zoneRow) {
    return CTheme::CurrentColour(zoneRow % 2 == 0 ? kOddZoneColour : kEvenZoneColour);
}

// The bands go first because the bars are painted over them.
void CSecurityHistoryView::DrawPlotContent(CQMDC* dc, int top, int bottom) {
    DrawRowBands(dc, top, bottom);
    DrawStateTracks(dc);
    DrawZoneRows(dc, bottom);
}

void CSecurityHistoryView::DrawRowBands(CQMDC* dc, int, int) {
    const int left = GetLabelColumnWidth();
    const int width = GetImageWidth();
    for (int i = 0; i < kTrackRows; ++i) {
        const CQMRect row = GetRowRect(i);
        FillBand(dc, BlendColorPercent(m_backColor, m_trackColours[i], kBandPercent), left, row.y, width, row.height);
    }
    for (int k = 0; k < GetZoneRowCount(); ++k) {
        const CQMRect row = GetRowRect(kFirstZoneRow + k);
        FillBand(dc, ScaleColor(0.25, ZoneRowColour(k)), left, row.y, width, row.height);
    }
}

void CSecurityHistoryView::DrawBar(CQMDC* dc, int row, const CQMTime& start, const CQMTime& end, COLORREF colour) {
    const int left = GetLabelColumnWidth();
    const int right = m_width - m_nRightMargin;
    const int x0 = TimeToX(start);
    if (x0 >= right) return;
    const int from = std::max(x0, left);
    const int to = std::min(TimeToX(end), right);
    const CQMRect r = GetRowRect(row);
    // At least one pixel, so that a change too brief for the current zoom still shows.
    const int width = std::max(to - from, 1);
    FillBand(dc, colour, from, r.y, width, r.height);
    dc->DrawFrame(colour, from, r.y, width, r.height);
}

// Turns the list of states into bars: a track that comes on notes the time, and the bar is drawn
// when it goes off. Armed at 9:00 and 9:20 and disarmed at 9:40 gives one bar from 9:00 to 9:40.
// The last record turns every track off whatever its own bits say, which closes the open bars at
// its time; a single record therefore draws nothing.
void CSecurityHistoryView::DrawStateTracks(CQMDC* dc) {
    bool on[kTrackRows] = {};
    CQMTime since[kTrackRows];
    const std::size_t n = m_states.size();
    for (std::size_t i = 0; i < n; ++i) {
        const int state = i + 1 == n ? kAllOff : m_states[i].state;
        for (int t = 0; t < kTrackRows; ++t) {
            const bool now = TrackOn(t, state);
            if (now && !on[t]) since[t] = m_states[i].time;
            if (!now && on[t]) DrawBar(dc, t, since[t], m_states[i].time, m_trackColours[t]);
            on[t] = now;
        }
    }
}

void CSecurityHistoryView::DrawZoneRows(CQMDC* dc, int bottom) {
    const int left = GetLabelColumnWidth();
    const int right = m_width - m_nRightMargin;
    for (int k = 0; k < GetZoneRowCount(); ++k) {
        const CQMRect row = GetRowRect(kFirstZoneRow + k);
        // Rows run downwards, so the first one that does not fit whole ends the loop.
        if (row.y + row.height > bottom) break;
        const CTimeRangeTable& table = *m_zoneRows[static_cast<std::size_t>(k)];
        const int top = row.y - kRowGap + kRangeTop;
        const int height = kRowHeight - kRangeShorter;
        for (std::int32_t i = 0; i < table.GetCount(); ++i) {
            CQMTime start;
            CQMTime end;
            table.GetEntry(i, start, end);
            const int x0 = std::max(TimeToX(start), left);
            const int x1 = std::min(TimeToX(end), right);
            // Tested before the one-pixel minimum is applied, or spans outside the plot would
            // leave a mark at its edge.
            if (x0 >= right || x1 < left) continue;
            FillBand(dc, ZoneRowColour(k), x0, top, std::max(x1 - x0, 1), height);
        }
    }
}

CQMString CSecurityHistoryView::RangeText(const CQMTime& start, const CQMTime& end) {
    CQMString text;
    CQMString a = EndText(start);
    CQMString b = EndText(end);
    text.Format(u"%s - %s", static_cast<const char16_t*>(a), static_cast<const char16_t*>(b));
    return text;
}

void CSecurityHistoryView::DrawCursorValues(CQMDC* dc, int cursorX, int, std::vector<CQMRect>& boxes, int top,
                                            int bottom) {
    const int left = GetLabelColumnWidth();
    const int right = m_width - m_nRightMargin;
    for (int k = 0; k < GetZoneRowCount(); ++k) {
        CQMTime start;
        CQMTime end;
        if (!m_zoneRows[static_cast<std::size_t>(k)]->FindRange(*this, cursorX, start, end)) continue;
        const CQMString text = RangeText(start, end);
        const int textWidth = g_pFontServer ? g_pFontServer->GetTextExtent(kReadoutFont, text).width : 0;
        const int width = textWidth + kReadoutPadding;
        // The readout is placed in window coordinates, so the scroll offset comes off here, unlike
        // in the row drawing.
        const int y = m_nTopMargin + kRowHeight * (kFirstZoneRow + k) - m_nScrollOffset;
        // The box opens towards the wider side. In an 800-pixel view with a 160-pixel box, a
        // cursor at 500 puts it at 500 - 10 - 160 = 330, and a cursor at 300 puts it at 310.
        const int x = cursorX > m_width / 2 ? cursorX - kReadoutGap - width : cursorX + kReadoutGap;
        const CQMRect box{x, y, width, kRowHeight};
        // A box that would cross the edge of the plot is left out whole, not clipped.
        if (box.y < top || box.y + box.height > bottom || box.x < left || box.x + box.width > right) continue;
        const COLORREF colour = ReadoutColour(k);
        // Composed off screen and copied in one step; the caller gets the covered rectangle
        // through boxes.
        CDIBDC image(width, kRowHeight);
        image.FillRect(BlendColorPercent(m_backColor, colour, kBandPercent), 0, 0, width, kRowHeight);
        image.DrawFrame(colour, 0, 0, width, kRowHeight);
        image.SelectFont(kReadoutFont);
        image.SetColor(CTheme::CurrentColour(kReadoutTextColour));
        image.DrawText(text, {0, 0, width, kRowHeight}, kCentred);
        dc->BltFrom(box.x, box.y, &image, 0, 0, width, kRowHeight, 0);
        boxes.push_back(box);
    }
}
