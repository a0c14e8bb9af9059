#include "drivers/pcsdrv/pcscontroller.h"

#include <cstdlib>

#include "common/qmfile.h"
#include "common/qmmsg.h"
#include "drivers/pcsdrv/pcsdevice.h"
#include "drivers/pcsdrv/pcsproc.h"
#include "drivers/pcsdrv/pcstypes.h"
#include "drivers/pcsdrv/upbpacket.h"
#include "varkel/lighting/lightingserver.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/system/system.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/house/systemlayout.h"

namespace {

constexpr int kComponentFlags = 0xC800D;
constexpr int kMaxUnits = 32;
constexpr int kMultiPacketVersion = 290;
constexpr int kRampUp = 134;
constexpr int kRampDown = 135;
constexpr int kRampStop = 136;
constexpr std::uint8_t kFadeRate = 6;

// A keypad with no load of its own and no rocker: its first two buttons stand for on and off.
bool IsPlainKeypad(CPCSDevice* device) {
    return pcs::IsKeypadType(device->TypeID()) && !pcs::IsSwitchKeypadType(device->TypeID()) &&
           !device->IsCombination();
}

template <typename T>
void DeleteAll(CTSObList& list) {
    while (!list.IsEmpty()) delete static_cast<T*>(list.RemoveHead());
}

}  // namespace

CPCSController::CPCSController(CSystemComponentDef* def)
    : CLightDeviceCtlr(def), CDeviceInterface(5000, 500, def ? def->TypeName() : CQMString("PCS")) {
    SetComponentFlags(kComponentFlags);
    SetDeviceNetID(1);
    for (const pcs::CTypeRow& row : pcs::kTypes)
        AddType(row.typeId, CQMString(row.name), kMaxUnits, CQMString("Unit Number"), 0);
    SetDefaultSerial(0, 4800, 0, 0, 8, 1);
    SetPIMMode(1);
}

CPCSController::~CPCSController() {
    DeleteAll<CPCSCommand>(m_commands);
    DeleteAll<std::string>(m_lines);
    DeleteAll<CPCSProc>(m_procs);
}

CPCSDevice* CPCSController::AsUPBDevice(CLightingDevice* device) {
    return device && pcs::IsUPBType(device->TypeID()) ? dynamic_cast<CPCSDevice*>(device) : nullptr;
}

CPCSDevice* CPCSController::UPBDeviceByUnit(int unit) {
    for (int i = 0; i < NSubDevices(); ++i) {
        CPCSDevice* device = AsUPBDevice(SubDevice(i));
        if (device && device->TypeID() != pcs::kLink && device->UnitId() == unit) return device;
    }
    return nullptr;
}

CLightingDevice* CPCSController::CreateDevice(int typeId) {
    return pcs::IsUPBType(typeId) ? new CPCSDevice(typeId, this) : nullptr;
}

int CPCSController::IncludeInBulk(CLightingDevice* device) {
    if (!device || device->IsCombination()) return 0;
    switch (device->TypeID()) {
        case 8024: case 8026: case 8027: case 8028: case 8041: case 8042: case 8044: case 8045: case 8046:
        case 8047: case 8048: case 8049: case 8095: case 8100: case 8106: case 8107: case 8108: case 8111:
        case 8142: return 0;
        default: return 1;
    }
}

std::uint8_t CPCSController::AckLetter(int ackPulse) const {
    if (ComponentType() == kThreePhaseTypeId) return 'A';
    return ackPulse ? 'K' : 'N';
}

void CPCSController::Queue(CPCSCommand* command) {
    if (m_nMultiPacket && !m_bProcedureRunning) command->ForceSingleTransmission();
    m_commands.AddTail(command);
}

CPCSCommand* CPCSController::UnitCommand(int did, std::uint8_t mdid, std::uint16_t control) {
    auto* command = new CPCSCommand(CPCSCommand::kTransmit, AckLetter(1));
    command->SetHeader(control, NetworkId(), static_cast<std::uint8_t>(did), upb::kControllerSourceId, mdid);
    command->acknowledged = 1;
    return command;
}

void CPCSController::RemoveQueued(int CPCSCommand::*field, int deviceId) {
    std::lock_guard<std::recursive_mutex> lock(m_commands.Lock());
    CQMPos pos = m_commands.GetHeadPositionWithLock();
    while (pos) {
        const CQMPos at = pos;
        auto* command = static_cast<CPCSCommand*>(m_commands.LockedGetNext(pos));
        if (command->*field != deviceId) continue;
        m_commands.RemoveAtWithLock(at);
        delete command;
    }
}

int CPCSController::DimDeviceTo(CLightingDevice* lighting, int level) {
    CPCSDevice* device = AsUPBDevice(lighting);
    if (!device || !(pcs::HasReceiveTable(device->TypeID()) || device->TypeID() == pcs::kUnidentified)) return 0;
    RemoveQueued(&CPCSCommand::levelDeviceId, device->ID());
    const int channel = device->SpecifiedChannel();
    const std::uint8_t byte = static_cast<std::uint8_t>(level);
    CPCSCommand* command =
        UnitCommand(device->UnitId(), upb::kGoto, upb::BuildControlWord(0, 0, channel > 0 ? 3 : 1, 1, 0, 0, 0, 0));
    command->Push(byte);
    if (channel > 0) {
        command->Push(0xFF);
        command->Push(static_cast<std::uint8_t>(channel));
    }
    command->levelDeviceId = device->ID();
    Queue(command);
    {
        std::lock_guard<std::recursive_mutex> lock(m_stateLock);
        device->SetLevel(level);
    }
    UpdateLinkStates();
    return 1;
}

int CPCSController::SwitchLink(CPCSDevice* link, bool on) {
    const int id = link->UnitId();
    if (id < 1 || id > 255) return 0;
    SendLinkCommand(id, on);
    {
        std::lock_guard<std::recursive_mutex> lock(m_stateLock);
        m_linkStates[id - 1] = on ? 2 : 0;
    }
    ApplyLinkToDevices(id, on);
    UpdateLinkStates();
    CLightingServer::UpdateScenes(1);
    return 1;
}

int CPCSController::ActivateDevice(CLightingDevice* lighting) {
    CPCSDevice* device = AsUPBDevice(lighting);
    if (!device) return 0;
    if (device->TypeID() == pcs::kLink) return SwitchLink(device, true);
    if (IsPlainKeypad(device)) return TransmitAsDevice(device, 0x48, device->Led(0), 0);
    const int result = DimDeviceTo(device, device->LastLevel() > 0 ? device->LastLevel() : 100);
    UpdateLinkStates();
    return result;
}

int CPCSController::DeactivateDevice(CLightingDevice* lighting) {
    CPCSDevice* device = AsUPBDevice(lighting);
    if (!device) return 0;
    if (device->TypeID() == pcs::kLink) return SwitchLink(device, false);
    if (IsPlainKeypad(device)) return TransmitAsDevice(device, 0x4D, device->Led(1), 0);
    const int result = DimDeviceTo(device, 0);
    UpdateLinkStates();
    return result;
}

void CPCSController::SendLinkCommand(int link, bool on) {
    auto* command = new CPCSCommand(CPCSCommand::kTransmit, AckLetter(0));
    command->SetHeader(upb::BuildControlWord(1, 0, 2, 0, 0, 0, 1, 0), NetworkId(), static_cast<std::uint8_t>(link),
                       upb::kControllerSourceId, on ? upb::kActivateLink : upb::kDeactivateLink);
    command->Push(0xFF);
    command->Push(0xFF);
    command->acknowledged = 1;
    Queue(command);
}

int CPCSController::ExecuteRampDevice(CLightingDevice* lighting, int action) {
    CPCSDevice* device = AsUPBDevice(lighting);
    if (!device) return 0;
    if (action != kRampUp && action != kRampDown && action != kRampStop) return 0;
    RemoveQueued(&CPCSCommand::rampDeviceId, device->ID());
    if (!pcs::CanFade(device->TypeID())) {
        if (!pcs::IsKeypadType(device->TypeID())) return 0;
        if (action == kRampUp) return TransmitAsDevice(device, 0x66, 1, 2);
        if (action == kRampDown) return TransmitAsDevice(device, 0x6B, 1, 2);
        return TransmitAsDevice(device, 0x66, 1, 3);
    }
    const int channel = device->SpecifiedChannel();
    const bool start = action != kRampStop;
    CPCSCommand fade;
    if (start) {
        fade.Push(action == kRampUp ? 100 : 0);
        fade.Push(kFadeRate);
    }
    if (channel > 0) fade.Push(static_cast<std::uint8_t>(channel));
    CPCSCommand* command = UnitCommand(device->UnitId(), start ? upb::kFadeStart : upb::kFadeStop,
                                       upb::BuildControlWord(0, 0, fade.Count(), 1, 0, 0, 0, 0));
    for (int i = 0; i < fade.Count(); ++i) command->Push(fade.Byte(i));
    command->rampDeviceId = device->ID();
    Queue(command);
    if (action == kRampStop) {
        // The device then says where it stopped.
        const int n = channel > 0 ? 3 : 2;
        CPCSCommand* report =
            UnitCommand(device->UnitId(), upb::kReportState, upb::BuildControlWord(0, 0, n, 1, 0, 0, 0, 0));
        report->Push(0);
        report->Push(kFadeRate);
        if (channel > 0) report->Push(static_cast<std::uint8_t>(channel));
        report->rampDeviceId = device->ID();
        Queue(report);
    }
    return 1;
}

int CPCSController::IsDeviceState(CLightingDevice* lighting, int state, int) {
    CPCSDevice* device = AsUPBDevice(lighting);
    if (!device) return 0;
    std::lock_guard<std::recursive_mutex> lock(m_stateLock);
    if (pcs::IsSwitchKeypadType(device->TypeID()) && (state == 0 || state == 1))
        return (device->QMState() != CLightingDevice::kOff) == (state == 0) ? 1 : 0;
    if (pcs::IsKeypadType(device->TypeID())) {
        const bool six = device->NPresets() == 6;
        int button = -1;
        if (six && (state == 0 || state == 104)) button = 0;
        else if (six && (state == 1 || state == 105)) button = 1;
        else if (six && state >= 100 && state <= 103) button = state - 98;
        else if (!six && state >= 104 && state <= 111) button = state - 104;
        return button >= 0 ? device->Led(button) : 0;
    }
    if (device->TypeID() == pcs::kLink) {
        const int id = device->UnitId();
        if (id < 1 || id > 255) return 0;
        if (state == 0) return (m_linkStates[id - 1] & 0x02) ? 1 : 0;
        return state == 1 && m_linkStates[id - 1] == 0 ? 1 : 0;
    }
    if (state == 0) return device->QMState() >= 151 && device->QMState() <= 250 ? 1 : 0;
    return device->QMState() == state ? 1 : 0;
}

void CPCSController::Reset() {
    DeleteAll<CPCSCommand>(m_commands);
    DeleteAll<CPCSProc>(m_procs);
    m_procs.AddTail(new CDiscoProc);
}

void CPCSController::ResetConfig(CLightingDevice* lighting) {
    CPCSDevice* device = AsUPBDevice(lighting);
    if (!device) return;
    device->SetSignature(0xFFFFFFFF);
    m_procs.AddTail(new CVerifyDeviceProc(static_cast<std::uint8_t>(device->UnitId())));
}

void CPCSController::AutoAddSubDevice(int client, int sink, const CQMString& name) {
    m_procs.AddTail(new CFindNewDeviceProc(client, static_cast<std::uint16_t>(sink), name));
}

void CPCSController::VerifyDevicesWithLink(int link) {
    for (int i = 0; i < NSubDevices(); ++i) {
        CPCSDevice* device = AsUPBDevice(SubDevice(i));
        if (!device) continue;
        const int type = device->TypeID();
        if (type != pcs::kDimmer && type != 8040 && type != 8094 && type != pcs::kLowVoltageDimmer &&
            !pcs::IsCombinationType(type) && !pcs::IsSwitchKeypadType(type))
            continue;
        for (int r = 0; r < kBlocks; ++r)
            if (device->Register(0x40 + 3 * r) == link) {
                m_procs.AddTail(new CVerifyDeviceProc(static_cast<std::uint8_t>(device->UnitId())));
                break;
            }
    }
}

void CPCSController::NotifySubDeviceNameChanged(CLightingDevice* lighting) {
    CPCSDevice* device = AsUPBDevice(lighting);
    if (!device || device->TypeID() == pcs::kLink) return;
    RenameIO(device);
    QueueWriteEnable(device, true);
    QueueNameRegister(device, device->Name(), 0x30);
    if (const CLevelArea* area = CSystemLayout::AreaByID(AreaID()))
        QueueNameRegister(device, area->Name(), CPCSDevice::kRoomRegister);
    QueueWriteEnable(device, false);
}

int CPCSController::SetSetting(const std::string& name, const std::string& value) {
    if (name != "password") return CLightDeviceCtlr::SetSetting(name, value);
    // Four hex digits, as the devices' own setup tools show it.
    char* end = nullptr;
    const unsigned long password = std::strtoul(value.c_str(), &end, 16);
    if (value.empty() || *end || password > 0xFFFF) {
        Trace("password setting %s is no 16-bit hex number", value.c_str());
        return 0;
    }
    m_nDefaultPassword = static_cast<int>(password);
    return 1;
}

int CPCSController::LoadConfigDropList(CQMMSG* msg) {
    if (!msg) return 0;
    msg->PutInt(m_nMultiPacket);
    msg->PutInt(2);
    msg->PutString(CQMString("Disable Multi-Packet"));
    msg->PutInt(0);
    msg->PutString(CQMString("Enable Multi-Packet"));
    msg->PutInt(1);
    return 1;
}

void CPCSController::SetConfigDropList(int value) {
    m_nMultiPacket = value;
    if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
}

int CPCSController::ReadData(CQMFile* file, int version) {
    if (!ReadClientData(file, version) || !CLightDeviceCtlr::ReadData(file, version)) return 0;
    std::int32_t multi = 0;
    if (version > kMultiPacketVersion && !file->ReadInt(multi)) return 0;
    m_nMultiPacket = multi;
    return 1;
}

int CPCSController::WriteData(CQMFile* file, int version) {
    return WriteClientData(file, version) && CLightDeviceCtlr::WriteData(file, version) &&
                   file->WriteInt(m_nMultiPacket)
               ? 1
               : 0;
}
