// A SpeakerCraft MZC controller without the RSA (as the controller's setting defaults) for the
// end-to-end tests and the demo, on a pseudo-terminal: it takes a frame when it has said it is
// ready (0x11), which it says after each frame and, while the line is quiet, every second. The
// peripheral at bus address 0: its "Music" menu lists "Album 1" to "Album 12", and selecting
// an album opens that album's menu of tracks ("Track 1" to "Track 8"), which it reports at once.
//
//   mzc-simulator --pty
//
// Prints "pty <device>" once it listens, then runs until SIGINT or SIGTERM. Each frame it takes is
// printed in hex ("received 55 0A 90 30 ..."). Lines on the standard input: "menu" makes the
// peripheral report its menu, as after a key on its own front panel; "zones" makes the controller
// report each zone's status, as after a change at its keypads.
#include <cstdio>
#include <string>

#include "drivers/speakercraftdrv/sim/mzccontroller.h"
#include "platform/clock.h"
#include "platform/stopsignal.h"
#include "tests/support/remotelines.h"

namespace {

using Controller = qmtest::MZCController;
constexpr std::uint8_t kPeripheralCommand = 0x90;
constexpr int kSelectCode = 15;
constexpr int kTracks = 8;
constexpr int kZones = 8;
constexpr std::uint32_t kReadyRepeatMs = 1000;

std::string Hex(const Controller::Bytes& frame) {
    std::string out;
    char byte[4];
    for (std::size_t i = 0; i < frame.size(); ++i) {
        std::snprintf(byte, sizeof byte, i ? " %02X" : "%02X", frame[i]);
        out += byte;
    }
    return out;
}

// Opens the highlighted album: the menu the peripheral shows next, as a frame.
std::string OpenHighlighted(Controller& controller) {
    Controller::Peripheral& peripheral = controller.peripherals[0];
    const std::size_t at = static_cast<std::size_t>(peripheral.top + peripheral.cursor);
    if (at >= peripheral.items.size() || peripheral.title != "Music") return {};
    peripheral.title = peripheral.items[at];
    peripheral.items.clear();
    for (int i = 0; i < kTracks; ++i) peripheral.items.push_back("Track " + std::to_string(i + 1));
    peripheral.top = 0;
    peripheral.cursor = 0;
    ++peripheral.listTag;
    return controller.Menu(0);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || std::string(argv[1]) != "--pty") {
        std::fprintf(stderr, "usage: mzc-simulator --pty\n");
        return 2;
    }
    platform::InstallStopSignals();
    Controller controller;
    controller.rsa = false;
    qmtest::DeviceWire wire(controller, qmtest::DeviceWire::Transport::kSerial);
    if (!wire.IsOpen()) {
        std::fprintf(stderr, "mzc-simulator: no pseudo-terminal\n");
        return 1;
    }
    std::printf("pty %s\n", wire.DevicePath().c_str());
    std::fflush(stdout);
    std::size_t opened = 0;
    std::uint32_t quietSince = platform::TickCount();
    qmtest::RunRemoteControlled(
        "mzc-simulator",
        [&](const std::string& line) {
            if (line != "menu" && line != "zones") return false;
            std::string report;
            {
                auto lock = wire.Lock();
                if (line == "menu") report = controller.Menu(0);
                for (int zone = 0; line == "zones" && zone < kZones; ++zone) report += controller.ZoneStatus(zone);
            }
            return wire.Send(report);
        },
        [&](std::size_t from) {
            auto lock = wire.Lock();
            std::vector<std::string> lines;
            for (std::size_t i = from; i < controller.frames.size(); ++i) lines.push_back(Hex(controller.frames[i]));
            return lines;
        },
        [&] {
            std::string next;
            {
                auto lock = wire.Lock();
                if (opened < controller.frames.size()) quietSince = platform::TickCount();
                if (platform::TickCount() - quietSince >= kReadyRepeatMs) {
                    next += '\x11';
                    quietSince = platform::TickCount();
                }
                for (; opened < controller.frames.size(); ++opened) {
                    const Controller::Bytes& frame = controller.frames[opened];
                    if (frame.size() > 7 && frame[2] == kPeripheralCommand && frame[7] == kSelectCode) next += OpenHighlighted(controller);
                }
            }
            if (!next.empty()) wire.Send(next);
        });
    return 0;
}
