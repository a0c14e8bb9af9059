/*
 * Ties an input controller to the component that owns it through a stored owner id. Create gets a
 * controller from the system family and stamps it with that id, Find compares type and id over the
 * system's input controllers, and Remove relies on Find.
 */
#include "drivers/korbixdrv/senseinputs.h"

#include "common/qmfile.h"
#include "varkel/house/idserver.h"
#include "varkel/house/systemfamily.h"
#include "varkel/io/iopoint.h"
#include "varkel/system/system.h"

namespace {
constexpr int kFactoryMode = 1;
}

int CSenseInputs::ReadData(CQMFile* file, int version) {
    std::int32_t owner = 0;
    // The base class's data come first, in the order WriteData saves them. Reading into a local
    // leaves m_nOwnerID as it was when the read fails.
    if (!CIOController::ReadData(file, version) || !file->ReadInt(owner)) return 0;
    m_nOwnerID = owner;
    return 1;
}

int CSenseInputs::WriteData(CQMFile* file, int version) {
    return CIOController::WriteData(file, version) && file->WriteInt(m_nOwnerID) ? 1 : 0;
}

void CSenseInputs::SetInput(int deviceId, int state) {
    if (CIOPoint* point = IOByDeviceID(deviceId)) point->SetState(state);
}

CSenseInputs* CSenseInputs::Find(int type, const CSystemComponent& owner) {
    CSystem* system = CSystem::Instance();
    // Without a system the count is 0 and the result null.
    for (int i = 0, n = system ? system->NGenInputs() : 0; i < n; ++i) {
        auto* inputs = dynamic_cast<CSenseInputs*>(system->InputController(i));
        if (inputs && inputs->ComponentType() == type && inputs->m_nOwnerID == owner.ID()) return inputs;
    }
    return nullptr;
}

CSenseInputs* CSenseInputs::Create(int type, const CSystemComponent& owner) {
    CSystem* system = CSystem::Instance();
    CSystemFamily* family = system ? system->FamilyByFamily(kFamily) : nullptr;
    auto* inputs = family ? dynamic_cast<CSenseInputs*>(family->AddNewComponent(type, owner.Name(), kFactoryMode)) : nullptr;
    if (!inputs) return nullptr;
    inputs->SetID(CIDServer::NewID());
    // Find matches on this id, so the controller cannot be found for its owner before it is set.
    inputs->m_nOwnerID = owner.ID();
    return inputs;
}

void CSenseInputs::Remove(int type, const CSystemComponent& owner) {
    CSenseInputs* inputs = Find(type, owner);
    if (!inputs) return;
    // Uninstalling comes first, while the pointer is still good; it is not used after
    // DeleteComponent.
    inputs->UnInstall();
    CSystem::Instance()->FamilyByFamily(kFamily)->DeleteComponent(inputs);
}
