// The GXR2's lines: 'R' answers to the driver's queries and unsolicited "USC" status lines.
#include <algorithm>
#include <cctype>
#include <string>

#include "drivers/nilesdrv/gxr2fields.h"
#include "drivers/nilesdrv/nilesgxr2.h"
#include "drivers/nilesdrv/nilesgxr2tuner.h"
#include "platform/clock.h"
#include "varkel/runtime/assertwrap.h"
#include "varkel/system/system.h"

namespace {

constexpr const char* kSource = "nilesICS";
// The limit handed to the field reader for a zone name; source names have their own, shorter one
// below.
constexpr std::size_t kZoneNameChars = 31;
constexpr std::size_t kSourceNameChars = 15;
constexpr int kRefinedType = 5;
// A status event of type 12 that the zone's status must be asked for.
constexpr int kSourcePowerFlag = 0x01;
// Bits 1, 2, 4 and 5. An event with any of them leads to a status query, while one with flags 0x01
// alone just registers the source.
constexpr int kQueryFlags = 0x36;
// Values the zone's status timer is moved forward to, as if the last status had come that long
// ago. Type 13 puts it 500 ms further on than type 12.
constexpr std::int32_t kQueryAfterEvent12Ms = 13500;
constexpr std::int32_t kQueryAfterEvent13Ms = 14000;

// substr cuts at the end of the line, so a line shorter than the start compares unequal and
// nothing is read past its end.
bool StartsWith(std::string_view line, std::string_view start) { return line.substr(0, start.size()) == start; }

bool SameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The casts matter: tolower is undefined for a negative char, which a byte above
               // 127 can be.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

// Sends a line on by how it begins. Lines of fewer than three characters are dropped first, so
// reading line[0] is valid.
void CNilesGXR2::ParseLine(std::string_view line) {
    CDeviceInterface::Trace("receive: %.*s   %d", static_cast<int>(line.size()), line.data(),
                            static_cast<int>(platform::TickCount()));
    // The length counts the terminator.
    if (line.size() + 1 <= 3) return;
    if (line[0] == 'R') {
        ParseAnswer(line);
    } else if (StartsWith(line, "USC,")) {
        ParseStatus(line);
    } else {
        AssertWrap(kSource, 1539);
    }
}

// An answer is 'R', a four-character keyword with its comma, a sub-type and a comma, then the
// fields: "RZNC,4,3" has its sub-type at index 5 and its first field at 7. Lines under eight
// characters are dropped, which makes the fixed indexes below valid.
void CNilesGXR2::ParseAnswer(std::string_view line) {
    if (line.size() + 1 <= 8) return;
    // This sub-type has two digits, so the fields start at 8 rather than 7. The answer names no
    // zone: the maximum volume goes to the one last known as current.
    if (StartsWith(line.substr(1), "SPC,11")) {
        GXR2Fields fields(line, 8);
        if (CAudioZone* zone = ZoneByLogicalID(m_nDeviceZone)) zone->SetMaxVolume(std::clamp(fields.Number(), 0, 100));
        return;
    }
    const std::string_view keyword = line.substr(1, 4);
    const char subType = line[5];
    GXR2Fields fields(line, 7);
    if (keyword == "ZNC,") {
        // First step of the zone sync: the count sets the zones and one name query is queued for
        // each. The queries count from 0 but the answers from 1, so with 6 zones "znc,2,5" goes
        // out last and the answer numbered 6 is the last.
        if (subType == '1' && m_bZoneSyncPending) {
            const int count = std::clamp(fields.Number(), 0, kMaxZones);
            SetZoneCount(count);
            m_nExpectedZones = count;
            for (int i = 0; i < count; ++i) QueueCommand("znc,2," + std::to_string(i), 'R');
        } else if (subType == '2' && m_bZoneSyncPending) {
            const int number = fields.Number();
            std::string name;
            fields.Text(name, kZoneNameChars);
            if (CAudioZone* zone = Zone(number - 1)) zone->SetName(name.c_str());
            // The answer whose number equals the count ends the sync, and the system is told once
            // rather than per zone. With the flag cleared, later answers of sub-types 1 and 2 are
            // ignored.
            if (number == m_nExpectedZones) {
                if (CSystem* system = CSystem::Instance()) {
                    system->NotifyWrite();
                    system->NotifyConfigChanged();
                }
                m_bZoneSyncPending = 0;
                m_nExpectedZones = -1;
            }
        } else if (subType == '4') {
            int number = fields.Number();
            // 0 stands for no current zone; a number beyond the zones held is treated the same
            // way.
            if (number > NZones()) number = 0;
            if (number != m_nDeviceZone) CDeviceInterface::Trace(". CurrentZone: %d", number);
            m_nDeviceZone = number;
        }
    } else if (keyword == "SRC,") {
        // The comma test keeps out two-digit sub-types: "RSRC,11," also has '1' at index 5, but
        // another '1' at index 6.
        if (subType == '1' && line[6] == ',') {
            const int count = std::clamp(fields.Number(), 0, kSources);
            for (int i = 0; i < count; ++i) QueueCommand("src,2," + std::to_string(i), 'R');
            // Slots from the count up are not queried, so their types are cleared here or they
            // would keep old values.
            for (int slot = count; slot < kSources; ++slot) m_sourceTypes[static_cast<std::size_t>(slot)] = 0;
        } else if (subType == '2') {
            const int source = fields.Number();
            const int slot = fields.Number();
            const int type = fields.Number();
            std::string name;
            fields.Text(name, kSourceNameChars);
            SourceStatus(source, slot, type, name);
        }
    }
}

// Type 5 is refined by the source's name.
void CNilesGXR2::SourceStatus(int source, int slot, int type, const std::string& name) {
    // "Audio" must be the whole name, while the other two need match only the first six letters;
    // case is ignored. "IM-Net 2" gives 11, and a name that fits none stays 5.
    if (type == kRefinedType) {
        if (SameLetters(name, "Audio"))
            type = 10;
        else if (name.size() >= 6 && SameLetters(std::string_view(name).substr(0, 6), "IM-NET"))
            type = 11;
        else if (name.size() >= 6 && SameLetters(std::string_view(name).substr(0, 6), "S-Nile"))
            type = 12;
    }
    CDeviceInterface::Trace(". SRC%d  slot %d  type %d", source, slot, type);
    // Sources count from 1 and the array from 0. A source out of range is traced but not stored.
    if (source >= 1 && source <= kSources) m_sourceTypes[static_cast<std::size_t>(source - 1)] = type;
}

void CNilesGXR2::ParseStatus(std::string_view line) {
    GXR2Fields fields(line, 4);
    const int type = fields.Number();
    // Taken before the switch, for the line types that carry no zone number. A type 2 line changes
    // the current zone, which takes effect here from the next line on.
    CNilesZone* current = NilesZone(m_nDeviceZone - 1);
    switch (type) {
        case 1:
            CDeviceInterface::Trace(". RS232G Ready, connected");
            m_bQuerySources = 1;
            break;
        case 2: {
            int f[6];
            // Read in a loop because the order in which call arguments are evaluated is not fixed;
            // Number() calls placed directly in the call could swap fields.
            for (int& value : f) value = fields.Number();
            ZoneStatus(f[0], f[1], f[2], f[3], f[4], f[5]);
            break;
        }
        case 3: {
            int f[7];
            for (int& value : f) value = fields.Number();
            if (current) {
                // The page is rebuilt only when the mode changes. Both new values are stored
                // before BuildPage runs.
                const bool changed = current->m_nMenuSourceMode != f[6];
                current->m_nMenuSourceMode = f[6];
                current->m_nMenuField = f[5];
                if (changed) {
                    current->ClearKeypad();
                    KeypadOf(*current).BuildPage();
                }
            }
            break;
        }
        case 4:
            if (current) {
                // The line goes first to the tuner feeding the current zone, if there is one, and
                // then to the zone's menu.
                if (CNilesGXR2Tuner* tuner = SourceTuner(ActiveLocalZoneSourceIndex(current, 1))) tuner->ParseDisplay(line);
                MenuLine(current, line, type);
            }
            break;
        case 9:
        case 10:
        case 11:
            if (current) MenuLine(current, line, type);
            break;
        case 12: {
            const int number = fields.Number();
            const int source = fields.Number();
            const int flags = fields.Number();
            CNilesZone* zone = NilesZone(number - 1);
            if (!zone) break;
            // The restart must come before SetElapsed below, which would otherwise be undone.
            // Flags 0x03 register the source and also leave the timer at 13500 with a query
            // pending.
            zone->m_statusTimer.Restart();
            if (flags & kSourcePowerFlag) RegisterSource(zone, number, source);
            if (flags & kQueryFlags) {
                zone->m_statusTimer.SetElapsed(kQueryAfterEvent12Ms);
                zone->m_bStatusQueryPending = 1;
            }
            break;
        }
        case 13: {
            const int source = fields.Number();
            for (int i = 0; i < NZones(); ++i) {
                CNilesZone* zone = NilesZone(i);
                // The line names a source and no zone, so each watched zone that is on and
                // listening to that source is marked for a query.
                if (zone && zone->m_bWatched && zone->IsOn() && ActiveLocalZoneSourceIndex(zone, 1) == source - 1) {
                    zone->m_statusTimer.SetElapsed(kQueryAfterEvent13Ms);
                    zone->m_bStatusQueryPending = 1;
                }
            }
            break;
        }
        default: break;
    }
}

void CNilesGXR2::MenuLine(CNilesZone* zone, std::string_view line, int type) {
    // Cleared before the watched test: a line ends the menu wait even for a zone whose keypad is
    // not kept up.
    zone->m_bMenuWaitPending = 0;
    if (!zone->m_bWatched) return;
    CNilesKeypad& keypad = KeypadOf(*zone);
    keypad.ParseMenuLine(line, type);
    if (type == 9) zone->ClearKeypad();
    keypad.BuildPage();
}

void CNilesGXR2::ZoneStatus(int number, int source, int volume, int mute, int bass, int treble) {
    // Restarted before the zone is checked, so a status for an unknown zone counts as a sign of
    // life too.
    m_statusWatchdog.Restart();
    if (number > NZones()) {
        m_nDeviceZone = 0;
        m_nDeviceSource = 0;
    } else {
        if (number != m_nDeviceZone) CDeviceInterface::Trace(". CurrentZone: %d", number);
        m_nDeviceZone = number;
        m_nDeviceSource = source;
    }
    CNilesZone* zone = NilesZone(number - 1);
    if (!zone) return;
    zone->m_statusTimer.Restart();
    RegisterSource(zone, number, source);
    if (volume != zone->RegisteredVolume()) CDeviceInterface::Trace(". Volume %d", volume);
    if (mute != zone->MuteState()) CDeviceInterface::Trace(". Mute %d", mute);
    // Within the hold after m_volumeHold was restarted, a reported volume is traced but not taken.
    // Mute has no such hold.
    if (m_volumeHold.Elapsed() > kVolumeHoldMs) zone->RegisterVolume(volume);
    zone->RegisterMute(mute);
    if (m_toneHold.Elapsed() <= kToneHoldMs) return;
    // The unit's tone has steps -10 to 10; a value beyond them would be stepped toward one at a time.
    bass = std::clamp(bass, BassMin(), BassMax());
    treble = std::clamp(treble, TrebleMin(), TrebleMax());
    bool changed = false;
    if (bass != zone->m_nBass) {
        zone->m_nBass = bass;
        CDeviceInterface::Trace(". Bass %d", bass);
        // Maps steps -10 to 10 onto 0 to 100: step 4 becomes 70, step -10 becomes 0. Treble uses
        // the same scale.
        zone->SoundAttrib(0, bass * 5 + 50);
        changed = true;
    }
    if (treble != zone->m_nTreble) {
        zone->m_nTreble = treble;
        CDeviceInterface::Trace(". Treble %d", treble);
        zone->SoundAttrib(1, treble * 5 + 50);
        changed = true;
    }
    if (changed) BroadcastZoneSoundAttribs(zone, nullptr);
}

// Source 0 is the zone off; a source the controller lacks registers none.
void CNilesGXR2::RegisterSource(CNilesZone* zone, int number, int source) {
    if (source == 0) {
        CDeviceInterface::Trace(". Power Off, zone %d", number);
        if (zone->IsOn()) zone->RegisterIsOn(0, 1);
        return;
    }
    CAudioSource* input = Source(source - 1);
    if (input) {
        CDeviceInterface::Trace(". Source %d, zone %d", source, number);
        // Compared before the new source is registered below, while the zone still has its former
        // one. A repeated report of the same source leaves the keypad as it is.
        if (ActiveLocalZoneSourceIndex(zone, 1) != source - 1 && zone->m_pKeypad) zone->ClearKeypad();
    }
    zone->RegisterSourceIsOn(input ? input->ID() : -1);
}
