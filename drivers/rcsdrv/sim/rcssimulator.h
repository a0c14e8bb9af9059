#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/support/devicewire.h"

namespace qmtest {

// An RCS thermostat network on a pseudo-terminal at 9600 baud, 8N1, as the computer meets it:
// TR16 and TR40 thermostats, each at its own address, take ASCII lines ended by CR whose fields
// are split by blanks or commas, the first "A=" naming the thermostat. Status requests are
// answered with one line to the computer (address 0), the thermostat's own address as its
// originator "O=":
//   "A=12 R=1"   TR16 "A=0 O=12 T=71 SP=70 M=H FM=0 SC=1";
//                TR40 "A=0 O=12 OA=45 T=71 SPH=68 SPC=76 M=H FM=0"
//   "A=12 R=2"   the relays, "A=0 O=12 H1A=1 H2A=0 H3A=0 C1A=0 C2A=0 FA=1"
//   "A=12 SC=?"  TR40 only: its R=1 line with its schedule control, "... FM=0 SC=1" (1 runs its
//                schedule, 0 holds)
// Settings are applied without an answer: "A=12,O=00,M=2" (0 off, 1 heat, 2 cool, 3 auto),
// "F=1" (fan on, 0 auto), "SP=" (the TR16's set point), "SPH=" and "SPC=" (a TR40's), "SC=1",
// "OT=45" (the outside temperature it shows), "SV74=1", "DATE=12/17/2026", "DOW=5" (Sunday 1),
// "TIME=09:05:00" and the schedule events "SE2/1=06006878" (day, event = hour, minute, heat and
// cool set points). A mode letter is "O", "H", "C" or "A". Lines for an absent address, and for
// a thermostat made silent, get no answer; on demand a thermostat answers with another
// originator, without "O=", or with the invalid mode "I". State is read and changed under Lock().
class RCSNetworkSimulator : public LineDevice {
public:
    struct Thermostat {
        bool tr40 = false;
        bool silent = false;
        // Answers name this originator (0: its own address); answers leave "O=" out.
        int originator = 0;
        bool noOriginator = false;
        bool invalidMode = false;
        int roomTemp = 71;
        int outsideTemp = 45;
        int setpoint = 70;       // the TR16's
        int heatSetpoint = 68;   // a TR40's
        int coolSetpoint = 76;
        char mode = 'H';
        int fan = 0;
        int scheduleControl = 1;
        // What the computer last sent: the outside temperature shown, SV74, the clock lines.
        int shownOutsideTemp = 0;
        std::string sv74, date, weekday, time;
        // The schedule events as downloaded: "2/1" -> "06006878".
        std::map<std::string, std::string> schedule;
    };

    RCSNetworkSimulator();
    bool IsOpen() const { return m_wire.IsOpen(); }
    const std::string& DevicePath() const { return m_wire.DevicePath(); }
    std::unique_lock<std::mutex> Lock() { return m_wire.Lock(); }
    bool WaitUntil(const std::function<bool()>& done, int ms = DeviceWire::kWaitMs) { return m_wire.WaitUntil(done, ms); }
    // Not under Lock(): raw bytes from the network's side, at once.
    bool Send(const std::string& bytes) { return m_wire.Send(bytes); }
    // Not under Lock(): a line of the remote control, the thermostats' own keys and sensors
    // ("temp 12 74", "setpoint 12 72", "heat 5 66", "cool 5 78", "mode 12 cool", "hold 5",
    // "run 5", "silent 12", "answer 12"); false when it is not taken.
    bool Remote(const std::string& line);

    // Under Lock():
    Thermostat& Add(int address, bool tr40);
    Thermostat* At(int address);
    // Whether the equipment runs: the heat (cool) relay in a heating (cooling) mode below (above)
    // its set point, the fan relay with either or the fan on.
    static bool HeatOn(const Thermostat& t);
    static bool CoolOn(const Thermostat& t);

protected:
    std::string Answer(const std::string& line) override;

private:
    std::string StatusLine(int address, const Thermostat& t, const std::string& fields) const;
    // The fields of the R=1 answer.
    static std::string Status(const Thermostat& t);
    void Apply(Thermostat& t, const std::string& key, const std::string& value);

    std::map<int, Thermostat> m_thermostats;
    DeviceWire m_wire;
};

}  // namespace qmtest
