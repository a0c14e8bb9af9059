#pragma once
#include <optional>

#include "varkel/climate/temp.h"

struct CHouse;

// The current outside temperature as the house gives it, for thermostats that show it; none
// until the house (or a test) sets one.
class CWeatherServer {
public:
    // True with the temperature when there is one.
    static bool CurrentTemp(CTemp* temp);
    static void SetCurrentTemp(const std::optional<CTemp>& temp);
    // The house file's "outsideTemp" (whole degrees Fahrenheit), or none.
    static void TakeHouse(const CHouse& house);
};
