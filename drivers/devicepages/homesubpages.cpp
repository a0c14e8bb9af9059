#include "drivers/devicepages/homesubpages.h"

#include "common/localstring.h"

CQMString HomeSubPageTitle(int kind) {
    switch (kind) {
        case kConditionsSubPage: return LoadLocalString("Conditions", "Weather", 0);
        case kForecastSubPage: return LoadLocalString("Forecast", "Weather", 0);
        case kHouseModeSubPage: return LoadLocalString("House Mode", "Page", 0);
        default: return {};
    }
}
