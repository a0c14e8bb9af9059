#include "drivers/imergedrv/imergemsinput.h"

#include "common/qmfile.h"
#include "varkel/links/bridge.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/system/system.h"

namespace {
constexpr int kInputFlags = 768;
}

CImergeMSInput::CImergeMSInput(CSystemComponentDef* def) : CInputController(def) {
    SetComponentFlags(kInputFlags);
    Settings().Declare("Link", "");
}

int CImergeMSInput::ReadData(CQMFile* file, int version) {
    std::int32_t id = 0;
    if (!CIOController::ReadData(file, version) || !file->ReadInt(id)) return 0;
    SetBoundBridgeID(id);
    return 1;
}

int CImergeMSInput::WriteData(CQMFile* file, int version) {
    return CIOController::WriteData(file, version) && file->WriteInt(BoundBridgeID()) ? 1 : 0;
}

int CImergeMSInput::SetSetting(const std::string& name, const std::string& text) {
    if (name != "Link") return CInputController::SetSetting(name, text);
    CSystem* system = CSystem::Instance();
    CDeviceInterface* link = system ? system->LinkByName(text) : nullptr;
    if (!link || !link->CommThread()) return 0;
    SetBoundBridgeID(link->CommThread()->BridgeID());
    return CInputController::SetSetting(name, text);
}

void CImergeMSInput::ShowMode(int mode) {
    CIOPoint* audio = IOByDeviceID(kAudioPoint);
    CIOPoint* video = IOByDeviceID(kVideoPoint);
    if (!audio || !video) return;
    audio->SetState(mode == 1 ? 1 : 0);
    video->SetState(mode == 2 ? 1 : 0);
}
