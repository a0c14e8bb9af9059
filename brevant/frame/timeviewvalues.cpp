// The value scale: its grid, interpolation at a time and the range services of the derived views.
#include <algorithm>

#include "brevant/frame/timevalueseries.h"
#include "brevant/frame/timeview.h"
#include "brevant/graphics/colorfunctions.h"
#include "brevant/ui/theme.h"

namespace {
// With kLabelHalfHeight, describes the room one label needs on the screen, in pixels. kLowestValue
// and kHighestValue bound what counts as a real sample, both inclusive.
constexpr int kLabelSpacing = 28;
constexpr int kLabelHalfHeight = 17;
constexpr int kLowestValue = -29;
constexpr int kHighestValue = 199;
}  // namespace

// Picks the finest step whose labels still lie kLabelSpacing pixels apart. With 280 pixels and a
// range of 60, step 5 covers 280 * 5 / 28 = 50, too little, while step 10 covers 100 and is taken.
// 20 is the fallback and is not checked for fit.
int CTimeView::ValueStep(int top, int bottom) const {
    const int range = m_nValueMax - m_nValueMin;
    for (int step : {5, 10})
        if ((bottom - top) * step / kLabelSpacing >= range) return step;
    return 20;
}

void CTimeView::DrawValueGrid(CQMDC* dc, int top, int bottom) {
    const COLORREF colour = BlendColorPercent(m_backColor, CTheme::CurrentColour(1), 25);
    const int step = ValueStep(top, bottom);
    const int left = GetLabelColumnWidth();
    for (int v = m_nValueMin; v <= m_nValueMax; v += step) {
        const int y = ValueToY(v);
        // A line is dropped when its label would stick out of the band, so the lowest and highest
        // values may have none.
        if (top <= y - kLabelHalfHeight && y + kLabelHalfHeight <= bottom)
            dc->DrawLine(colour, left, y, m_width - m_nRightMargin - 1, y, 1);
    }
}

// Interpolates linearly in the first pair of neighbouring samples that encloses the time, both
// ends included. Without such a pair value and y stay untouched; with one they are written even
// when the answer is false.
bool CTimeView::ValueAtTime(const CTimeValueSeries& series, const CQMTime& time, int& value, int& y) const {
    CQMTime earlier;
    CQMTime later;
    for (int i = 1; i < series.GetCount(); ++i) {
        series.GetSampleTime(i - 1, earlier);
        series.GetSampleTime(i, later);
        if (!(earlier <= time && time <= later)) continue;
        const auto whole = static_cast<std::int64_t>((later - earlier).TotalSeconds());
        const auto part = static_cast<std::int64_t>((time - earlier).TotalSeconds());
        const int a = series.GetSampleValue(i - 1);
        const int b = series.GetSampleValue(i);
        // Two samples at the same time would divide by zero, so the earlier one is taken.
        value = whole > 0 ? static_cast<int>(a + (b - a) * part / whole) : a;
        const int ya = ValueToY(a);
        const int yb = ValueToY(b);
        // Interpolated between the end positions rather than computed from value, whose fraction
        // is already cut off: from 10 to 20, a quarter of the way gives value 12, but y lies at a
        // true quarter.
        y = whole > 0 ? static_cast<int>(ya + (yb - ya) * part / whole) : ya;
        // A value exactly on either limit of the scale also answers false.
        return value > m_nValueMin && value < m_nValueMax;
    }
    return false;
}

// Samples outside kLowestValue..kHighestValue are passed over. When none remains the answer is
// false and both outputs keep what the caller put there.
bool CTimeView::ValueRangeOf(const CTimeValueSeries& series, int& minimum, int& maximum) {
    bool found = false;
    for (int i = 0; i < series.GetCount(); ++i) {
        const int v = series.GetSampleValue(i);
        if (v < kLowestValue || v > kHighestValue) continue;
        minimum = found ? std::min(minimum, v) : v;
        maximum = found ? std::max(maximum, v) : v;
        found = true;
    }
    return found;
}

// A negative x is mirrored through RoundUpTo10, so 23 gives 20 and -23 gives -30. The mirrored
// argument is positive, which ends the mutual recursion after one call.
int CTimeView::RoundDownTo10(int x) { return x >= 0 ? 10 * (x / 10) : -RoundUpTo10(-x); }

// Always strictly above: 20 gives 30.
int CTimeView::RoundUpTo10(int x) { return x >= 0 ? 10 * (x / 10 + 1) : -RoundDownTo10(-x); }

// Overwrites the series in place. Samples that ValueRangeOf would skip are pulled to a limit too
// and may then count, so take the range before clamping.
void CTimeView::ClampSamples(int minimum, int maximum, CTimeValueSeries& series) {
    for (int i = 0; i < series.GetCount(); ++i)
        series.SetSampleValue(i, std::max(minimum, std::min(series.GetSampleValue(i), maximum)));
}
