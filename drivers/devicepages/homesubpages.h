#pragma once
#include "common/qmstring.h"

// The home page's sub-pages, by kind: 0 the present conditions, 1 the forecast, 2 the house
// modes; any other kind shows none.
enum HomeSubPage { kConditionsSubPage, kForecastSubPage, kHouseModeSubPage };

// "Conditions", "Forecast" or "House Mode" in the house's language; empty for another kind.
CQMString HomeSubPageTitle(int kind);
