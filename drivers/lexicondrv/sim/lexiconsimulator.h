#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/devicewire.h"

namespace qmtest {

// The Lexicon RV-5 receiver's side of its RS-232 line (38400 8N1). It takes packets FF 02 n and
// n bytes: code pairs 82 0B X Y (inputs, standby, listen modes, menus, tuner seeks), short
// commands 83 0B c (mutes, status queries, tuner band and seek control) and levels 84 n v
// (volumes, bass, treble, tuning). It sends FE-framed packets: status FE 04 06 (main input, zone 2
// input, main volume, zone 2 volume, bass, treble), flags FE 05 01 (bit 7 power, bit 6 main mute,
// bit 5 zone 2 mute) and text FE 03 28 (two lines of 20 characters: the source's or the tuner's
// line, then the listen mode). Queries 80/90 answer the status, 81/92 the flags, 82/94 the text;
// every other packet is answered with the packet of the state it changed (the flags when it
// changed none). Bytes before FF 02 are dropped.
class LexiconSimulator : public WireDevice {
public:
    struct Zone {
        bool on = false;
        int input = 6;  // index into the receiver's inputs: "CD"
        int volume = 40;  // as the receiver counts it, 0-99
        bool muted = false;
    };

    std::string Receive(const std::string& bytes) override;

    // Device state; under the wire's lock.
    std::array<Zone, 2> zones;
    int bass = 6;
    int treble = 6;
    bool fm = true;
    int fmFrequency = 1011;  // 0.1 MHz
    int amFrequency = 1010;  // kHz
    bool autoTuning = false;
    std::string listenMode = "LOGIC 7 MUSIC";
    bool answering = true;

    // The body (the bytes after the count) of every well-formed packet taken, in order.
    std::vector<std::vector<std::uint8_t>> packets;
    int Count(const std::vector<std::uint8_t>& body) const;

    // The receiver's packets, for a test to send unasked.
    std::string StatusPacket() const;
    std::string FlagPacket() const;
    std::string TextPacket() const;
    static std::string TextPacket(const std::string& first, const std::string& second);
    static std::string Packet(std::uint8_t type, const std::vector<std::uint8_t>& data);
    // The first text line: the tuner's while the tuner input plays in the main zone.
    std::string FirstLine() const;

private:
    std::string Answer(const std::vector<std::uint8_t>& body);
    std::string OnPair(std::uint8_t x);
    std::string OnShort(std::uint8_t code);
    std::string OnLevel(std::uint8_t which, std::uint8_t hi, std::uint8_t lo, bool wide);
    std::string Select(int zone, int input);

    std::string m_pending;
    std::string m_modeLine;  // the tuning-mode line after a change of it, until the next text
};

}  // namespace qmtest
