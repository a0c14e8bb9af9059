// The matrix's zone and global commands, its listen modes and the whole-house and group music
// the driver keeps.
#include "drivers/korbixdrv/korbixi.h"
#include "drivers/korbixdrv/w3434f.h"
#include "drivers/korbixdrv/w3434fzone.h"
#include "varkel/runtime/assertwrap.h"

namespace {

constexpr const char* kSource = "w3434fcommands";
constexpr int kNoZoneLine = 52;
constexpr int kWholeHouse = 0;
constexpr std::uint8_t kEnd = 0;
enum ListenType { kLoudnessType = 0, kWholeHouseType = 1, kGroupType = 2, kDoNotDisturbType = 3 };

constexpr const char* kCommandNames[] = {"Do Not Disturb On", "Do Not Disturb Off", "Whole House Music On", "Group On"};
constexpr const char* kGlobalNames[] = {"All Zones Off",         "Whole House Music Off", "Group 1 Off",           "Group 2 Off",
                                        "Group 3 Off",           "Group 4 Off",           "Group 5 Off",           "Group 6 Off",
                                        "Group 7 Off",           "Group 8 Off",           "House Scene 1 Save",    "House Scene 1 Restore",
                                        "House Scene 2 Save",    "House Scene 2 Restore", "House Scene 3 Save",    "House Scene 3 Restore",
                                        "Doorbell On",           "Doorbell Off"};

std::uint8_t Target(int z) { return static_cast<std::uint8_t>(z + 1); }

}  // namespace

std::uint8_t CW3434F::ZoneNumber(int z) {
    const std::uint8_t number = Array(1)[static_cast<std::size_t>(z)];
    return number >= 1 && number <= kMaxZoneNumber ? number : Target(z);
}

bool CW3434F::HasWholeHouseMode(int z) const { return Zone(z)->m_nWHM != 0; }

int CW3434F::GroupOf(int z) const {
    const int g = Zone(z)->m_nGroup;
    return g >= 1 && g <= kGroups ? g : 0;
}

void CW3434F::EndAllGroups() {
    for (int g = 1; g <= kGroups; ++g) SetGroup(g, false);
}

void CW3434F::BroadcastSound(CAudioZone* zone) {
    m_bSoundAttribsChanged = 1;
    BroadcastZoneSoundAttribs(zone, nullptr);
}

void CW3434F::Synchronise() {
    for (int z = 0; z < NZones(); ++z) {
        CAudioZone* zone = Zone(z);
        if (HasWholeHouseMode(z)) zone->SoundAttrib(kAttrWholeHouse, WholeHouseActive() ? 1 : 0);
        if (const int g = GroupOf(z)) zone->SoundAttrib(kAttrGroup, GroupActive(g) ? 1 : 0);
        BroadcastSound(zone);
    }
}

void CW3434F::RememberSource(CAudioZone* zone) {
    const int active = ActiveLocalZoneSourceIndex(zone, 0);
    if (active >= 0) zone->m_nSavedSourceIndex = active;
}

// ---- zone commands

bool CW3434F::SetZoneSource(int z, int source) {
    if (z < 0 || z >= NZones() || source < 0 || source >= MaxSources() || !Bus()) return false;
    CW3434FZone* zone = MatrixZone(z);
    zone->RegisterIsOn(1, 1);
    const auto value = static_cast<std::uint8_t>(source + 1);
    const int g = GroupOf(z);
    if (WholeHouseActive() && HasWholeHouseMode(z) && !zone->m_bDoNotDisturb) return Queue(kGroupMusic, kWholeHouse, value);
    if (g && GroupActive(g) && !zone->m_bDoNotDisturb) return Queue(kGroupMusic, static_cast<std::uint8_t>(g), value);
    return Queue(kSelectSource, ZoneNumber(z), value);
}

int CW3434F::SetActiveSource(CAudioZone* zone, CAudioSource* source) {
    return SetZoneSource(ZoneIndex(zone), SourceIndex(source)) ? 1 : 0;
}

int CW3434F::SetMute(CAudioZone* zone, int on) {
    const int z = ZoneIndex(zone);
    if (z < 0 || !zone->IsOn()) return 0;
    return Queue(kMute, Target(z), on ? 1 : 0) ? 1 : 0;
}

int CW3434F::SetZoneVolume(CAudioZone* zone, int volume) {
    const int z = ZoneIndex(zone);
    CKorbixI* bus = Bus();
    if (z < 0 || !bus) return 0;
    if (zone->MuteState() && volume > zone->RegisteredVolume()) {
        zone->RegisterMute(0);
        Queue(kMute, Target(z), 0);
    }
    if (zone->MaxVolume() < 100) volume = volume * zone->MaxVolume() / 100;
    // Only the newest volume of a zone is worth sending.
    bus->RemoveQueuedPackets(z, kVolume);
    auto packet = Packet(kVolume, Target(z), static_cast<std::uint8_t>(volume));
    packet->key1 = z;
    packet->key2 = kVolume;
    bus->QueuePacket(std::move(packet));
    MatrixZone(z)->m_commandTimer.Restart();
    return 1;
}

int CW3434F::AdjustSound(CAudioZone* zone, int attribute, int percent) {
    const int z = ZoneIndex(zone);
    if (z < 0 || attribute < 0 || attribute >= CAudioZone::kSoundAttribs) return 0;
    if (attribute == kAttrBass || attribute == kAttrTreble) {
        const int step = (percent - 1) / 4 - 12;
        int& last = MatrixZone(z)->m_lastSteps[static_cast<std::size_t>(attribute)];
        if (step != last) {
            last = step;
            Queue(attribute == kAttrBass ? kBass : kTreble, Target(z), static_cast<std::uint8_t>(step));
        }
    }
    zone->SoundAttrib(attribute, percent);
    return 0;
}

int CW3434F::ZoneCommand(CAudioZone* zone, int command, int, int) {
    const int z = ZoneIndex(zone);
    if (z < 0) {
        AssertWrap(kSource, kNoZoneLine);
        return 0;
    }
    CW3434FZone* matrixZone = MatrixZone(z);
    switch (command) {
        case kCmdMuteToggle:
            return SetMute(zone, zone->MuteState() ? 0 : 1);
        case kCmdZoneOn:
            if (const int selected = zone->SetDefaultSource()) return selected;
            return Queue(kPower, Target(z), 1) ? 1 : 0;
        case kCmdZoneOff: {
            Trace("ZoneCommand(PLAYLIST_OFF) zone %d", z);
            RememberSource(zone);
            const int g = GroupOf(z);
            bool sent = false;
            if (WholeHouseActive() && HasWholeHouseMode(z) && !matrixZone->m_bDoNotDisturb) {
                sent = Queue(kGroupMusic, kWholeHouse, kEnd);
                SetWholeHouse(false);
                Synchronise();
            } else if (g && GroupActive(g) && !matrixZone->m_bDoNotDisturb) {
                sent = Queue(kGroupMusic, static_cast<std::uint8_t>(g), kEnd);
                SetGroup(g, false);
                Synchronise();
            } else {
                sent = Queue(kPower, ZoneNumber(z), 0);
            }
            zone->RegisterIsOn(0, 1);
            return sent ? 1 : 0;
        }
        default:
            return 0;
    }
}

int CW3434F::TurnOffAllZones() {
    Trace("AllZonesOff");
    const bool sent = Queue(kPower, 0, 0);
    for (int z = 0; z < NZones(); ++z) Zone(z)->RegisterIsOn(0, 1);
    SetWholeHouse(false);
    EndAllGroups();
    Synchronise();
    return sent ? 1 : 0;
}

// ---- listen modes

bool CW3434F::HouseMode(int z, int type, bool on, bool broadcast) {
    CW3434FZone* zone = MatrixZone(z);
    const int source = ActiveLocalZoneSourceIndex(zone, 0);
    const bool free = !zone->m_bDoNotDisturb;
    if (type == kWholeHouseType && HasWholeHouseMode(z) && free && (!on || source >= 0)) {
        if (on) Trace("> WHM On, Source %d", source);
        else Trace("> WHM Off");
        SetWholeHouse(on);
        if (on) EndAllGroups();
        Synchronise();
        if (on) Queue(kGroupMusic, kWholeHouse, static_cast<std::uint8_t>(source + 1));
        return true;
    }
    const int g = GroupOf(z);
    if (type == kGroupType && g && free && (!on || source >= 0)) {
        if (on) Trace("> Group %d On, Source %d", g, source);
        else Trace("> Group %d Off", g);
        SetGroup(g, on);
        if (on) SetWholeHouse(false);
        Synchronise();
        if (on) Queue(kGroupMusic, static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(source + 1));
        return true;
    }
    if (type == kWholeHouseType) zone->SoundAttrib(kAttrWholeHouse, HasWholeHouseMode(z) ? (WholeHouseActive() ? 1 : 0) : -1);
    else zone->SoundAttrib(kAttrGroup, g ? (GroupActive(g) ? 1 : 0) : -1);
    if (broadcast) BroadcastSound(zone);
    return false;
}

int CW3434F::ExecuteListenMode(CServerClient* client, CAudioZone* zone, int type, int option) {
    CAudioZoneCtlr::ExecuteListenMode(client, zone, type, option);
    const int z = ZoneIndex(zone);
    CModeCategory* mode = ModeCategory(type);
    if (z < 0 || !mode) return 0;
    const bool on = mode->OptionBYTE(option) != 0;
    switch (type) {
        case kLoudnessType: return Queue(kLoudness, Target(z), on ? 1 : 0) ? 1 : 0;
        case kDoNotDisturbType: return Queue(kDoNotDisturb, Target(z), on ? 1 : 0) ? 1 : 0;
        default: return HouseMode(z, type, on, true) ? 1 : 0;
    }
}

CQMString CW3434F::CommandName(int index) {
    return CQMString(index >= 0 && index < static_cast<int>(std::size(kCommandNames)) ? kCommandNames[index] : "ERROR");
}

int CW3434F::ExecuteCommand(CAudioZone* zone, int index) {
    const int z = ZoneIndex(zone);
    if (z < 0) return 0;
    Trace("ExecuteCommand: %s", static_cast<const char*>(CommandName(index)));
    switch (index) {
        case 0: return Queue(kDoNotDisturb, Target(z), 1) ? 1 : 0;
        case 1: return Queue(kDoNotDisturb, Target(z), 0) ? 1 : 0;
        case 2: return HouseMode(z, kWholeHouseType, true, false) ? 1 : 0;
        case 3: return HouseMode(z, kGroupType, true, false) ? 1 : 0;
        default: return 0;
    }
}

// ---- global commands

CQMString CW3434F::GlobalCommandName(int index) {
    return CQMString(index >= 0 && index < static_cast<int>(std::size(kGlobalNames)) ? kGlobalNames[index] : "ERROR");
}

int CW3434F::ExecuteGlobalCommand(int index) {
    if (!Bus()) return 0;
    Trace("ExecuteGlobalCommand: %s", static_cast<const char*>(GlobalCommandName(index)));
    constexpr int kFirstGroupOff = 2, kFirstScene = 10, kDoorbellOn = 16, kDoorbellOff = 17;
    if (index == 0) {
        Queue(kPower, 0, 0);
        SetWholeHouse(false);
        EndAllGroups();
    } else if (index == 1) {
        SetWholeHouse(false);
    } else if (index >= kFirstGroupOff && index < kFirstScene) {
        SetGroup(index - 1, false);
    } else if (index >= kFirstScene && index < kDoorbellOn) {
        const int scene = (index - kFirstScene) / 2 + 1;
        return Queue(kScene, static_cast<std::uint8_t>(scene), static_cast<std::uint8_t>((index - kFirstScene) % 2)) ? 1 : 0;
    } else if (index == kDoorbellOn || index == kDoorbellOff) {
        return Queue(kDoorbell, 0, index == kDoorbellOn ? 1 : 0) ? 1 : 0;
    } else {
        return 0;
    }
    Synchronise();
    return 1;
}
