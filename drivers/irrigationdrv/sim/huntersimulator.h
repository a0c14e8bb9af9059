#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/devicewire.h"

namespace qmtest {

// A Hunter controller's serial interface on a pseudo-terminal, as the computer meets it: every
// command and reply is six bytes, three little-endian words {code, argument 1, argument 2}.
//   10100 {0, 0}            status poll     → 10101 {rain sensor 0/1, zone running (1-based, 0 none)}
//   10102 {zone, minutes}   run a zone      → 10103 {zone, minutes}  (zone 1-64, minutes 1-99)
//   10104 {0, 0}            all zones off   → 10105 {0, 0}
// A command it cannot take (another code, a zone or minutes out of range) is answered 10100 {0, 0}.
// Bytes that make no whole command wait for the rest. State is read and changed under Lock().
class HunterSimulator : public WireDevice {
public:
    static constexpr int kZones = 64;

    struct Command {
        std::uint16_t code, arg1, arg2;
        bool operator==(const Command&) const = default;
    };

    HunterSimulator();
    bool IsOpen() const { return m_wire.IsOpen(); }
    const std::string& DevicePath() const { return m_wire.DevicePath(); }
    std::unique_lock<std::mutex> Lock() { return m_wire.Lock(); }
    // Not under Lock(): a controller that does not answer still takes every command.
    void SetAnswering(bool on) { m_wire.SetAnswering(on); }
    // Not under Lock(): raw bytes from the interface's side, at once.
    bool Send(const std::string& bytes) { return m_wire.Send(bytes); }
    // Not under Lock(): a line of the remote control, the controller's own sensors and what else
    // shares its line: "rain on|off", "silent", "answer", "noise" (bytes that start no frame);
    // false when it is not taken.
    bool Remote(const std::string& line);

    // Under Lock():
    int RunningZone() const { return m_nZone; }
    int Minutes() const { return m_nMinutes; }
    int Rain() const { return m_nRain; }
    const std::vector<Command>& Commands() const { return m_commands; }
    int Count(const Command& command) const;
    // Every command taken as text ("10102 2 3"), for the demo's output.
    std::vector<std::string> Lines() const;

    std::string Receive(const std::string& bytes) override;

private:
    Command Answer(const Command& command);

    std::string m_pending;
    std::vector<Command> m_commands;
    int m_nZone = 0;
    int m_nMinutes = 0;
    int m_nRain = 0;
    DeviceWire m_wire;
};

// Six bytes of three little-endian words.
std::string HunterBytes(std::uint16_t code, std::uint16_t arg1, std::uint16_t arg2);

}  // namespace qmtest
