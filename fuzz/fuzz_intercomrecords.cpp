// The wave device's audio records (5013, 6004, 6006, 5014), an intercom link's (5128, 5129,
// 5141) and the intercom target list (5147). The first byte picks the record, the rest is its data.
#include <cstddef>
#include <cstdint>

#include "brevant/pages/messaging/intercomtargets.h"
#include "brevant/ui/intercomlink.h"
#include "brevant/ui/streamwavdevice.h"
#include "common/qmmsg.h"
#include "fuzz/fuzzrecord.h"

namespace {

constexpr std::int16_t kRecords[] = {5013, 6004, 6006, 5014, 5128, 5129, 5141, 5147};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    static CStreamWavDevice device(platform::WaveBackEnd::Null);
    g_pWaveDevice = &device;
    const std::int16_t message = kRecords[data[0] % (sizeof kRecords / sizeof kRecords[0])];
    CQMMSG record = BytesRecord(message, data + 1, size - 1);

    platform::WAVEFORMATEX format{platform::WAVE_FORMAT_PCM, 1, 8000, 16000, 2, 16, 0};
    if (device.OpenOutput(format, 50)) device.OnMessage(&record);
    device.CWavDevice::StopOutput();

    CIntercomLink link(nullptr, 0);
    link.OnMessage(&record);

    record.ResetRead();
    for (const CIntercomTarget& target : ReadIntercomTargets(record))
        if (target.name.GetLength() > static_cast<int>(size)) __builtin_trap();  // never more than the record held
    g_pWaveDevice = nullptr;
    return 0;
}
