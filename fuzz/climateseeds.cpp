// Thermostat records in the order of fuzz_thermostat's first byte, and polyline sets.
#include <algorithm>

#include "brevant/pages/control/climate/tests/thermostatrecords.h"
#include "common/pline.h"
#include "common/qmmsg.h"
#include "common/qmtime.h"
#include "fuzz/pickseed.h"
#include "fuzz/seeds.h"

namespace {

namespace tr = thermostatrecords;

// Covers four targets: the thermostat records, the table views, the thermostat list and the
// polylines. The first two read a case number before the record, which PickSeed supplies; the
// other two get the bare record body. The larger configurations start as copies of HallConfig and
// change one part, so the rest of the record stays ordinary. The values of this enum are the
// thermostat target's case numbers and must keep to its order.
enum Pick : std::uint8_t { kConfig = 0, kStatus = 1, kSchedules = 2, kNotice = 3 };

std::vector<std::uint8_t> ConfigSeed(const tr::Config& config) {
    CQMMSG record(0, 2015);
    tr::PutConfig(record, config);
    return PickSeed(kConfig, record);
}

// The table's status of two thermostats, its list, and samples of two curves and a state.
void WriteHVACViewSeeds(const std::filesystem::path& root) {
    CQMMSG status(0, 2089);
    // The count matches the two passes of the loop; each writes eight bytes and an int, and only
    // the mode byte differs.
    status.PutInt(2);
    for (std::uint8_t mode : {0x94, 0x05}) {
        for (std::uint8_t b : {std::uint8_t{72}, std::uint8_t{68}, std::uint8_t{76}, mode, std::uint8_t{1},
                               std::uint8_t{3}, std::uint8_t{0}, std::uint8_t{0}})
            status.PutBYTE(b);
        status.PutInt(0);
    }
    WriteSeed(root, "hvacviews", "status", PickSeed(0, status));
    CQMMSG list(0, 2011);
    list.PutInt(2);
    for (const char* name : {"Hall", "Den"}) {
        list.PutString(CQMString(name));
        list.PutInt(5);
    }
    WriteSeed(root, "hvacviews", "list", PickSeed(1, list));
    CQMMSG samples(0, 2002);
    CQMTime time;
    // Each curve is its number of samples followed by that many pairs of time and value: 60, 67,
    // 74 for the first and 60 for the second. One time object serves them all, so the samples of a
    // curve share the same time.
    for (int values : {3, 1}) {
        samples.PutInt(values);
        for (int i = 0; i < values; ++i) {
            samples.PutPackedTime(time);
            samples.PutInt(60 + 7 * i);
        }
    }
    samples.PutInt(0);
    samples.PutInt(1);
    samples.PutPackedTime(time);
    samples.PutPackedTime(time);
    WriteSeed(root, "hvacviews", "samples", PickSeed(2, samples));
}

}  // namespace

void WriteClimateSeeds(const std::filesystem::path& root) {
    CQMMSG list(0, 2011);
    tr::PutThermostatList(list, {{5, "Hall"}, {0, "Up", 0x400000, "Up", 2}, {6, "Bed"}, {7, "Bath", 0x40}}, 2);
    WriteSeed(root, "climatelist", "groups", std::vector<std::uint8_t>(list.Data(), list.Data() + list.DataSize()));
    WriteSeed(root, "thermostat", "config", ConfigSeed(tr::HallConfig()));
    tr::Config oversized = tr::HallConfig();
    // Seventeen equal set points replace the ones in the copy.
    oversized.setPoints.assign(17, tr::SetPoint{"Cool", 1});
    WriteSeed(root, "thermostat", "config-oversized", ConfigSeed(oversized));
    tr::Config long_days = tr::HallConfig();
    long_days.schedules[0].entriesPerDay = 10;
    // The entries are resized along with entriesPerDay, so the stated number and the stored one
    // agree at 10.
    for (tr::Day& day : long_days.schedules[0].days) day.entries.resize(10);
    WriteSeed(root, "thermostat", "config-long-days", ConfigSeed(long_days));

    CQMMSG status(0, 2063);
    tr::PutStatus(status, tr::Status{});
    WriteSeed(root, "thermostat", "status", PickSeed(kStatus, status));

    CQMMSG schedules(0, 2079);
    tr::Schedule update = tr::HallConfig().schedules[0];
    // Adding a vector's own element is well defined even when the vector has to grow. The longer
    // schedule is then sent twice in one record.
    update.days.push_back(update.days[0]);
    tr::PutSchedules(schedules, {update, update});
    WriteSeed(root, "thermostat", "schedules", PickSeed(kSchedules, schedules));

    // This record has no fields.
    CQMMSG notice(0, 2000);
    WriteSeed(root, "thermostat", "notice", PickSeed(kNotice, notice));

    WriteHVACViewSeeds(root);

    CPLineSet set;
    // The first line stays without points; the second has 70, ending at (69, 207).
    set.AddLine();
    CPLine* stroke = set.AddLine();
    for (int i = 0; i < 70; ++i) stroke->AddPoint(static_cast<std::int16_t>(i), static_cast<std::int16_t>(i * 3));
    CQMMSG lines(0, 17004);
    set.Write(lines);
    WriteSeed(root, "pline", "two-lines", std::vector<std::uint8_t>(lines.Data(), lines.Data() + lines.DataSize()));
}
