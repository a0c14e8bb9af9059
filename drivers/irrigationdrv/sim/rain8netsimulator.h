#pragma once
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "tests/support/devicewire.h"

namespace qmtest {

// A Rain8net network (4800 8N1) on a pseudo-terminal: eight-relay units at their addresses. Every
// message is three bytes {0x40, address, command}; a unit takes those to its address:
//   0x31-0x38   relay 1-8 on       → the message back
//   0x41-0x48   relay 1-8 off      → the message back
//   0xF0        status             → {0x40, address, relay bits} (bit i: relay i + 1 on)
// and the reset {0x80, address, address inverted}, which switches its relays off and is not
// answered. A silent unit takes everything and answers nothing; messages to no unit, bytes that
// start no message and other commands go unanswered. State is read and changed under Lock().
class Rain8netSimulator : public WireDevice {
public:
    Rain8netSimulator();
    bool IsOpen() const { return m_wire.IsOpen(); }
    const std::string& DevicePath() const { return m_wire.DevicePath(); }
    std::unique_lock<std::mutex> Lock() { return m_wire.Lock(); }
    // Not under Lock(): raw bytes from the network's side, at once.
    bool Send(const std::string& bytes) { return m_wire.Send(bytes); }

    // Under Lock():
    void AddUnit(int address) { m_relays[address] = 0; }
    void SetSilent(int address, bool silent);
    int Relays(int address) const;
    // Relays switched at the unit itself.
    void SetRelays(int address, int bits) { m_relays[address] = static_cast<std::uint8_t>(bits); }
    int Resets(int address) const;
    // Every message taken, as "40-01-F0".
    const std::vector<std::string>& Messages() const { return m_messages; }
    int Count(const std::string& message) const;

    std::string Receive(const std::string& bytes) override;

private:
    std::string Answer(std::uint8_t start, std::uint8_t address, std::uint8_t command);

    std::string m_pending;
    std::map<int, std::uint8_t> m_relays;
    std::set<int> m_silent;
    std::map<int, int> m_resets;
    std::vector<std::string> m_messages;
    DeviceWire m_wire;
};

}  // namespace qmtest
