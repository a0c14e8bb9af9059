// I/O modules: their input and output components, and the points that follow the links.
#include "drivers/pcsdrv/pcscontroller.h"
#include "drivers/pcsdrv/pcsdevice.h"
#include "drivers/pcsdrv/pcstypes.h"
#include "drivers/pcsdrv/upbio.h"
#include "varkel/system/system.h"
#include "varkel/house/systemfamily.h"

namespace {

constexpr int kAddMode = 1;

template <typename T>
T* BoundComponent(int deviceId) {
    CSystem* system = CSystem::Instance();
    if (!system) return nullptr;
    for (CSystemComponent* component : system->Components())
        if (auto* io = dynamic_cast<T*>(component); io && io->DeviceID() == deviceId) return io;
    return nullptr;
}

// Adds the module's component of the family with its points; false when none could be made.
template <typename T>
bool AddComponent(CPCSController* controller, CPCSDevice* module, const char* pointName, int points) {
    CSystem* system = CSystem::Instance();
    CSystemFamily* family = system ? system->FamilyByFamily(T::kFamily) : nullptr;
    auto* io = family ? dynamic_cast<T*>(family->AddNewComponent(T::kTypeId, CQMString("New Device"), kAddMode))
                      : nullptr;
    if (!io) return false;
    io->Bind(controller->CLightDeviceCtlr::ID(), module->ID());
    for (int point = 1; point <= points; ++point) {
        CQMString name(CQMSTRING_CHAR);
        name.Format(pointName, point);
        io->AddNewIO(name, point);
    }
    return true;
}

void SetPoint(CIOController* io, int number, int state) {
    if (!io) return;
    for (int i = 0; i < io->NPoints(); ++i)
        if (CIOPoint* point = io->Point(i); point->DeviceID() == number) point->SetState(state);
}

}  // namespace

int CPCSController::InstallIO(CLightingDevice* lighting) {
    CPCSDevice* module = AsUPBDevice(lighting);
    if (!module) return 0;
    const int type = module->TypeID();
    const bool inputs = type == pcs::kIOModule || type == pcs::kInputModule;
    const bool outputs = type == pcs::kIOModule || type == pcs::kOutputModule;
    bool added = false;
    if (inputs && !BoundComponent<CUPBInput>(module->ID())) {
        if (!AddComponent<CUPBInput>(this, module, "Input %d", type == pcs::kIOModule ? 3 : 2)) return 0;
        added = true;
    }
    if (outputs && !BoundComponent<CUPBOutput>(module->ID())) {
        // The output points are spelled so in every house file that has them.
        if (!AddComponent<CUPBOutput>(this, module, "Ouput %d", 2)) return 0;
        added = true;
    }
    if (added) CSystem::Instance()->NotifyWrite();
    return 1;
}

void CPCSController::RenameIO(CLightingDevice* lighting) {
    CPCSDevice* module = AsUPBDevice(lighting);
    if (!module) return;
    if (auto* input = BoundComponent<CUPBInput>(module->ID())) input->SetName(module->Name());
    if (auto* output = BoundComponent<CUPBOutput>(module->ID())) output->SetName(module->Name());
}

void CPCSController::ApplyLinkToModule(CPCSDevice* module, int link, bool on) {
    const int type = module->TypeID();
    if (type == pcs::kIOModule) {
        CUPBOutput* outputs = BoundComponent<CUPBOutput>(module->ID());
        for (int channel = 0; channel < 2; ++channel)
            for (int r = 0; r < 16; ++r) {
                const int at = 0x40 + 48 * channel + 3 * r;
                if (module->Register(at) != link) continue;
                SetPoint(outputs, channel + 1, on && module->Register(at + 1) != 0 ? 1 : 0);
                break;
            }
    }
    if (type != pcs::kIOModule && type != pcs::kInputModule) return;
    CUPBInput* inputs = BoundComponent<CUPBInput>(module->ID());
    const int command = on ? 0x20 : 0x21;
    for (int input = 0; input < 3; ++input)
        for (int r = 0; r < 2; ++r) {
            int at, sent;
            if (type == pcs::kIOModule) {
                at = 0xA0 + 8 * input + 4 * r;
                sent = module->Register(at + 1);
            } else {
                at = 0x50 + 4 * input + 2 * r;
                sent = module->Register(0x90 + 3 * (module->Register(at + 1) & 0x0F));
            }
            if (module->Register(at) == link && sent == command) SetPoint(inputs, input + 1, on ? 1 : 0);
        }
}
