#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "drivers/marantzdrv/sim/marantzdevice.h"
#include "drivers/marantzdrv/sim/marantzradio.h"

namespace qmtest {

// The state of one SR receiver as the receiver keeps it, and what it makes of one command text
// (without "@" and CR): the report lines it answers with, or none for a command it refuses.
// Its internal tuners: the first AM/FM tuner answers frequency commands with ":" and "=" (and the
// HD multicast, reception and preset commands), the second with "*" and "#"; a source character
// selects a tuner's band (G, H the first's FM and AM, K, L the second's). Station texts are asked
// with "*" (the HD tuner), ":" (XM) or "#" (Sirius).
class MarantzReceiver : public MarantzDevice {
public:
    struct Zone {
        bool on = false;
        char source = '2';
        int volume = 0;  // the main zone's level in the model's own units; a sub-zone's attenuation (0 to -90)
        bool mute = false;
    };

    // The zones by logical id (0 the main zone); tenths: the main volume is taken and reported in
    // tenths of a step (SR5005).
    explicit MarantzReceiver(std::set<int> logicalIds = {0, 1, 2, 3}, bool tenths = false);

    // Empty when the receiver does not know the command (or the zone): it answers NAK.
    std::vector<std::string> Handle(const std::string& command) override;

    Zone& ZoneOf(int logicalId) { return m_zones[logicalId]; }
    bool HasZone(int logicalId) const { return m_zones.count(logicalId) != 0; }
    int bass = 0;
    int treble = 0;
    char surround = '0';
    std::uint8_t thx = 0xB1;  // THX status bytes have their high bit set
    char mdax = '1';
    char dynamicVolume = '1';
    char night = '1';
    char autoStatus = '0';
    MarantzRadio tuner;
    MarantzRadio second;
    MarantzRadio xm;
    MarantzRadio sirius;

    // The report lines of a zone, as the receiver sends them unasked.
    std::string PowerReport(int logicalId) const;
    std::string SourceReport(int logicalId) const;
    std::string VolumeReport(int logicalId) const;
    std::string MuteReport(int logicalId) const;

private:
    // The logical id a command family and separator address; -1 none.
    int ZoneFor(const std::string& key, char separator) const;
    std::vector<std::string> Radio(const std::string& key, char separator, const std::string& command);

    std::map<int, Zone> m_zones;
};

}  // namespace qmtest
