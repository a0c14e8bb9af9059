/*
 * Saves and restores the points of a zone controller together with the id of that controller, and
 * turns an output change into a device command. Both controllers write their base data first and
 * the owner id after it, so a read has to follow the same order. The id is resolved to a live
 * object at the moment of use, so a controller that has gone yields null instead of a stale
 * pointer.
 */
#include "drivers/kevadrv/r47io.h"

#include "common/qmfile.h"
#include "drivers/kevadrv/kevacommand.h"
#include "drivers/kevadrv/kevai.h"
#include "drivers/kevadrv/kevar47.h"
#include "drivers/kevadrv/kevatext.h"
#include "drivers/kevadrv/kevatypes.h"
#include "varkel/io/iopoint.h"
#include "varkel/system/system.h"

namespace {

constexpr int kComponentFlags = 0x300;

// Names of points saved before version 346 are rebuilt from their device ids.
CQMString PointName(int deviceId) {
    const char* kind = "";
    // The high 16 bits choose the kind, the next byte the chassis and the low byte the point, the
    // last two counted from zero. 0x20103 gives "Chassis 2 Video Sense 4"; an unknown high part
    // leaves the kind empty.
    switch (deviceId & 0xFFFF0000) {
        case 0x10000: kind = "Input"; break;
        case 0x20000: kind = "Video Sense"; break;
        case 0x30000: kind = "Audio Sense"; break;
    }
    return KevaFormat("Chassis %d %s %d", ((deviceId >> 8) & 0xFF) + 1, kind, (deviceId & 0xFF) + 1);
}

}  // namespace

CKEVAR47* CR47IO::Owner() const {
    CSystem* system = CSystem::Instance();
    CAudioZoneCtlr* controller = system ? system->AudioZoneCtlrByID(m_nOwnerID) : nullptr;
    return controller && IsKEVAR47Type(controller->ComponentType()) ? dynamic_cast<CKEVAR47*>(controller) : nullptr;
}

int CR47IO::ReadOwner(CQMFile* file) {
    std::int32_t owner = 0;
    if (!file->ReadInt(owner)) return 0;
    m_nOwnerID = owner;
    return 1;
}

int CR47IO::WriteOwner(CQMFile* file) const { return file->WriteInt(m_nOwnerID); }

CR47Input::CR47Input(CSystemComponentDef* def) : CInputController(def) { SetComponentFlags(kComponentFlags); }

int CR47Input::ReadData(CQMFile* file, int version) {
    if (!CIOController::ReadData(file, version) || !ReadOwner(file)) return 0;
    if (version < 346)
        for (int i = 0; i < NPoints(); ++i) Point(i)->SetName(PointName(Point(i)->DeviceID()));
    return 1;
}

int CR47Input::WriteData(CQMFile* file, int version) {
    return CIOController::WriteData(file, version) && WriteOwner(file) ? 1 : 0;
}

CR47Output::CR47Output(CSystemComponentDef* def) : COutputController(def) { SetComponentFlags(kComponentFlags); }

int CR47Output::ReadData(CQMFile* file, int version) {
    return CIOController::ReadData(file, version) && ReadOwner(file) ? 1 : 0;
}

int CR47Output::WriteData(CQMFile* file, int version) {
    return CIOController::WriteData(file, version) && WriteOwner(file) ? 1 : 0;
}

// The point shows the new state before the device has answered.
int CR47Output::SetOutput(CIOPoint* point, int state) {
    CKEVAR47* owner = Owner();
    CKEVAInterface* link = owner ? CKEVAInterface::Of(*owner) : nullptr;
    if (!point || !link) return 0;
    // The device counts triggers from 1 while device ids start at 0, so id 0 switched on sends
    // "TRI,1,1".
    const CQMString text = KevaFormat("TRI,%d,%d\r", point->DeviceID() + 1, state ? 1 : 0);
    link->AddPriorityCommand(new CKEVACommand(text, owner->DevicePrefix(), 1, 0));
    point->SetState(state);
    return 1;
}
