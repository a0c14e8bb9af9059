// The RS-232 lighting controller's receive path: bytes cut into reply lines anywhere, then the
// lines handled on the idle pass, for a dimmer at node 5 and a scene controller at node 10.
#include <cstddef>
#include <cstdint>

#include "drivers/zwavedrv/zwavelight.h"
#include "fuzz/fuzzroot.h"
#include "varkel/plugins/systemcomponentdef.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool rooted = !FuzzRoot().empty();
    static CSystemComponentDef def(CZWave::kTypeId, "ZWave RS232 Lighting Controller", "", 0, 0);
    CZWave lights(&def);
    lights.SetTraceOn(rooted ? 1 : 0);
    lights.AddNewSubDevice(8084, "Den", 1)->SetDeviceAddress(5);
    lights.AddNewSubDevice(8087, "Keypad", 1)->SetDeviceAddress(10);
    std::size_t at = 0;
    while (at < size) {
        const std::size_t n = data[at++];
        const std::size_t take = n < size - at ? n : size - at;
        lights.ProcessIncomingData(data + at, static_cast<int>(take));
        at += take;
        lights.OnComponentIdle();
    }
    return 0;
}
