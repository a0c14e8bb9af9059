// An HAI Omni Pro II controller for the demo house and the end-to-end tests: area 1 with the
// zones 1 "Front Door", 2 "Back Door", 3 "Living Room Motion", 4 "Garage Door" and the outdoor
// temperature zone 5 at 50 °F, the button 1 "All Lights", its login code (7062 unless told) and
// one user code for area 1 (1234 unless told); with --units also the units 1 "Porch Light" and 2
// "Garden" and the thermostat 1 "Guest Room".
//
//   hai-simulator --pty [--units] [--login DIGITS] [--code DIGITS]
//
// Prints "pty <device>" once it listens, then runs until SIGINT or SIGTERM. Each frame it takes
// is printed as "received 15 51 1 0 1" (type and data in decimal; a login's digits left out).
// Lines on the standard input are its remote control, the controller's own keypads and sensors:
//   fault|restore ZONE    a zone opens or closes
//   arm AREA MODE, disarm AREA
//   temp ZONE RAW         a zone's raw temperature (half degrees Celsius from -40)
//   unit UNIT on|off      a unit switched at its own switch
//   silent|answer         it stops or starts answering
#include <cstdio>
#include <string>

#include "drivers/haidrv/sim/haiomnisimulator.h"
#include "platform/stopsignal.h"
#include "tests/support/remotelines.h"

namespace {

bool FourDigits(const std::string& text) { return text.size() == 4 && text.find_first_not_of("0123456789") == std::string::npos; }

}  // namespace

int main(int argc, char** argv) {
    std::string login = "7062", code = "1234";
    bool usage = argc >= 2 && std::string(argv[1]) == "--pty", units = false;
    for (int i = 2; usage && i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--units") units = true;
        else if (option == "--login" && i + 1 < argc) login = argv[++i];
        else if (option == "--code" && i + 1 < argc) code = argv[++i];
        else usage = false;
    }
    if (!usage || !FourDigits(login) || !FourDigits(code)) {
        std::fprintf(stderr, "usage: hai-simulator --pty [--units] [--login DIGITS] [--code DIGITS]  (codes of 4 digits)\n");
        return 2;
    }
    platform::InstallStopSignals();
    qmtest::HAIOmniSimulator controller;
    if (!controller.IsOpen()) {
        std::fprintf(stderr, "hai-simulator: no pseudo-terminal\n");
        return 1;
    }
    {
        auto lock = controller.Lock();
        controller.code = login;
        controller.SetUpDemoHouse(std::stoi(code));
        if (units) controller.AddDemoUnitsAndThermostat();
    }
    std::printf("pty %s\n", controller.DevicePath().c_str());
    std::fflush(stdout);
    qmtest::RunRemoteControlled("hai-simulator", [&](const std::string& line) { return controller.Remote(line); },
                                [&](std::size_t from) {
                                    auto lock = controller.Lock();
                                    return qmtest::LinesFrom(controller.Lines(), from);
                                });
    return 0;
}
