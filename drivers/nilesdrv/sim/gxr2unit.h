// Simulated device: a Niles GXR2 on its RS-232 line (9600 8N1). Commands are text and CR;
// answers to queries begin with 'R' ("RZNC,1,n", "RZNC,2,n,len,name", "RZNC,4,n", "RSRC,1,n",
// "RSRC,2,n,slot,type,len,name", "RSPC,11,v"), and the unit reports state in "USC,type,..."
// lines, CR-terminated: 2 zone status (after "znc,4" and every zone command), 9 soft keys (after
// a source or menu command), and whatever a test injects (types 1, 3, 4, 10-13, tuner display
// items). The unit keeps a current zone that "znc,4,n" changes. Misbehaviour: it may refuse to
// change zone, answer late (a number of the wire's turns), or babble garbage before answers.
#pragma once
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "tests/support/devicewire.h"

namespace qmtest {

class GXR2Unit : public LineDevice {
public:
    struct Zone {
        std::string name;
        int source = 0;  // 0 off, else 1-8
        int volume = 30;
        int mute = 0;
        int bass = 0;  // -10..10
        int treble = 0;
        int maxVolume = 100;
    };
    struct Source {
        int slot = 0;
        int type = 1;
        std::string name;
    };

    GXR2Unit();

    std::vector<Zone> zones;
    std::vector<Source> sources;
    int currentZone = 1;
    // What the unit did with the last tuner command ("src,11,len,text"): the text.
    std::string tuned;
    bool refuseZoneChange = false;
    // Answers wait this many turns of the line's thread.
    int lateTurns = 0;
    std::string babble;

    Zone& ZoneAt(int number) { return zones.at(static_cast<std::size_t>(number - 1)); }
    // One status line as the unit sends it, and a text field (length, then the characters).
    static std::string Status(const std::vector<std::string>& fields);
    static std::string TextField(const std::string& text);
    std::string ZoneStatus(int number) const;

    std::string Due() override;

protected:
    std::string Answer(const std::string& line) override;

private:
    std::string ZoneCommand(int code);
    std::string Reply(std::string text);

    std::deque<std::pair<int, std::string>> m_late;
};

}  // namespace qmtest
