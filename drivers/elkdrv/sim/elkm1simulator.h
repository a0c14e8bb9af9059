#pragma once
#include <array>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "tests/support/devicewire.h"

namespace qmtest {

// An ELK M1 panel on a pseudo-terminal at 9600 baud, 8N1, as the computer meets it. Packets are
// ASCII: two hexadecimal length digits (the characters that follow up to the checksum), two
// command letters (lower case to the panel, upper case from it), the data, "00", the two's
// complement of the 8-bit sum of all before it in two hexadecimal digits, CR LF. The panel has
// areas 1-8 and zones 1-208 with definitions ('0' none), areas, names, states, bypass and
// temperatures (zones 1-16), and 208 outputs. Requests answered: "zs" ZS, "as" AS, "cs" CS, "lw"
// LW, "ld" LD (its log, index 0 the newest), "sd" SD (type 0 zone, 1 area), "zd" ZD, "zp" ZP;
// "a0"-"a6" (area, six-digit code) arm or disarm an area when the code is one of its users' and
// are answered with AS; "zb" (zone, area, code) toggles a zone's bypass, answered with ZB and ZC;
// "cn" and "cf" switch an output without an answer. A packet with a wrong checksum is ignored. On
// demand it stays silent, or sends an invalid packet. State is read and changed under Lock().
class ELKM1Simulator : public WireDevice {
public:
    struct Area {
        std::string name;
        int armMode = 0;  // 0 disarmed, 1-6 the arming modes
    };
    struct Zone {
        char definition = '0';  // '0' not configured; '1'.. the panel's definitions
        int area = 1;
        std::string name;
        bool faulted = false;
        bool bypassed = false;
        int temperature = 0;  // degrees Fahrenheit plus 60 as the panel reports it; 0 none
    };

    ELKM1Simulator();
    bool IsOpen() const { return m_wire.IsOpen(); }
    const std::string& DevicePath() const { return m_wire.DevicePath(); }
    std::unique_lock<std::mutex> Lock() { return m_wire.Lock(); }
    bool WaitUntil(const std::function<bool()>& done, int ms = DeviceWire::kWaitMs) { return m_wire.WaitUntil(done, ms); }
    // Not under Lock(): bytes from the panel's side, at once.
    bool Send(const std::string& bytes) { return m_wire.Send(bytes); }
    void SetAnswering(bool on) { m_wire.SetAnswering(on); }
    // Not under Lock(): a line of the remote control, the panel's own keypads and sensors, each
    // change reported at once:
    //   "fault ZONE", "restore ZONE"   a zone opens or closes (ZC; AS when its area's readiness changes)
    //   "arm AREA MODE", "disarm AREA" from the keypad (AS)
    //   "event NUMBER"                 a log entry (LD)
    //   "temp ZONE DEGREES"            a zone's temperature, Fahrenheit (reported with the next lw)
    //   "garbage"                      an invalid packet
    //   "silent", "answer"             it stops or starts answering
    // False when it is not taken.
    bool Remote(const std::string& line);

    // Under Lock():
    // The demo house's panel: area 1 "Main Floor" with the zones 1 "Front Door" (entry and exit),
    // 2 "Back Door" (perimeter), 3 "Living Room Motion" (interior) and 4 "Garage Door"
    // (perimeter), zone 1 at 68 °F, and the user code given (1-6 digits).
    void SetUpDemoHouse(const std::string& code);
    Area& AreaAt(int area) { return m_areas[static_cast<std::size_t>(area - 1)]; }
    Zone& ZoneAt(int zone) { return m_zones[static_cast<std::size_t>(zone - 1)]; }
    const Zone& ZoneAt(int zone) const { return m_zones[static_cast<std::size_t>(zone - 1)]; }
    bool Output(int number) const { return m_outputs[static_cast<std::size_t>(number - 1)]; }
    void AddUserCode(const std::string& sixDigits) { m_codes.insert(sixDigits); }
    // A log entry, the newest.
    void Log(int event) { m_log.insert(m_log.begin(), event); }
    // The packets taken, without CR LF, in order.
    const std::vector<std::string>& Lines() const { return m_lines; }
    int Count(const std::string& code) const;
    // A packet from the panel, checksum and CR LF included.
    static std::string Packet(const std::string& code, const std::string& data);
    // The reports the panel sends on its own.
    std::string ZoneChange(int zone) const;
    std::string ArmingStatus() const;

    std::string Receive(const std::string& bytes) override;

private:
    std::string Answer(const std::string& packet);
    std::string Request(const std::string& code, const std::string& data);
    char ZoneState(const Zone& zone) const;
    bool AreaReady(int area) const;

    std::array<Area, 8> m_areas;
    std::array<Zone, 208> m_zones;
    std::array<bool, 208> m_outputs{};
    std::set<std::string> m_codes;
    std::vector<int> m_log;
    std::vector<std::string> m_lines;
    std::string m_pending;
    DeviceWire m_wire;
};

}  // namespace qmtest
