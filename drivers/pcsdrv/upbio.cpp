/*
 * Connects input and output components to a UPB module through two stored IDs, which are looked up
 * again on each use, so that no pointer to a controller or module is kept. Switching an output
 * resolves both, selects the point's channel on the module, has the controller switch it and then
 * clears the selection. When saved, the two IDs follow the base class's data, and loading reads
 * them in that same order.
 */
#include "drivers/pcsdrv/upbio.h"

#include "common/qmfile.h"
#include "drivers/pcsdrv/pcscontroller.h"
#include "drivers/pcsdrv/pcsdevice.h"
#include "drivers/pcsdrv/pcstypes.h"
#include "varkel/system/system.h"

CPCSController* CUPBIO::Controller() const {
    CSystem* system = CSystem::Instance();
    auto* controller = system ? dynamic_cast<CPCSController*>(system->LightDeviceCtlrByID(m_nControllerID)) : nullptr;
    if (!controller) return nullptr;
    const int type = controller->ComponentType();
    return type == CPCSController::kTypeId || type == CPCSController::kUSBTypeId ? controller : nullptr;
}

CPCSDevice* CUPBIO::Module() const {
    CPCSController* controller = Controller();
    return controller ? CPCSController::AsUPBDevice(controller->SubDeviceByID(m_nDeviceID)) : nullptr;
}

int CUPBIO::ReadBinding(CQMFile* file) {
    std::int32_t controller, device;
    // Both IDs are read before Bind(), so a failed read leaves the old binding whole.
    if (!file->ReadInt(controller) || !file->ReadInt(device)) return 0;
    Bind(controller, device);
    return 1;
}

int CUPBIO::WriteBinding(CQMFile* file) { return file->WriteInt(m_nControllerID) && file->WriteInt(m_nDeviceID); }

CUPBInput::CUPBInput(CSystemComponentDef* def) : CInputController(def) { SetComponentFlags(kComponentFlags); }

int CUPBInput::ReadData(CQMFile* file, int version) {
    return CIOController::ReadData(file, version) && ReadBinding(file) ? 1 : 0;
}

int CUPBInput::WriteData(CQMFile* file, int version) {
    return CIOController::WriteData(file, version) && WriteBinding(file) ? 1 : 0;
}

CUPBOutput::CUPBOutput(CSystemComponentDef* def) : COutputController(def) { SetComponentFlags(kComponentFlags); }

int CUPBOutput::SetOutput(CIOPoint* point, int state) {
    CPCSController* controller = Controller();
    CPCSDevice* module = Module();
    if (!point || !controller || !module) return 0;
    if (module->TypeID() != pcs::kIOModule && module->TypeID() != pcs::kOutputModule) return 0;
    // The point's device ID serves as the channel number, counted from 1.
    const int channel = point->DeviceID();
    if (channel <= 0) return 0;
    module->SetSpecifyChannel(channel);
    // Any state other than 1 switches the channel off.
    const int switched =
        state == 1 ? controller->ActivateDeviceByID(module->ID()) : controller->DeactivateDeviceByID(module->ID());
    // Cleared before the result is tested, so that a failed switch does not leave later commands
    // to the module tied to this channel.
    module->SetSpecifyChannel(-1);
    if (!switched) return 0;
    point->SetState(state);
    return 1;
}

int CUPBOutput::ReadData(CQMFile* file, int version) {
    return CIOController::ReadData(file, version) && ReadBinding(file) ? 1 : 0;
}

int CUPBOutput::WriteData(CQMFile* file, int version) {
    return CIOController::WriteData(file, version) && WriteBinding(file) ? 1 : 0;
}
