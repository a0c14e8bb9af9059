#pragma once
#include <cstdint>
#include <vector>

#include "varkel/panels/climaterecords.h"

class CHistoryLog;
class CQMMSG;

// A thermostat's history as the HVAC page's history view reads it, from the house's history:
// the samples of its series (2002) and the heating and cooling time of a span (2003). Runs on a
// worker: everything it needs of the thermostat is taken beforehand.
namespace climatehistory {

constexpr int kMaxSamples = 2000;
constexpr std::int64_t kMaxSpanSeconds = 400LL * 86400;

struct Query {
    int thermostat;
    std::int64_t start, end;  // UTC seconds
    std::int64_t now;         // a relay still on counts up to now
    int scale;                // the house's temperature scale
    climaterecords::HistorySeries series;
};

// Per value series {count, count × {packed time, whole degrees}}, then per state series {count,
// count × {packed start, packed end}}, each led by its state before the span and thinned evenly
// to kMaxSamples.
void PutSamples(CQMMSG& record, CHistoryLog& log, const Query& query);
// The empty form: every series with a count of 0.
void PutNoSamples(CQMMSG& record, const climaterecords::HistorySeries& series);
// Two texts, "Heating 2 h 10 min" and the cooling time, within the span.
void PutSummary(CQMMSG& record, CHistoryLog& log, const Query& query);

// The intervals in which a state was on within the span, from its entries led by the one before.
struct Interval {
    std::int64_t start, end;
};
std::vector<Interval> OnIntervals(CHistoryLog& log, int component, int channel, const Query& query);
// Keeps at most n of the items, evenly spread, the first and last among them.
template <typename T>
std::vector<T> Thinned(const std::vector<T>& items, std::size_t n) {
    if (items.size() <= n || n < 2) return items;
    std::vector<T> kept;
    for (std::size_t i = 0; i < n; ++i) kept.push_back(items[i * (items.size() - 1) / (n - 1)]);
    return kept;
}

}  // namespace climatehistory
