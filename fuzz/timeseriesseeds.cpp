// Series records of a history reply, behind fuzz_timeseries' choice byte.
#include <climits>

#include "common/qmmsg.h"
#include "fuzz/seeds.h"

namespace {

// Builds history records of two kinds, timed values and time intervals, and puts the choice byte
// in front, 0 for values and 1 for intervals. The stated count and the number of entries written
// are separate arguments, so a record can claim more than it holds.
CQMTime Minute(int minute) {
    CQMTime time;
    time.SetRaw(2026, 5, 3, 20, 10, minute, 0, 0);
    return time;
}

std::vector<std::uint8_t> Seed(std::uint8_t pick, CQMMSG& record) {
    std::vector<std::uint8_t> bytes{pick};
    bytes.insert(bytes.end(), record.Data(), record.Data() + record.DataSize());
    return bytes;
}

std::vector<std::uint8_t> Values(std::int32_t count, int samples) {
    CQMMSG record(0, 1);
    record.PutInt(count);
    for (int i = 0; i < samples; ++i) {
        record.PutPackedTime(Minute(i));
        record.PutInt(2100 + i);
    }
    return Seed(0, record);
}

std::vector<std::uint8_t> States(std::int32_t count, int intervals) {
    CQMMSG record(0, 1);
    record.PutInt(count);
    for (int i = 0; i < intervals; ++i) {
        // Each interval takes two neighbouring minutes, 0 to 1, then 2 to 3, so they follow in
        // time order without overlapping.
        record.PutPackedTime(Minute(2 * i));
        record.PutPackedTime(Minute(2 * i + 1));
    }
    return Seed(1, record);
}

}  // namespace

void WriteTimeSeriesSeeds(const std::filesystem::path& root) {
    WriteSeed(root, "timeseries", "values", Values(3, 3));
    // The record claims INT_MAX samples but ends after three.
    WriteSeed(root, "timeseries", "values-overcounted", Values(INT_MAX, 3));
    WriteSeed(root, "timeseries", "states", States(2, 2));
    WriteSeed(root, "timeseries", "states-overcounted", States(INT_MAX, 3));
}
