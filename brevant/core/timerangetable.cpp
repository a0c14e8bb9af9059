#include "brevant/core/timerangetable.h"

#include <new>

#include "common/qmassert.h"

CTimeRangeTable::CTimeRangeTable(const CQMString& name, std::int32_t count) : m_name(name) {
    if (!QM_VERIFY(count >= 0 && count <= kMaxEntries)) return;
    auto size = static_cast<std::size_t>(count);
    m_pStarts.reset(new (std::nothrow) SYSTEMTIME[size]());
    m_pEnds.reset(new (std::nothrow) SYSTEMTIME[size]());
    if (!QM_VERIFY(m_pStarts && m_pEnds)) return;
    m_nCount = count;
}

void CTimeRangeTable::SetEntry(const CQMTime& start, const CQMTime& end, std::int32_t index) {
    if (!QM_VERIFY(index >= 0 && index < m_nCount)) return;
    m_pStarts[index] = start.GetSystemTime();
    m_pEnds[index] = end.GetSystemTime();
}

int CTimeRangeTable::GetEntry(std::int32_t index, CQMTime& start, CQMTime& end) const {
    if (index < 0 || index >= m_nCount) return 0;
    start = CQMTime(m_pStarts[index]);
    end = CQMTime(m_pEnds[index]);
    return 1;
}
