#include "brevant/frame/timestateseries.h"

#include <algorithm>

#include "brevant/frame/timelinecolour.h"
#include "common/qmassert.h"
#include "common/qmmsg.h"

CTimeStateSeries::CTimeStateSeries(CQMString name, int colour, int decimals)
    : m_strName(std::move(name)), m_colour(TimeLineColour(colour)), m_nDecimals(decimals) {}

void CTimeStateSeries::Read(CQMMSG& record) {
    m_nCount = 0;
    std::int32_t count = 0;
    if (!record.GetInt(&count)) return;
    // A count beyond the bytes there is a damaged record: allocate only what it can hold.
    const int room = std::max(0, record.DataSize() - record.Position()) / kIntervalBytes;
    const auto capacity = static_cast<std::size_t>(std::clamp(count, 0, room));
    m_starts.resize(capacity);
    m_ends.resize(capacity);
    for (std::int32_t i = 0; i < count; ++i) {
        CQMTime start;
        CQMTime end;
        if (static_cast<std::size_t>(i) >= capacity || !record.GetPackedTime(start) || !record.GetPackedTime(end)) {
            QMAssert("timestateseries", __LINE__, 1);
            return;
        }
        m_starts[i] = start.GetSystemTime();
        m_ends[i] = end.GetSystemTime();
        ++m_nCount;
    }
}

// The arrays stay with the capacity, so the next intervals have somewhere to go.
void CTimeStateSeries::ClearSamples() { m_nCount = 0; }

void CTimeStateSeries::AddInterval(CQMTime start, CQMTime end) {
    if (m_nCount == GetCapacity()) {
        m_starts.resize(m_starts.size() + kGrowth);
        m_ends.resize(m_ends.size() + kGrowth);
    }
    m_starts[m_nCount] = start.GetSystemTime();
    m_ends[m_nCount] = end.GetSystemTime();
    ++m_nCount;
}
