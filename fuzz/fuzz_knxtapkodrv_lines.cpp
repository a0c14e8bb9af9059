// The Tapko interface's receive path: the module's lines, cut anywhere, met in every state. Each
// chunk is led by two bytes: the command sent before it (its low three bits; none for 6 and 7)
// and the chunk's length.
#include <cstddef>
#include <cstdint>

#include "drivers/knxtapkodrv/KNX_TapkoCOM.h"
#include "fuzz/fuzzroot.h"
#include "varkel/plugins/deviceinterfacedef.h"

namespace {

void SendCommand(CKNXTapkoCOM& bus, int type) {
    KNXCommandParameter parameter;
    parameter.addressText = "1/2/3";
    parameter.write.addressText = "1/2/3";
    parameter.write.dptIndex = 68;
    parameter.write.value.number = 21.5;
    std::unique_ptr<CKNX_TapkoCOM_Command> command = CreateCommand(type, parameter);
    if (!command) return;
    const int target = type == CKNX_TapkoCOM_Command::kTRS ? CKNXTapkoCOM::kStatusQuery : CKNXTapkoCOM::kConfig;
    bus.GotoState(CKNXTapkoCOM::kIdle);
    CKNXTapkoCOM::Command entry(std::move(command), target, 0);
    bus.SendCommand(&entry);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool rooted = !FuzzRoot().empty();
    static CDeviceInterfaceDef def(72, "Tapko SIM-KNX", 4, 0);
    CKNXTapkoCOM bus(&def);
    bus.SetTraceOn(rooted ? 1 : 0);
    std::size_t at = 0;
    while (at < size) {
        SendCommand(bus, data[at++] & 7);
        const std::size_t n = at < size ? data[at++] : 0;
        const std::size_t take = n < size - at ? n : size - at;
        bus.ProcessIncomingData(data + at, static_cast<int>(take));
        at += take;
        bus.OnInterfaceIdle();
    }
    return 0;
}
