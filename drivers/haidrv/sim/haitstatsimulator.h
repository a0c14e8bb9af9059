#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/devicewire.h"

namespace qmtest {

// HAI communicating thermostats on one stand-alone line (300 baud, 8N1), as the line sees them:
// each at its address 1..127 answers frames to it (address, count << 4 | kind, data, 8-bit sum):
// kind 0 reads registers (first, count: the reply carries register and value), kind 1 writes one
// (register, value: the reply carries nothing), kind 2 the group-1 poll (cool set point 59, heat
// set point 60, mode 61, fan 62, hold 63, room temperature 64) and kind 3 the group-2 poll
// (humidity 71, humidify set point 134, dehumidify set point 135). A reply starts with the address
// with bit 7 set, then the count and the kind, the data and the sum. An absent address and a frame
// with a bad sum get silence. Temperatures are raw (half degrees Celsius from -40); mode 0 off, 1
// heat, 2 cool, 3 auto, 4 emergency heat; register 72 is the relay state. On demand a reply comes
// after stray bytes with bit 7 clear, with a spoiled sum, or from another address.
class HAITStatNetworkSimulator : public WireDevice {
public:
    using Registers = std::map<int, std::uint8_t>;

    HAITStatNetworkSimulator();

    bool IsOpen() const { return m_wire.IsOpen(); }
    const std::string& DevicePath() const { return m_wire.DevicePath(); }
    std::unique_lock<std::mutex> Lock() { return m_wire.Lock(); }
    bool WaitUntil(const std::function<bool()>& done, int ms = DeviceWire::kWaitMs) { return m_wire.WaitUntil(done, ms); }

    std::string Receive(const std::string& bytes) override;
    // A reply as a thermostat sends it.
    static std::string Reply(int address, int kind, const std::vector<std::uint8_t>& data);

    // Under Lock():
    // A thermostat at the address with its registers at rest: 72 °F in the room, heat to 68 °F,
    // cool to 76 °F, heat mode, fan auto, no hold, 45 % humidity, humidify to 35 %, dehumidify to
    // 55 %, no relay on.
    Registers& Add(int address);
    // The frames taken, one line each: address, kind and data in decimal ("3 1 61 2").
    const std::vector<std::string>& Lines() const { return m_lines; }
    int Count(const std::string& line) const;

    std::map<int, Registers> thermostats;
    bool silent = false;
    // The next reply only: this many stray bytes before it, or its sum spoiled.
    int strayBytes = 0;
    bool spoilNextSum = false;
    // The next reply of the first address goes as from the second (0: none).
    std::pair<int, int> answerAs{0, 0};

private:
    std::string Answer(const std::vector<std::uint8_t>& frame);

    std::string m_pending;
    std::vector<std::string> m_lines;
    DeviceWire m_wire;
};

}  // namespace qmtest
