// Simulated device: Vaux Lattis units on one serial line (38400 8N1). Commands are "*" text CR:
// register writes "CW,..." and reads "CR,...". Each command is answered at once with a status
// line "!S," type and comma-separated fields, CR LF: 1 zone source, 2 acknowledgement, 3 zone
// status, 20 volume level (a third of the percentage), 21 volume percentage, 40 tone,
// 100 identity, 102 configuration (every unit answers). Several units share the line, each with
// its base zone, zone and source counts and firmware. Delays: none. Garbage: an unknown command,
// or one for a zone or source the units lack, gets no answer; silence is the wire's (SetAnswering).
#pragma once
#include <map>
#include <string>
#include <vector>

#include "tests/support/devicewire.h"

namespace qmtest {

class VauxLattis : public LineDevice {
public:
    struct Unit {
        int baseZone = 1;
        int zones = 8;
        int sources = 8;
        int model = 7;  // LE1600A
        int major = 7;
        int minor = 2;
    };
    struct Zone {
        bool on = false;
        int source = 1;
        int volume = 40;  // percent
        bool muted = false;
        int bass = 4;     // 0-8, 4 flat
        int treble = 4;
    };

    // The units on the line; the first answers for the identity.
    std::vector<Unit> units{Unit{}};
    int pageState = 0;

    // The state of zone number n (1-based, across the units).
    Zone& ZoneAt(int n) { return m_zones[n]; }
    bool HasZone(int n) const;
    // One status line as the units send it.
    static std::string Status(const std::vector<int>& fields);

protected:
    std::string Answer(const std::string& line) override;

private:
    std::string Write(const std::vector<int>& f);
    std::string Read(const std::vector<int>& f);
    std::string SourceStatus(int n);
    std::string VolumeStatus(int n);
    const Unit* UnitOf(int zone) const;

    std::map<int, Zone> m_zones;
};

}  // namespace qmtest
