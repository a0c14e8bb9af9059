#pragma once
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/devicewire.h"

namespace qmtest {

// An HAI Omni controller as the computer meets it on its RS-232 line (9600 baud, 8N1), on a
// pseudo-terminal. Frames both ways are 0x5A, the length L (type and data), the type, the data and
// the CRC-16/ARC of the length, type and data, low byte first. Answered: logout (33) with 5, or 6
// on demand; login (32) with 5 when its four digit bytes are the code, else 6; system information
// (17) with 18 and the model code; system status (19) with 20 (14 bytes, then each area's mode);
// zone status (21) with 22 (status and loop per zone or status point); zone temperatures (25)
// with 26 (four bytes per zone, the raw temperature second); events (34) with 35 (two bytes per
// event, each given once); commands (15) with 5: 48 + mode sets an area's mode for a user who
// holds the area (else 6), 4 and 5 bypass and restore a zone, 7 runs a button, and for a unit 0
// off, 1 on, 9 to a level, 14 to a scene (2-13), 17-25 dim and 33-41 brighten by ten percent a
// step, each given as a unit event (8-11) when it turns the unit on or off; unit status (23, the
// range in one byte each or two each) with 24 (the state, then two bytes of timer, per unit).
// thermostat status (30, first and last) with 31 (seven bytes per thermostat: 0, room
// temperature, heat and cool set points, mode, fan, hold), and for a thermostat 66 heat and 67
// cool set point (raw), 68 mode, 69 fan and 70 hold set what it reports.
// Names (12) go as type 11 records (zones, units, buttons, thermostats, messages; numbers above
// 255 in two bytes) and setup memory (4), with the unit groups,
// as type 2 blocks of 128 bytes, one frame after each acknowledge (5) from the computer, then a
// type 3. A frame with a bad CRC is ignored. On demand it stays silent, answers with a wrong
// type, spoils its next answer's CRC or sends only the first half of it. State is read and
// changed under Lock() while on the wire.
class HAIOmniSimulator : public WireDevice {
public:
    struct Command {
        int command, parameter1, parameter2;
    };
    struct Zone {
        std::string name;
        std::uint8_t status = 0;  // bits 0-1 condition, 2-3 latched alarm, 4-5 arming (bypass)
        std::uint8_t type = 0;    // 81, 82, 85, 86 temperature, 84 humidity
        std::uint8_t areas = 1;   // bit n-1 for area n
        std::uint8_t temperature = 0;
    };
    // A unit's state as its status gives it: 0 off, 1 on, 2-13 scenes, 100-200 levels 0-100 %.
    struct Unit {
        std::string name;
        std::uint8_t state = 0;
    };
    // A thermostat's status bytes: temperatures raw, mode 0 off, 1 heat, 2 cool, 3 auto, 4
    // emergency heat; fan 0 auto, 1 on; hold 0 or 0xFF.
    struct Thermostat {
        std::string name;
        std::uint8_t room = 0, heat = 0, cool = 0, mode = 0, fan = 0, hold = 0;
    };
    struct User {
        int code;  // 0-9999
        std::uint8_t areas;
    };

    HAIOmniSimulator();

    bool IsOpen() const { return m_wire.IsOpen(); }
    const std::string& DevicePath() const { return m_wire.DevicePath(); }
    std::unique_lock<std::mutex> Lock() { return m_wire.Lock(); }
    bool WaitUntil(const std::function<bool()>& done, int ms = DeviceWire::kWaitMs) { return m_wire.WaitUntil(done, ms); }
    // Not under Lock(): bytes from the controller's side, at once.
    bool Send(const std::string& bytes) { return m_wire.Send(bytes); }
    // Not under Lock(): a line of the remote control, the controller's own keypads and sensors,
    // each change given as an event at the next event request:
    //   "fault ZONE", "restore ZONE"   a zone opens or closes
    //   "arm AREA MODE", "disarm AREA" from the keypad
    //   "temp ZONE RAW"                a zone's raw temperature (half degrees Celsius from -40)
    //   "unit UNIT on", "unit UNIT off" a unit switched at its own switch
    //   "silent", "answer"             it stops or starts answering
    // False when it is not taken.
    bool Remote(const std::string& line);

    std::string Receive(const std::string& bytes) override;
    // A frame as the controller sends it.
    static std::string Frame(int type, const std::vector<std::uint8_t>& data);

    // Under Lock():
    // The demo house's controller, an Omni Pro II: area 1 with zones 1 "Front Door", 2 "Back
    // Door", 3 "Living Room Motion", 4 "Garage Door" and the outdoor temperature zone 5 at 50 °F,
    // the button 1 "All Lights", and the user code given (4 digits) for area 1.
    void SetUpDemoHouse(int code);
    // The demo house's units 1 "Porch Light" (off) and 2 "Garden" (at half) and its thermostat 1
    // "Guest Room" (70 °F, heating to 68 °F).
    void AddDemoUnitsAndThermostat();
    Zone& ZoneAt(int number) { return zones[number]; }
    void Event(std::uint8_t high, std::uint8_t low) { events.emplace_back(high, low); }
    // The frames taken, one line each: the type and the data in decimal ("15 51 1 0 1"); a
    // login's digits are left out.
    const std::vector<std::string>& Lines() const { return m_lines; }
    int Count(const std::string& line) const;

    std::string code = "7062";
    int modelCode = 16;
    std::map<int, Zone> zones;
    std::array<int, 8> areaModes{};
    // The areas its setup memory gives (-1: the model's); the system status has all the model's.
    int areas = -1;
    std::map<int, Unit> units;
    // Groups of 16 units from unit 1; 2 marks a compose group.
    std::array<std::uint8_t, 16> unitGroups{};
    std::map<int, Thermostat> thermostats;
    std::map<int, std::string> buttons;
    std::map<int, std::string> messages;
    std::vector<User> users;
    // The status points after the zones (troubles), by their index from the first.
    std::map<int, std::uint8_t> statusPoints;
    std::deque<std::pair<std::uint8_t, std::uint8_t>> events;

    bool silent = false;
    // Replies of this type are not sent (0: none).
    int silentReply = 0;
    bool refuseLogout = false;
    // Answers every request with this type instead (0: the right one).
    int wrongType = 0;
    bool spoilNextCrc = false;
    bool halveNext = false;
    bool loggedIn = false;
    // What it took: every frame's type, each login's digit bytes, each command.
    std::vector<int> types;
    std::vector<std::vector<std::uint8_t>> logins;
    std::vector<Command> commands;

private:
    std::string Answer(const std::vector<std::uint8_t>& frame);
    std::string NextUpload();
    std::string Reply(int type, const std::vector<std::uint8_t>& data);
    int Command15(const std::vector<std::uint8_t>& data);
    std::vector<std::uint8_t> ZoneStatus(int first, int last);
    int UnitCommand(int command, int parameter1, Unit& unit, int number);
    void SwitchUnit(Unit& unit, int number, std::uint8_t state);
    std::vector<std::string> NameRecords() const;
    std::vector<std::string> SetupBlocks() const;
    int ZoneCount() const;
    int AreaCount() const;

    std::string m_pending;
    std::deque<std::string> m_upload;
    std::vector<std::string> m_lines;
    DeviceWire m_wire;
};

}  // namespace qmtest
