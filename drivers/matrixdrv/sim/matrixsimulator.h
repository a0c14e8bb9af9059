#pragma once
#include <array>
#include <string>
#include <vector>

#include "tests/support/devicewire.h"

namespace qmtest {

// A Matrix Series controller's side of its RS-232 line (4800 8N1), with up to 32 zones and the
// built-in AM/FM tuner on inputs 1 and 2. It takes LF-ended command lines:
//   MSSCz,i (source, 0 off)  MSVLz,a (attenuation 0-70, 101 mute)  MSBSz,v / MSTRz,v (tone 0-20)
//   MGSTz (zone status)  MGSSn (tuner status)  MGCF (configuration)
//   MCMDn,k (tuner keys: 1 seek down, 2 seek up, 3 stop, 5 band)  MSSDn,f (tune, MHz or kHz)
// and answers each setting with the report of the new state ("MSC", "MVL", "MBS", "MTR"), a
// status query with "MGST z,a,bass,treble,input" or "MSST n,1,band,0,0,frequency" (band 2 FM,
// 1 AM), a tuner command with "ACK" and the tuner's status, and anything else with "ERR".
class MatrixSimulator : public WireDevice {
public:
    static constexpr int kZones = 32;
    struct Zone {
        int attenuation = 35;
        int bass = 0;
        int treble = 0;
        int input = 0;
    };
    struct Tuner {
        bool fm = true;
        int fmFrequency = 1011;  // 0.1 MHz
        int amFrequency = 1010;  // kHz
        bool seeking = false;
    };

    std::string Receive(const std::string& bytes) override;

    // Device state; under the wire's lock.
    std::array<Zone, kZones> zones;
    std::array<Tuner, 2> tuners;
    // The lines taken, without their LF, in order.
    std::vector<std::string> lines;
    int Count(const std::string& line) const;

    // Reports the controller would send.
    std::string ZoneStatus(int zone) const;
    std::string TunerStatus(int input) const;

private:
    std::string Answer(const std::string& line);
    std::string OnTunerKey(int input, int key);
    std::string OnTune(int input, const std::string& frequency);

    std::string m_pending;
};

}  // namespace qmtest
