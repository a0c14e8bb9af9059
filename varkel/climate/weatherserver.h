#pragma once
#include <optional>
#include <utility>
#include <vector>

#include "common/qmstring.h"
#include "common/qmtime.h"
#include "varkel/climate/temp.h"

struct CHouse;

// One day of the forecast: its date, its text, its low and high (degrees of the weather report,
// none when it gives none) and the name of its picture among the weather pictures.
class CDayForecast {
public:
    CDayForecast(const CQMTime& time, const CQMString& text, std::optional<double> low, std::optional<double> high,
                 const CQMString& image)
        : m_time(time), m_text(text), m_low(low), m_high(high), m_image(image) {}
    const CQMTime& Time() const { return m_time; }
    const CQMString& Text() const { return m_text; }
    std::optional<double> Low() const { return m_low; }
    std::optional<double> High() const { return m_high; }
    const CQMString& Image() const { return m_image; }

private:
    CQMTime m_time;
    CQMString m_text;
    std::optional<double> m_low;
    std::optional<double> m_high;
    CQMString m_image;
};

// The forecast: its text for the present day, then the days to come (today first).
class CForecast {
public:
    explicit CForecast(const CQMString& text, std::vector<CDayForecast> days = {}) : m_text(text), m_days(std::move(days)) {}
    const CQMString& Text() const { return m_text; }
    int NDays() const { return static_cast<int>(m_days.size()); }
    // Null outside the days.
    const CDayForecast* DayForecast(int i) const {
        return i >= 0 && i < NDays() ? &m_days[static_cast<std::size_t>(i)] : nullptr;
    }

private:
    CQMString m_text;
    std::vector<CDayForecast> m_days;
};

// The current outside temperature as the house gives it, for thermostats that show it, and the
// current forecast; none until the house (or a test) sets one.
class CWeatherServer {
public:
    static CWeatherServer* Instance();
    // The current forecast, or none.
    std::optional<CForecast> CurrentForecast() const;
    void SetCurrentForecast(const std::optional<CForecast>& forecast);
    // The picture of the present conditions and of a forecast day, named as the weather
    // pictures are (empty when there is none).
    CQMString CurrentConditionsPNG() const;
    void SetCurrentConditionsPNG(const CQMString& name);
    CQMString ForecastImage(int day) const;

    // True with the temperature when there is one.
    static bool CurrentTemp(CTemp* temp);
    static void SetCurrentTemp(const std::optional<CTemp>& temp);
    // The house file's "outsideTemp" (whole degrees Fahrenheit), or none.
    static void TakeHouse(const CHouse& house);
};
