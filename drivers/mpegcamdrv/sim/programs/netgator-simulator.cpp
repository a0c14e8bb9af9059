// A NetGator 60-4 video server for the demo house, on a loopback TCP port.
//
//   netgator-simulator --tcp PORT
//
// Prints "tcp <port>" once it listens (PORT 0 picks a free one), then runs until SIGINT or
// SIGTERM. Its inputs' single images are pictures in each input's colour; an input watched alone
// streams an MPEG-1 stream of moving waves that mpeg2enc made at the start (without mjpegtools
// the stream is missing). Lines on the standard input are its remote control:
//   signal N off|on   input code N (0 for input 1, else its number) loses (or has again) its signal
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "brevant/pages/video/tests/mpeg2fixture.h"
#include "drivers/mpegcamdrv/sim/netgatorsimulator.h"
#include "platform/stopsignal.h"
#include "tests/support/remotelines.h"

int main(int argc, char** argv) {
    if (argc != 3 || std::string(argv[1]) != "--tcp" || !qmtest::IsShortNumber(argv[2])) {
        std::fprintf(stderr, "usage: netgator-simulator --tcp PORT\n");
        return 2;
    }
    platform::InstallStopSignals();
    qmtest::NetGatorSimulator server(static_cast<std::uint16_t>(std::atoi(argv[2])));
    if (!server.Listening()) {
        std::fprintf(stderr, "netgator-simulator: cannot listen on port %s\n", argv[2]);
        return 1;
    }
    server.SetStream(mpeg2test::Encode(352, 240, 24, [](int t) { return mpeg2test::WaveFrame(352, 240, t); }, 0));
    std::printf("tcp %d\n", server.Port());
    std::fflush(stdout);
    const auto take = [&](const std::string& line) {
        std::istringstream words(line);
        std::string verb, state;
        int code = -1;
        if (!(words >> verb >> code >> state) || verb != "signal" || code < 0 || code > 4 || (state != "on" && state != "off")) return false;
        server.NoSignal(code, state == "off");
        return true;
    };
    qmtest::RunRemoteControlled("netgator-simulator", take, [](std::size_t) { return std::vector<std::string>{}; });
    return 0;
}
