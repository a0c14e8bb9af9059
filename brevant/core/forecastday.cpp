#include "brevant/core/forecastday.h"

#include "common/qmmsg.h"

CForecastDay::CForecastDay() { m_date.GetPresentTime(1); }

int CForecastDay::Read(CQMMSG& record) {
    return record.GetTime(m_date) && record.GetInt(&m_high) && record.GetInt(&m_low) && record.GetString(m_text) ? 1 : 0;
}
