/*
 * Turns one command line into the status lines the units would send, or into an empty string when
 * nothing would answer. Answer checks the frame, splits the numbers and hands them to Write or
 * Read by the third character. Both find the zone's unit first, since its source count and
 * firmware decide what is accepted and how volume is reported. Zone state is held in m_zones as
 * percentages whatever the firmware, and levels are worked out only when a line is read or
 * written.
 */
#include "drivers/vauxdrv/sim/vauxlattis.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace qmtest {
namespace {

// The numbers after "CW," or "CR,", in order.
std::vector<int> Numbers(const std::string& text) {
    // Text that is no number counts as 0, and an empty text gives no numbers at all, which Answer
    // meets with silence.
    std::vector<int> numbers;
    std::stringstream in(text);
    std::string field;
    while (std::getline(in, field, ',')) numbers.push_back(std::atoi(field.c_str()));
    return numbers;
}

}  // namespace

bool VauxLattis::HasZone(int n) const { return UnitOf(n) != nullptr; }

const VauxLattis::Unit* VauxLattis::UnitOf(int zone) const {
    // A unit with base zone 9 and 8 zones covers 9 to 16. The pointer goes into units and holds
    // only until that vector changes.
    for (const Unit& unit : units)
        if (zone >= unit.baseZone && zone < unit.baseZone + unit.zones) return &unit;
    return nullptr;
}

std::string VauxLattis::Status(const std::vector<int>& fields) {
    std::string line = "!S";
    for (int field : fields) line += "," + std::to_string(field);
    return line + "\r\n";
}

std::string VauxLattis::Answer(const std::string& line) {
    // The length test comes first because the later ones read up to index 3.
    if (line.size() < 4 || line[0] != '*' || line[1] != 'C' || line[3] != ',') return {};
    const std::vector<int> f = Numbers(line.substr(4));
    if (f.empty()) return {};
    if (line[2] == 'W') return Write(f);
    if (line[2] == 'R') return Read(f);
    return {};
}

std::string VauxLattis::Write(const std::vector<int>& f) {
    const int reg = f[0];
    // Paging belongs to no zone, so it is handled before the zone check. "CW,91,0,0,0,2" gives
    // five numbers, the last being the state.
    if (reg == 91 && f.size() == 5) {
        pageState = f[4];
        return Status({2, 91, 0, pageState});
    }
    // Unknown zones must stop here, as m_zones[n] would create an entry for them.
    if (f.size() < 2 || !HasZone(f[1])) return {};
    const int n = f[1];
    Zone& zone = m_zones[n];
    switch (reg) {
        case 13:
            if (f.size() != 3 || f[2] < 0 || f[2] > UnitOf(n)->sources) return {};
            // Source 0 turns the zone off and leaves zone.source at its last value; the status
            // lines then report source 0.
            zone.on = f[2] > 0;
            if (zone.on) zone.source = f[2];
            return SourceStatus(n);
        case 22:
            if (f.size() != 4) return {};
            zone.volume = std::clamp(f[2], 0, 100);
            return Status({21, n, zone.muted ? 2 : 1, zone.volume, zone.volume});
        case 23:
            if (f.size() != 4) return {};
            // Level 20 becomes 60 percent. Levels from 34 up are cut to 100 and read back as 100 /
            // 3 = 33.
            zone.volume = std::clamp(f[2] * 3, 0, 100);
            return Status({20, n, zone.muted ? 2 : 1, zone.volume / 3, zone.volume / 3});
        case 40:
            if (f.size() != 4) return {};
            zone.bass = std::clamp(f[2], 0, 8);
            zone.treble = std::clamp(f[3], 0, 8);
            return Status({40, n, zone.bass, zone.treble});
        case 51:
        case 52:
            zone.muted = reg == 51;
            return VolumeStatus(n);
        default:
            return {};
    }
}

std::string VauxLattis::Read(const std::vector<int>& f) {
    const int reg = f[0];
    // With no units the read falls through to the zone check, which finds no zone and gives no
    // answer.
    if (reg == 100 && !units.empty()) {
        const Unit& unit = units.front();
        return Status({100, unit.baseZone, 0, unit.model, 0, 0, unit.major, unit.minor});
    }
    if (reg == 102) {
        std::string lines;
        for (const Unit& unit : units)
            lines += Status({102, unit.baseZone, unit.zones, unit.sources, 0, 0, 0, 0, unit.major, unit.minor});
        return lines;
    }
    if (f.size() != 2 || !HasZone(f[1])) return {};
    const int n = f[1];
    const Zone& zone = m_zones[n];
    // The zone status follows the firmware of the zone's own unit: 55 percent is sent as 55 from
    // firmware 7 on and as 18 below it. Registers 20 and 21 have a fixed scale instead.
    const bool percent = UnitOf(n)->major >= 7;
    const int volume = percent ? zone.volume : zone.volume / 3;
    switch (reg) {
        case 3:
            return Status({3, n, zone.on ? 1 : 0, 0, zone.on ? zone.source : 0, 0, volume, volume, zone.bass, zone.treble});
        case 20:
            return Status({20, n, zone.muted ? 2 : 1, zone.volume / 3, zone.volume / 3});
        case 21:
            return Status({21, n, zone.muted ? 2 : 1, zone.volume, zone.volume});
        default:
            return {};
    }
}

std::string VauxLattis::SourceStatus(int n) {
    const Zone& zone = m_zones[n];
    return Status({1, n, zone.on ? 1 : 0, zone.on ? zone.source : 0, 0, 0, zone.bass, zone.treble});
}

// Units before firmware 7 report levels, later ones percentages.
std::string VauxLattis::VolumeStatus(int n) {
    const Zone& zone = m_zones[n];
    if (UnitOf(n)->major >= 7) return Status({21, n, zone.muted ? 2 : 1, zone.volume, zone.volume});
    return Status({20, n, zone.muted ? 2 : 1, zone.volume / 3, zone.volume / 3});
}

}  // namespace qmtest
