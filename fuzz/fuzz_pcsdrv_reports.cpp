// The PIM's reply lines as the line brings them, in chunks of any size, handled on the idle pass
// by a controller with a dimmer and a link; and each line taken apart as a "PU" report.
#include <cstddef>
#include <cstdint>

#include "drivers/pcsdrv/pcscontroller.h"
#include "drivers/pcsdrv/pcsdevice.h"
#include "drivers/pcsdrv/upbresponse.h"
#include "varkel/plugins/systemcomponentdef.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CSystemComponentDef def(3009, "PCS/Simply Automated PIM Serial", "Network ID", 0, 0);
    CPCSController pim(&def);
    pim.SetTraceOn(0);
    if (auto* dimmer = CPCSController::AsUPBDevice(pim.AddNewSubDevice(8025, CQMString("Dimmer"), 0))) {
        dimmer->SetDeviceAddress(5);
        for (int i = 0; i < 16; ++i) dimmer->Registers()[0x40 + 3 * i] = static_cast<std::uint8_t>(i + 1);
        dimmer->Registers()[0x41] = 0xFF;
        dimmer->Registers()[0x44] = 150;
    }
    if (CLightingDevice* link = pim.AddNewSubDevice(8028, CQMString("Link"), 0)) link->SetDeviceAddress(1);
    CUPBResponse::FromReport(reinterpret_cast<const char*>(data), static_cast<int>(size));
    // The first byte picks the chunk size, so that lines split anywhere.
    const int chunk = size ? data[0] % 64 + 1 : 1;
    for (std::size_t at = size ? 1 : 0; at < size; at += static_cast<std::size_t>(chunk)) {
        const int n = static_cast<int>(size - at < static_cast<std::size_t>(chunk) ? size - at : chunk);
        pim.ProcessIncomingData(data + at, n);
        pim.OnComponentIdle();
    }
    return 0;
}
