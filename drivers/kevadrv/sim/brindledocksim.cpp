#include "drivers/kevadrv/sim/brindledocksim.h"

#include <cstdlib>

namespace qmtest {

std::string BrindleDockSim::Menu() const {
    std::string menu = "&MN," + std::to_string(items.size()) + "," + title + "\r";
    for (std::size_t i = 0; i < items.size(); ++i)
        menu += std::string("&LN,") + (static_cast<int>(i) == selected ? "S" : "N") + "," + std::to_string(i) + "," +
                items[i] + "\r";
    return menu;
}

std::string BrindleDockSim::Status() const {
    return std::string("&SR,D=1,S=") + (playing ? "1" : "0") + ",I=" + (docked ? "1" : "0") +
           ",L=" + std::to_string(repeat) + ",M=0,P=1,R=" + (random ? "1" : "0") + ",V=1\r";
}

std::string BrindleDockSim::Answer(const std::string& line) {
    if (line == "*VQ") return "&VR,1.00\r";
    if (line.rfind("*FB,", 0) == 0) return "&FB,OK\r";
    if (line == "*SQ") return Status();
    if (line == "*PQ") return "&PA," + artist + "\r&PM," + album + "\r&PK," + track + "\r";
    if (line == "*DQ") return Menu();
    if (line.rfind("*IR,", 0) == 0 && line.size() == 8) return Key(static_cast<int>(std::strtol(line.c_str() + 4, nullptr, 16)));
    return "&ER\r";
}

std::string BrindleDockSim::Key(int code) {
    const int last = static_cast<int>(items.size()) - 1;
    switch (code) {
    case 0x3A7A: selected = selected > 0 ? selected - 1 : 0; break;
    case 0x497A: selected = selected < last ? selected + 1 : last; break;
    case 0xC04F:
        if (selected >= 0 && selected <= last) {
            title = items[static_cast<std::size_t>(selected)];
            items = {title + " 1", title + " 2"};
            selected = 0;
        }
        break;
    case 0xA04F:
        playing = !playing;
        return Status() + Menu();
    }
    return Menu();
}

}  // namespace qmtest
