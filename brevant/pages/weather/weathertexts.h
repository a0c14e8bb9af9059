#pragma once
#include <array>

#include "common/qmstring.h"

class CQMMSG;

// The ten present-condition texts of a weather record, as both present-condition views show
// them: numbers with their units, "-" for a value the report lacks.
struct CWeatherTexts {
    enum Field { kCondition, kTemperature, kHumidity, kDewPoint, kWindChill, kWind, kBarometer, kVisibility,
                 kSunrise, kSunset, kCount };

    // Reads the record from its start: the report, then sunrise and sunset in seconds after
    // midnight. False, with the texts untouched, when the report is cut short.
    bool Read(CQMMSG& record);
    // The localised caption of the field.
    static CQMString Caption(int field);

    std::array<CQMString, kCount> text;
};
