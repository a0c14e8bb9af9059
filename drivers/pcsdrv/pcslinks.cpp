// Link states: the devices' combined verdict on each link, the keypad indicators that follow
// it, and the "UPB Link" sub-devices of the links the devices use.
#include <cstring>

#include "common/qmmsg.h"
#include "drivers/pcsdrv/pcscontroller.h"
#include "drivers/pcsdrv/pcsdevice.h"
#include "drivers/pcsdrv/pcstypes.h"
#include "drivers/pcsdrv/upbpacket.h"
#include "varkel/system/system.h"

namespace {
constexpr int kLastLinkId = 254;
constexpr int kUnchanged = 0xFF;
}  // namespace

CPCSDevice* CPCSController::LinkDevice(int link) {
    for (int i = 0; i < NSubDevices(); ++i) {
        CPCSDevice* device = AsUPBDevice(SubDevice(i));
        if (device && device->TypeID() == pcs::kLink && device->UnitId() == link) return device;
    }
    return nullptr;
}

bool CPCSController::KeypadUsesLink(int link) {
    for (int i = 0; i < NSubDevices(); ++i) {
        CPCSDevice* device = AsUPBDevice(SubDevice(i));
        if (device && pcs::IsKeypadType(device->TypeID()) && device->ButtonsUseLink(link)) return true;
    }
    return false;
}

void CPCSController::QueueIndicate(int link, bool lit) {
    auto* command = new CPCSCommand(CPCSCommand::kTransmit, AckLetter(0));
    command->SetHeader(upb::BuildControlWord(1, 0, 2, 0, 0, 0, 1, 0), NetworkId(), static_cast<std::uint8_t>(link),
                       upb::kControllerSourceId, upb::kIndicate);
    command->Push(lit ? 0xFF : 0x00);
    command->Push(0xFF);
    command->acknowledged = 1;
    Queue(command);
}

void CPCSController::UpdateLinkStates() {
    std::uint8_t changes[kLinks];
    std::memset(changes, kUnchanged, sizeof changes);
    std::lock_guard<std::recursive_mutex> lock(m_stateLock);
    for (int link = 1; link <= kLastLinkId; ++link) {
        int lowest = 0x0F;
        int on = 0;
        bool takesPart = false;
        for (int i = 0; i < NSubDevices(); ++i) {
            CPCSDevice* device = AsUPBDevice(SubDevice(i));
            const int verdict = device ? device->LinkVerdict(link) : CPCSDevice::kNotTakingPart;
            if (verdict == CPCSDevice::kNotTakingPart) continue;
            takesPart = true;
            if ((verdict & 0x0F) < lowest) lowest = verdict & 0x0F;
            on |= verdict & 0x80;
        }
        if (!takesPart) continue;
        const int state = lowest | on;
        for (int i = 0; i < NSubDevices(); ++i)
            if (CPCSDevice* device = AsUPBDevice(SubDevice(i))) device->NoteIndicatorChanges(link, state, changes);
        m_linkStates[link - 1] = static_cast<std::uint8_t>(state);
        if (CPCSDevice* device = LinkDevice(link)) device->QMState(state == 0 ? CLightingDevice::kOff : CLightingDevice::kOn);
    }
    for (int link = 1; link <= kLastLinkId; ++link) {
        if (changes[link - 1] == kUnchanged || !KeypadUsesLink(link)) continue;
        Trace("Notify Change State Changed %d -> %d", link, changes[link - 1]);
        QueueIndicate(link, changes[link - 1] != 0);
    }
}

std::vector<CLinkComponent> CPCSController::CollectLinkComponents(int link) {
    std::vector<CLinkComponent> components;
    // A member of the link: a lighting device of this controller, and what the link does to it.
    auto add = [&](CPCSDevice* device, int action) { components.emplace_back(1, ID(), device->ID(), action); };
    for (int i = 0; i < NSubDevices(); ++i) {
        CPCSDevice* device = AsUPBDevice(SubDevice(i));
        const int level = device ? device->ReceiveLevel(link) : -1;
        if (level == 0) add(device, CLightingDevice::kOff);
        else if (level >= 1 && level <= 100) add(device, level + CLightingDevice::kDimmed);
        else if (level == 101) add(device, 20);
        else if (level == 0xFF) add(device, CLightingDevice::kOn);
    }
    return components;
}

int CPCSController::LoadLinkComponents(CLightingDevice* lighting, std::vector<CLinkComponent>& list) {
    CPCSDevice* device = AsUPBDevice(lighting);
    if (!device || device->TypeID() != pcs::kLink) return 0;
    list = CollectLinkComponents(device->UnitId());
    return 1;
}

void CPCSController::GetNewAddressRange(CQMMSG* msg, int type) {
    if (!msg) return;
    if (type != pcs::kLink) {
        msg->PutInt(0);
        return;
    }
    std::vector<int> free;
    for (int link = 1; link <= 255; ++link)
        if (!LinkDevice(link)) free.push_back(link);
    msg->PutInt(static_cast<int>(free.size()));
    for (int link : free) msg->PutInt(link);
}

void CPCSController::OnComponentInit() {
    CLightDeviceCtlr::OnComponentInit();
    for (int i = 0; i < NSubDevices(); ++i) InstallIO(SubDevice(i));
    for (int link = 1; link <= kLastLinkId; ++link) {
        if (CollectLinkComponents(link).empty() || LinkDevice(link)) continue;
        CQMString name(CQMSTRING_CHAR);
        if (link == 1) name = CQMString("All On");
        else if (link == 2) name = CQMString("All Off");
        else name.Format("Link %d", link);
        CLightingDevice* added = AddNewSubDevice(pcs::kLink, name, 0);
        if (!added) break;
        added->SetDeviceAddress(link);
        if (CSystem* system = CSystem::Instance()) {
            system->NotifyWrite();
            system->NotifyConfigChanged();
        }
    }
}
