/*
 * Plays a tuner box for the tests. Answer applies a command to the addressed tuner and, unless the
 * command has a reply of its own, returns the line Status builds from the new state. An empty
 * result means that the box stays silent.
 */
#include "drivers/nuvodrv/sim/t2box.h"

#include <cstdio>
#include <cstdlib>

namespace qmtest {
namespace {

std::string Printf(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// Gives -1 for a word that is no digit key, so callers must test for that before using the value.
int Digit(const std::string& word) {
    static constexpr const char* kWords[] = {"ZERO", "ONE", "TWO", "THREE", "FOUR",
                                             "FIVE", "SIX", "SEVEN", "EIGHT", "NINE"};
    for (int i = 0; i < 10; ++i)
        if (word == kWords[i]) return i;
    return -1;
}

}  // namespace

std::string T2Box::Status(char letter) {
    const Tuner& t = At(letter);
    const std::string head = std::string("#T'") + letter + "'";
    if (!t.on) return head + "OFF\r";
    if (t.band == "AM") return head + "ON,AM" + std::to_string(t.am) + "\r";
    // The channel is passed as a double, and %03.0f pads 7 to 007.
    if (t.band == "XM") return head + Printf("ON,XM%03.0f,", t.channel) + "\"" + channelName + "\"\r";
    if (t.band == "SR") return head + "ON,SR" + std::to_string(t.channel) + "\r";
    return head + Printf("ON,FM%.2f", t.fm) + "\r";
}

std::string T2Box::Answer(const std::string& line) {
    if (line == "*OFF") {
        // Both tuners change together, but switching off is reported in one line without a letter
        // and switching on in one line for each tuner.
        for (Tuner& t : tuners) t.on = 0;
        return "#OFF\r";
    }
    if (line == "*ON") {
        for (Tuner& t : tuners) t.on = 1;
        return Status('A') + Status('B');
    }
    // Six characters are the shortest addressed command, so the positions read here and below
    // exist.
    if (line.size() < 6 || line.compare(0, 3, "*T'") != 0 || line[4] != '\'') return {};
    const char letter = line[3];
    if (letter != 'A' && letter != 'B') return {};
    Tuner& t = At(letter);
    const std::string text = line.substr(5);
    const std::string head = std::string("#T'") + letter + "'";
    if (text == "VER") return head + "VER\"T2 v1.0\"\r";
    // The SRC words must be tested before the SR prefix, which would otherwise take SRCAM as a
    // channel and read it as 0.
    if (text == "ON") t.on = 1;
    else if (text == "OFF") t.on = 0;
    else if (text == "SRCAM") t.band = "AM";
    else if (text == "SRCFM") t.band = "FM";
    else if (text == "SRCSR") t.band = "SR";
    else if (text.rfind("FM", 0) == 0) t.band = "FM", t.fm = std::atof(text.c_str() + 2);
    else if (text.rfind("AM", 0) == 0) t.band = "AM", t.am = std::atoi(text.c_str() + 2);
    else if (text.rfind("SR", 0) == 0) t.band = "SR", t.channel = std::atoi(text.c_str() + 2);
    else if (text == "SEEK+") t.fm += 0.2;
    else if (text == "SEEK-") t.fm -= 0.2;
    else if (text == "DIR") t.entering = true, t.typed.clear();
    else if (Digit(text) >= 0 && t.entering) {
        // Digit keys get no reply, so the channel first shows after ENTER: ZERO, ZERO, SEVEN
        // collect "007", which becomes 7. Outside a DIR entry they are ignored.
        t.typed += static_cast<char>('0' + Digit(text));
        return {};
    } else if (text == "ENTER" && t.entering) {
        t.entering = false;
        t.band = "XM";
        t.channel = std::atoi(t.typed.c_str());
    } else if (text == "CHAN") return head + "CHAN\"" + channelName + "\"\r";
    else if (text == "ARTIST") return head + "ARTIST\"" + artist + "\"\r";
    else if (text == "TITLE") return head + "TITLE\"" + title + "\"\r";
    else if (text != "STATUS") return {};
    return Status(letter);
}

}  // namespace qmtest
