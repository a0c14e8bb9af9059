#pragma once
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "varkel/panels/panelservice.h"
#include "varkel/panels/picturefolder.h"
#include "varkel/panels/recordfaults.h"
#include "varkel/panels/weatherreport.h"
#include "varkel/panels/weathersource.h"
#include "common/qmtime.h"

class CClockService;
class CWorkerPool;

// The house's weather for the panels: the report (9807 → 9808, temperatures in the house's scale,
// with the sun times), each forecast day's icon with its caption (9809 → 9810) and the present
// condition's icon (9813 → 9814), from the house's weather source (varkel/panels/weathersource.h,
// its form in varkel/panels/weatherreport.h), fetched on the worker pool. A report that differs from
// the last is announced to every panel (9806); a fetch that fails keeps the last good report, which
// weather-last.json keeps across a restart, and is traced once for each kind of failure until a
// fetch succeeds.
class CWeatherService : public CPanelService {
public:
    static constexpr const char16_t* kLastReportFile = u"\\weather-last.json";

    CWeatherService(CWorkerPool& workers, const CClockService& clock) : m_workers(workers), m_clock(clock) {}

    void Configure(const CHouseWeather& weather);

    std::vector<std::int16_t> Records() const override;
    void Answer(CClientLink& link, CQMMSG& record) override;
    void Tick(std::uint32_t now) override;

private:
    void Fetched(const CWeatherSource::Fetched& fetched);
    bool Take(const std::string& body, std::string* why);
    void Report(CClientLink& link, std::int16_t sink);
    void DayIcon(CClientLink& link, CQMMSG& record);
    void PresentIcon(CClientLink& link, CQMMSG& record);

    CWorkerPool& m_workers;
    const CClockService& m_clock;
    CWeatherSource m_source;
    bool m_bFetching = false;
    std::optional<std::uint32_t> m_lastFetch;  // tick of the last fetch started
    std::optional<WeatherReport> m_report;
    std::string m_strReportText;  // the last good report, as the source gave it
    CQMTime m_fetched;
    std::set<std::string> m_tracedFailures;
    CPictureFolder m_icons{CPictureFolder::kIcons};
    CRecordFaults m_faults{"weather"};
};
