// Reading and writing the devices' registers: signatures, register blocks, names, and the
// sub-devices and keypads made from what the devices hold.
#include <algorithm>
#include <cstring>

#include "drivers/pcsdrv/pcscontroller.h"
#include "drivers/pcsdrv/pcsdevice.h"
#include "drivers/pcsdrv/pcsdevicekeypad.h"
#include "drivers/pcsdrv/pcstypes.h"
#include "drivers/pcsdrv/upbpacket.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/lighting/lightingserver.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/system/system.h"

namespace {

constexpr int kAttempts = 5;
constexpr int kSignatureBytes = 8;
constexpr std::size_t kMinRegisterReply = 50;
constexpr int kNameLength = 16;
constexpr int kPasswordRegister = 0x02;
constexpr int kNameRegister = 0x30;
constexpr int kFaceplateRegister = 0x8F;
constexpr int kGroupedLedTypes[] = {8107, 8108, 8138, 8139};

struct CSignatureRow {
    int manufacturer;
    int product;
    int type;
};

constexpr CSignatureRow kSignatures[] = {
    {0, 40, 8047},
    {1, 1, 8025},   {1, 3, 8026},   {1, 13, 8026},  {1, 4, 8027},   {1, 14, 8027},  {1, 6, 8049},
    {1, 9, 8051},   {1, 10, 8136},  {1, 11, 8048},  {1, 15, 8050},  {1, 24, 8112},  {1, 61, 8142},
    {1, 63, 8139},  {1, 65, 8107},  {1, 66, 8108},  {1, 69, 8138},  {1, 70, 8141},  {1, 71, 8140},
    {3, 1, 8045},   {3, 10, 8045},  {3, 5, 8044},   {3, 7, 8046},   {3, 9, 8111},   {3, 22, 8042},
    {3, 28, 8100},  {3, 29, 8041},  {3, 34, 8106},
    {5, 1, 8040},   {5, 3, 8094},   {5, 16, 8043},  {5, 18, 8093},  {5, 80, 8095},
};

int TypeFromSignature(int manufacturer, int product) {
    if (manufacturer == 4) manufacturer = 3;  // one maker's products under two ids
    for (const CSignatureRow& row : kSignatures)
        if (row.manufacturer == manufacturer && row.product == product) return row.type;
    return pcs::kUnidentified;
}

struct CFaceplate {
    const char* name;
    int number;
};

// The switch keypads' faceplate template by the code in the faceplate register.
const CFaceplate* Faceplate(int code) {
    static constexpr CFaceplate k28{"ZS28B", 8}, k22{"ZS22", 4}, k23{"ZS23", 6}, k11{"ZS11", 2}, k24{"ZS24B", 4},
        k12{"ZS12", 4}, k250{"ZS250", 6};
    switch (code) {
        case 0: case 13: case 14: return &k28;
        case 1: return &k22;
        case 2: return &k23;
        case 8: case 10: return &k11;
        case 9: return &k24;
        case 11: return &k12;
        case 12: return &k250;
        default: return nullptr;
    }
}

const char* DtcTemplate(int type) {
    switch (type) {
        case 8026: case 8107: case 8139: case 8141: return "DTC(6)";
        case 8027: case 8108: case 8138: case 8140: return "DTC(8)";
        default: return nullptr;
    }
}

}  // namespace

std::uint32_t CPCSController::GetDeviceSignature(int unit) {
    CPCSCommand command(CPCSCommand::kTransmit, 0);
    command.AwaitMessage(upb::kDeviceSignature);
    command.SetHeader(upb::BuildControlWord(0, 0, 0, 1, 0, 0, 0, 0), NetworkId(), static_cast<std::uint8_t>(unit),
                      upb::kControllerSourceId, upb::kGetDeviceSignature);
    std::string reply;
    bool answered = false;
    for (int attempt = 0; attempt < kAttempts && !answered; ++attempt) {
        if (!WriteMessage(command)) return 0;
        answered = ReadReply(&command, reply) != 0;
    }
    if (!answered || reply.size() < kSignatureBytes) return 0;
    const CUPBResponse message = CUPBResponse::FromLine(reply);
    if (message.Count() < kSignatureBytes) {
        AssertWrap("pcs", 2517);
        return 0;
    }
    const auto& d = message.data;
    return static_cast<std::uint32_t>(d[4]) | static_cast<std::uint32_t>(d[5]) << 8 |
           static_cast<std::uint32_t>(d[6]) << 16 | static_cast<std::uint32_t>(d[7]) << 24;
}

int CPCSController::GetRegisters(int unit, int block, std::string& reply) {
    CPCSCommand command(CPCSCommand::kTransmit, 0);
    command.AwaitMessage(upb::kRegisterValues);
    command.SetHeader(upb::BuildControlWord(0, 0, 2, 0, 0, 0, 0, 0), NetworkId(), static_cast<std::uint8_t>(unit),
                      upb::kControllerSourceId, upb::kGetRegisterValue);
    command.Push(static_cast<std::uint8_t>(block * kBlocks));
    command.Push(kBlocks);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        reply.clear();
        if (WriteMessage(command) && ReadReply(&command, reply) && reply.size() > kMinRegisterReply) return 1;
    }
    return 0;
}

CPCSCommand* CPCSController::SetRegistersCommand(CPCSDevice* device, const std::uint8_t* bytes, int reg, int n) {
    n = std::clamp(n, 0, kBlocks);
    CPCSCommand* command =
        UnitCommand(device->UnitId(), upb::kSetRegisterValue, upb::BuildControlWord(0, 0, n + 1, 1, 0, 0, 0, 0));
    command->Push(static_cast<std::uint8_t>(reg));
    for (int i = 0; i < n; ++i) command->Push(bytes[i]);
    return command;
}

int CPCSController::SetRegistersNow(CPCSDevice* device, const std::uint8_t* bytes, int reg, int n) {
    if (!device) return 0;
    CPCSCommand* command = SetRegistersCommand(device, bytes, reg, n);
    std::string reply;
    const int result = WriteMessage(*command) && ReadReply(command, reply) ? 1 : 0;
    delete command;
    return result;
}

void CPCSController::QueueSetRegisters(CPCSDevice* device, const std::uint8_t* bytes, int reg, int n) {
    if (device) Queue(SetRegistersCommand(device, bytes, reg, n));
}

namespace {
// The text's first characters (at most limit) in a block of 16 blanks.
void NameBlock(const CQMString& text, int limit, std::uint8_t (&block)[kNameLength]) {
    std::memset(block, ' ', sizeof block);
    const std::string narrow = NarrowText(text);
    std::memcpy(block, narrow.data(), std::min<std::size_t>(narrow.size(), static_cast<std::size_t>(limit)));
}
}  // namespace

int CPCSController::WriteName16(CPCSDevice* device, const CQMString& text, int reg) {
    std::uint8_t block[kNameLength];
    NameBlock(text, kNameLength, block);
    return SetRegistersNow(device, block, reg, kNameLength);
}

void CPCSController::QueueNameRegister(CPCSDevice* device, const CQMString& text, int reg) {
    // The last register stays blank.
    std::uint8_t block[kNameLength];
    NameBlock(text, kNameLength - 1, block);
    QueueSetRegisters(device, block, reg, kNameLength);
}

void CPCSController::QueueWriteEnable(CPCSDevice* device, bool enable) {
    if (!device) return;
    CPCSCommand* command = UnitCommand(device->UnitId(), enable ? upb::kWriteEnable : upb::kWriteProtect,
                                       upb::BuildControlWord(0, 0, enable ? 2 : 0, 1, 0, 0, 0, 0));
    if (enable) {
        const int password = device->Password() ? device->Password() : m_nDefaultPassword;
        command->Push(static_cast<std::uint8_t>(password >> 8));
        command->Push(static_cast<std::uint8_t>(password));
    }
    Queue(command);
}

void CPCSController::KeypadFromTemplate(CPCSDevice* device, const CLightingKeypad* pattern, int notify) {
    pcs::AddDeviceKeypad(pattern, kTypeId, CLightDeviceCtlr::ID(), device->ID(), device->Name(), notify);
}

CPCSDevice* CPCSController::CreateDeviceFromSignature(const CUPBResponse& block0, int unit) {
    // The start register, then the block's registers.
    if (block0.Count() < kBlocks + 1) return nullptr;
    const auto& r = block0.data;
    const int manufacturer = r[1 + 0x06] << 8 | r[1 + 0x07];
    const int product = r[1 + 0x08] << 8 | r[1 + 0x09];
    Trace("Device Type ManID = 0x%04X ProdID = 0x%04X", manufacturer, product);
    const int type = TypeFromSignature(manufacturer, product);
    CPCSDevice* device = AsUPBDevice(AddNewSubDevice(type, CQMString("New UPB Device"), 0));
    if (!device) return nullptr;
    if (std::find(std::begin(kGroupedLedTypes), std::end(kGroupedLedTypes), type) != std::end(kGroupedLedTypes))
        device->SetFlags(device->Flags() | CPCSDevice::kGroupedIndicators);
    device->SetDeviceAddress(unit);
    if (CSystem* system = CSystem::Instance()) {
        system->NotifyWrite();
        system->NotifyConfigChanged();
    }
    if (pcs::IsKeypadType(type) && !pcs::IsSwitchKeypadType(type) && type != 8095) {
        const char* name = DtcTemplate(type);
        KeypadFromTemplate(device, name ? CLightingServer::TemplateByTypeName(kTypeId, 8, CQMString(name)) : nullptr,
                           1);
    }
    return device;
}

void CPCSController::StoreRegisterBlock(CPCSDevice* device, const CUPBResponse& message, int block) {
    // The start register and the 16 values.
    if (!device || message.Count() <= kBlocks || block < 0 || block >= kBlocks) return;
    std::uint8_t* image = device->Registers() + block * kBlocks;
    bool dirty = false;
    bool changed = false;
    {
        std::lock_guard<std::recursive_mutex> lock(m_stateLock);
        dirty = std::memcmp(image, message.data.data() + 1, kBlocks) != 0;
        std::memcpy(image, message.data.data() + 1, kBlocks);
    }
    if (block == 0) {
        const std::uint16_t password = static_cast<std::uint16_t>(device->Register(kPasswordRegister) << 8 |
                                                                  device->Register(kPasswordRegister + 1));
        if (password && password != device->Password()) {
            device->SetPassword(password);
            changed = true;
        }
    } else if (block == CPCSDevice::kRoomRegister / kBlocks) {
        device->SetRoomFromText();
    } else if (block == kNameRegister / kBlocks) {
        const char* text = reinterpret_cast<const char*>(device->Registers() + kNameRegister);
        const CQMString name(std::string(text, strnlen(text, kNameLength)).c_str());
        if (name != device->Name()) {
            pcs::RenameDeviceKeypad(CLightDeviceCtlr::ID(), device->ID(), name);
            device->SetName(name);
            RenameIO(device);
            changed = true;
        }
    } else if (block == kFaceplateRegister / kBlocks && pcs::IsSwitchKeypadType(device->TypeID()) &&
               !CLightingServer::KeypadByDevice(CLightDeviceCtlr::ID(), device->ID())) {
        if (const CFaceplate* faceplate = Faceplate(device->Register(kFaceplateRegister) & 0x0F))
            KeypadFromTemplate(device,
                               CLightingServer::TemplateByTypeName(kTypeId, faceplate->number, CQMString(faceplate->name)),
                               0);
    }
    CSystem* system = CSystem::Instance();
    if (dirty && system) system->NotifyWrite();
    if (changed && system) system->NotifyConfigChanged();
}
