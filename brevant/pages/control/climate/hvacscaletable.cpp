/*
 * Finds the range all curves share and tabulates a pixel offset for each whole value in it, so
 * that Offset is a clamped lookup; Build must run again when the samples or the span change.
 */
#include "brevant/pages/control/climate/hvacscaletable.h"

#include <algorithm>

#include "brevant/frame/timevalueseries.h"
#include "brevant/frame/timeview.h"

bool CHVACScaleTable::Build(const std::vector<std::unique_ptr<CTimeValueSeries>>& series, int span) {
    m_entries.clear();
    bool found = false;
    int low = 0;
    int high = 0;
    for (const auto& s : series) {
        int a = 0;
        int b = 0;
        if (!CTimeView::ValueRangeOf(*s, a, b)) continue;
        low = found ? std::min(low, a) : a;
        high = found ? std::max(high, b) : b;
        found = true;
    }
    if (!found) return false;
    // One is taken off so that a low of 70 still gets room below: 70 to 78 becomes 60 to 80. With
    // 21 entries and a span of 210, value 70 sits at 10 * 210 / 21 = 100.
    m_nMin = CTimeView::RoundDownTo10(low - 1);
    m_nMax = CTimeView::RoundUpTo10(high);
    for (const auto& s : series) CTimeView::ClampSamples(m_nMin, m_nMax, *s);
    const int n = m_nMax - m_nMin + 1;
    m_entries.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        m_entries[static_cast<std::size_t>(i)] =
            static_cast<int>(static_cast<float>(i) * static_cast<float>(span) / static_cast<float>(n));
    return true;
}

int CHVACScaleTable::Offset(int value) const {
    if (m_entries.empty()) return 0;
    const int i = std::clamp(value - m_nMin, 0, static_cast<int>(m_entries.size()) - 1);
    return m_entries[static_cast<std::size_t>(i)];
}
