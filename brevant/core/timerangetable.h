#pragma once
#include <cstdint>
#include <memory>

#include "common/qmstring.h"
#include "common/qmtime.h"

// A named table of N date-time ranges shown on a time line, searched by a position on it.
class CTimeRangeTable {
public:
    // Beyond this the arrays' byte size no longer fits 32 bits; such a table holds nothing.
    static constexpr std::int32_t kMaxEntries = 0x0FFFFFFF;

    CTimeRangeTable(const CQMString& name, std::int32_t count);
    virtual ~CTimeRangeTable() = default;

    const CQMString& GetName() const { return m_name; }
    std::int32_t GetCount() const { return m_nCount; }
    void SetEntry(const CQMTime& start, const CQMTime& end, std::int32_t index);
    // Entries never set read as zero times. 0 outside the table, leaving start and end as they were.
    int GetEntry(std::int32_t index, CQMTime& start, CQMTime& end) const;

    // The first range whose start and end positions on the view (its TimeToX) enclose x; start
    // and end stay untouched when none does. 1 when found.
    template <typename View>
    int FindRange(View& view, int x, CQMTime& start, CQMTime& end) const;

private:
    CQMString m_name;
    std::int32_t m_nCount = 0;
    std::unique_ptr<SYSTEMTIME[]> m_pStarts;
    std::unique_ptr<SYSTEMTIME[]> m_pEnds;
};

template <typename View>
int CTimeRangeTable::FindRange(View& view, int x, CQMTime& start, CQMTime& end) const {
    for (std::int32_t i = 0; i < m_nCount; ++i) {
        CQMTime first(m_pStarts[i]);
        CQMTime last(m_pEnds[i]);
        if (view.TimeToX(first) <= x && x <= view.TimeToX(last)) {
            start = first;
            end = last;
            return 1;
        }
    }
    return 0;
}
