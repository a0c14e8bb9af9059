#pragma once
#include <cstdint>

#include "brevant/core/forecastday.h"
#include "common/qmoblist.h"
#include "common/qmstring.h"
#include "common/qmtime.h"

class CQMMSG;

// The controller's one weather report for the house: present conditions and the forecast days,
// as the weather record carries them. Views read one per record and keep only what they show.
class CWeatherReport {
public:
    static constexpr std::int32_t kNoValue = 10000;
    static constexpr std::int16_t kMsgChanged = 9806;
    static constexpr std::int16_t kMsgRequest = 9807;
    static constexpr std::int16_t kMsgReport = 9808;

    CWeatherReport();
    virtual ~CWeatherReport();
    CWeatherReport(const CWeatherReport&) = delete;
    CWeatherReport& operator=(const CWeatherReport&) = delete;

    // Asks the controller for the report, answered to the sink of the id.
    static void Request(std::int16_t sinkId);

    // Reads the report from the record's read position; false as soon as a field is missing.
    bool Read(CQMMSG& record);
    void ClearForecast();
    int GetForecastCount() const { return m_days.GetCount(); }
    // Null outside 0..count-1.
    CForecastDay* GetForecastDay(int index) const;

    CQMString GetCondition() const { return m_strCondition; }
    std::int32_t GetTemperature() const { return m_nTemperature; }
    std::int32_t GetHumidity() const { return m_nHumidity; }
    CQMString GetWind() const { return m_strWind; }
    std::int32_t GetBarometer() const { return m_nBarometer; }
    std::int32_t GetDewPoint() const { return m_nDewPoint; }
    std::int32_t GetWindChill() const { return m_nWindChill; }
    std::int32_t GetVisibility() const { return m_nVisibility; }

private:
    bool ReadForecast(CQMMSG& record);

    std::int32_t m_nCode = 0;
    CQMString m_strFirstText;
    CQMTime m_firstTime;
    CQMTime m_secondTime;
    CQMString m_strSecondText;
    CQMString m_strCondition;
    std::int32_t m_nTemperature = kNoValue;
    std::int32_t m_nHumidity = kNoValue;
    CQMString m_strWind;
    std::int32_t m_nBarometer = kNoValue;
    std::int32_t m_nDewPoint = kNoValue;
    std::int32_t m_nWindChill = kNoValue;
    std::int32_t m_nVisibility = kNoValue;
    mutable CQMObList m_days;  // owned CForecastDay
};

// The text forms of the report's values: "-" stands for a missing one.
CQMString FormatWholeDegrees(int value);  // "%dº"
CQMString FormatWholeNumber(int value);   // "%d"
CQMString FormatHundredths(int value);    // "%0.02f" of value x 0.01
