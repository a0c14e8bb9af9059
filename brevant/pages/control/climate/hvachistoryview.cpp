/*
 * Plots a thermostat's history: value curves above, a band per state series below, on a time axis
 * shared through the zoom object. A range the held samples do not cover is requested from the
 * server, and the busy sign stays until samples or a pending count of zero arrive. New samples are
 * read into the series, then the scale, the tracks and the plot image follow from them, in that
 * order. The summary texts take a separate path: a range change sets a flag, the next Draw sends
 * the request, and the reply becomes chips in the plot's corner.
 */
#include "brevant/pages/control/climate/hvachistoryview.h"

#include "brevant/frame/timestateseries.h"
#include "brevant/frame/timetrack.h"
#include "brevant/frame/timevalueseries.h"
#include "brevant/frame/timezoom.h"
#include "brevant/graphics/colorfunctions.h"
#include "brevant/graphics/qmdc.h"
#include "brevant/pages/control/climate/hvacdata.h"
#include "brevant/core/temperaturetext.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"
#include "common/serversend.h"

namespace {

// Indices into the theme's metrics, not sizes.
constexpr int kLegendMetric = 41;
constexpr int kGapMetric = 39;
constexpr int kBandPercent = 25;
constexpr int kSummaryGap = 4;
constexpr int kFillNone = 2;
constexpr int kFillDown = 1;

enum ItemKind { kLine = 1, kFilledDown = 2, kFilledUp = 3, kState = 4 };

// How each curve kind is drawn: smoothed or not, and which way it is tinted.
struct Style {
    int smooth;
    int fill;
};

// Takes the curve kind stored in the series, not the configuration's item kind. The constructor
// turns item kind 1 into curve kind 2, so a plain line is the smoothed one without a tint.
Style StyleOf(int seriesKind) {
    switch (seriesKind) {
        case 2: return {1, kFillNone};
        case 1: return {0, kFillDown};
        default: return {0, 0};
    }
}

bool IsValueKind(int kind) { return kind >= kLine && kind <= kFilledUp; }

}  // namespace

// Static because the base class needs the margin before this object's members exist. One value
// item is enough to reserve the legend's row: metrics of 20 and 4 give 20 + (4 + 2) * 2 = 32. With
// states alone there is no legend and no margin.
int CHVACHistoryView::TopMarginFor(const CHVACHistoryConfig& config) {
    for (int i = 0; i < config.GetCount(); ++i)
        if (IsValueKind(config.GetAt(i)->m_nKind))
            return CTheme::CurrentMetric(kLegendMetric) + (CTheme::CurrentMetric(kGapMetric) + 2) * 2;
    return 0;
}

CHVACHistoryView::CHVACHistoryView(CQMWindow* parent, const CQMRect& rect, const CHVACHistoryConfig& config,
                                   int thermostatId, CTimeZoom* zoom)
    : CTimeView(parent, rect, zoom, kRightMargin, TopMarginFor(config)), m_nThermostatID(thermostatId), m_config(config) {
    if (CQMServer* server = GetServer()) {
        // The id goes into each request, so the view must have one before RequestSamples runs
        // below.
        if (ID() == kNoID) SetID(server->NextSinkID());
        server->AddSink(this);
    }
    // Values and states go into separate lists, each in configuration order; items of other kinds
    // are dropped.
    std::vector<CQMString> names;
    for (int i = 0; i < config.GetCount(); ++i) {
        const CHVACHistoryItem& item = *config.GetAt(i);
        if (item.m_nKind == kState) {
            m_states.push_back(std::make_unique<CTimeStateSeries>(item.m_strName, item.m_nColour, 1));
            names.push_back(item.m_strName);
        } else if (IsValueKind(item.m_nKind)) {
            // Kinds 1, 2 and 3 are curves of kinds 2, 1 and 0.
            m_values.push_back(std::make_unique<CTimeValueSeries>(item.m_strName, item.m_nColour, 3 - item.m_nKind));
            AddLegendEntry(item.m_strName, item.m_nColour);
        }
    }
    if (!names.empty()) FitLabelColumn(names, 1);
    m_pZoom->GetEnd(m_requestedEnd);
    m_pZoom->GetStart(m_requestedStart);
    // The first request reaches an hour further back than the visible range: a view starting at
    // 08:00 asks from 07:00.
    m_requestedStart.AddHours(-1);
    RequestSamples();
    ShowBusy(1);
}

CHVACHistoryView::~CHVACHistoryView() {
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
}

// The requested range must be set before the call, as it is sent from the members. The message id
// comes from the configuration.
void CHVACHistoryView::RequestSamples() {
    m_nPending = 0;
    CQMMSG request(ID(), static_cast<std::int16_t>(m_config.GetMessageID()));
    request.PutInt(m_nThermostatID);
    request.PutTime(m_requestedStart);
    request.PutTime(m_requestedEnd);
    request.PutInt(ID());
    SendToServer(request);
}

void CHVACHistoryView::ShowBusy(int on) {
    // Remembered apart from the sign itself, so that OnShow can put the sign up again while an
    // answer is awaited.
    m_bWaiting = on;
    SetBusy(on);
}

void CHVACHistoryView::OnShow(int show, int force) {
    CTimeView::OnShow(show, force);
    if (show && m_bWaiting) SetBusy(1);
}

void CHVACHistoryView::ClearSummary() {
    m_strFirstSummary.Empty();
    m_strSecondSummary.Empty();
}

void CHVACHistoryView::OnRangeChanged(const CQMTime& start, const CQMTime& end, int byUser) {
    CTimeView::OnRangeChanged(start, end, byUser);
    // Only a flag here: several range changes before the next paint lead to one summary request,
    // for the range then visible.
    m_bSummary = 1;
    ClearSummary();
    // Held samples are enough, so the tracks and the image are rebuilt at once; otherwise
    // ReadSamples does this when the answer comes.
    if (Covers(start, end)) {
        RebuildTracks();
        m_bImageDirty = 1;
        InvalidatePlot();
        return;
    }
    m_requestedStart = start;
    m_requestedEnd = end;
    RequestSamples();
    ShowBusy(1);
}

// Fetches ahead for a range without changing what is drawn; a covered range needs nothing.
void CHVACHistoryView::OnRangeRequested(const CQMTime& start, const CQMTime& end) {
    ClearSummary();
    if (Covers(start, end)) return;
    m_requestedStart = start;
    m_requestedEnd = end;
    RequestSamples();
    ShowBusy(1);
}

void CHVACHistoryView::OnMessage(CQMMSG* record) {
    switch (record->MessageID()) {
        case kMsgSamples:
            ReadSamples(*record);
            break;
        case kMsgSummary:
            ReadSummary(*record);
            break;
        case kMsgPending: {
            std::int32_t pending = 0;
            // A record without the count changes nothing. A count above zero is only stored, and
            // the busy sign stays.
            if (!record->GetInt(&pending)) break;
            m_nPending = pending;
            if (pending == 0) ShowBusy(0);
            break;
        }
        default:
            break;
    }
}

bool CHVACHistoryView::CanRepaint() {
    return IsShown() && !IsNavAnimating() && !(g_pMainWnd && g_pMainWnd->IsWindowBlocked(this));
}

// Each series reads as far as its count and the record's bytes go; the ones after a short part
// read nothing.
void CHVACHistoryView::ReadSamples(CQMMSG& record) {
    // All series are emptied before the first is read, so a short reply leaves the later ones
    // empty instead of showing old samples.
    for (auto& s : m_values) s->ClearSamples();
    for (auto& s : m_states) s->ClearSamples();
    // The reply carries the value series before the state series, whatever their order in the
    // configuration.
    for (auto& s : m_values) s->Read(record);
    for (auto& s : m_states) s->Read(record);
    // Must precede RebuildTracks, which builds the axis from a fresh scale only when this is set.
    m_bRescale = 1;
    ShowBusy(0);
    RebuildTracks();
    // Set even when no repaint is possible now, so the next drawing does not reuse the old image.
    m_bImageDirty = 1;
    if (CanRepaint()) InvalidatePlot();
}

void CHVACHistoryView::ReadSummary(CQMMSG& record) {
    CQMString first;
    CQMString second;
    record.GetString(first);
    record.GetString(second);
    m_strFirstSummary = first;
    m_strSecondSummary = second;
    const int gap = CTheme::CurrentMetric(kGapMetric);
    // The second text takes the upper place and the first goes below it. With a label font of 12 a
    // box is 20 high, so the lower one starts 24 further down; without a second text the first
    // moves up.
    CQMRect box{m_width - kSummaryWidth - gap, m_nTopMargin + gap, kSummaryWidth, LabelFont() + 8};
    if (!second.IsEmpty()) {
        AddTrack(second, kSecondSummaryColour, box, CTimeTrack::kChip, LabelFont(), kGrey, nullptr);
        box.y += box.height + kSummaryGap;
    }
    if (!first.IsEmpty()) AddTrack(first, kFirstSummaryColour, box, CTimeTrack::kChip, LabelFont(), kGrey, nullptr);
    if (CanRepaint()) InvalidatePlot();
}

// Curves end a marker's size above the first state band, so that markers at the lowest values stay
// clear of it.
int CHVACHistoryView::CurveBottom() const {
    if (m_states.empty()) return m_nTopMargin + GetPlotHeight();
    CQMRect first;
    GetStateBandRect(first, 0);
    return first.y - MarkerSize();
}

bool CHVACHistoryView::RebuildScale() {
    // On failure the rescale flag stays set, and the next rebuild or drawing tries again.
    if (!m_scale.Build(m_values, CurveBottom() - m_nTopMargin)) return false;
    SetValueRange(m_scale.GetMin(), m_scale.GetMax());
    m_bRescale = 0;
    return true;
}

// Offsets count upwards from the curve bottom while y grows downwards: a bottom of 200 and an
// offset of 50 give y 150.
int CHVACHistoryView::ValueToY(int value) const { return CurveBottom() - m_scale.Offset(value); }

void CHVACHistoryView::RebuildTracks() {
    RemoveAllTracks();
    if (!m_states.empty()) {
        CQMRect first;
        CQMRect last;
        GetBandLabelRect(first, 0);
        GetBandLabelRect(last, GetStateSeriesCount() - 1);
        // One frame spans all band labels: a first label at y 100 and a last one at 140 with
        // height 20 give a height of 60. It is added first because each duty label is drawn with
        // it.
        CTimeTrack* frame = AddTrack(CQMString(""), kGrey, {first.x, first.y, first.width, last.y + last.height - first.y},
                                     CTimeTrack::kBox, -1, kGrey, nullptr);
        for (int i = 0; i < GetStateSeriesCount(); ++i) {
            CQMRect label;
            GetBandLabelRect(label, i);
            DrawDutyLabel(*m_states[static_cast<std::size_t>(i)], label, frame);
        }
    }
    if (m_values.empty()) return;
    // Without a usable scale no axis is built; the state labels are already in place.
    if (m_bRescale && !RebuildScale()) return;
    BuildValueAxis(m_nTopMargin, CurveBottom());
}

CQMString CHVACHistoryView::FormatValue(int value) { return FormatTemperatureText(value * 100); }

void CHVACHistoryView::Draw(CQMDC* dc) {
    if (m_bSummary) {
        // Cleared before sending, so later paints of the same range do not ask again.
        m_bSummary = 0;
        CQMMSG request(0, kMsgSummaryRequest);
        CQMTime start;
        CQMTime end;
        request.PutInt(m_nThermostatID);
        request.PutTime(m_pZoom->GetStart(start));
        request.PutTime(m_pZoom->GetEnd(end));
        request.PutInt(ID());
        SendToServer(request);
    }
    CTimeView::Draw(dc);
}

void CHVACHistoryView::DrawBackgroundHook(CQMDC* dc, int, int, int, int, int) {
    for (int i = 0; i < GetStateSeriesCount(); ++i) {
        CQMRect band;
        GetBandPlotRect(band, i);
        // Fills each band with its state's colour blended into the face colour at 25 percent,
        // behind the plot.
        dc->FillRect(BlendColorPercent(m_faceColor, m_states[static_cast<std::size_t>(i)]->GetColour(), kBandPercent), band);
    }
}

// Drawn into the plot image, which covers the plot area and nothing more.
void CHVACHistoryView::DrawPlotContent(CQMDC* dc, int, int) {
    // Normally the scale is already built; this covers one that failed earlier. If it fails again,
    // the curves are left out and the state bands are still drawn.
    if (!m_values.empty() && (!m_bRescale || RebuildScale())) {
        const int curveBottom = CurveBottom();
        for (auto& s : m_values) {
            const Style style = StyleOf(s->GetStyle());
            DrawValueSeries(dc, *s, s->GetColour(), style.smooth, style.fill, m_nTopMargin, curveBottom, 0);
        }
    }
    for (int i = 0; i < GetStateSeriesCount(); ++i) {
        CQMRect band;
        GetBandPlotRect(band, i);
        DrawStateSeries(dc, *m_states[static_cast<std::size_t>(i)], band);
    }
}

void CHVACHistoryView::DrawCursorValues(CQMDC* dc, int cursorX, int, std::vector<CQMRect>& boxes, int top, int bottom) {
    // Only value curves get a readout. The side depends on the cursor's half: in a view 400 wide,
    // a cursor at 150 passes true and one at 200 false. The shared boxes pass from one readout to
    // the next.
    for (auto& s : m_values) DrawReadout(dc, *s, s->GetColour(), cursorX, cursorX < m_width / 2, boxes, top, bottom);
}
