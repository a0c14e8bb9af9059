// Simulated device: the Brindle iPod dock on a serial line.
// Delays: none. Echo: none; queries and keys are answered with "&" lines (status, texts, the
// menu after every key). Garbage: a command it does not know gets "&ER".
#pragma once
#include <string>
#include <vector>

#include "tests/support/devicewire.h"

namespace qmtest {

// The Brindle dock with an iPod: commands "*VQ", "*SQ", "*PQ", "*DQ", "*FB,..." and key codes
// "*IR,497A", each ending in CR; answers "&" lines ending in CR. The menu goes out as a header
// "&MN,count,title" and one "&LN,mark,n,text" per line ("S" marks the selected one); the status as
// "&SR,D=1,S=1,I=1,L=0,M=0,P=1,R=0,V=1"; the texts as "&PA,artist", "&PM,album", "&PK,track". Line
// up and down move the selection, select opens the selected line's menu, play/pause toggles.
class BrindleDockSim : public LineDevice {
public:
    std::string title = "Music";
    std::vector<std::string> items{"Playlists", "Artists", "Songs"};
    int selected = 0;
    bool docked = true;
    bool playing = false;
    int repeat = 0;
    bool random = false;
    std::string artist = "Artist", album = "Album", track = "Track";

    std::string Menu() const;
    std::string Status() const;

protected:
    std::string Answer(const std::string& line) override;

private:
    std::string Key(int code);
};

}  // namespace qmtest
