#pragma once
#include <array>
#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/devicewire.h"

namespace qmtest {

// A Carrier Infinity system access module on a pseudo-terminal at 9600 baud, 8N1, as the
// computer meets it: it takes ASCII lines ended by CR LF and answers each with one line ended by
// CR LF. Systems 1 and 2 each have zones 1 to 8, present or absent. "S1Z3RT?" (and HOLD, HTSP,
// CLSP, FAN, OTMR, NAME) is answered "S1Z3RT:72", an unknown key "S1Z3XX:NAK"; "S1Z3CLSP!76"
// and the other settings are applied and answered "S1Z3CLSP:ACK" (a value the zone cannot take
// "...:NAK"). "S1MODE?" answers the mode and whether the equipment runs ("S1MODE:HEAT1",
// "S1MODE:AUTO0", "S1MODE:OFF"), "S1MODE!COOL" sets it; "S1OAT?" and "S1Z1RH?" answer the
// outside temperature and the humidity (a number or "NAK"). The clock lines ("S1Day!3",
// "S1TIME!09:05 A") and the schedule lines ("S1CFGPER!4", "S1CFGPGM!ON",
// "S1Z3PGMMONWAKE!06:00 A, 68, 78, AUTO") are acknowledged with "ACK", or refused with "NAK VAL"
// (a value it cannot take) or "NAK CMD" (a line it does not know). Absent zones, and a system
// without zones asked for its humidity, stay silent. State is read and changed under Lock().
class InfinitySimulator : public WireDevice {
public:
    static constexpr int kSystems = 2;
    static constexpr int kZones = 8;

    struct Zone {
        bool present = false;
        // A present zone that has stopped answering.
        bool silent = false;
        std::string name;
        int roomTemp = 72;
        int heatSetpoint = 68;
        int coolSetpoint = 76;
        std::string fan = "AUTO";
        bool hold = false;
        // The override timer: minutes set, counted down from when it was set.
        int overrideMinutes = 0;
        std::chrono::steady_clock::time_point overrideSet;
        // The week program as downloaded: "MONWAKE" -> "06:00 A, 68, 78, AUTO".
        std::map<std::string, std::string> program;
    };
    struct System {
        std::string mode = "HEAT";
        std::string outsideTemp = "45";
        std::string humidity = "40";
        int periods = 4;
        std::array<Zone, kZones> zones;
    };

    InfinitySimulator();
    bool IsOpen() const { return m_wire.IsOpen(); }
    const std::string& DevicePath() const { return m_wire.DevicePath(); }
    std::unique_lock<std::mutex> Lock() { return m_wire.Lock(); }
    bool WaitUntil(const std::function<bool()>& done, int ms = DeviceWire::kWaitMs) { return m_wire.WaitUntil(done, ms); }
    // Not under Lock(): raw bytes from the module's side, at once (noise, a cut line).
    bool Send(const std::string& bytes) { return m_wire.Send(bytes); }
    // Not under Lock(): a line of the remote control, the zones' own keys and sensors ("temp 1 3
    // 74", "heat 1 3 70", "cool 1 3 78", "mode 1 cool"); false when it is not taken.
    bool Remote(const std::string& line);

    // Under Lock():
    System& SystemAt(int system) { return m_systems.at(static_cast<std::size_t>(system - 1)); }
    Zone& ZoneAt(int system, int zone) { return SystemAt(system).zones.at(static_cast<std::size_t>(zone - 1)); }
    Zone& AddZone(int system, int zone, const std::string& name);
    // Every answer goes out in two writes, the second a little later.
    void SetSplitAnswers(bool on) { m_bSplit = on; }
    // Whether the second half of a split answer is still to go.
    bool Splitting() const { return !m_later.empty(); }
    // Every answer goes out this long after its line, as a module on a 9600-baud line answers.
    void SetAnswerDelay(int ms) { m_answerDelay = std::chrono::milliseconds(ms); }
    // Every answer starts with empty lines (CR LF pairs).
    void SetLeadingLineEnds(bool on) { m_bLeadingEnds = on; }
    // The next n schedule lines are refused with this answer ("NAK VAL").
    void RefuseScheduleLines(int n, const std::string& answer) {
        m_nRefusals = n;
        m_refusal = answer;
    }
    // The lines taken, without their CR LF, in order.
    const std::vector<std::string>& Lines() const { return m_lines; }
    int Count(const std::string& line) const;
    // Whether the equipment of the system runs in its mode.
    bool Running(int system) const;

    std::string Receive(const std::string& bytes) override;
    std::string Due() override;

private:
    std::string Answer(const std::string& line);
    std::string SystemAnswer(int system, const std::string& request);
    std::string ZoneAnswer(int system, int zone, const std::string& request);
    std::string ZoneSetting(Zone& zone, const std::string& key, const std::string& value);
    std::string ScheduleLine(Zone& zone, const std::string& what, const std::string& value);
    std::string Sent(const std::string& answer);

    std::array<System, kSystems> m_systems;
    std::string m_pending;
    std::vector<std::string> m_lines;
    bool m_bSplit = false;
    bool m_bLeadingEnds = false;
    int m_nRefusals = 0;
    std::string m_refusal;
    std::chrono::milliseconds m_answerDelay{0};
    // Bytes that go out later, with their time.
    std::vector<std::pair<std::chrono::steady_clock::time_point, std::string>> m_later;
    DeviceWire m_wire;
};

}  // namespace qmtest
