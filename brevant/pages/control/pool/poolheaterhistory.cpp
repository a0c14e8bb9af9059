#include "brevant/pages/control/pool/poolheaterhistory.h"

#include <algorithm>
#include <cmath>

#include "brevant/frame/timestateseries.h"
#include "brevant/frame/timetrack.h"
#include "brevant/frame/timevalueseries.h"
#include "brevant/pages/control/pool/poolmessages.h"
#include "brevant/pages/control/pool/poolsetup.h"
#include "brevant/pages/control/pool/pooltextformat.h"
#include "brevant/ui/theme.h"

namespace {

constexpr int kGapMetric = 39;
constexpr int kOutsideColour = 8;
constexpr int kPoolColour = 53;
constexpr int kSpaColour = 54;
constexpr int kSecondSourceColour = 55;
constexpr int kHeaterColour = 5;
constexpr int kLightsColour = 56;
constexpr int kCurveKind = 2;
constexpr int kBandKind = 0;
constexpr int kInitialMin = 30;
constexpr int kInitialMax = 110;
constexpr int kLabelSpacingDivisor = 32;

}  // namespace

CPoolHeaterHistory::CPoolHeaterHistory(CQMWindow* parent, const CQMRect& rect, CPoolModel* model)
    : CPoolHistoryView(parent, rect, model, pool::kMsgHeaterHistory, pool::kMsgHeaterHistoryReply) {
    const CQMString pool = model->PoolBodyName();
    const CQMString spa = model->SpaBodyName();
    const CQMString outside("Outside Temperature", "HVAC");
    const auto value = [&](const CQMString& name, int colour) {
        m_values.push_back(std::make_unique<CTimeValueSeries>(name, colour, kCurveKind));
    };
    value(outside, kOutsideColour);
    value(pool, kPoolColour);
    value(CQMString(""), 0);
    value(spa, kSpaColour);
    value(CQMString(""), 0);
    const auto state = [&](const CQMString& name, int colour) {
        m_states.push_back(std::make_unique<CTimeStateSeries>(name, colour, kBandKind));
    };
    state(pool, kPoolColour);
    state(spa, kSpaColour);
    state(model->SecondHeatSourceText(), kSecondSourceColour);
    state(CQMString("Heater", "Pool"), kHeaterColour);
    state(CQMString("Lights", "Pool"), kLightsColour);

    const CQMString legend("%s Temperature", "Pool");
    AddLegendEntry(FormatPoolText(legend, pool), kPoolColour);
    AddLegendEntry(FormatPoolText(legend, spa), kSpaColour);
    AddLegendEntry(outside, kOutsideColour);
    std::vector<CQMString> names{pool, spa, CQMString("Heater", "Pool"), CQMString("Lights", "Pool")};
    FitLabelColumn(names, 1);
    SetScale(kInitialMin, kInitialMax);
    Layout();
    Request();
    SetBusy(1);
}

bool CPoolHeaterHistory::HasSecondSource() const {
    return (m_pModel->m_dwEquipment & (CPoolModel::kSolar | CPoolModel::kHeatPump)) != 0;
}

int CPoolHeaterHistory::StateRow(int series) const {
    if (series < kSecondSource || HasSecondSource()) return series;
    return series == kSecondSource ? -1 : series - 1;
}

void CPoolHeaterHistory::ScaleOf(const PoolValueSeries& values, int& minimum, int& maximum) {
    bool found = false;
    for (const auto& s : values) {
        int low = 0;
        int high = 0;
        if (!ValueRangeOf(*s, low, high)) continue;
        minimum = found ? std::min(minimum, low) : low;
        maximum = found ? std::max(maximum, high) : high;
        found = true;
    }
    if (!found) {
        minimum = kNoSampleMin;
        maximum = kNoSampleMax;
    }
    // Truncating division, as the controller's own tables do: -5 rounds to 0, not -10.
    minimum = (minimum - 1) / 10 * 10;
    maximum = (maximum / 10 + 1) * 10;
}

void CPoolHeaterHistory::ComputeScale() {
    int minimum = 0;
    int maximum = 0;
    ScaleOf(m_values, minimum, maximum);
    for (auto& s : m_values) ClampSamples(minimum, maximum, *s);
    SetScale(minimum, maximum);
}

int CPoolHeaterHistory::LabelStep(int height, int span) {
    for (int step : {5, 10, 20})
        if (step * height / kLabelSpacingDivisor >= span) return step;
    return 20;
}

int CPoolHeaterHistory::LabelFontSize(int step, int height, int span) {
    if (span < 1) return kMinFont;
    const int size = static_cast<int>(std::lround(static_cast<double>(step) * height / span)) - 2;
    return std::clamp(size, kMinFont, kMaxFont);
}

void CPoolHeaterHistory::BuildValueAxis(int top, int bottom) {
    const int inset = CTheme::CurrentMetric(kGapMetric);
    const CQMRect band{inset, top, GetLabelColumnWidth() - 2 * inset, bottom - top};
    CTimeTrack* axis = AddTrack(CQMString(""), kTrackGrey, band, CTimeTrack::kBox, -1, kTrackGrey, nullptr);
    const int height = bottom - top;
    const int span = m_nValueMax - m_nValueMin;
    const int step = LabelStep(height, span);
    const int font = LabelFontSize(step, height, span);
    const int labelHeight = font + 4;
    for (int v = m_nValueMin; v <= m_nValueMax; v += step) {
        const int y = ValueToY(v) - labelHeight / 2;
        if (y < band.y || y + labelHeight > band.y + band.height) continue;
        AddTrack(FormatAxisValue(v), 0, {band.x, y, band.width, labelHeight}, CTimeTrack::kText, font, kLabelGrey, axis);
    }
}

CQMString CPoolHeaterHistory::FormatValue(int value) { return m_pModel->TemperatureText(value); }

void CPoolHeaterHistory::DrawCursorValues(CQMDC* dc, int cursorX, int, std::vector<CQMRect>& boxes, int top, int bottom) {
    const int rightSide = cursorX < m_width / 2;
    for (int i : {kPoolTemperature, kSpaTemperature, kOutside}) {
        const CTimeValueSeries& s = *m_values[static_cast<std::size_t>(i)];
        DrawReadout(dc, s, s.GetColour(), cursorX, rightSide, boxes, top, bottom);
    }
}
