/*
 * Holds what an INSTEON device or group is linked to, stores it in the configuration file and
 * converts its address between three forms: the packed 24-bit number, the core's split number and
 * text. The link entries are guarded by a recursive lock, and lookups hand out copies, so a caller
 * never holds a reference into the list. Text addresses are parsed and then passed through
 * SetDeviceAddress, so the rules for groups and for changed devices are applied in one place. A
 * device that gets a new address loses its entries and marks the controller's link databases
 * dirty.
 */
#include "drivers/x10drv/insteondev.h"

#include <algorithm>
#include <cstdio>

#include "common/qmfile.h"
#include "drivers/x10drv/insteon.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/system/system.h"

namespace {

constexpr int kDeviceOptions = 0x400000;
constexpr int kGroupOptions = 0xC00000;
constexpr int kDefaultGroupOptions = 0x3080000;
constexpr int kDefaultGroup = 1;
constexpr int kTypes[] = {8063, 8064, 8065, 8066, 8067, 8068, 8069, 8070, 8071, 8078, 8079, 8096, 8102};
constexpr int kDimmers[] = {8066, 8067, 8068, 8079, 8096, 8102};

void NotifyWrite() {
    if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
}

}  // namespace

bool CInsteonDevice::IsInsteonType(int typeId) {
    return std::find(std::begin(kTypes), std::end(kTypes), typeId) != std::end(kTypes);
}

CInsteonDevice::CInsteonDevice(int typeId, CLightDeviceCtlr* controller) : CLightingDevice(typeId, controller) {
    SetOptionWord(typeId == kGroup ? kGroupOptions : kDeviceOptions);
}

void CInsteonDevice::Assert(int line) const { AssertWrap("insteondev", line); }

// Types missing from kDimmers, such as the relay, the ApplianceLinc and the group type, report 0,
// and the controller then treats their levels as plain on or off.
int CInsteonDevice::CanDim() {
    return std::find(std::begin(kDimmers), std::end(kDimmers), TypeID()) != std::end(kDimmers) ? 1 : 0;
}

// -1 means there is no entry, which differs from a stored level of 0, a member that is off while
// its group is on.
int CInsteonDevice::LevelFor(int key) const {
    const auto entry = EntryFor(key);
    return entry ? entry->level : -1;
}

// Updates the entry in place, so its record address survives a change of level and a key never
// appears twice through here. A new entry starts with record address 0. Levels are clamped, so 300
// is stored as 255.
void CInsteonDevice::SetLevelFor(int key, int level) {
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const auto& e) { return e.key == key; });
        if (it == m_entries.end()) it = m_entries.insert(m_entries.end(), CInsteonLinkEntry{key, 0, 0});
        it->level = static_cast<std::uint8_t>(std::clamp(level, 0, 255));
    }
    // Called after the inner block has released m_lock, so the system's write handling does not
    // run under it.
    NotifyWrite();
}

void CInsteonDevice::RemoveKey(int key) {
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        std::erase_if(m_entries, [&](const auto& e) { return e.key == key; });
    }
    NotifyWrite();
}

int CInsteonDevice::NEntries() const {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    return static_cast<int>(m_entries.size());
}

// Returns a copy that stays valid after the lock is released. An index out of range reports an
// assertion and yields a default entry with key 0 and level 0.
CInsteonLinkEntry CInsteonDevice::Entry(int i) const {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (i < 0 || i >= static_cast<int>(m_entries.size())) {
        Assert(405);
        return {};
    }
    return m_entries[static_cast<std::size_t>(i)];
}

std::optional<CInsteonLinkEntry> CInsteonDevice::EntryFor(int key) const {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    for (const auto& entry : m_entries)
        if (entry.key == key) return entry;
    return std::nullopt;
}

// Only low bytes are compared, so keys 5 and 0x105 count as the same, and the first match in list
// order gets the address. Without a match nothing changes and no write is notified.
void CInsteonDevice::SetRecordAddress(int keyLowByte, std::uint16_t address) {
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        auto it = std::find_if(m_entries.begin(), m_entries.end(),
                               [&](const auto& e) { return (e.key & 0xFF) == (keyLowByte & 0xFF); });
        if (it == m_entries.end()) {
            Assert(452);
            return;
        }
        it->recordAddress = address;
    }
    NotifyWrite();
}

void CInsteonDevice::RemoveAllEntries() {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_entries.clear();
}

// The fields must be read in the order WriteData puts them out: base data, address, count, then
// key, record address and level for each entry.
int CInsteonDevice::ReadData(CQMFile* file, int version) {
    std::uint32_t address = 0;
    std::int32_t count = 0;
    if (!CLightingDevice::ReadData(file, version) || !file->ReadDWORD(address) || !file->ReadInt(count) || count < 0)
        return 0;
    // Entries are collected in a local list, so a file that breaks off halfway leaves the address
    // and the link entries as they were.
    std::vector<CInsteonLinkEntry> entries;
    for (int i = 0; i < count; ++i) {
        std::int32_t key = 0;
        CInsteonLinkEntry entry;
        if (!file->ReadInt(key) || !file->ReadWORD(entry.recordAddress) || !file->ReadByte(entry.level)) return 0;
        entry.key = key;
        entries.push_back(entry);
    }
    m_nAddress = static_cast<int>(address & 0xFFFFFF);
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        m_entries = std::move(entries);
    }
    SetOptionWord(OptionWord() | kDeviceOptions);
    return 1;
}

int CInsteonDevice::WriteData(CQMFile* file, int version) {
    // Held for the whole write so that the count matches the entries that follow it.
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (!CLightingDevice::WriteData(file, version) || !file->WriteDWORD(static_cast<std::uint32_t>(m_nAddress)) ||
        !file->WriteInt(static_cast<std::int32_t>(m_entries.size())))
        return 0;
    for (const auto& entry : m_entries)
        if (!file->WriteInt(entry.key) || !file->WriteWORD(entry.recordAddress) || !file->WriteByte(entry.level))
            return 0;
    return 1;
}

// 0x1A2B3C becomes 0x1A2B003C: the upper two bytes move above bit 16 and the low byte stays. Group
// numbers are below 256 and come out unchanged.
int CInsteonDevice::DeviceAddress() { return ((m_nAddress >> 8) << 16) | (m_nAddress & 0xFF); }

int CInsteonDevice::SetDeviceAddress(int value) {
    // Reverses DeviceAddress: 0x1A2B003C shifted right by 8 and masked gives 0x1A2B00, and the low
    // byte 0x3C completes 0x1A2B3C. The mask also removes sign bits when the top byte is 0x80 or
    // more.
    const int address = ((value >> 8) & 0xFFFF00) | (value & 0xFF);
    if (IsGroup()) {
        // The default group keeps its number once it has it.
        if (m_nAddress == kDefaultGroup) return 1;
        m_nAddress = address;
        if (address == kDefaultGroup) SetOptionWord(OptionWord() | kDefaultGroupOptions);
        return 1;
    }
    // Setting the same address again must not reach the code below, which would throw the link
    // entries away.
    if (address == m_nAddress) return 1;
    m_nAddress = address;
    // The device's link records belong to its old address: it is registered anew.
    RemoveAllEntries();
    if (auto* controller = dynamic_cast<CInsteonController*>(Controller())) controller->SetDatabaseDirty();
    return 1;
}

CQMString CInsteonDevice::DeviceID() {
    char text[16];
    if (IsGroup()) std::snprintf(text, sizeof text, "%d", m_nAddress);
    else
        std::snprintf(text, sizeof text, "%02X-%02X-%02X", (m_nAddress >> 16) & 0xFF, (m_nAddress >> 8) & 0xFF,
                      m_nAddress & 0xFF);
    return CQMString(text);
}

// A device's address as three hex bytes ("1A-2B-3C", "1A.2B.3C" or "1A2B3C"), a group's number
// in decimal (1..254).
int CInsteonDevice::DeviceID(const CQMString& text) {
    const std::string narrow = NarrowText(text);
    if (IsGroup()) {
        char* end = nullptr;
        const long number = std::strtol(narrow.c_str(), &end, 10);
        // The end pointer rejects trailing text such as "12a". An empty string also leaves it at
        // the terminator, hence the separate test.
        if (narrow.empty() || *end != '\0' || number < 1 || number > 254) return 0;
        return SetDeviceAddress(static_cast<int>(number));
    }
    std::string digits;
    for (char c : narrow)
        if (c != '-' && c != '.' && c != ' ') digits += c;
    if (digits.size() != 6 || digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return 0;
    const int address = static_cast<int>(std::strtol(digits.c_str(), nullptr, 16));
    // SetDeviceAddress expects the core's split form, so the packed number is spread out first.
    return SetDeviceAddress(((address >> 8) << 16) | (address & 0xFF));
}
