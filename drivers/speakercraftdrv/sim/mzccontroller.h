// Simulated device: a SpeakerCraft MZC controller on its RS-232 line (57600 8N1). Frames are
// 0x55, the count of the bytes that follow, the type, data and a checksum that makes the whole
// frame sum to 0. The controller reports every zone change with a zone status frame (0x20), a
// tuner change with a tuner status frame (0x29), and a preset list request (0x75) with the list
// (0x95 of kind 0x75). With the RSA installed it acknowledges each frame (0x95); without it, it
// sends the ready byte 0x11 after each frame it took. Peripherals on its bus answer their
// command frames (0x90) with their menu (0x94, the 16-bit length form).
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/devicewire.h"

namespace qmtest {

class MZCController : public WireDevice {
public:
    using Bytes = std::vector<std::uint8_t>;
    struct Zone {
        int on = 0;
        int mute = 0;
        int source = 0;
        int attenuation = 40;
        int bass = 0;  // steps, -6 to +6
        int treble = 0;
    };
    struct Preset {
        int id;
        std::string name;
    };
    struct Peripheral {
        std::string title = "Music";
        std::vector<std::string> items;
        int top = 0;
        int cursor = 0;
        int listTag = 1;  // a new menu's own tag
        std::vector<std::pair<int, int>> commands;  // code, value
    };

    MZCController();

    std::string Receive(const std::string& bytes) override;

    // Frames as the controller sends them.
    static std::string Frame(const Bytes& typeAndData);
    static std::string LongFrame(std::uint8_t type, std::uint8_t address, const Bytes& rest);
    std::string ZoneStatus(int zone) const;
    std::string TunerStatus(int tuner, int value) const;
    std::string PresetList(int zone, int tuner) const;
    std::string Menu(int address) const;
    // The volume percent and device value the controller reports for an attenuation.
    static int PercentOf(int attenuation);

    bool rsa = true;
    // Answers to frames (acknowledgements, status) are sent; off, the controller stays silent.
    bool answering = true;
    std::array<Zone, 32> zones{};
    std::vector<Preset> presets{{0x5A05, "Jazz"}, {0x0A05, "News"}};
    std::array<Peripheral, 16> peripherals{};
    std::vector<Bytes> frames;      // every frame taken, whole
    std::vector<int> badChecksums;  // indexes of frames whose checksum was wrong

private:
    std::string Answer(const Bytes& frame);
    Bytes m_pending;
};

}  // namespace qmtest
