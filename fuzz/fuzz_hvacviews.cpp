// The records the HVAC table and history read: the first byte picks the compact status (0), the
// table's thermostat list (1) or the samples of the history (2) with the scale built on them;
// the rest is the record's data as it arrived, unpadded, so that a cut inside an item stays one.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "brevant/frame/timestateseries.h"
#include "brevant/frame/timevalueseries.h"
#include "brevant/pages/control/climate/hvacscaletable.h"
#include "brevant/pages/control/climate/hvacstatusrecord.h"
#include "common/qmmsg.h"
#include "fuzz/fuzzrecord.h"

namespace {

void ReadSamples(CQMMSG& record) {
    std::vector<std::unique_ptr<CTimeValueSeries>> values;
    for (int kind = 0; kind < 3; ++kind) values.push_back(std::make_unique<CTimeValueSeries>(CQMString("v"), 3, kind));
    CTimeStateSeries state(CQMString("s"), 4, 1);
    for (auto& series : values) series->Read(record);
    state.Read(record);
    CHVACScaleTable table;
    constexpr int kSpan = 300;
    if (!table.Build(values, kSpan)) return;
    for (const auto& series : values)
        for (int i = 0; i < series->GetCount(); ++i) {
            const int v = series->GetSampleValue(i);
            if (v < table.GetMin() || v > table.GetMax()) __builtin_trap();
            const int offset = table.Offset(v);
            if (offset < 0 || offset > kSpan) __builtin_trap();
        }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || !FuzzRecord::Fits(size - 1)) return 0;
    const int bytes = static_cast<int>(size - 1);
    FuzzRecord received(2089, data + 1, size - 1);
    CQMMSG& record = *received.Get();
    switch (data[0] % 3) {
        case 0: {
            CHVACStatusRecord status;
            status.Read(record);
            if (static_cast<int>(status.entries.size()) > bytes / CHVACStatusEntry::kBytes) __builtin_trap();
            for (const CHVACStatusEntry& entry : status.entries) entry.Texts();
            break;
        }
        case 1:
            if (static_cast<int>(ReadStatusThermostats(record).size()) > bytes / 8) __builtin_trap();
            break;
        default:
            ReadSamples(record);
            break;
    }
    return 0;
}
