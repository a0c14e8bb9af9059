#include "drivers/speakercraftdrv/mzcchoice.h"

#include <vector>

#include "common/qmmsg.h"
#include "drivers/speakercraftdrv/speakercraftmzc.h"
#include "varkel/system/system.h"

int PutMZCChoices(CQMMSG* msg, int currentId) {
    if (!msg) return 0;
    CSystem* system = CSystem::Instance();
    std::vector<CAudioZoneCtlr*> controllers;
    for (int i = 0; system && i < system->NAudioZoneCtlr(); ++i)
        if (auto* controller = dynamic_cast<CSpeakerCraftMZC*>(system->AudioZoneCtlr(i))) controllers.push_back(controller);
    msg->PutInt(currentId);
    msg->PutInt(static_cast<int>(controllers.size()));
    for (CAudioZoneCtlr* controller : controllers) {
        msg->PutString(controller->Name());
        msg->PutInt(controller->ID());
    }
    return 1;
}

int MZCIDNamed(const std::string& name) {
    CSystem* system = CSystem::Instance();
    auto* controller = system ? dynamic_cast<CSpeakerCraftMZC*>(system->ComponentByName(name)) : nullptr;
    return controller ? controller->CAudioZoneCtlr::ID() : 0;
}
