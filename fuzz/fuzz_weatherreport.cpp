// The weather report (9808): the report, its forecast days and the sunrise and sunset after it.
#include <cstddef>
#include <cstdint>

#include "brevant/core/weatherreport.h"
#include "brevant/pages/weather/weathertexts.h"
#include "common/qmmsg.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CQMMSG record(0, CWeatherReport::kMsgReport);
    record.PutData(data, static_cast<int>(size));
    record.SetDataSize(static_cast<int>(size));
    record.ResetRead();
    CWeatherReport report;
    if (report.Read(record)) {
        // Each day takes at least its fixed fields: never more days than the record held.
        if (static_cast<std::size_t>(report.GetForecastCount()) * 28 > size) __builtin_trap();
    }
    CWeatherTexts texts;
    texts.Read(record);
    return 0;
}
