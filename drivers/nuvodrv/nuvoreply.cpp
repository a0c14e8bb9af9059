// The reply lines of the Nuvo controller: "#Z" zone status in either family's field layout,
// "#S" source lines for the keypad hooks, and the all-off line.
#include <cstdlib>
#include <cstring>

#include "drivers/nuvodrv/nuvo.h"

namespace {

// Searching backwards from position 0 tests the start of the field alone.
bool Begins(const std::string& field, const char* prefix) { return field.rfind(prefix, 0) == 0; }
// Gives 0 when the field is too short or has no number there; a sign is kept, so BASS-4 read from
// 4 gives -4.
int NumberAfter(const std::string& field, std::size_t at) {
    return at < field.size() ? std::atoi(field.c_str() + at) : 0;
}
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

// Takes one line from TakeBytes and sends it on by its second character. ALLOFF sets the zones off
// directly, since the loop reaches slaves too and PropagatePower is not needed. Other lines are
// traced and ignored.
void CNuvo::ParseLine(std::string_view line) {
    CDeviceInterface::Trace("receive Nuvo MSG: %.*s", static_cast<int>(line.size()), line.data());
    if (line.size() < 2 || line[0] != '#') return;
    if (line.substr(1) == "ALLOFF") {
        CDeviceInterface::Trace(". All Zones Off");
        for (int i = 0; i < NZones(); ++i) Zone(i)->RegisterIsOn(0, 1);
        return;
    }
    if (line[1] == 'S') ParseSourceLine(line);
    else if (line[1] == 'Z') ParseZoneLine(line);
}

void CNuvo::ParseSourceLine(std::string_view line) {
    if (line.size() < 3 || !IsDigit(line[2])) return;
    // Up to three characters are taken and atoi stops at the first non-digit, so "2DI" gives
    // source 2.
    const int source = std::atoi(std::string(line.substr(2, 3)).c_str());
    for (auto& hook : m_hooks) {
        const CAudioZone* zone = Zone(hook->RealZone());
        // Several hooked zones may play the same source, so the line goes to each of them. The
        // index is zero-based, the number in the line one-based.
        if (zone && ActiveLocalZoneSourceIndex(zone, 1) + 1 == source) HookLine(*hook, line);
    }
}

// Cuts a zone line into four fields. In "#Z05,ON,SRC2,VOL40" the number is 5 and the fields are
// ON, SRC2, VOL40 and an empty one.
void CNuvo::ParseZoneLine(std::string_view line) {
    const bool config = line.substr(2, 3) == "CFG";
    std::size_t at = config ? 5 : 2;
    if (at >= line.size() || !IsDigit(line[at])) return;
    int number = line[at] - '0';
    if (at + 1 < line.size() && IsDigit(line[at + 1])) number = number * 10 + (line[at + 1] - '0');
    // The fixed start also suits a one-digit number: in "#Z5,ON" position 4 is already the O after
    // the comma.
    std::size_t pos = config ? 7 : 4;
    if (pos < line.size() && line[pos] == ',') ++pos;
    // Size limits per field. A field that reaches its limit ends there, the next character is
    // skipped as if it were a comma, and what follows goes into the next field.
    static constexpr std::size_t kSizes[4] = {9, 15, 9, 9};
    std::array<std::string, 4> fields;
    for (std::size_t f = 0; f < 4; ++f) {
        while (pos < line.size() && line[pos] != ',' && fields[f].size() < kSizes[f]) fields[f] += line[pos++];
        ++pos;
    }
    for (auto& hook : m_hooks)
        if (hook->VirtualZone() + 1 == number) HookLine(*hook, line);
    // Runs for virtual zones too, after their hook has seen the whole line.
    ApplyFields(number, fields);
}

// Applies one status line. The first field decides power, slave or key; source, groups, volume and
// tone are then looked for at the positions of the controller type, and a field without the
// expected prefix changes nothing.
void CNuvo::ApplyFields(int number, const std::array<std::string, 4>& f) {
    CAudioZone* zone = ZoneByLogicalID(number);
    if (!zone) return;
    const std::string& first = f[0];
    if (first.compare(0, 5, "PWRON") == 0 || first.compare(0, 2, "ON") == 0) {
        CDeviceInterface::Trace(". Power On, zone %d", number);
        ApplyPower(zone, 1);
    } else if (first == "PWROFF" || first == "OFF") {
        CDeviceInterface::Trace(". Power Off, zone %d", number);
        ApplyPower(zone, 0);
    } else if (Begins(first, "SLAVETO")) {
        // The remaining fields of a slave's line are applied to its master: SLAVETO3 carries on
        // with zone 3.
        zone = ZoneByLogicalID(NumberAfter(first, 7));
        if (!zone) return;
        number = zone->LogicalID();
    } else if (!first.empty()) {
        // First fields such as BASS also come this way; they match no key in ApplyKey and are
        // picked up further down.
        ApplyKey(zone, first.substr(1));
    }
    if (Begins(f[1], "SRC")) ApplySource(zone, number, f[1]);
    ApplyGroups(zone, number, f);
    if (!m_bGC) {
        // The volume is the third field on the Concerto and the fourth on the Essentia.
        const std::string& volume = f[m_nType == kConcerto ? 2 : 3];
        if (Begins(volume, "VOL")) ApplyVolume(zone, volume);
    } else if (Begins(f[2], "VOL") || Begins(f[2], "MUTE")) {
        ApplyVolume(zone, f[2]);
    }
    const std::string& bass = f[m_nType == kEssentia ? 1 : 0];
    const std::string& treble = f[m_nType == kEssentia ? 2 : 1];
    if (Begins(bass, "BASS")) ApplyTone(zone, 0, NumberAfter(bass, 4));
    if (Begins(treble, "TREB")) ApplyTone(zone, 1, NumberAfter(treble, 4));
    // Cleared last, because ApplySource and ApplyGroups read it: the answer to a poll must not
    // start a group poll, while a line that comes unasked may.
    if (number >= 1 && number <= kMaxZones && m_statusPending[static_cast<std::size_t>(number - 1)]) {
        CDeviceInterface::Trace(". > clear query z%d", number);
        m_statusPending[static_cast<std::size_t>(number - 1)] = 0;
    }
}

void CNuvo::ApplyPower(CAudioZone* zone, int on) {
    zone->RegisterIsOn(on, 1);
    PropagatePower(zone, on);
}

// The key arrives without its first character. PLAYPAUS is short by one letter because the first
// field holds nine characters and one of them is that leading character.
void CNuvo::ApplyKey(CAudioZone* zone, const std::string& key) {
    const int index = ZoneIndex(zone);
    if (key == "NEXT") {
        zone->NextPressed(0);
    } else if (key == "PREV") {
        zone->PrevPressed(0);
    } else if (key == "PLAYPAUS" && index >= 0 && index < kMaxZones) {
        // The line does not tell play from pause, so the two alternate per zone, beginning with
        // pause.
        int& toggle = m_playPause[static_cast<std::size_t>(index)];
        if (toggle) zone->PlayPressed(0);
        else zone->PausePressed(0);
        toggle = !toggle;
    }
}

// Reads a single digit, so SRC2 means input 2. An input with no configured source registers -1,
// meaning no current source.
void CNuvo::ApplySource(CAudioZone* zone, int number, const std::string& field) {
    const int input = field.size() > 3 && IsDigit(field[3]) ? field[3] - '0' : -1;
    CDeviceInterface::Trace(". Source %d,  zone %d", input, number);
    CAudioSource* source = nullptr;
    for (int i = 0; i < MaxSources(); ++i)
        if (Source(i)->InputID() == input) source = Source(i);
    if (!source || !source->InputConfigured()) {
        zone->RegisterCurrentSource(-1);
    } else if (m_sourceTimer.Elapsed() >= kSourceHoldMs ||
               (source->ID() == m_nLastSourceID && zone->ID() == m_nLastSourceZoneID)) {
        ActiveLocalZoneSourceIndex(zone, 1);
        zone->RegisterCurrentSource(source->ID());
        PropagateSource(zone, source);
    }
    const int index = ZoneIndex(zone);
    // The Essentia is left out because ApplyGroups starts its group poll.
    if (m_nType != kEssentia && index >= 0 && index < kMaxZones && !m_statusPending[static_cast<std::size_t>(index)])
        PollGroup(index);
}

// Records group membership in each type's own form. The Essentia knows one group, where GRP0 means
// member and gives 1; the Concerto gives a digit, so G3 is group 3; the GC family gives a number,
// and its SLAVETO field fills m_slaveTo for the Propagate methods.
void CNuvo::ApplyGroups(CAudioZone* zone, int number, const std::array<std::string, 4>& f) {
    const int index = ZoneIndex(zone);
    if (index < 0 || index >= kMaxZones) return;
    const auto i = static_cast<std::size_t>(index);
    if (m_nType == kEssentia) {
        if (number <= 12 && Begins(f[2], "GRP")) {
            m_groups[i] = f[2].size() > 3 && f[2][3] == '0' ? 1 : 0;
            if (m_groups[i] == 1 && !m_statusPending[i]) PollGroup(index);
        }
    } else if (m_nType == kConcerto) {
        if (number <= 16 && Begins(f[3], "G")) m_groups[i] = f[3].size() > 1 && IsDigit(f[3][1]) ? f[3][1] - '0' : 0;
    } else {
        if (number <= kMaxZones && Begins(f[3], "GROUP")) m_groups[i] = NumberAfter(f[3], 5);
        if (Begins(f[2], "SLAVETO") && number >= 1 && number <= NZones()) m_slaveTo[i] = NumberAfter(f[2], 7);
    }
}

// Turns the reported attenuation into percent. The two-digit family registers changes against
// m_nLastDeviceVolume; the GC family goes by the volume timer instead.
void CNuvo::ApplyVolume(CAudioZone* zone, const std::string& field) {
    const int number = zone->LogicalID();
    if (!m_bGC) {
        int dB;
        int percent;
        if (field.size() > 4 && field[3] == 'M' && field[4] == 'T') {
            CDeviceInterface::Trace(". Volume MUTE, zone %d", number);
            // One below the lowest step of -78, so mute counts as a change from it. The percentage
            // is set by hand, as the formula would give -1.
            dB = -79;
            percent = 0;
        } else {
            dB = -std::abs(NumberAfter(field, 3));
            // VOL-39 gives (-39 + 78) * 100 / 78 = 50, and -78 gives 0.
            percent = (dB + 78) * 100 / 78;
            CDeviceInterface::Trace(". Volume %d (db:%d), zone %d", percent, dB, number);
        }
        if (zone->MuteState() && percent > 0) {
            zone->RegisterMute(0);
            zone->RegisterVolume(percent);
            SetZoneVolume(zone, percent);
            // -80 lies outside the usual range, so the next report differs from it and is
            // registered.
            zone->m_nLastDeviceVolume = -80;
        } else if (dB != zone->m_nLastDeviceVolume) {
            zone->m_nLastDeviceVolume = dB;
            zone->RegisterVolume(percent);
        }
        return;
    }
    if (Begins(field, "MUTE")) {
        CDeviceInterface::Trace(". Volume MUTE, zone %d", number);
        zone->RegisterMute(1);
        return;
    }
    if (field.size() < 4 || !IsDigit(field[3])) return;
    // Limiting the level to 80 keeps the percentage from going negative; level 40 gives 50.
    const int level = std::min(NumberAfter(field, 3), 80);
    const int percent = static_cast<int>((80 - level) * 1.25);
    CDeviceInterface::Trace(". Volume %d (db:%d), zone %d", percent, level, number);
    // For 500 ms after the timer starts, volume reports are dropped and do not end a mute either,
    // while a MUTE report above is registered at once.
    if (m_volumeTimer.Elapsed() <= kVolumeHoldMs) return;
    zone->RegisterVolume(percent);
    zone->RegisterMute(0);
}

int CNuvo::TonePercent(int dB) const {
    // Maps -18 to 18 dB on the GC family and -12 to 12 dB on the others to 0 to 100. 6 dB gives 66
    // or 75. Halving drops the odd step, so 7 dB gives the same, and values outside the range are
    // not limited.
    return m_bGC ? ((dB / 2 + 9) * 100) / 18 : ((dB / 2 + 6) * 100) / 12;
}

void CNuvo::ApplyTone(CAudioZone* zone, int which, int dB) {
    const int percent = TonePercent(dB);
    CDeviceInterface::Trace(which == 0 ? ". Base %d (db:%d), zone %d" : ". Treb %d (db:%d), zone %d", percent, dB,
                            zone->LogicalID());
    // Reports within 1000 ms of the timer's start are dropped, so an older value does not move a
    // control just changed.
    if (m_toneTimer.Elapsed() <= kToneHoldMs) return;
    zone->SoundAttrib(which, percent);
    BroadcastZoneSoundAttribs(zone, nullptr);
}

// Slaves are found by the master's logical ID in m_slaveTo. Registering them directly reaches one
// level only: a slave of a slave is not followed, so a loop of slaves cannot recurse.
void CNuvo::PropagatePower(const CAudioZone* master, int on) {
    if (!m_bGC) return;
    for (int i = 0; i < NZones() && i < kMaxZones; ++i) {
        if (m_slaveTo[static_cast<std::size_t>(i)] != master->LogicalID()) continue;
        CDeviceInterface::Trace(on ? "> Power On, zone %d" : "> Power Off, zone %d", i + 1);
        Zone(i)->RegisterIsOn(on, 1);
    }
}

// Gives the direct slaves the master's source without sending commands. ApplySource calls it only
// for a source it has accepted, so the hold time covers the slaves as well.
void CNuvo::PropagateSource(const CAudioZone* master, const CAudioSource* source) {
    if (!m_bGC) return;
    for (int i = 0; i < NZones() && i < kMaxZones; ++i) {
        if (m_slaveTo[static_cast<std::size_t>(i)] != master->LogicalID()) continue;
        Zone(i)->RegisterCurrentSource(source->ID());
        CDeviceInterface::Trace("> Source %d,  zone %d", source->InputID(), i + 1);
    }
}
