#pragma once
#include <memory>
#include <vector>

class CTimeValueSeries;

// The y offsets of the whole-degree values of the history's curves: the span between the lowest
// and highest plausible samples (-29 to 199), widened to tens, in single-precision steps.
class CHVACScaleTable {
public:
    // Clamps every sample into the widened range. False when no sample counts; the table is then
    // empty.
    bool Build(const std::vector<std::unique_ptr<CTimeValueSeries>>& series, int span);

    bool IsEmpty() const { return m_entries.empty(); }
    int GetMin() const { return m_nMin; }
    int GetMax() const { return m_nMax; }
    // The offset of a value from the span's bottom; 0 without a table.
    int Offset(int value) const;

private:
    int m_nMin = 0;
    int m_nMax = 0;
    std::vector<int> m_entries;
};
