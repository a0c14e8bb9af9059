// A Samsung camera network for the end-to-end tests, on a pseudo-terminal.
//
//   samsung-camera-simulator --pty [--camera ID]...
//
// Each --camera puts a camera of that id (1-254) on the line. Prints "pty <device>" once it
// listens, then runs until SIGINT or SIGTERM. Each frame it takes is printed in hex ("received
// A0FE0550FFFFFFFFB0"). Lines on the standard input are its remote control:
//   noise TEXT      TEXT goes on the line before each answer ("noise" alone: none)
//   silent ID|answer ID   the camera stops or starts answering
#include <cstdio>
#include <cstdlib>
#include <string>

#include "drivers/samsungdrv/sim/sccbussimulator.h"
#include "platform/stopsignal.h"
#include "tests/support/remotelines.h"

int main(int argc, char** argv) {
    qmtest::SCCBusSimulator bus;
    bool usage = argc >= 2 && std::string(argv[1]) == "--pty" && argc % 2 == 0;
    for (int i = 2; usage && i + 1 < argc; i += 2) {
        const int id = std::atoi(argv[i + 1]);
        usage = std::string(argv[i]) == "--camera" && id >= 1 && id <= 254;
        if (usage) bus.cameras[id];
    }
    if (!usage) {
        std::fprintf(stderr, "usage: samsung-camera-simulator --pty [--camera 1-254]...\n");
        return 2;
    }
    platform::InstallStopSignals();
    qmtest::DeviceWire wire(bus, qmtest::DeviceWire::Transport::kSerial);
    if (!wire.IsOpen()) {
        std::fprintf(stderr, "samsung-camera-simulator: no pseudo-terminal\n");
        return 1;
    }
    std::printf("pty %s\n", wire.DevicePath().c_str());
    std::fflush(stdout);
    qmtest::RunRemoteControlled(
        "samsung-camera-simulator",
        [&](const std::string& line) {
            auto lock = wire.Lock();
            if (line.rfind("noise", 0) == 0) {
                bus.noise = line.size() > 6 ? line.substr(6) : "";
                return true;
            }
            const bool silent = line.rfind("silent ", 0) == 0;
            if (!silent && line.rfind("answer ", 0) != 0) return false;
            const auto camera = bus.cameras.find(std::atoi(line.c_str() + 7));
            if (camera == bus.cameras.end()) return false;
            camera->second.silent = silent;
            return true;
        },
        [&](std::size_t from) {
            auto lock = wire.Lock();
            return qmtest::LinesFrom(bus.frames, from);
        });
    return 0;
}
