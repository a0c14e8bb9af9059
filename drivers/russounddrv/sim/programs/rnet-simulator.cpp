// A Russound RNET bus with one CAV6.6 controller (six zones) for the end-to-end tests and the
// demo, on a pseudo-terminal.
//
//   rnet-simulator --pty
//
// Prints "pty <device>" once it listens, then runs until SIGINT or SIGTERM. Each key a zone gets
// (a keypad key, a menu row's code) is printed as "received key ZONE CODE", zones from 1. Lines on
// the standard input are the zones' own keypads:
//   menu ZONE LAYOUT            the zone's keypad menu changes to the layout (decimal)
//   text ZONE ROW LAYOUT TEXT   a row of that menu shows the text
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "drivers/russounddrv/sim/rnetbus.h"
#include "platform/stopsignal.h"
#include "tests/support/remotelines.h"

namespace {

using Bus = qmtest::RNETBus;
constexpr int kZones = 6;

// The bytes a keypad line sends, empty for a line the bus does not know.
std::string KeypadLine(const std::string& line) {
    std::istringstream in(line);
    std::string word, text;
    int zone = 0, row = 0, layout = 0;
    in >> word >> zone;
    if (zone < 1 || zone > kZones) return {};
    if (word == "menu" && in >> layout) return Bus::MenuChange(0, zone - 1, layout);
    if (word == "text" && in >> row >> layout && std::getline(in >> std::ws, text)) return Bus::MenuText(0, zone - 1, row, layout, text);
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || std::string(argv[1]) != "--pty") {
        std::fprintf(stderr, "usage: rnet-simulator --pty\n");
        return 2;
    }
    platform::InstallStopSignals();
    Bus bus(1, kZones);
    qmtest::DeviceWire wire(bus, qmtest::DeviceWire::Transport::kSerial);
    if (!wire.IsOpen()) {
        std::fprintf(stderr, "rnet-simulator: no pseudo-terminal\n");
        return 1;
    }
    std::printf("pty %s\n", wire.DevicePath().c_str());
    std::fflush(stdout);
    std::vector<std::string> keys;
    std::vector<std::size_t> seen(kZones, 0);
    qmtest::RunRemoteControlled(
        "rnet-simulator",
        [&](const std::string& line) {
            const std::string bytes = KeypadLine(line);
            return !bytes.empty() && wire.Send(bytes);
        },
        [&](std::size_t from) {
            auto lock = wire.Lock();
            for (int zone = 0; zone < kZones; ++zone)
                for (const std::vector<int>& got = bus.ZoneAt(0, zone).keys; seen[zone] < got.size(); ++seen[zone])
                    keys.push_back("key " + std::to_string(zone + 1) + " " + std::to_string(got[seen[zone]]));
            return qmtest::LinesFrom(keys, from);
        });
    return 0;
}
