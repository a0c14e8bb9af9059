/*
 * Draws pH and ORP as two curves on one scale, with rows for their feeders, and turns scaled
 * values back into real units for the readouts. The constructor makes the series and the layout
 * before it requests the data. ComputeScale rewrites the raw samples in place, and ReadoutText
 * reverses that mapping when the cursor values are drawn.
 */
#include "brevant/pages/control/pool/poolchemhistory.h"

#include <algorithm>

#include "brevant/frame/timestateseries.h"
#include "brevant/frame/timetrack.h"
#include "brevant/frame/timevalueseries.h"
#include "brevant/pages/control/pool/poolmessages.h"
#include "brevant/pages/control/pool/poolviewwnd.h"
#include "brevant/ui/theme.h"

namespace {

constexpr int kGapMetric = 39;
constexpr int kPhColour = 53;
constexpr int kOrpColour = 54;
constexpr int kCurveKind = 2;
constexpr int kPhFeedKind = 2;
constexpr int kOrpFeedKind = 1;
constexpr int kPhZero = 690;    // 6.90 pH
constexpr int kOrpZero = 550;   // mV
constexpr int kOrpSpan = 350;   // 550..900 mV
constexpr int kOrpStep = 50;
constexpr int kSmallFont = 18;
constexpr int kLargeFont = 22;

}  // namespace

CPoolChemHistory::CPoolChemHistory(CQMWindow* parent, const CQMRect& rect, CPoolModel* model)
    : CPoolHistoryView(parent, rect, model, pool::kMsgChemHistory, pool::kMsgChemHistoryReply) {
    const CQMString ph("pH Level");
    const CQMString orp("ORP Level");
    // The order matters: Normalise and DrawCursorValues find the series by kPh (0) and kOrp (1).
    m_values.push_back(std::make_unique<CTimeValueSeries>(ph, kPhColour, kCurveKind));
    m_values.push_back(std::make_unique<CTimeValueSeries>(orp, kOrpColour, kCurveKind));
    m_states.push_back(std::make_unique<CTimeStateSeries>(CQMString("pH feed"), kPhColour, kPhFeedKind));
    m_states.push_back(std::make_unique<CTimeStateSeries>(CQMString("ORP feed"), kOrpColour, kOrpFeedKind));
    AddLegendEntry(ph, kPhColour);
    AddLegendEntry(orp, kOrpColour);
    std::vector<CQMString> names{ph, orp};
    FitLabelColumn(names, 1);
    SetScale(kScaleMin, kScaleMax);
    Layout();
    Request();
    SetBusy(1);
}

void CPoolChemHistory::Normalise(PoolValueSeries& values) {
    for (std::size_t k = 0; k < values.size() && k <= kOrp; ++k) {
        CTimeValueSeries& s = *values[k];
        for (int i = 0; i < s.GetCount(); ++i) {
            // 64 bits: the controller's value may be any int.
            const long long v = s.GetSampleValue(i);
            // A pH of 750 becomes 60, and an ORP of 725 mV becomes 175 * 100 / 350 = 50. The
            // result replaces the raw sample, so the input has to be raw: a second pass would turn
            // that 60 into 0.
            const long long scaled = k == kPh ? v - kPhZero : (v - kOrpZero) * 100 / kOrpSpan;
            s.SetSampleValue(i, static_cast<int>(std::clamp(scaled, 0LL, 100LL)));
        }
    }
}

// Normalised samples already lie in 0..100, inside the fixed scale.
void CPoolChemHistory::ComputeScale() {
    Normalise(m_values);
    SetScale(kScaleMin, kScaleMax);
}

int CPoolChemHistory::OrpLabelHeight(int plotHeight) {
    const int p = plotHeight;
    // For a height of 240 the trim is (40 - 30) / 2 = 5 at each end, which leaves 230. Eight
    // labels get 28 each, and the remainder of 6 is above 4, so the height is 29.
    const int total = p - 2 * ((p / 6 - p / 8) / 2);
    return total / kOrpLabels + (total % kOrpLabels > 4 ? 1 : 0);
}

void CPoolChemHistory::BuildValueAxis(int top, int bottom) {
    const int p = bottom - top;
    const int inset = CTheme::CurrentMetric(kGapMetric);
    const CQMRect band{inset, top, GetLabelColumnWidth() - 2 * inset, p};
    CTimeTrack* axis = AddTrack(CQMString(""), kTrackGrey, band, CTimeTrack::kBox, -1, kTrackGrey, nullptr);
    const int font = CPoolViewWnd::IsTallScreen() ? kLargeFont : kSmallFont;
    const int half = band.width / 2;

    // The pH labels stack upwards from 6.9 to 7.9 in the left half of the band.
    const int phHeight = p / kPhLabels;
    for (int i = 0; i < kPhLabels; ++i) {
        CQMString text;
        text.Format("%.1f", 6.9 + 0.2 * i);
        AddTrack(text, 0, {band.x, bottom - (i + 1) * phHeight, half, phHeight}, CTimeTrack::kText, font, kLabelGrey, axis);
    }
    const int orpHeight = OrpLabelHeight(p);
    // Half of what the labels leave over goes below them: with 240 and eight labels of 29, they
    // start 4 above the bottom.
    const int orpBottom = bottom - (p - kOrpLabels * orpHeight) / 2;
    for (int i = 0; i < kOrpLabels; ++i) {
        CQMString text;
        text.Format("%d", kOrpZero + kOrpStep * i);
        AddTrack(text, 0, {band.x + half, orpBottom - (i + 1) * orpHeight, band.width - half, orpHeight},
                 CTimeTrack::kText, font, kLabelGrey, axis);
    }
}

CQMString CPoolChemHistory::ReadoutText(int series, int value) {
    CQMString text;
    // Reverses Normalise: 60 reads 7.50.
    if (series == kPh) text.Format("%.2f", value * 0.01 + 6.9);
    // From 555, as the controller's own readouts: the scale's middle of its first step.
    else if (series == kOrp) text.Format("%d", value * 35 / 10 + 555);
    else text.Format("%d", value);
    return text;
}

// The call brings no series, so the member set by DrawCursorValues tells which unit applies; at -1
// the plain number comes out.
CQMString CPoolChemHistory::FormatValue(int value) { return ReadoutText(m_nReadoutSeries, value); }

CQMString CPoolChemHistory::FormatAxisValue(int value) {
    CQMString text;
    text.Format("%d -", value);
    return text;
}

void CPoolChemHistory::DrawCursorValues(CQMDC* dc, int cursorX, int, std::vector<CQMRect>& boxes, int top, int bottom) {
    const int rightSide = cursorX < m_width / 2;
    for (int i : {kPh, kOrp}) {
        // Has to be set before DrawReadout, so that FormatValue uses the unit of this curve.
        m_nReadoutSeries = i;
        const CTimeValueSeries& s = *m_values[static_cast<std::size_t>(i)];
        DrawReadout(dc, s, s.GetColour(), cursorX, rightSide, boxes, top, bottom);
    }
    m_nReadoutSeries = -1;
}
