/*
 * Drives up to 30 zones on five units by queueing packets for a comm thread to send. A zone call
 * finds the zone's index, looks up the zone's address and its unit's, and puts a packet on
 * m_packets without waiting for an answer. m_lock guards the queues, records and addresses; it is
 * recursive, so a method holding it may call another that takes it. Source records and the zone
 * count are saved and loaded in one fixed order, and Reset queues a configuration query instead of
 * running it.
 */
#include "drivers/nilesdrv/nilesics_eth.h"

#include <algorithm>
#include <cstring>

#include "common/qmfile.h"
#include "drivers/nilesdrv/gxr2configproc.h"
#include "drivers/nilesdrv/gxr2ipaddress.h"
#include "drivers/nilesdrv/nileskeypad_ethernet.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/house/idserver.h"
#include "varkel/system/system.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/house/systemfamily.h"

namespace {

constexpr const char* kSource = "nilesICS_eth";
constexpr std::uint8_t kCmdZone = 6;
constexpr std::uint8_t kCmdVolume = 24;
constexpr std::uint8_t kKeyOff = 10;
constexpr std::uint8_t kKeyMute = 11;
constexpr std::uint8_t kAllOff = 2;
constexpr int kCmdZoneOffAlso = 5036;
constexpr int kSoundSteps = 10;
// Tone step codes: bass up, bass down, treble up, treble down.
constexpr std::uint8_t kStepCodes[2][2] = {{128, 129}, {130, 131}};

}  // namespace

CNilesGXR2_Ethernet::CNilesGXR2_Ethernet(CSystemComponentDef* def)
    : CAudioZoneCtlr(def), CTraceProducer(def->TypeName()) {
    // The sources exist from construction on, whereas zones are added later, for example by
    // ReadData.
    for (int i = 0; i < kSources; ++i) AddSource(new CAudioSource);
    // Until another value is stored, a zone's packets carry 255 as its address.
    m_zoneAddresses.fill(255);
    m_nBaseSettings[0] = 1;
    m_nBaseSettings[1] = 1;
    m_nBaseSettings[2] = 4;
    DefaultAddresses();
}

// The thread is stopped in the body, while the queues and the lock it works with still exist;
// members are destroyed right after it.
CNilesGXR2_Ethernet::~CNilesGXR2_Ethernet() { StopThread(); }

void CNilesGXR2_Ethernet::DefaultAddresses() {
    m_bindAddress = GXR2PrimaryAddress();
    // A subnet given through SetSetting wins; otherwise it follows the bind address.
    if (!m_bSubnetSet) GXR2InterfaceSubnet(m_bindAddress, m_subnet, m_subnetMask);
}

// Returns 1 when the value was taken, 0 for an unknown name or a bad value.
int CNilesGXR2_Ethernet::SetSetting(const std::string& name, const std::string& value) {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    if (name == "PrimaryIP") {
        std::uint32_t address = 0;
        // Parsed into a local first, so a failed parse leaves the bind address unchanged.
        if (!GXR2ParseAddress(value, address)) return 0;
        m_bindAddress = address;
        if (!m_bSubnetSet) GXR2InterfaceSubnet(m_bindAddress, m_subnet, m_subnetMask);
        return 1;
    }
    if (name == "Port") {
        const int port = std::atoi(value.c_str());
        // Checked as an int before the cast to 16 bits, where 65537 would turn into 1. Text that
        // is no number reads as 0 and is refused.
        if (port <= 0 || port > 65535) return 0;
        m_nPort = static_cast<std::uint16_t>(port);
        return 1;
    }
    if (name == "Subnet") {
        if (!GXR2ParseSubnet(value, m_subnet, m_subnetMask)) return 0;
        // From here on, a change of PrimaryIP no longer replaces the subnet.
        m_bSubnetSet = true;
        return 1;
    }
    return 0;
}

// The source records raw, then the zone count (zones come from the system, not the type), then
// the base controller's data.
int CNilesGXR2_Ethernet::ReadData(CQMFile* file, int version) {
    std::uint8_t raw[kSources * GXR2SourceRecord::kBytes];
    if (!file || !file->ReadBytes(raw, sizeof raw)) return 0;
    if (version < kRecordVersion) {
        Trace("data of version %d is not read: the zones are learnt again from the system", version);
        return 0;
    }
    int zones = 0;
    // The bound also protects the arrays of kMaxZones entries, which are indexed by zone.
    if (!file->ReadInt(zones) || zones < 0 || zones > kMaxZones) return 0;
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        // Records are stored only once version and count have passed, so a read that failed before
        // this point leaves the present ones alone.
        for (int i = 0; i < kSources; ++i) GXR2ReadRecord(raw + i * GXR2SourceRecord::kBytes, m_sourceRecords[static_cast<std::size_t>(i)]);
    }
    while (NZones() < zones) AddZone(new CAudioZone(this));
    return CAudioZoneCtlr::ReadData(file, version, MaxSources(), zones);
}

// Must write in the order ReadData reads: records, zone count, base data. The lock covers just the
// copy into raw, so file access does not hold up other threads.
int CNilesGXR2_Ethernet::WriteData(CQMFile* file, int version) {
    std::uint8_t raw[kSources * GXR2SourceRecord::kBytes];
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        for (int i = 0; i < kSources; ++i) GXR2WriteRecord(m_sourceRecords[static_cast<std::size_t>(i)], raw + i * GXR2SourceRecord::kBytes);
    }
    if (!file || !file->WriteBytes(raw, sizeof raw)) return 0;
    if (!file->WriteInt(NZones())) return 0;
    return CAudioZoneCtlr::WriteData(file, version);
}

void CNilesGXR2_Ethernet::Install() {
    for (int i = 0; i < NZones(); ++i) {
        Zone(i)->SetID(CIDServer::NewID());
        // Logical IDs count from 1, indexes from 0.
        Zone(i)->SetLogicalID(i + 1);
        Zone(i)->SetName(ZoneName(Zone(i)));
    }
    for (int i = 0; i < MaxSources(); ++i) Source(i)->SetID(CIDServer::NewID());
    CAudioZoneCtlr::Install();
}

void CNilesGXR2_Ethernet::UnInstall() {
    for (int slot = 1; slot <= kSources; ++slot) {
        // Keypads go before the base class uninstalls. RemoveKeypad needs the lock, which is taken
        // anew for each slot.
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        RemoveKeypad(m_sourceRecords[static_cast<std::size_t>(slot - 1)]);
    }
    CAudioZoneCtlr::UnInstall();
}

// Under m_lock.
void CNilesGXR2_Ethernet::RemoveKeypad(GXR2SourceRecord& record) {
    CSystem* system = CSystem::Instance();
    CAudioKeypad* keypad = system && record.keypadId ? system->AudioKeypadByID(static_cast<int>(record.keypadId)) : nullptr;
    // Cleared even when no keypad is found, so the record does not keep an ID that leads nowhere.
    record.keypadId = 0;
    if (!keypad) return;
    if (CSystemFamily* family = system->FamilyByFamily(kKeypadFamily)) family->DeleteComponent(keypad);
}

void CNilesGXR2_Ethernet::Reset() {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_configProcs.push_back(std::make_unique<CGXR2ConfigProc>());
}

CQMString CNilesGXR2_Ethernet::SourceName(CAudioSource* source) {
    const int slot = SourceIndex(source);
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    // A slot without a stored name, or a source that is not this controller's, gets the general
    // name below.
    if (slot >= 0 && slot < kSources && m_sourceRecords[static_cast<std::size_t>(slot)].name[0])
        return CQMString(m_sourceRecords[static_cast<std::size_t>(slot)].name);
    return CQMString(u"Source");
}

void CNilesGXR2_Ethernet::QueuePacket(std::unique_ptr<CGXR2Packet> packet) {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    m_packets.push_back(std::move(packet));
}

void CNilesGXR2_Ethernet::QueueZoneCommand(CAudioZone* zone, std::uint8_t cmd,
                                           std::initializer_list<std::uint8_t> payload, std::uint32_t delayMs) {
    const int index = ZoneIndex(zone);
    // A zone that is not this controller's yields no packet and no error.
    if (index < 0 || index >= kMaxZones) return;
    std::unique_ptr<CGXR2Packet> packet;
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        // Six zones share a unit: index 13 uses its own zone address and that of unit 13 / 6 = 2.
        // The highest index, 29, gives unit 4, the last one.
        packet = std::make_unique<CGXR2Packet>(cmd, 0, m_zoneAddresses[static_cast<std::size_t>(index)],
                                               m_unitAddresses[static_cast<std::size_t>(index / kZonesPerUnit)], delayMs);
    }
    for (std::uint8_t byte : payload) packet->Add(byte);
    QueuePacket(std::move(packet));
}

int CNilesGXR2_Ethernet::SetActiveSource(CAudioZone* zone, CAudioSource* source) {
    const int slot = SourceIndex(source);
    if (!zone || slot < 0) return 0;
    // Source keys count from 1, so slot 0 is sent as 1.
    QueueZoneCommand(zone, kCmdZone, {static_cast<std::uint8_t>(slot + 1), 0});
    return 1;
}

int CNilesGXR2_Ethernet::SetMute(CAudioZone* zone, int mute) {
    const int index = ZoneIndex(zone);
    if (!zone || !zone->IsOn() || index < 0 || index >= kMaxZones) return 0;
    const std::uint8_t value = mute ? 1 : 0;
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        // The packet below is the same for mute and unmute, so the stored state decides whether
        // one is needed. Sending it for a repeated request would carry no sign that nothing should
        // change.
        if (m_zoneMute[static_cast<std::size_t>(index)] == value) return 1;
        m_zoneMute[static_cast<std::size_t>(index)] = value;
    }
    QueueZoneCommand(zone, kCmdZone, {kKeyMute, 0});
    return 1;
}

int CNilesGXR2_Ethernet::SetZoneVolume(CAudioZone* zone, int volume) {
    if (!zone) return 0;
    // Clamped before the cast to a byte, in which 300 would become 44.
    QueueZoneCommand(zone, kCmdVolume, {static_cast<std::uint8_t>(std::clamp(volume, 0, 100))});
    return 1;
}

int CNilesGXR2_Ethernet::ZoneCommand(CAudioZone* zone, int command, int, int) {
    if (!zone) {
        AssertWrap(kSource, 694);
        return 0;
    }
    if (command == kCmdMuteToggle) return SetMute(zone, zone->MuteState() ? 0 : 1);
    if (command == kCmdZoneOffAlso || command == kCmdZoneOff) {
        QueueZoneCommand(zone, kCmdZone, {kKeyOff, 0});
        // The zone is registered as off straight after queueing, without waiting for the unit to
        // report it.
        zone->RegisterIsOn(0, 1);
    }
    return 0;
}

int CNilesGXR2_Ethernet::TurnOffAllZones() {
    // Rounds up: 13 zones give 18 / 6 = 3 units, the last of them partly used.
    const int units = (NZones() + kZonesPerUnit - 1) / kZonesPerUnit;
    for (int unit = 0; unit < units && unit < kUnits; ++unit) {
        std::unique_ptr<CGXR2Packet> packet;
        {
            std::lock_guard<std::recursive_mutex> lock(m_lock);
            // One packet per unit is enough. It is addressed to the unit's first zone, and kAllOff
            // stands where a single zone's command has 0.
            packet = std::make_unique<CGXR2Packet>(kCmdZone, 0, m_zoneAddresses[static_cast<std::size_t>(unit * kZonesPerUnit)],
                                                   m_unitAddresses[static_cast<std::size_t>(unit)], kStepDelayMs);
        }
        packet->Add(kKeyOff);
        packet->Add(kAllOff);
        QueuePacket(std::move(packet));
    }
    return 1;
}

// Tone moves one step per packet, 50 ms apart; 1 when a step went out.
int CNilesGXR2_Ethernet::AdjustSound(CAudioZone* zone, int which, int value) {
    if (!zone || (which != 0 && which != 1)) return 0;
    // Turns 0 to 100 into steps -10 to 10. From 50 to 70 is step 0 to 4, so four bass-up packets
    // are queued; 63 is cut down to step 2.
    const int current = zone->SoundAttrib(which) / 5 - kSoundSteps;
    const int target = std::clamp(value, 0, 100) / 5 - kSoundSteps;
    const std::uint8_t code = kStepCodes[which][target > current ? 0 : 1];
    // Runs from the lower to the higher step, so the count is right in both directions and zero
    // when they are equal. The code picked above gives the direction.
    for (int step = std::min(current, target); step < std::max(current, target); ++step)
        QueueZoneCommand(zone, kCmdZone, {code, 0}, kStepDelayMs);
    return current != target ? 1 : 0;
}

platform::SocketAddress CNilesGXR2_Ethernet::UnitAddress(int unit) const {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    // Returned as a copy made under the lock; a unit out of range gives an empty address.
    return unit >= 0 && unit < kUnits ? m_unitAddresses[static_cast<std::size_t>(unit)] : platform::SocketAddress{};
}

bool CNilesGXR2_Ethernet::IsUnitAddress(std::uint32_t address) const {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    // Only the IP address is compared, not the port, and only for units marked as learnt.
    for (int unit = 0; unit < kUnits; ++unit)
        if (m_unitLearnt[static_cast<std::size_t>(unit)] && m_unitAddresses[static_cast<std::size_t>(unit)].address == address)
            return true;
    return false;
}

void CNilesGXR2_Ethernet::ForgetUnitAddresses() {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    // Just the marks are cleared. The addresses stay, so zone packets can still be built with the
    // last known ones.
    m_unitLearnt.fill(false);
}

GXR2SourceRecord CNilesGXR2_Ethernet::SourceRecord(int slot) const {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    // Slots count from 1 here. The caller gets a copy it can use without the lock; a slot out of
    // range gives an empty record.
    return slot >= 1 && slot <= kSources ? m_sourceRecords[static_cast<std::size_t>(slot - 1)] : GXR2SourceRecord{};
}

int CNilesGXR2_Ethernet::KeypadSlot(int keypadId) const {
    std::lock_guard<std::recursive_mutex> lock(m_lock);
    for (int slot = 1; slot <= kSources; ++slot)
        if (keypadId && static_cast<int>(m_sourceRecords[static_cast<std::size_t>(slot - 1)].keypadId) == keypadId) return slot;
    return 0;
}

CNilesKeypad_Ethernet* CNilesGXR2_Ethernet::KeypadOfSlot(int slot) const {
    const GXR2SourceRecord record = SourceRecord(slot);
    CSystem* system = CSystem::Instance();
    if (!record.keypadId || !system) return nullptr;
    // The cast gives null when the component with that ID is another kind of keypad.
    return dynamic_cast<CNilesKeypad_Ethernet*>(system->AudioKeypadByID(static_cast<int>(record.keypadId)));
}

void CNilesGXR2_Ethernet::ConfigProgress(int percent, const char* text) {
    if (CSystem* system = CSystem::Instance()) system->BroadcastConfigUpdate(percent, CQMString(text), 0);
}
