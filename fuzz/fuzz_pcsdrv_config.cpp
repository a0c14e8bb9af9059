// The devices' replies as discovery takes them: a register block stored into a device made from
// it (the first byte picks the block), a signature read from it, the traces' password masking,
// the same bytes as an input report of the USB PIM, and as the three-phase repeater's lines (cut at
// each carriage return) and discovery replies.
#include <cstddef>
#include <cstdint>
#include <string>

#include "drivers/pcsdrv/pcs3phase.h"
#include "drivers/pcsdrv/pcscontroller.h"
#include "drivers/pcsdrv/pcsdevice.h"
#include "drivers/pcsdrv/pcsusbcontroller.h"
#include "drivers/pcsdrv/upbresponse.h"
#include "varkel/lighting/lightingserver.h"
#include "varkel/plugins/systemcomponentdef.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static CSystemComponentDef def(3009, "PCS/Simply Automated PIM Serial", "Network ID", 0, 0);
    CPCSUSBController::ReportBytes(data, static_cast<int>(size));
    if (size == 0) return 0;
    const std::string line(reinterpret_cast<const char*>(data + 1), size - 1);
    CPCSController::MaskedReport(line);
    CPCSController pim(&def);
    pim.SetTraceOn(0);
    const CUPBResponse message = CUPBResponse::FromLine(line);
    if (CPCSDevice* device = pim.CreateDeviceFromSignature(message, 5))
        pim.StoreRegisterBlock(device, message, data[0] % CPCSController::kBlocks);
    if (CPCSDevice* device = CPCSController::AsUPBDevice(pim.AddNewSubDevice(8041, CQMString("Switch"), 0)))
        pim.StoreRegisterBlock(device, message, data[0] % CPCSController::kBlocks);
    CLightingServer::RemoveKeypadsOf(pim.CLightDeviceCtlr::ID());

    static CSystemComponentDef repeaterDef(3016, "PCS PRR", "Network ID", 0, 0);
    CPCS3Phase repeater(&repeaterDef);
    repeater.SetTraceOn(0);
    if (CLightingDevice* dimmer = repeater.AddNewSubDevice(8025, CQMString("Dimmer"), 0)) dimmer->SetDeviceAddress(5);
    for (std::size_t from = 0; from < line.size();) {
        const std::size_t end = line.find('\r', from);
        const std::string piece = line.substr(from, end == std::string::npos ? std::string::npos : end + 1 - from);
        repeater.HandleLine(piece);
        std::string reply = piece;
        repeater.AdjustPulseReply(reply);
        if (end == std::string::npos) break;
        from = end + 1;
    }
    return 0;
}
