#include "drivers/pcsdrv/pcsdevice.h"

#include <cstring>
#include <string>

#include "common/qmfile.h"
#include "drivers/pcsdrv/pcstypes.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/house/systemlayout.h"

namespace {
constexpr int kReceiveTable = 0x40;
constexpr int kSecondChannelTable = 0x70;
constexpr int kReceiveRecords = 16;
constexpr int kLastLevel = 0xFF;
constexpr int kDeviceFlag = 0x400000;
constexpr int kLinkDeviceFlags = 0x1800000;
}  // namespace

CPCSDevice::CPCSDevice(int typeId, CLightDeviceCtlr* controller) : CLightingDevice(typeId, controller) {
    int flags = kDeviceFlag;
    if (typeId == pcs::kLink) flags |= kLinkDeviceFlags;
    if (typeId == pcs::kLM2Ch1) flags |= 0x800;
    if (typeId == pcs::kLM2Ch2) flags |= 0x1000;
    SetFlags(flags);
    SetCombination(pcs::IsCombinationType(typeId));
}

void CPCSDevice::SetLevel(int level) {
    if (level > 0) {
        QMState(level + kDimmed);
        m_nLastLevel = level;
    } else {
        QMState(kOff);
    }
}

int CPCSDevice::ReceiveTable() const { return TypeID() == pcs::kLM2Ch2 ? kSecondChannelTable : kReceiveTable; }

bool CPCSDevice::HasLoadRecords() const { return pcs::IsLoadType(TypeID()) || pcs::IsCombinationType(TypeID()); }

int CPCSDevice::ReceiveLevel(int link) const {
    if (!HasLoadRecords()) return -1;
    for (int i = 0; i < kReceiveRecords; ++i) {
        const int at = ReceiveTable() + 3 * i;
        if (m_registers[at] == link) return m_registers[at + 1];
    }
    return -1;
}

int CPCSDevice::LinkVerdict(int link) {
    if (TypeID() == pcs::kLink) return m_nUnitId == link ? 2 : kNotTakingPart;
    const int level = ReceiveLevel(link);
    if (level < 0) return kNotTakingPart;
    const bool off = QMState() == kOff;
    if (level == kLastLevel) return off ? 0 : 0x82;
    if (level > 100) return 2;
    if (level == 0 && off) return 2;
    if (QMState() == level + kDimmed) return 0x82;
    if ((level != 0 && off) || (level == 0 && !off)) return 0;
    return 0x81;
}

void CPCSDevice::ApplyLink(int link, bool on) {
    if (TypeID() == pcs::kLink) {
        if (m_nUnitId == link) QMState(on ? kOn : kOff);
        return;
    }
    ApplyIndicators(link, on);
    if (!HasLoadRecords()) return;
    for (int i = 0; i < kReceiveRecords; ++i) {
        const int at = ReceiveTable() + 3 * i;
        if (m_registers[at] != link) continue;
        int level = m_registers[at + 1] == kLastLevel ? m_nLastLevel : m_registers[at + 1];
        if (level > 101) AssertWrap("pcsdev", 410);
        if (level > 100) level = 100;
        SetLevel(on ? level : 0);
    }
}

int CPCSDevice::ReadData(CQMFile* file, int version) {
    std::int32_t unit;
    if (!CLightingDevice::ReadData(file, version) || !file->ReadInt(unit) ||
        !file->ReadBytes(m_registers, kRegisters) || !file->ReadBytes(&m_nPassword, 2))
        return 0;
    if (version >= kSignatureVersion && !file->ReadDWORD(m_nSignature)) return 0;
    m_nUnitId = unit;
    SetFlags(Flags() | kDeviceFlag | (TypeID() == pcs::kLink ? kLinkDeviceFlags : 0));
    // The core keeps no areas between runs; the device's own room register holds it.
    SetRoomFromText();
    return 1;
}

void CPCSDevice::SetRoomFromText() {
    constexpr std::size_t kRoomLength = 15;
    const char* text = reinterpret_cast<const char*>(m_registers + kRoomRegister);
    std::string room(text, strnlen(text, kRoomLength));
    // Blank-padded as the rename writes it: the padding is no part of the name.
    const std::size_t first = room.find_first_not_of(' ');
    if (first == std::string::npos) return;
    room = room.substr(first, room.find_last_not_of(' ') + 1 - first);
    SetAreaID(CSystemLayout::AreaNamed(CQMString(room.c_str()))->ID());
}

int CPCSDevice::WriteData(CQMFile* file, int version) {
    const std::uint32_t signature = m_nSignature;
    return CLightingDevice::WriteData(file, version) && file->WriteInt(m_nUnitId) &&
                   file->WriteBytes(m_registers, kRegisters) && file->WriteBytes(&m_nPassword, 2) &&
                   file->WriteDWORD(signature)
               ? 1
               : 0;
}

int CPCSDevice::CanDim() {
    switch (TypeID()) {
        case 8025:
        case 8112: return (m_registers[0x8D] & 0x80) ? 1 : 0;
        case 8040:
        case 8041:
        case 8042:
        case 8045:
        case 8046:
        case 8051:
        case 8094:
        case 8100:
        case 8106:
        case 8136:
        case 8137: return 1;
        case 8138:
        case 8139:
        case 8140:
        case 8141: return (m_registers[0xF6] & 0x80) ? 1 : 0;
        default: return 0;
    }
}

int CPCSDevice::NPresets() {
    switch (TypeID()) {
        case 8026:
        case 8095:
        case 8107:
        case 8139:
        case 8141: return 6;
        case 8027:
        case 8041:
        case 8042:
        case 8100:
        case 8106:
        case 8108:
        case 8138:
        case 8140: return 8;
        default: return 0;
    }
}

int CPCSDevice::CanDimTo() { return TypeID() == pcs::kLink ? 0 : CanDim(); }

int CPCSDevice::StartingPreset() {
    switch (TypeID()) {
        case 8027:
        case 8108:
        case 8138:
        case 8140: return 4;
        default: return 0;
    }
}

// The keypad dimmers 8138 and 8139 list off before on; the rest take the core's list.
void CPCSDevice::LoadActions(std::vector<CLightingAction>& list) {
    if (TypeID() != 8138 && TypeID() != 8139) return CLightingDevice::LoadActions(list);
    list.push_back({ActionText(kOff), kOff});
    list.push_back({ActionText(kOn), kOn});
    LoadLevelsAndPresets(list);
}

int CPCSDevice::SetDeviceAddress(int address) {
    m_nUnitId = address;
    return 1;
}

CQMString CPCSDevice::DeviceID() {
    CQMString text(CQMSTRING_CHAR);
    text.Format("PCS %d", m_nUnitId);
    return text;
}

CQMString CPCSDevice::PresetText(int n) {
    switch (TypeID()) {
        case 8026:
        case 8095:
        case 8107:
        case 8139:
        case 8141:
            if (n == 4) return CQMString("Go to On");
            if (n == 5) return CQMString("Go to Off");
            return AlphaPresetText(n);
        case 8027:
        case 8108:
        case 8138:
        case 8140: return AlphaPresetText(n);
        default: return CLightingDevice::PresetText(n);
    }
}
