// The zone controller's sense-input and trigger-output components: made after system start when
// they are missing, found again by their owner id, removed with the controller.
#include "drivers/kevadrv/kevar47.h"
#include "drivers/kevadrv/kevatext.h"
#include "drivers/kevadrv/r47io.h"
#include "varkel/house/idserver.h"
#include "varkel/system/system.h"
#include "varkel/house/systemfamily.h"

namespace {

constexpr int kInputFamily = 17;
constexpr int kOutputFamily = 16;
constexpr int kFactoryMode = 1;

// The member pointer lets one search serve both the input and the output list. A match needs the
// class, the component type and the owner id, since several controllers may each own such a
// component; the first match wins. No pointer is kept, so a component deleted elsewhere cannot
// leave a stale one behind.
template <typename Component, typename Controller>
Component* FindOwned(int count, Controller* (CSystem::*at)(int), int ownerId) {
    CSystem* system = CSystem::Instance();
    for (int i = 0; system && i < count; ++i) {
        auto* component = dynamic_cast<Component*>((system->*at)(i));
        if (component && component->ComponentType() == Component::kType && component->m_nOwnerID == ownerId)
            return component;
    }
    return nullptr;
}

// A new component of the family, owned by the controller, or null when the family refuses it.
template <typename Component>
Component* AddOwned(int family, const CQMString& name, int ownerId) {
    CSystem* system = CSystem::Instance();
    CSystemFamily* systemFamily = system ? system->FamilyByFamily(family) : nullptr;
    auto* component =
        systemFamily ? dynamic_cast<Component*>(systemFamily->AddNewComponent(Component::kType, name, kFactoryMode))
                     : nullptr;
    if (!component) return nullptr;
    component->SetID(CIDServer::NewID());
    // FindOwned matches on this id. Without it the component would not be found at the next start
    // and OnPostSystemInit would make another.
    component->m_nOwnerID = ownerId;
    return component;
}

}  // namespace

CR47Input* CKEVAR47::SenseInputs() {
    CSystem* system = CSystem::Instance();
    return system ? FindOwned<CR47Input>(system->NGenInputs(), &CSystem::InputController, ID()) : nullptr;
}

CR47Output* CKEVAR47::TriggerOutputs() {
    CSystem* system = CSystem::Instance();
    return system ? FindOwned<CR47Output>(system->NGenOutputs(), &CSystem::OutputController, ID()) : nullptr;
}

void CKEVAR47::OnPostSystemInit() {
    // Trigger outputs are looked at only once the sense inputs exist, so a refused input component
    // ends the setup here.
    if (!SenseInputs() && !CreateSenseInputs()) return;
    if (!IsR47() && !TriggerOutputs()) CreateTriggerOutputs();
}

bool CKEVAR47::CreateSenseInputs() {
    CR47Input* inputs = AddOwned<CR47Input>(kInputFamily, Name(), ID());
    if (!inputs) return false;
    const int video = IsR47() ? 16 : 8;
    const int audio = IsR47() ? 12 : 8;
    for (int ch = 1; ch <= m_nChassis; ++ch) {
        // A device id is the kind in the upper bits, 0x100 per further chassis and a number from
        // 0: "Chassis 2 Video Sense 3" is 0x20000 + 0x100 + 2 = 0x20102. ProcessSense computes the
        // same ids from the reports, so the two must change together.
        const int base = (ch - 1) * 0x100;
        for (int k = 1; k <= 6; ++k) inputs->AddNewIO(KevaFormat("Chassis %d Input %d", ch, k), 0x10000 + base + k - 1);
        for (int k = 1; k <= video; ++k)
            inputs->AddNewIO(KevaFormat("Chassis %d Video Sense %d", ch, k), 0x20000 + base + k - 1);
        for (int k = 1; k <= audio; ++k)
            inputs->AddNewIO(KevaFormat("Chassis %d Audio Sense %d", ch, k), 0x30000 + base + k - 1);
    }
    inputs->Install();
    // The system needs no check: AddOwned returns a component only when there is one.
    CSystem::Instance()->NotifyWrite();
    return true;
}

void CKEVAR47::CreateTriggerOutputs() {
    CR47Output* outputs = AddOwned<CR47Output>(kOutputFamily, Name(), ID());
    if (!outputs) return;
    // Names count from 1 and device ids from 0, so "Trigger Output 7" has id 6.
    for (int z = 1; z <= NZones(); ++z) outputs->AddNewIO(KevaFormat("Trigger Output %d", z), z - 1);
    outputs->Install();
    CSystem::Instance()->NotifyWrite();
}

void CKEVAR47::UnInstall() {
    CAudioZoneCtlr::UnInstall();
    CSystem* system = CSystem::Instance();
    if (!system) return;
    // The search goes by this controller's ID(), which must therefore still be the one stored as
    // owner. Each component is uninstalled before its family deletes it, and the pointer is not
    // used after that.
    if (CR47Input* inputs = SenseInputs()) {
        inputs->UnInstall();
        system->FamilyByFamily(kInputFamily)->DeleteComponent(inputs);
    }
    if (CR47Output* outputs = TriggerOutputs()) {
        outputs->UnInstall();
        system->FamilyByFamily(kOutputFamily)->DeleteComponent(outputs);
    }
}
