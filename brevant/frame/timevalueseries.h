#pragma once
#include <cstdint>
#include <vector>

#include "brevant/frame/timezoom.h"
#include "common/qmstring.h"
#include "common/qmtime.h"
#include "common/qmtypes.h"

class CQMMSG;
class CTimeView;

// One sampled curve of a history time line, as the controller recorded it, with each sample's
// x position in the window for which the positions were last computed.
class CTimeValueSeries {
public:
    struct Sample {
        std::int32_t value;  // in the unit the controller chose (hundredths of a degree, say)
        SYSTEMTIME time;
        std::int32_t x;
    };
    static constexpr int kSampleBytes = 10;  // packed time and value on the wire

    // colour: an explicit colour or a theme colour index; style: how the view draws the curve.
    CTimeValueSeries(CQMString name, int colour, int style);
    virtual ~CTimeValueSeries() = default;

    const CQMString& GetName() const { return m_strName; }
    COLORREF GetColour() const { return m_colour; }
    int GetStyle() const { return m_nStyle; }
    int GetCount() const { return static_cast<int>(m_samples.size()); }
    // The window the positions belong to; a fresh load leaves none.
    const CTimeZoom& GetPositionWindow() const { return m_positions; }

    // A count and that many samples; a record cut short keeps the samples read whole.
    void Read(CQMMSG& record);
    void ClearSamples() { m_samples.clear(); }
    // Neutral answers out of range: the present time, 0; a write there is ignored.
    CQMTime& GetSampleTime(int index, CQMTime& out) const;
    std::int32_t GetSampleValue(int index) const;
    void SetSampleValue(int index, std::int32_t value);
    std::int32_t GetSampleX(int index) const { return InRange(index) ? m_samples[index].x : 0; }
    // The positions in the view's window.
    void ComputeX(const CTimeView& view);

private:
    bool InRange(int index) const { return index >= 0 && index < GetCount(); }

    CQMString m_strName;
    COLORREF m_colour;
    int m_nStyle;
    CTimeZoom m_positions;
    std::vector<Sample> m_samples;
};
