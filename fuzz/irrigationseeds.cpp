// Irrigation records as the controller sends them; the first byte picks the record in the order
// of fuzz_irrigationrecords.
#include <algorithm>
#include <initializer_list>

#include "common/qmmsg.h"
#include "fuzz/pickseed.h"
#include "fuzz/seeds.h"

namespace {

// Builds one seed for each of seven irrigation records, filling it field by field in the order it
// is read. The enumerators' order must match the target's table, or a record reaches the wrong
// reader. Ids recur between records, such as zone 40 and start times 20 and 22.
enum Pick : std::uint8_t { kControllers, kStartTimes, kZones, kNotice, kSeasonal, kStatus, kManualZones };

void PutInts(CQMMSG& record, std::initializer_list<int> ints) {
    for (int v : ints) record.PutInt(v);
}

}  // namespace

void WriteIrrigationSeeds(const std::filesystem::path& root) {
    CQMMSG controllers(0, 12006);
    controllers.PutInt(2);
    for (int id : {7, 8}) {
        controllers.PutString(CQMString("Front"));
        PutInts(controllers, {id, 0x7F0001});
    }
    WriteSeed(root, "irrigationrecords", "controllers", PickSeed(kControllers, controllers));

    CQMMSG startTimes(0, 12022);
    startTimes.PutInt(2);
    // Kind 0 gives id 20 with -30 and kind 2 gives id 22 with 300, so both a negative and a
    // positive value occur.
    for (int kind : {0, 2}) {
        startTimes.PutInt(20 + kind);
        startTimes.PutString(CQMString("Morning"));
        PutInts(startTimes, {kind, kind == 2 ? 300 : -30});
    }
    WriteSeed(root, "irrigationrecords", "starttimes", PickSeed(kStartTimes, startTimes));

    CQMMSG zones(0, 12030);
    zones.PutInt(1);
    zones.PutInt(40);
    zones.PutString(CQMString("Lawn"));
    PutInts(zones, {20, 600, 22, 0});
    WriteSeed(root, "irrigationrecords", "zones", PickSeed(kZones, zones));

    CQMMSG notice(0, 12031);
    // Zone 40, a count of 2, then two pairs: 20 with 300 and 22 with 60.
    PutInts(notice, {40, 2, 20, 300, 22, 60});
    WriteSeed(root, "irrigationrecords", "notice", PickSeed(kNotice, notice));

    CQMMSG seasonal(0, 12060);
    // Runs from 80 for the first month to 80 + 11 * 5 = 135 for the last, which fits a byte.
    for (std::uint8_t month = 0; month < 12; ++month) seasonal.PutBYTE(static_cast<std::uint8_t>(80 + month * 5));
    WriteSeed(root, "irrigationrecords", "seasonal", PickSeed(kSeasonal, seasonal));

    CQMMSG status(0, 12058);
    PutInts(status, {3, 0, 125, 0});
    status.PutString(CQMString("Lawn"));
    WriteSeed(root, "irrigationrecords", "status", PickSeed(kStatus, status));

    CQMMSG manual(0, 12044);
    PutInts(manual, {0, 2});
    for (int id : {40, 41}) {
        manual.PutInt(id);
        manual.PutString(CQMString("Lawn"));
        // Zone 40 gets 300 and 600, zone 41 gets 0 and 600.
        PutInts(manual, {id == 40 ? 300 : 0, 600});
    }
    WriteSeed(root, "irrigationrecords", "manualzones", PickSeed(kManualZones, manual));
}
