/*
 * Plays a zone controller for the tests. Receive gathers bytes into lines, Answer sorts a line by
 * its first characters, and ZoneCommand changes the zone and usually answers with the state just
 * reached. The type given to the constructor decides the layout of the answers. Received lines,
 * pressed keys and the clock text are kept for tests to look at, and an unfinished line waits in
 * m_pending for the next call.
 */
#include "drivers/nuvodrv/sim/nuvocontroller.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace qmtest {
namespace {

// A format may use fewer than four numbers, since printf ignores surplus arguments. Results longer
// than 127 characters are cut.
std::string Format(const char* format, int a, int b = 0, int c = 0, int d = 0) {
    char text[128];
    std::snprintf(text, sizeof text, format, a, b, c, d);
    return text;
}

// The sign counts in the width of %03d, so -5 becomes -05, while 4 becomes +04 and 0 becomes +00.
std::string Signed(const char* name, int dB) { return std::string(name) + Format(dB < 0 ? "%03d" : "+%02d", dB); }

bool Begins(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// The fields of a menu request after its word: "0xFFFFFFFF,0,0,0".
std::vector<std::string> Split(const std::string& text) {
    // Starting with one empty field means that even an empty text yields a field, and a trailing
    // comma yields an empty last one.
    std::vector<std::string> fields(1);
    for (const char c : text) {
        if (c == ',') fields.emplace_back();
        else fields.back() += c;
    }
    return fields;
}

}  // namespace

NuvoController::NuvoController(int type) : m_nType(type), m_bGC(type != 10019 && type != 10029) {
    // The twelve items run from 0x0200 "Album 1" to 0x020B "Album 12".
    for (int i = 0; i < 12; ++i) menuItems.push_back({Item{Format("0x%04X", 0x200 + i), Format("Album %d", i + 1), 0}});
}

int NuvoController::Count(const std::string& line) const {
    return static_cast<int>(std::count(m_lines.begin(), m_lines.end(), line));
}

std::string NuvoController::Receive(const std::string& bytes) {
    std::string answer;
    for (const char c : bytes) {
        if (c != '\r' && c != '\n') {
            m_pending += c;
            continue;
        }
        // The second character of a CR LF pair finds nothing pending and must not count as a line.
        if (m_pending.empty()) continue;
        m_lines.push_back(m_pending);
        // Only a clock text ended by LF is stored, and it gets no answer. Ended by CR, the same
        // text would go to Answer and receive #OK.
        if (c == '\n' && Begins(m_pending, "CFGTIME")) clockText = m_pending.substr(7);
        else answer += Answer(m_pending);
        m_pending.clear();
    }
    return answer;
}

std::string NuvoController::Status(int number) const {
    // Zone numbers count from 1; at throws for a number outside the array.
    const Zone& z = zones.at(static_cast<std::size_t>(number - 1));
    if (m_bGC) {
        if (!z.on) return Format("#Z%d,OFF\r", number);
        const std::string volume = z.mute ? "MUTE" : Format("VOL%02d", z.volume);
        return Format("#Z%d,ON,SRC%d,", number, z.source) + volume + ",DND0,LOCK0\r";
    }
    const std::string power = z.on ? "PWRON" : "PWROFF";
    const std::string volume = z.mute ? "VOLMT" : Format("VOL-%02d", z.volume);
    // This type reports GRP0 for a zone with a group set and GRP1 for one without, whereas the
    // other two-digit layout gives the group value itself after G.
    if (m_nType == 10019)
        return Format("#Z%02d", number) + power + Format(",SRC%d,GRP%d,", z.source, z.group ? 0 : 1) + volume + "\r";
    return Format("#Z%02d", number) + power + Format(",SRC%d,", z.source) + volume + Format(",G%d\r", z.group);
}

std::string NuvoController::ToneStatus(int number) const {
    const Zone& z = zones.at(static_cast<std::size_t>(number - 1));
    const std::string tone = Signed("BASS", z.bass) + "," + Signed("TREB", z.treble);
    if (m_bGC) return Format("#ZCFG%d,", number) + tone + ",BALC,LOUDCMP0\r";
    if (m_nType == 10019) return Format("#Z%02dOR0,", number) + tone + "\r";
    return Format("#Z%02d", number) + tone + "\r";
}

std::string NuvoController::MenuPage(int number, int first) const {
    const int total = static_cast<int>(menuItems.size());
    // The inner max keeps the upper bound from dropping to -1 for an empty menu, as clamp is
    // undefined when its bounds are reversed. With 12 items, a page size of 5 and a start at 10,
    // two items are sent.
    first = std::clamp(first, 0, std::max(0, total - 1));
    const int count = std::min(pageSize, total - first);
    std::string page = Format("#Z%dMENU,", number) + menuId + Format(",0,0,%d,0,%d,%d,", total, first, count) + "\"" +
                       menuTitle + "\"\r";
    for (int i = first; i < first + count; ++i) {
        const Item& item = menuItems[static_cast<std::size_t>(i)];
        page += Format("#Z%dMENUITEM,", number) + item.id + Format(",%d,0,", item.flags) + "\"" + item.text + "\"\r";
    }
    return page + Format("#Z%dMENUREQ,OK\r", number);
}

std::string NuvoController::Answer(const std::string& line) {
    if (line == "*VER") return m_bGC ? "#VER\"NV-I8G FWv2.66 HWv0\"\r" : "#VER\"NV-E6D FWv1.23\"\r";
    if (Begins(line, "*S") && line.size() > 2) {
        const int source = line[2] - '0';
        // A line that sets a display text, rather than asking for the lines, is simply
        // acknowledged, as is a source outside 1 to 6.
        if (source < 1 || source > 6 || line.find("DISPLINE?") == std::string::npos) return "#OK\r";
        std::string lines;
        for (int i = 0; i < 4; ++i)
            lines += Format("#S%dDISPLINE%d,", source, i + 1) + "\"" + displayLines[static_cast<std::size_t>(i)] + "\"\r";
        return lines;
    }
    if (!Begins(line, "*Z")) return "#OK\r";
    const bool config = line.compare(2, 3, "CFG") == 0;
    std::size_t at = config ? 5 : 2;
    int number = 0;
    // At most two digits are taken, so both *Z4ON and *Z04ON reach zone 4 with the text ON.
    // Without digits the number stays 0 and is refused below.
    for (int digits = 0; digits < 2 && at < line.size() && line[at] >= '0' && line[at] <= '9'; ++digits)
        number = number * 10 + (line[at++] - '0');
    if (number < 1 || number > kZones) return "#?\r";
    return ZoneCommand(number, line.substr(at), config);
}

std::string NuvoController::ZoneCommand(int number, const std::string& text, bool config) {
    Zone& z = ZoneAt(number);
    // Reads the number behind a word of the given length, sign included: BASS-18 read at 4 gives
    // -18. No digits give 0, and the min keeps the start within the text.
    const auto number3 = [&](std::size_t at) { return std::atoi(text.c_str() + std::min(at, text.size())); };
    if (config) {
        if (Begins(text, "ENABLE")) {
            z.enabled = number3(6);
            return Format("#ZCFG%d,OK\r", number);
        }
        if (Begins(text, "SLAVETO")) {
            z.slaveTo = number3(7);
            return Format("#ZCFG%d,OK\r", number);
        }
        // Setting a tone and asking for it share the tone line as answer; so does any other
        // configuration text not handled before.
        if (Begins(text, "BASS")) z.bass = number3(4);
        else if (Begins(text, "TREB")) z.treble = number3(4);
        else if (text == "STATUS?")
            return Format("#ZCFG%d,ENABLE%d,NAME\"Zone\",SLAVETO%d,GROUP%d\r", number, z.enabled, z.slaveTo, z.group);
        return ToneStatus(number);
    }
    // Some commands have a second effect: SRC also switches the zone on, and VOL also ends its
    // mute. Branches that do not return by themselves are answered with the zone's status at the
    // end.
    if (text == "ON") z.on = 1;
    else if (text == "OFF") z.on = 0;
    else if (Begins(text, "SRC")) z.source = number3(3), z.on = 1;
    else if (Begins(text, "VOL")) z.volume = number3(3), z.mute = 0;
    else if (text == "MUTEON") z.mute = 1;
    else if (text == "MUTEOFF") z.mute = 0;
    else if (Begins(text, "BASS")) z.bass = number3(4);
    else if (Begins(text, "TREB")) z.treble = number3(4);
    else if (text == "SETSR" || text == "EQ?") return ToneStatus(number);
    else if (Begins(text, "MSG")) z.message = text.substr(3);
    else if (Begins(text, "SERIAL")) z.serialMenu = number3(6);
    else if (Begins(text, "MENUREQ,")) {
        if (!z.enabled || !z.serialMenu) return "#?\r";
        const std::vector<std::string> f = Split(text.substr(8));
        // An incomplete request, the ID 0xFFFFFFFF or a 1 in the second field opens the menu at
        // its first item.
        if (f.size() < 4 || f[0] == "0xFFFFFFFF" || f[1] == "1") return MenuPage(number, 0);
        const int at = std::atoi(f[3].c_str());
        // With 3 in the third field the given index is the last of the page: index 9 and a page
        // size of 5 start at 5. MenuPage corrects a negative start to 0.
        return MenuPage(number, f[2] == "3" ? at - pageSize + 1 : at);
    } else if (Begins(text, "BUTTON")) {
        pressed.push_back(text);
        return Format("#Z%dOK\r", number);
    } else if (text != "STATUS" && text != "STATUS?" && text != "CONSR") {
        // A word that no branch above knows is taken as a pressed key, so FRWD1 is recorded here,
        // while STATUS and CONSR go on to the status line.
        pressed.push_back(text);
        return Format("#Z%dOK\r", number);
    }
    return Status(number);
}

}  // namespace qmtest
