// The Leviton interface's receive path: reply lines, cut anywhere, met in every state. Each
// chunk is led by two bytes: the command sent before it (its low three bits pick one of the
// texts below) and the chunk's length.
#include <cstddef>
#include <cstdint>

#include "drivers/zwavedrv/ZWave_LevitonCOM.h"
#include "fuzz/fuzzroot.h"
#include "platform/clock.h"
#include "varkel/plugins/deviceinterfacedef.h"

namespace {

struct Sent {
    const char* text;
    int state;
};

constexpr Sent kSent[] = {
    {">N5SE64,2", CZWaveLevitonCOM::kStatusQuery},      {">?N7", CZWaveLevitonCOM::kStatusQuery},
    {">N5SE67,1,1,9,70", CZWaveLevitonCOM::kConfigureNode}, {">UP", CZWaveLevitonCOM::kConfigureNode},
    {">N10SE45,2,1", CZWaveLevitonCOM::kDiscoverLights}, {">?FI0,16,0,1", CZWaveLevitonCOM::kDiscoverLights},
    {">?FI0,8,0,1", CZWaveLevitonCOM::kDiscoverTStats}, {">DE", CZWaveLevitonCOM::kResetController},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool rooted = !FuzzRoot().empty();
    static CDeviceInterfaceDef def(54, "Leviton Z-Wave RS232 Network", 4, 4);
    // The pause after a set-point command passes in fake time.
    platform::FakeClock clock;
    CZWaveLevitonCOM bus(&def);
    bus.SetTraceOn(rooted ? 1 : 0);
    bus.BeginDiscovery();
    std::size_t at = 0;
    while (at < size) {
        const Sent& sent = kSent[data[at++] & 7];
        bus.GotoState(CZWaveLevitonCOM::kIdle);
        CZWaveLevitonCOM::Command command(sent.text, sent.state);
        bus.SendCommand(&command);
        const std::size_t n = at < size ? data[at++] : 0;
        const std::size_t take = n < size - at ? n : size - at;
        bus.ProcessIncomingData(data + at, static_cast<int>(take));
        at += take;
        bus.OnInterfaceIdle();
    }
    return 0;
}
