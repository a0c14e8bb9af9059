/*
 * Reads relay and sample entries from the house's history log and writes them into a panel's
 * answer record. OnIntervals is the shared core: it pairs on and off entries into intervals, which
 * PutSamples thins and sends and PutSummary adds up unthinned. Nothing is kept between calls, and
 * every count written precedes exactly that many items.
 */
#include "varkel/panels/climatehistory.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/qmmsg.h"
#include "common/qmtime.h"
#include "platform/utcclock.h"
#include "varkel/climate/temp.h"
#include "varkel/runtime/historychannels.h"
#include "varkel/runtime/historylog.h"

namespace climatehistory {

namespace {

CQMTime Local(std::int64_t utcSeconds) { return CQMTime(platform::LocalTimeFromEpochMs(utcSeconds * 1000)); }

// Kept in degrees Celsius; sent as whole degrees of the house's scale.
std::int32_t Degrees(double celsius, int scale) { return CTemp(CTemp::kCelsius, static_cast<int>(std::lround(celsius * 100)), 2).T(scale, 0); }

// Seconds are cut off, not rounded: 7830 s is 130 min and gives "2 h 10 min", while 59 s gives "0
// min".
std::string Duration(const char* what, std::int64_t seconds) {
    const std::int64_t minutes = seconds / 60;
    std::string text = what;
    if (minutes >= 60) text += " " + std::to_string(minutes / 60) + " h";
    return text + " " + std::to_string(minutes % 60) + " min";
}

std::int64_t OnSeconds(CHistoryLog& log, int component, int channel, const Query& query) {
    std::int64_t seconds = 0;
    for (const Interval& on : OnIntervals(log, component, channel, query)) seconds += on.end - on.start;
    return seconds;
}

}  // namespace

std::vector<Interval> OnIntervals(CHistoryLog& log, int component, int channel, const Query& query) {
    // A span may reach past the present; time after now never counts as on.
    const std::int64_t last = std::min(query.end, query.now);
    std::vector<Interval> intervals;
    std::int64_t onSince = -1;
    for (const CHistoryLog::CEntry& entry : log.Read(component, channel, query.start, query.end)) {
        // An entry from before the span is moved to its start. With span 1000 to 2000, now 1500
        // and entries 900 on, 1200 off, 1400 on, the result is {1000, 1200} and {1400, 1500}. The
        // inner max keeps the bounds in order when now lies before the start, as std::clamp
        // requires.
        const std::int64_t at = std::clamp(entry.time, query.start, std::max(query.start, last));
        // A repeated on entry does not move the start of the running interval.
        if (entry.value != 0 && onSince < 0) onSince = at;
        if (entry.value == 0 && onSince >= 0) {
            if (at > onSince) intervals.push_back({onSince, at});
            onSince = -1;
        }
    }
    if (onSince >= 0 && last > onSince) intervals.push_back({onSince, last});
    return intervals;
}

void PutSamples(CQMMSG& record, CHistoryLog& log, const Query& query) {
    for (int channel : query.series.values) {
        const auto entries = Thinned(log.Read(query.thermostat, channel, query.start, query.end), kMaxSamples);
        record.PutInt(static_cast<std::int32_t>(entries.size()));
        for (const CHistoryLog::CEntry& entry : entries) {
            record.PutPackedTime(Local(entry.time));
            record.PutInt(Degrees(entry.value, query.scale));
        }
    }
    for (int channel : query.series.states) {
        const auto intervals = Thinned(OnIntervals(log, query.thermostat, channel, query), kMaxSamples);
        record.PutInt(static_cast<std::int32_t>(intervals.size()));
        for (const Interval& on : intervals) {
            record.PutPackedTime(Local(on.start));
            record.PutPackedTime(Local(on.end));
        }
    }
}

// One zero per series keeps the layout PutSamples writes, so a reader finds every series in its
// place.
void PutNoSamples(CQMMSG& record, const climaterecords::HistorySeries& series) {
    for (std::size_t i = 0; i < series.values.size() + series.states.size(); ++i) record.PutInt(0);
}

void PutSummary(CQMMSG& record, CHistoryLog& log, const Query& query) {
    record.PutString(CQMString(Duration("Heating", OnSeconds(log, query.thermostat, historychannels::kHeatRelay, query)).c_str()));
    record.PutString(CQMString(Duration("Cooling", OnSeconds(log, query.thermostat, historychannels::kCoolRelay, query)).c_str()));
}

}  // namespace climatehistory
