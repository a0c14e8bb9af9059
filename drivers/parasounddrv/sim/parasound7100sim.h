#pragma once
#include <array>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/devicewire.h"

namespace qmtest {

// The New Classic 7100's side of its RS-232 line (9600 8N1). It takes the status query E3, keys
// E0 52 53 21 k and values E0 52 53 21 k v (B4 main volume, B6 zone 2 volume), and answers with
// replies "code value FF": E5/F8 power, E1/E8 volume, E2/E9 mute, E3/E6 input, F3 bass, F2 treble
// (E4 names the listen mode last keyed). The query answers all of them. Tone moves one step per
// key, 0-24. A zone that is off wakes on its on key, reporting the input it had, or on an input
// key; an input chosen while it warms up is reported only once it is warm.
class Parasound7100Simulator : public WireDevice {
public:
    struct Zone {
        bool on = false;
        std::uint8_t input = 0x01;  // as the device reports it
        int volume = 46;  // the device's value
        bool muted = false;
    };
    using Bytes = std::vector<std::uint8_t>;

    std::string Receive(const std::string& bytes) override;
    std::string Due() override;

    // Device state; under the wire's lock.
    std::array<Zone, 2> zones;
    int bass = 12;
    int treble = 12;
    int listenKey = 0;
    std::chrono::milliseconds warmUp{40};

    // Every command taken, whole, in order.
    std::vector<Bytes> commands;
    int Count(const Bytes& command) const;
    // The command of a key, or of a value.
    static Bytes Key(std::uint8_t key, int value = -1);
    static std::string Reply(std::uint8_t code, int value);
    std::string StatusReplies() const;

private:
    std::string Answer(const Bytes& command);
    std::string OnKey(std::uint8_t key);
    std::string Select(int zone, std::uint8_t input);
    std::string PowerOn(int zone);
    std::string InputReply(int zone) const;
    bool Warming(int zone) const;

    Bytes m_pending;
    std::array<std::chrono::steady_clock::time_point, 2> m_warmUntil{};
    // Input reports held back until the zone is warm.
    std::array<std::string, 2> m_held;
};

}  // namespace qmtest
