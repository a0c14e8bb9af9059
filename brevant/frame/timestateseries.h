#pragma once
#include <cstdint>
#include <vector>

#include "common/qmstring.h"
#include "common/qmtime.h"
#include "common/qmtypes.h"

class CQMMSG;

// One set of on/off intervals of a history time line (a heater running, a zone watering).
class CTimeStateSeries {
public:
    static constexpr int kIntervalBytes = 12;  // two packed times on the wire
    static constexpr int kGrowth = 128;

    // colour: an explicit colour or a theme colour index; decimals: of the duty percentage shown.
    CTimeStateSeries(CQMString name, int colour, int decimals);
    virtual ~CTimeStateSeries() = default;

    const CQMString& GetName() const { return m_strName; }
    COLORREF GetColour() const { return m_colour; }
    int GetDecimals() const { return m_nDecimals; }
    int GetCount() const { return m_nCount; }
    int GetCapacity() const { return static_cast<int>(m_starts.size()); }
    const SYSTEMTIME& GetStart(int index) const { return m_starts[index]; }
    const SYSTEMTIME& GetEnd(int index) const { return m_ends[index]; }

    // A count and that many start and end pairs; a record cut short keeps the pairs read whole.
    void Read(CQMMSG& record);
    void ClearSamples();
    void AddInterval(CQMTime start, CQMTime end);

private:
    CQMString m_strName;
    COLORREF m_colour;
    int m_nCount = 0;
    int m_nDecimals;
    // Both as long as the capacity.
    std::vector<SYSTEMTIME> m_starts;
    std::vector<SYSTEMTIME> m_ends;
};
