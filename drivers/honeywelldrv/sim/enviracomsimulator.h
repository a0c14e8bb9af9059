#pragma once
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "tests/support/devicewire.h"

namespace qmtest {

// A serial Enviracom interface on a pseudo-terminal at 19200 baud, 8N1, with the thermostats of
// its bus, as the computer meets it. Messages are text lines ended by CR LF:
//   "M 22C0 05 Q 02 00 00 A5"  priority, class, zone instance, type (Q query, C change, R report),
//                              length, the data bytes, and the exclusive-or checksum of them all
//                              (0x40 for M, 0x80 for H; 0x80 for C, 0x40 for R).
// A query is answered with a report of the class; a change is applied and answered with a report
// of the new values. Classes: 0x12C0 room temperature (byte 0 whole degrees F, signed), 0x2330 set
// points (heat at bytes 0-1, the program state at 2, cool at 3-4, hundredths of a degree Celsius,
// 0x7FFF in a change: unchanged), 0x22C0 fan (byte 0: 0 auto, else on), 0x22D0 system switch (byte
// 0: 0 emergency heat, 1 heat, 2 off, 3 cool, 4 auto; instance 0 is every zone), 0x3110 equipment
// status (byte 2: 0x11 heating, 0x01 cooling, 0x02 fan), 0x1F80 schedule entries (a change stores
// the 8 bytes under byte 0, the day and set point; a query of length 1 reads them back), 0x313F the
// clock (taken without an answer), 0x1290 outdoor temperature and 0x1280 humidity (sent on their
// own). A line with a wrong checksum is ignored. On demand the interface puts a '[' line before its
// answers, answers with a wrong checksum or a short line, reads schedule entries back wrong, or a
// thermostat (or the whole bus) stays silent. State is read and changed under Lock().
class EnviracomSimulator : public WireDevice {
public:
    struct Thermostat {
        bool silent = false;
        int roomTemp = 71;        // whole degrees Fahrenheit
        int heat = 2000;          // hundredths of a degree Celsius (68 °F)
        int cool = 2444;          // 76 °F
        int programState = 0;     // 0 running the program, 1 a temporary hold, 2 a permanent one
        int fan = 0;
        int mode = 1;             // heat
    };
    enum class Fault { kNone, kBracketLines, kWrongChecksum, kShortLines };

    EnviracomSimulator();
    bool IsOpen() const { return m_wire.IsOpen(); }
    const std::string& DevicePath() const { return m_wire.DevicePath(); }
    std::unique_lock<std::mutex> Lock() { return m_wire.Lock(); }
    bool WaitUntil(const std::function<bool()>& done, int ms = DeviceWire::kWaitMs) { return m_wire.WaitUntil(done, ms); }
    // Not under Lock(): bytes from the interface's side, at once.
    bool Send(const std::string& bytes) { return m_wire.Send(bytes); }
    void SetAnswering(bool on) { m_wire.SetAnswering(on); }
    // Not under Lock(): a line of the remote control, the thermostats' own keys and sensors
    // ("temp 5 74", "heat 5 66", "cool 5 78" (a set point on the keys holds the program), "mode 5 cool", "fan 5 on", "hold 5", "run 5",
    // "silent 5", "answer 5", "outdoor 41", "humidity 40"); the change is reported on the bus at
    // once. False when it is not taken.
    bool Remote(const std::string& line);

    // Under Lock():
    Thermostat& Add(int instance);
    Thermostat* At(int instance);
    void SetFault(Fault fault) { m_fault = fault; }
    void SetWrongValidation(bool on) { m_bWrongValidation = on; }
    // The lines taken, without CR LF, in order; the clock last set (its 8 bytes).
    const std::vector<std::string>& Lines() const { return m_lines; }
    int Count(const std::string& line) const;
    const std::vector<int>& Clock() const { return m_clock; }
    const std::map<int, std::map<int, std::vector<int>>>& Schedule() const { return m_schedule; }
    // A message's line as the bus writes it, checksum and CR LF included.
    static std::string Line(char type, int messageClass, int instance, const std::vector<int>& data);
    static int Hundredths(int fahrenheit);
    static int Fahrenheit(int hundredths);

    std::string Receive(const std::string& bytes) override;

private:
    std::string Answer(const std::string& line);
    std::string Report(int messageClass, int instance);
    std::string Faulty(const std::string& answer) const;
    std::string Equipment(int instance) const;

    std::map<int, Thermostat> m_thermostats;
    std::map<int, std::map<int, std::vector<int>>> m_schedule;
    std::vector<int> m_clock;
    std::vector<std::string> m_lines;
    std::string m_pending;
    Fault m_fault = Fault::kNone;
    bool m_bWrongValidation = false;
    int m_nSystemMode = 1;
    DeviceWire m_wire;
};

}  // namespace qmtest
