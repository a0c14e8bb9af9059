// What the GXR2 system reports about its zones, and its answers to the configuration query.
#include <algorithm>
#include <cstring>

#include "drivers/nilesdrv/nilesics_eth.h"
#include "drivers/nilesdrv/nileskeypad_ethernet.h"
#include "varkel/audio/audioserver.h"
#include "varkel/house/idserver.h"
#include "varkel/system/system.h"
#include "varkel/house/systemfamily.h"

namespace {

constexpr std::uint8_t kItemSource = 2;
constexpr std::uint8_t kItemVolume = 3;
constexpr std::uint8_t kItemMute = 4;
constexpr std::uint8_t kItemBass = 5;
constexpr std::uint8_t kItemTreble = 6;
constexpr std::uint8_t kItemZone = 1;
constexpr std::uint8_t kItemSlot = 2;
constexpr int kSlotFixedBytes = 8;

CQMString NameOf(const std::uint8_t* bytes, int count) {
    std::string name(reinterpret_cast<const char*>(bytes), static_cast<std::size_t>(std::max(count, 0)));
    name.erase(std::find(name.begin(), name.end(), '\0'), name.end());
    return CQMString(name.c_str());
}

}  // namespace

void CNilesGXR2_Ethernet::ZoneStatus(const GXR2Header& header, const std::uint8_t* payload, int count,
                                     const platform::SocketAddress& from) {
    if (count < 1 || payload[0] < 1 || payload[0] > kMaxZones) return;
    const int index = payload[0] - 1;
    const auto unit = static_cast<std::size_t>(index / kZonesPerUnit);
    platform::SocketAddress sender{from.address, platform::NetworkOrder16(m_nPort)};
    {
        std::lock_guard<std::recursive_mutex> lock(m_lock);
        if (m_unitLearnt[unit] && m_unitAddresses[unit].address != sender.address) {
            Trace("zone %d status from %s dropped: unit %zu is at %s", index + 1, AddressText(from).c_str(), unit,
                  AddressText(m_unitAddresses[unit]).c_str());
            return;
        }
        m_unitAddresses[unit] = sender;
        m_unitLearnt[unit] = true;
        if (index >= NZones()) return;
        m_zoneAddresses[static_cast<std::size_t>(index)] = header.src;
    }
    CAudioZone* zone = Zone(index);
    CGXR2Items items(payload + 1, count - 1);
    CGXR2Items::Item item;
    while (items.Next(item))
        if (item.length > 0) ZoneItem(zone, index, item.type, item.data, item.length);
}

void CNilesGXR2_Ethernet::ZoneItem(CAudioZone* zone, int index, std::uint8_t type, const std::uint8_t* data, int) {
    switch (type) {
        case kItemSource:
            if (data[0] == 0) {
                zone->RegisterMute(0);
                zone->RegisterIsOn(0, 1);
            } else if (CAudioSource* source = Source(data[0] - 1)) {
                zone->RegisterSourceIsOn(source->ID());
            }
            break;
        case kItemVolume: zone->RegisterVolume(data[0]); break;
        case kItemMute: {
            const std::uint8_t mute = data[0] ? 1 : 0;
            zone->RegisterMute(mute);
            std::lock_guard<std::recursive_mutex> lock(m_lock);
            m_zoneMute[static_cast<std::size_t>(index)] = mute;
            break;
        }
        case kItemBass:
        case kItemTreble: {
            const int which = type == kItemBass ? 0 : 1;
            const int steps = static_cast<std::int8_t>(data[0]);
            if (steps + 10 != zone->SoundAttrib(which) / 5) {
                zone->SoundAttrib(which, steps * 5 + 50);
                BroadcastZoneSoundAttribs(zone, nullptr);
            }
            break;
        }
        default: break;
    }
}

int CNilesGXR2_Ethernet::ApplyZoneConfig(const std::uint8_t* payload, int count) {
    bool appended = false;
    CGXR2Items items(payload, count);
    CGXR2Items::Item item;
    while (items.Next(item)) {
        if (item.type != kItemZone || item.length < 1 || item.data[0] < 1 || item.data[0] > kMaxZones) continue;
        const int number = item.data[0];
        while (NZones() < number) {
            auto* zone = new CAudioZone(this);
            zone->SetID(CIDServer::NewID());
            zone->SetLogicalID(NZones() + 1);
            AddZone(zone);
            CAudioServer::Instance()->TabLayoutManager()->AppendAllTabID(zone->ID(), 0);
            zone->RegisterEventServer();
            appended = true;
        }
        Zone(number - 1)->SetName(NameOf(item.data + 1, item.length - 1));
        if (CSystem* system = CSystem::Instance()) system->NotifyWrite();
    }
    if (items.Truncated()) Trace("zone configuration: an item that does not fit was dropped");
    if (!appended) return 2;
    CAudioServer::Instance()->TabLayoutManager()->NotifyTabLayoutChanged();
    return 1;
}

int CNilesGXR2_Ethernet::ApplySourceConfig(const std::uint8_t* payload, int count) {
    bool changed = false, failed = false;
    CSystem* system = CSystem::Instance();
    CGXR2Items items(payload, count);
    CGXR2Items::Item item;
    while (items.Next(item)) {
        if (item.type != kItemSlot || item.length < kSlotFixedBytes || item.data[0] < 1 || item.data[0] > kSources) continue;
        const int slot = item.data[0];
        const int nameBytes = item.length - kSlotFixedBytes;
        const std::uint8_t* tail = item.data + 3 + nameBytes;
        GXR2SourceRecord found;
        found.firstCode = item.data[1];
        found.deviceType = item.data[2];
        std::memcpy(found.name, item.data + 3, static_cast<std::size_t>(std::min(nameBytes, GXR2SourceRecord::kNameBytes - 1)));
        found.thirdCode = tail[0];
        found.value = static_cast<std::uint32_t>(tail[1] << 8 | tail[2]);
        ConfigProgress(30 + (slot - 1) * 70 / 8, "Reading Source Config");

        GXR2SourceRecord record;
        {
            std::lock_guard<std::recursive_mutex> lock(m_lock);
            GXR2SourceRecord& stored = m_sourceRecords[static_cast<std::size_t>(slot - 1)];
            if (stored.firstCode != found.firstCode || stored.deviceType != found.deviceType ||
                stored.thirdCode != found.thirdCode) {
                if (stored.keypadId) changed = true;
                RemoveKeypad(stored);
            }
            if (std::strncmp(stored.name, found.name, GXR2SourceRecord::kNameBytes) != 0) changed = true;
            std::memset(stored.name, 0, sizeof stored.name);
            std::memcpy(stored.name, found.name, sizeof stored.name);
            record = stored;
        }
        if (!system) {
            failed = true;
            continue;
        }
        CAudioKeypad* keypad = record.keypadId ? system->AudioKeypadByID(static_cast<int>(record.keypadId)) : nullptr;
        if (!keypad) {
            CSystemFamily* family = system->FamilyByFamily(kKeypadFamily);
            keypad = family ? dynamic_cast<CAudioKeypad*>(family->AddNewComponent(kKeypadType, CQMString(found.name), 1)) : nullptr;
            if (!keypad) {
                failed = true;
                continue;
            }
            keypad->SetID(CIDServer::NewID());
            std::lock_guard<std::recursive_mutex> lock(m_lock);
            m_sourceRecords[static_cast<std::size_t>(slot - 1)].keypadId = static_cast<std::uint32_t>(keypad->ID());
            changed = true;
        }
        {
            std::lock_guard<std::recursive_mutex> lock(m_lock);
            GXR2SourceRecord& stored = m_sourceRecords[static_cast<std::size_t>(slot - 1)];
            stored.firstCode = found.firstCode;
            stored.deviceType = found.deviceType;
            stored.thirdCode = found.thirdCode;
            stored.value = found.value;
            record = stored;
        }
        auto* niles = dynamic_cast<CNilesKeypad_Ethernet*>(keypad);
        if (!niles || !niles->SetUpFromRecord(*this, slot, record)) failed = true;
        if (CAudioSource* source = Source(slot - 1); source && source->SysCompID() == CAudioSource::kNoComponent) {
            source->SetSysCompID(keypad->ID());
            changed = true;
        }
        system->NotifyWrite();
    }
    if (items.Truncated()) Trace("source configuration: an item that does not fit was dropped");
    if (failed) return 0;
    return changed ? 1 : 2;
}
