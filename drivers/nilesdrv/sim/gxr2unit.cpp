/*
 * Plays the unit's end of a text line: Answer cuts a command at its commas, changes the zone and
 * source state, and returns the bytes to send back. Commands for the current zone go through
 * ZoneCommand. Reply puts the babble in front and may hold the text in m_late until Due has been
 * called often enough. Zone numbers are 1-based, while the vector behind them is 0-based. An
 * unknown verb or a zone out of range gets an empty string, which means silence.
 */
#include "drivers/nilesdrv/sim/gxr2unit.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace qmtest {
namespace {

// Empty fields between commas are kept, so later positions do not shift. An empty line gives no
// fields, and a comma at the very end adds none.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> fields;
    std::stringstream in(text);
    std::string field;
    while (std::getline(in, field, ',')) fields.push_back(field);
    return fields;
}

// A missing field reads as -1, which the zone and index range checks in Answer turn down; text
// that is no number reads as 0 through atoi.
int Int(const std::vector<std::string>& f, std::size_t i) { return i < f.size() ? std::atoi(f[i].c_str()) : -1; }

}  // namespace

GXR2Unit::GXR2Unit() {
    for (int i = 1; i <= 6; ++i) zones.push_back(Zone{"Room " + std::to_string(i)});
    for (int i = 0; i < 8; ++i) sources.push_back(Source{i, 1, "Source " + std::to_string(i + 1)});
}

std::string GXR2Unit::Status(const std::vector<std::string>& fields) {
    std::string line = "USC";
    for (const std::string& field : fields) line += "," + field;
    return line + "\r";
}

std::string GXR2Unit::TextField(const std::string& text) { return std::to_string(text.size()) + "," + text; }

std::string GXR2Unit::ZoneStatus(int number) const {
    const Zone& zone = zones.at(static_cast<std::size_t>(number - 1));
    return Status({"2", std::to_string(number), std::to_string(zone.source), std::to_string(zone.volume),
                   std::to_string(zone.mute), std::to_string(zone.bass), std::to_string(zone.treble), "0", "0"});
}

std::string GXR2Unit::Reply(std::string text) {
    text = babble + text;
    if (lateTurns <= 0) return text;
    // The count is fixed here, so changing lateTurns later leaves queued answers alone. The empty
    // return below means nothing goes out now.
    m_late.emplace_back(lateTurns, std::move(text));
    return {};
}

std::string GXR2Unit::Due() {
    std::string due;
    for (auto& [turns, text] : m_late)
        if (--turns <= 0) due += text;
    // Erased only after the loop, since removing entries inside it would invalidate its iterators.
    // A count of 1 leaves on the first call, 3 on the third.
    std::erase_if(m_late, [](const auto& late) { return late.first <= 0; });
    return due;
}

std::string GXR2Unit::Answer(const std::string& line) {
    const std::vector<std::string> f = Split(line);
    if (f.size() < 2) return {};
    const std::string& verb = f[0];
    const int sub = Int(f, 1);
    const int zoneCount = static_cast<int>(zones.size());
    if (verb == "syc") return Reply("RSYC,2\r");
    if (verb == "znc") {
        if (sub == 1) return Reply("RZNC,1," + std::to_string(zoneCount) + "\r");
        if (sub == 2) {
            // The query counts from 0 and the answer from 1: "znc,2,0" returns "RZNC,2,1,6,Room
            // 1".
            const int index = Int(f, 2);
            if (index < 0 || index >= zoneCount) return {};
            return Reply("RZNC,2," + std::to_string(index + 1) + "," + TextField(zones[index].name) + "\r");
        }
        if (sub == 4) {
            const int number = Int(f, 2);
            if (number < 1 || number > zoneCount) return {};
            if (!refuseZoneChange) currentZone = number;
            // Reports whichever zone is current now, so after a refusal the sender sees the old
            // number instead of the one it asked for.
            return Reply(ZoneStatus(currentZone));
        }
        return {};
    }
    if (verb == "znt") return ZoneCommand(sub);
    if (verb == "spc" && sub == 14) {
        const int number = Int(f, 2);
        if (number < 1 || number > zoneCount) return {};
        Zone& zone = ZoneAt(number);
        // This command names its own zone and leaves currentZone as it was. A missing level
        // arrives as -1 and is clamped to 0.
        zone.volume = std::clamp(Int(f, 3), 0, zone.maxVolume);
        return Reply(ZoneStatus(number));
    }
    if (verb == "spc" && sub == 11) return Reply("RSPC,11," + std::to_string(ZoneAt(currentZone).maxVolume) + "\r");
    if (verb == "src") {
        if (sub == 1) return Reply("RSRC,1," + std::to_string(sources.size()) + "\r");
        if (sub == 2) {
            const int index = Int(f, 2);
            if (index < 0 || index >= static_cast<int>(sources.size())) return {};
            const Source& source = sources[static_cast<std::size_t>(index)];
            return Reply("RSRC,2," + std::to_string(index + 1) + "," + std::to_string(source.slot) + "," +
                         std::to_string(source.type) + "," + TextField(source.name) + "\r");
        }
        if (sub == 11 && f.size() >= 4) tuned = f[3];
        if (sub == 7 || sub == 10) return Reply(Status({"9", "0"}));
        return Reply("RSRC," + std::to_string(sub) + "\r");
    }
    if (verb == "srt") return Reply("RSRT," + f[1] + "\r");
    return {};
}

// The commands of the unit's current zone.
std::string GXR2Unit::ZoneCommand(int code) {
    Zone& zone = ZoneAt(currentZone);
    if (code >= 1 && code <= static_cast<int>(sources.size())) {
        zone.source = code;
        // Both lines go in one Reply, so they share one delay and one babble prefix.
        return Reply(Status({"9", "0"}) + ZoneStatus(currentZone));
    }
    switch (code) {
        case 10: zone.source = 0; break;
        case 11: zone.mute = !zone.mute; break;
        case 128: zone.bass = std::min(zone.bass + 1, 10); break;
        case 129: zone.bass = std::max(zone.bass - 1, -10); break;
        case 130: zone.treble = std::min(zone.treble + 1, 10); break;
        case 131: zone.treble = std::max(zone.treble - 1, -10); break;
        default: return {};
    }
    return Reply(ZoneStatus(currentZone));
}

}  // namespace qmtest
