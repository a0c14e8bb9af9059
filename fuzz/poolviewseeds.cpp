// Replies of the pool views as the controller sends them; the first byte picks the record in the
// order of fuzz_poolviewrecords.
#include "common/qmmsg.h"
#include "common/qmtime.h"
#include "fuzz/pickseed.h"
#include "fuzz/seeds.h"

namespace {

// Sent as the pick byte, so the order is part of the seed format.
enum Pick : std::uint8_t { kHeater, kChemistry, kAlerts };

// Only the hour varies; the callers here reach at most 5, well inside one day.
CQMTime At(int hour) {
    CQMTime time;
    time.SetRaw(2026, 6, 0, 15, hour, 0, 0, 0);
    return time;
}

// Writes the count, then a time and a value for each sample, one hour apart: {60, 61, 62} becomes
// 3, hour 0 with 60, hour 1 with 61, hour 2 with 62.
void PutValues(CQMMSG& record, std::initializer_list<int> samples) {
    record.PutInt(static_cast<int>(samples.size()));
    int hour = 0;
    for (int v : samples) {
        record.PutPackedTime(At(hour++));
        record.PutInt(v);
    }
}

// Each span takes two hours' numbers, so spans never touch: two spans run 0 to 1 and 2 to 3. Zero
// spans leave just the count.
void PutStates(CQMMSG& record, int spans) {
    record.PutInt(spans);
    for (int i = 0; i < spans; ++i) {
        record.PutPackedTime(At(2 * i));
        record.PutPackedTime(At(2 * i + 1));
    }
}

// A null text writes the flag 0 and no string at all, which differs from an empty string.
void PutEntry(CQMMSG& record, const char* text) {
    record.PutInt(text ? 1 : 0);
    if (text) record.PutString(CQMString(text));
}

}  // namespace

void WritePoolViewSeeds(const std::filesystem::path& root) {
    CQMMSG heater(0, 12502);
    PutValues(heater, {60, 61, 62});
    PutValues(heater, {71, 80, 88});
    PutValues(heater, {-40});
    PutValues(heater, {85, 86});
    PutValues(heater, {255});
    // Five lists follow the five value series, the second of them empty.
    for (int spans : {1, 0, 2, 1, 3}) PutStates(heater, spans);
    WriteSeed(root, "poolviewrecords", "heater", PickSeed(kHeater, heater));

    CQMMSG chemistry(0, 12506);
    PutValues(chemistry, {745, 690, 800});
    PutValues(chemistry, {725, 400, 1000});
    PutStates(chemistry, 2);
    PutStates(chemistry, 1);
    WriteSeed(root, "poolviewrecords", "chemistry", PickSeed(kChemistry, chemistry));

    CQMMSG alerts(0, 12583);
    alerts.PutInt(2);
    PutEntry(alerts, "Pump fault");
    PutEntry(alerts, nullptr);
    alerts.PutInt(1);
    alerts.PutInt(2);
    PutEntry(alerts, "Heater");
    PutEntry(alerts, nullptr);
    // The cast gives all the elements one type; a bare nullptr would stop the list's type from
    // being deduced.
    for (const char* text : {"Low salt", static_cast<const char*>(nullptr), "Service"}) {
        alerts.PutInt(1);
        PutEntry(alerts, text);
    }
    WriteSeed(root, "poolviewrecords", "alerts", PickSeed(kAlerts, alerts));
}
