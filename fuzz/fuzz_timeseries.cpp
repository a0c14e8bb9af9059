// A history reply's series records: the first byte picks the value (even) or the state (odd)
// series, the rest is the record's data as it arrived.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "brevant/frame/timestateseries.h"
#include "brevant/frame/timevalueseries.h"
#include "common/qmmsg.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > 1 << 20) return 0;
    const int bytes = static_cast<int>(size - 1);
    // A received record's exact bytes, unpadded: a cut inside an item stays a cut.
    std::vector<std::uint8_t> wire(sizeof(QMT_HEADER) + size - 1);
    const QMT_HEADER header{0, 1, bytes};
    std::memcpy(wire.data(), &header, sizeof header);
    if (bytes > 0) std::memcpy(wire.data() + sizeof header, data + 1, size - 1);
    CQMMSG record(reinterpret_cast<const QMT_HEADER*>(wire.data()));
    if (data[0] % 2 == 0) {
        CTimeValueSeries series(CQMString("fuzz"), 0x01000000, 0);
        series.Read(record);
        if (series.GetCount() > bytes / CTimeValueSeries::kSampleBytes) __builtin_trap();
    } else {
        CTimeStateSeries series(CQMString("fuzz"), 0x01000000, 0);
        series.Read(record);
        if (series.GetCapacity() > bytes / CTimeStateSeries::kIntervalBytes) __builtin_trap();
        series.AddInterval(CQMTime(), CQMTime());
    }
    return 0;
}
