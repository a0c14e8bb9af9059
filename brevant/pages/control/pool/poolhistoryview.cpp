#include "brevant/pages/control/pool/poolhistoryview.h"

#include <algorithm>

#include "brevant/frame/timestateseries.h"
#include "brevant/frame/timetrack.h"
#include "brevant/frame/timevalueseries.h"
#include "brevant/frame/timezoom.h"
#include "brevant/graphics/colorfunctions.h"
#include "brevant/graphics/qmdc.h"
#include "brevant/pages/control/pool/poolsetup.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"
#include "common/serversend.h"

namespace {

constexpr int kLegendMetric = 41;
constexpr int kGapMetric = 39;
constexpr int kSmooth = 1;
constexpr int kNoFill = 2;
constexpr double kEdgeShade = 0.8;

}  // namespace

int CPoolHistoryView::PlotTop() {
    return CTheme::CurrentMetric(kLegendMetric) + 2 * (CTheme::CurrentMetric(kGapMetric) + 2);
}

CPoolHistoryView::CPoolHistoryView(CQMWindow* parent, const CQMRect& rect, CPoolModel* model, std::int16_t requestId,
                                   std::int16_t replyId)
    : CTimeView(parent, rect, nullptr, kRightMargin, PlotTop()), m_pModel(model), m_nRequestId(requestId),
      m_nReplyId(replyId) {
    if (CQMServer* server = GetServer()) {
        if (ID() == kNoID) SetID(server->NextSinkID());
        server->AddSink(this);
    }
    m_pZoom->GetStart(m_requestedStart);
    m_pZoom->GetEnd(m_requestedEnd);
    m_requestedStart.AddHours(-1);
}

CPoolHistoryView::~CPoolHistoryView() {
    if (CQMServer* server = GetServer()) server->RemoveSink(this);
}

void CPoolHistoryView::ReadSeries(CQMMSG& record, PoolValueSeries& values, PoolStateSeries& states) {
    for (auto& s : values) s->ClearSamples();
    for (auto& s : states) s->ClearSamples();
    for (auto& s : values) s->Read(record);
    for (auto& s : states) s->Read(record);
}

std::vector<int> CPoolHistoryView::BuildScaleTable(int minimum, int maximum, int bottom, int height) {
    std::vector<int> table;
    const long long entries = static_cast<long long>(maximum) - minimum + 1;
    if (entries < 1) return table;
    table.reserve(static_cast<std::size_t>(entries));
    for (long long i = 0; i < entries; ++i) table.push_back(static_cast<int>(bottom - i * height / entries));
    return table;
}

void CPoolHistoryView::Request() {
    CQMMSG request(ID(), m_nRequestId);
    request.PutInt(m_pModel->m_nControllerID);
    request.PutTime(m_requestedStart);
    request.PutTime(m_requestedEnd);
    request.PutInt(ID());
    SendToServer(request);
}

void CPoolHistoryView::Remember(const CQMTime& start, const CQMTime& end) {
    m_requestedStart = start;
    m_requestedEnd = end;
}

void CPoolHistoryView::OnRangeRequested(const CQMTime& start, const CQMTime& end) {
    if (IsRequested(start, end)) return;
    Remember(start, end);
    Request();
    SetBusy(1);
}

void CPoolHistoryView::OnRangeChanged(const CQMTime& start, const CQMTime& end, int byUser) {
    CTimeView::OnRangeChanged(start, end, byUser);
    if (IsRequested(start, end)) {
        Layout();
        InvalidatePlot();
        return;
    }
    Remember(start, end);
    Request();
    if (byUser) SetBusy(1);
}

void CPoolHistoryView::OnMessage(CQMMSG* record) {
    if (record->MessageID() != m_nReplyId) return;
    ReadSeries(*record, m_values, m_states);
    m_bScaleNeeded = 1;
    SetBusy(0);
    Layout();
    m_bImageDirty = 1;
    if (!IsNavAnimating() && IsShown() && !(g_pMainWnd && g_pMainWnd->IsWindowBlocked(this))) InvalidatePlot();
}

int CPoolHistoryView::ValueBottom() const {
    if (StateRowCount() < 1) return m_nTopMargin + GetPlotHeight();
    CQMRect first;
    GetStateBandRect(first, 0);
    return first.y - MarkerSize();
}

void CPoolHistoryView::SetScale(int minimum, int maximum) {
    SetValueRange(minimum, maximum);
    m_scaleTable = BuildScaleTable(minimum, maximum, ValueBottom(), ValueHeight());
}

int CPoolHistoryView::ValueToY(int value) const {
    if (m_scaleTable.empty()) return m_nTopMargin + GetPlotHeight();
    const long long index = std::clamp<long long>(static_cast<long long>(value) - m_nValueMin, 0,
                                                  static_cast<long long>(m_scaleTable.size()) - 1);
    return m_scaleTable[static_cast<std::size_t>(index)];
}

void CPoolHistoryView::Layout() {
    RemoveAllTracks();
    const int rows = StateRowCount();
    if (rows > 0) {
        CQMRect first;
        CQMRect last;
        GetBandLabelRect(first, 0);
        GetBandLabelRect(last, rows - 1);
        CTimeTrack* frame = AddTrack(CQMString(""), kTrackGrey, {first.x, first.y, first.width, last.y + last.height - first.y},
                                     CTimeTrack::kBox, -1, kTrackGrey, nullptr);
        for (int i = 0; i < GetStateCount(); ++i) {
            const int row = StateRow(i);
            if (row < 0) continue;
            CQMRect label;
            GetBandLabelRect(label, row);
            DrawDutyLabel(*m_states[static_cast<std::size_t>(i)], label, frame);
        }
    }
    if (m_bScaleNeeded) {
        ComputeScale();
        m_bScaleNeeded = 0;
    }
    BuildValueAxis(m_nTopMargin, ValueBottom());
}

void CPoolHistoryView::DrawPlotContent(CQMDC* dc, int, int bottom) {
    const int curveBottom = ValueBottom();
    for (int i = 0; i < GetValueCount(); ++i) {
        if (!IsDrawn(i)) continue;
        CTimeValueSeries& s = *m_values[static_cast<std::size_t>(i)];
        DrawValueSeries(dc, s, s.GetColour(), kSmooth, kNoFill, m_nTopMargin, curveBottom, 0);
    }
    for (int i = 0; i < GetStateCount(); ++i) {
        const int row = StateRow(i);
        if (row < 0) continue;
        CQMRect band;
        GetBandPlotRect(band, row);
        DrawStateSeries(dc, *m_states[static_cast<std::size_t>(i)], band);
    }
    const int left = GetLabelColumnWidth();
    const int right = m_width - m_nRightMargin - 1;
    dc->DrawLine(m_faceColor, left, bottom - 1, right, bottom - 1, 1);
    dc->DrawLine(ScaleColor(kEdgeShade, m_backColor), left, bottom - 2, right, bottom - 2, 1);
}
