#pragma once
#include <optional>

#include "common/qmstring.h"
#include "varkel/climate/temp.h"

struct CHouse;

// The forecast of the present day: its text for a screen.
class CForecast {
public:
    explicit CForecast(const CQMString& text) : m_text(text) {}
    const CQMString& Text() const { return m_text; }

private:
    CQMString m_text;
};

// The current outside temperature as the house gives it, for thermostats that show it, and the
// current forecast; none until the house (or a test) sets one.
class CWeatherServer {
public:
    static CWeatherServer* Instance();
    // The current forecast, or none.
    std::optional<CForecast> CurrentForecast() const;
    void SetCurrentForecast(const std::optional<CForecast>& forecast);

    // True with the temperature when there is one.
    static bool CurrentTemp(CTemp* temp);
    static void SetCurrentTemp(const std::optional<CTemp>& temp);
    // The house file's "outsideTemp" (whole degrees Fahrenheit), or none.
    static void TakeHouse(const CHouse& house);
};
