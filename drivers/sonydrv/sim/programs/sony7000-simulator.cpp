// The 400-disc Blu-ray changer for the demo house and the end-to-end tests, on a pseudo-terminal,
// with the discs the arguments name.
//
//   sony7000-simulator --pty [--device N] [--disc SLOT:GENRE:TITLE]...
//
// Prints "pty <device>" once it listens, then runs until SIGINT or SIGTERM. Each packet it takes
// is printed as its category, code and parameters in hex ("received 81 4A 00 03"). Once the
// controller has first asked which discs are loaded, the changer reports each disc's title and
// genre, as it does when it has read them. Lines on the standard input are its own front panel:
//   disc SLOT GENRE:TITLE   loads a disc into the slot (or names it anew) and reports it
//   play SLOT               plays the disc of a slot
//   stop | pause            stops or pauses it
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "drivers/sonydrv/sim/sony7000sim.h"
#include "platform/clock.h"
#include "platform/stopsignal.h"
#include "tests/support/remotelines.h"

namespace {

using Simulator = qmtest::Sony7000Simulator;
constexpr int kSlotsPerBlock = 80;
// The changer reads its discs' texts a moment after it reported which are loaded.
constexpr std::uint32_t kTextDelayMs = 300;

// "GENRE:TITLE" into the slot; false for a slot outside 1-400 or text without the colon.
bool Load(Simulator& changer, int slot, const std::string& text) {
    const std::size_t colon = text.find(':');
    if (slot < 1 || slot > Simulator::kSlots || colon == std::string::npos || colon + 1 >= text.size()) return false;
    Simulator::Slot& entry = changer.slots[static_cast<std::size_t>(slot - 1)];
    entry.loaded = true;
    entry.genre = text.substr(0, colon);
    entry.title = text.substr(colon + 1);
    return true;
}

// A disc's presence in its block, then its title and genre, unasked.
std::string Report(const Simulator& changer, int slot) {
    return changer.PresencePacket((slot - 1) / kSlotsPerBlock) + changer.TextPacket(slot, 0) + changer.TextPacket(slot, 2);
}

std::string Hex(const std::string& packet) {
    std::string out;
    char byte[4];
    for (std::size_t i = 2; i + 1 < packet.size(); ++i) {
        std::snprintf(byte, sizeof byte, i > 2 ? " %02X" : "%02X", static_cast<unsigned char>(packet[i]));
        out += byte;
    }
    return out;
}

class FrontPanel {
public:
    FrontPanel(Simulator& changer, qmtest::DeviceWire& wire) : m_changer(changer), m_wire(wire) {}

    bool Take(const std::string& line) {
        std::istringstream in(line);
        std::string word, rest;
        int slot = 0;
        in >> word;
        std::string out;
        {
            auto lock = m_wire.Lock();
            if (word == "disc" && in >> slot && std::getline(in >> std::ws, rest) && Load(m_changer, slot, rest)) {
                out = Report(m_changer, slot);
            } else if (word == "play" && in >> slot && slot >= 1 && slot <= Simulator::kSlots) {
                m_changer.currentDisc = slot;
                m_changer.playStatus = 0x11;
                out = m_changer.TextPacket(slot, 0) + m_changer.StatusPacket(0x11);
            } else if (word == "stop" || word == "pause") {
                m_changer.playStatus = word == "stop" ? 0x10 : 0x12;
                out = m_changer.StatusPacket(m_changer.playStatus);
            } else {
                return false;
            }
        }
        return m_wire.Send(out);
    }

    // The texts of the loaded discs, once, a moment after the first question for them.
    void Turn() {
        if (m_bReported) return;
        std::string out;
        {
            auto lock = m_wire.Lock();
            if (m_changer.Count(0x8C) == 0) return;
            if (!m_bAsked) m_asked = platform::TickCount();
            m_bAsked = true;
            if (platform::TickCount() - m_asked < kTextDelayMs) return;
            for (int slot = 1; slot <= Simulator::kSlots; ++slot)
                if (m_changer.slots[static_cast<std::size_t>(slot - 1)].loaded) out += m_changer.TextPacket(slot, 0) + m_changer.TextPacket(slot, 2);
        }
        m_bReported = true;
        m_wire.Send(out);
    }

    std::vector<std::string> Taken(std::size_t from) {
        auto lock = m_wire.Lock();
        std::vector<std::string> lines;
        for (const std::string& packet : qmtest::LinesFrom(m_changer.packets, from)) lines.push_back(Hex(packet));
        return lines;
    }

private:
    Simulator& m_changer;
    qmtest::DeviceWire& m_wire;
    std::uint32_t m_asked = 0;
    bool m_bAsked = false;
    bool m_bReported = false;
};

}  // namespace

int main(int argc, char** argv) {
    int device = 1;
    bool pty = false;
    std::vector<std::string> discs;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--pty") pty = true;
        else if (arg == "--device" && i + 1 < argc) device = std::atoi(argv[++i]);
        else if (arg == "--disc" && i + 1 < argc) discs.push_back(argv[++i]);
        else pty = false, i = argc;
    }
    if (!pty || device < 1 || device > 3) {
        std::fprintf(stderr, "usage: sony7000-simulator --pty [--device 1-3] [--disc SLOT:GENRE:TITLE]...\n");
        return 2;
    }
    platform::InstallStopSignals();
    Simulator changer(device);
    changer.power = true;
    for (const std::string& disc : discs) {
        const std::size_t colon = disc.find(':');
        if (colon == std::string::npos || !Load(changer, std::atoi(disc.c_str()), disc.substr(colon + 1))) {
            std::fprintf(stderr, "sony7000-simulator: a disc is SLOT:GENRE:TITLE, slots 1 to 400: %s\n", disc.c_str());
            return 2;
        }
    }
    qmtest::DeviceWire wire(changer, qmtest::DeviceWire::Transport::kSerial);
    if (!wire.IsOpen()) {
        std::fprintf(stderr, "sony7000-simulator: no pseudo-terminal\n");
        return 1;
    }
    std::printf("pty %s\n", wire.DevicePath().c_str());
    std::fflush(stdout);
    FrontPanel panel(changer, wire);
    qmtest::RunRemoteControlled("sony7000-simulator", [&](const std::string& line) { return panel.Take(line); },
                                [&](std::size_t from) { return panel.Taken(from); }, [&] { panel.Turn(); });
    return 0;
}
