#pragma once
#include <cstdint>

#include "common/qmstring.h"
#include "common/qmtime.h"

class CQMMSG;

// One day of a weather forecast from the controller.
class CForecastDay {
public:
    static constexpr std::int32_t kNoTemperature = 10000;

    CForecastDay();  // today by the controller's clock, no temperatures
    virtual ~CForecastDay() = default;

    // Time, first (high) and second (low) temperature, condition text; stops at the first field
    // the record lacks, so the later ones keep their values. 1 when all four were read.
    int Read(CQMMSG& record);

    CQMTime GetDate() const { return m_date; }
    std::int32_t GetHighTemp() const { return m_high; }
    std::int32_t GetLowTemp() const { return m_low; }
    CQMString GetText() const { return m_text; }

private:
    CQMTime m_date;
    std::int32_t m_high = kNoTemperature;
    std::int32_t m_low = kNoTemperature;
    CQMString m_text;
};
