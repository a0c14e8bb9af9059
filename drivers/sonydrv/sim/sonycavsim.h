#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/devicewire.h"

namespace qmtest {

// The CAV-M1000ES receiver's side of its RS-232 line. It takes frames 93 n 55 00 data checksum
// and answers each command with the status frame of its zone: input (0 = off), volume, tuner
// preset and, in the long form, mute. It steps volume, toggles mute and triggers, and can also
// send text frames. Frames with a wrong checksum are ignored.
class SonyCAVSimulator : public WireDevice {
public:
    static constexpr int kZones = 7;

    struct Zone {
        int input = 0;  // 0 = off
        int volume = -40;
        bool muted = false;
        bool trigger = false;
        int preset = 0;
    };

    std::string Receive(const std::string& bytes) override;

    // Device state; under the wire's lock.
    std::array<Zone, kZones> zones;
    // Status frames without the mute bytes (the short, 14-byte form).
    bool shortStatus = false;
    bool answering = true;

    // The data bytes of every well-formed frame taken, in order.
    std::vector<std::vector<std::uint8_t>> commands;
    int Count(const std::vector<std::uint8_t>& data) const;

    // A frame from the receiver: 93 n 55 00 data checksum.
    static std::string Frame(const std::vector<std::uint8_t>& data);
    // The status frame of zone z (1-based): 14 bytes short, 16 bytes long.
    std::string StatusFrame(int z) const;
    static std::string TextFrame(int source, int item, const std::string& text);

private:
    std::string Answer(const std::vector<std::uint8_t>& data);

    std::string m_pending;
};

}  // namespace qmtest
