#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/devicewire.h"

namespace qmtest {

// The 400-disc DVD changer's side of its RS-232 line. It takes packets 02 n D0 code parameters
// checksum, acknowledges each with FD and answers the queries: presence (8C, five blocks of
// loaded bits), status (82), disc type (8A), chapters (8B) and disc text (90). Transport keys
// change its play status, which it reports. It can answer late, refuse (FE), damage its
// checksums or stay silent.
class Sony400Simulator : public WireDevice {
public:
    static constexpr int kSlots = 400;
    enum class Mode { kNormal, kLate, kNack, kBadChecksum, kSilent };

    struct Slot {
        bool loaded = false;
        std::string name;
        // Chapter values (eight-digit numbers) of each title, title 1 first.
        std::vector<std::vector<int>> titles;
        int type = 1;
    };

    std::string Receive(const std::string& bytes) override;
    std::string Due() override;

    // Device state; under the wire's lock.
    std::array<Slot, kSlots> slots;
    int currentDisc = 1;
    std::uint8_t playStatus = 0x10;  // 10 stopped, 11 playing, 12 paused, 00 off
    bool power = false;
    Mode mode = Mode::kNormal;
    // How long a late changer waits before it answers (real time).
    int lateMs = 400;

    // The packets taken, whole, in order; and the codes of those.
    std::vector<std::string> packets;
    std::vector<std::uint8_t> Codes() const;
    int Count(std::uint8_t code) const;

    // A packet from the changer: 02 n D0 code parameters checksum.
    static std::string Packet(std::uint8_t code, const std::vector<std::uint8_t>& parameters);
    static std::vector<std::uint8_t> DiscBCD(int disc);
    // The packets the changer sends unasked or as answers.
    std::string StatusPacket() const;
    std::string PresencePacket(int block) const;
    std::string TextPacket(int disc) const;
    std::vector<std::string> ChapterPackets(int disc) const;

private:
    std::string Answer(const std::string& packet);
    std::string Reply(std::uint8_t code, const std::uint8_t* p, int n);

    std::string m_pending;
    std::string m_late;
    long long m_lateDue = 0;
};

}  // namespace qmtest
