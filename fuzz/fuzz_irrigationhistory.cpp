// The irrigation history reply (12050): controllers with their state spans, then zones with
// their watering spans, read as the history view reads it.
#include <cstddef>
#include <cstdint>

#include "brevant/frame/timestateseries.h"
#include "brevant/pages/irrigation/irrigationhistory.h"
#include "brevant/pages/irrigation/irrigationmessages.h"
#include "fuzz/fuzzrecord.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (!FuzzRecord::Fits(size)) return 0;
    FuzzRecord record(irrigation::kMsgHistoryReply, data, size);
    CIrrigationHistory history;
    history.Read(record.Get());
    // Every span kept was read whole: walk them all.
    for (const auto& controller : history.controllers)
        for (int s = 0; s < CControllerHistory::kStates; ++s) {
            const CTimeStateSeries* series = controller->GetSeries(s);
            for (int i = 0; i < series->GetCount(); ++i) CQMTime(series->GetEnd(i)).Day();
        }
    for (const auto& zone : history.zones)
        for (std::int32_t i = 0; i < zone->GetCount(); ++i) {
            CQMTime start, end;
            if (!zone->GetEntry(i, start, end)) __builtin_trap();
            end.Day();
        }
    if (history.rainRow >= history.ZoneCount()) __builtin_trap();
    return 0;
}
