// A thermostat record from the controller, read as the panel's thermostat model reads it: the
// first byte picks the record id, the rest is its data. The model lives on between inputs, so that
// schedule updates meet schedules an earlier configuration made. After each record every field
// of every schedule entry is formatted, stepped and written back.
#include <cstddef>
#include <cstdint>

#include "brevant/pages/control/climate/tstat.h"
#include "fuzz/pickedrecord.h"

namespace {

constexpr std::int16_t kIds[] = {CThermostat::kMsgConfigReply, CThermostat::kMsgStatusReply,
                                 CThermostat::kMsgScheduleReply, CThermostat::kMsgStatusChanged,
                                 CThermostat::kMsgSchedulesChanged};

void Exercise(CThermostat& tstat) {
    for (int kind = 0; kind <= 3; ++kind) tstat.FormatValue(tstat.GetFirstValue(), kind).GetLength();
    for (int type : {1, 2, 4, 8}) tstat.FormatSetPoint(type).GetLength();
    for (int s = 0; s < tstat.GetScheduleCount(); ++s) {
        CHVACSchedule* schedule = tstat.GetSchedule(s);
        schedule->FindDayIndex(s);
        for (int d = 0; d < schedule->GetDayCount() && d < 16; ++d) {
            CHVACScheduleDay* day = schedule->GetDay(d);
            for (int e = -1; e <= CHVACScheduleDay::kMaxEntries; ++e)
                for (int code = 0; code <= 6; ++code) {
                    tstat.FormatEntryField(day, e, code).GetLength();
                    tstat.StepEntryField(day, e, code, (e & 1) ? 3 : -2);
                }
        }
    }
    tstat.WriteSchedules();  // builds the save record; there is no link to send it on
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!PickedRecord::Fits(size)) return 0;
    static CThermostat* tstat = new CThermostat(5, CQMString("Hall"));
    PickedRecord record(data, size, kIds);
    tstat->OnMessage(record.get());
    tstat->OnIdle();
    Exercise(*tstat);
    return 0;
}
