#include "drivers/elkdrv/elkoutput.h"

#include <cstdio>
#include <memory>

#include "common/qmfile.h"
#include "drivers/elkdrv/elkm1controller.h"
#include "varkel/system/system.h"

void CELKOutput::Install() {
    COutputController::Install();
    if (NPoints() > 0) return;
    for (int number = 1; number <= kOutputs; ++number) {
        char name[16];
        std::snprintf(name, sizeof name, "Output %d", number);
        AddNewIO(CQMString(name), number);
    }
}

int CELKOutput::ReadData(CQMFile* file, int version) {
    std::int32_t controller = 0, second = 0;
    if (!COutputController::ReadData(file, version) || !file->ReadInt(controller) || !file->ReadInt(second)) return 0;
    m_nControllerID = controller;
    m_nSecond = second;
    return 1;
}

int CELKOutput::WriteData(CQMFile* file, int version) {
    return COutputController::WriteData(file, version) && file->WriteInt(m_nControllerID) && file->WriteInt(m_nSecond) ? 1 : 0;
}

int CELKOutput::SetOutput(CIOPoint* point, int state) {
    if (!point || !SetOutputState(point->DeviceID(), state)) return 0;
    point->SetState(state);
    return 1;
}

int CELKOutput::SetOutputState(int number, int state) {
    CSystem* system = CSystem::Instance();
    auto* panel = system ? dynamic_cast<CELKM1Controller*>(system->SecuritySystemByID(m_nControllerID)) : nullptr;
    if (!panel || number < 1 || number > kOutputs) return 0;
    char data[16];
    std::snprintf(data, sizeof data, state ? "%03d0000000" : "%03d00", number);
    auto command = std::make_unique<CELKM1Command>(state ? "cn" : "cf");
    command->SetData(data);
    command->SetExpectsReply(0);
    panel->QueueCommand(std::move(command));
    return 1;
}
