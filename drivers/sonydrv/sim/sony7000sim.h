#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/devicewire.h"

namespace qmtest {

// The 400-disc Blu-ray changer's side of its RS-232 line. It takes packets 02 n cat code
// parameters checksum whose category byte is its own (80, or 81 and 82 for device numbers 2 and
// 3), acknowledges each with FD and answers: loaded discs (8C, five blocks of presence bits, the
// highest bit first), status (82), disc type (8A), chapters (8B), disc text (8D: the title,
// kind 2 the genre) and disc identifiers (8E, kinds 1 and 2, in blocks of 63 bytes). Selecting
// a disc (4A) makes it report its title and then "playing". It can stay silent. It takes
// the other device numbers' categories too (the controller sends its plain codes by the device
// number set for the changer, the rest by its own number) and answers in the category asked.
class Sony7000Simulator : public WireDevice {
public:
    static constexpr int kSlots = 400;

    struct Slot {
        bool loaded = false;
        std::string title;
        std::string genre;
        std::string id1;                 // identifier of kind 1, one byte per character
        std::vector<std::uint8_t> id2;   // identifier of kind 2
        std::vector<std::vector<int>> titles;  // chapter values of each title, title 1 first
        int type = 1;                    // 1, 3 or 5
    };

    explicit Sony7000Simulator(int deviceNumber = 1) : device(deviceNumber) {}

    std::string Receive(const std::string& bytes) override;

    // Device state; under the wire's lock.
    int device;
    std::array<Slot, kSlots> slots;
    int currentDisc = 1;
    std::uint8_t playStatus = 0x10;  // 10 stopped, 11 playing, 12 paused
    bool power = false;
    bool silent = false;

    // The packets taken, whole, in order; and the codes of those.
    std::vector<std::string> packets;
    int Count(std::uint8_t code) const;

    // The category of the packets it sends: its own, or that of the packet it answers. The
    // builders below read it too, so they run under the wire's lock.
    std::uint8_t Category() const;
    // A packet from the changer with its category byte.
    std::string Packet(std::uint8_t code, const std::vector<std::uint8_t>& parameters) const;
    static std::vector<std::uint8_t> DiscBCD(int disc);
    std::string StatusPacket(std::uint8_t state) const;
    std::string PresencePacket(int block) const;
    // Disc text: kind 0 the title, kind 2 the genre.
    std::string TextPacket(int disc, int kind) const;
    std::vector<std::string> IdentifierPackets(int disc, int kind) const;
    std::vector<std::string> ChapterPackets(int disc) const;
    // The changer's reports around a reload of its discs: loading (30), then done (20).
    std::string ReloadPackets() const;

private:
    std::string Answer(const std::string& packet);
    std::string Reply(std::uint8_t code, const std::uint8_t* p, int n);

    std::string m_pending;
    std::uint8_t m_answering = 0;  // the category of the packet being answered
};

}  // namespace qmtest
