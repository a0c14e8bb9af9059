// A ReQuest Fusion server for the demo house, on loopback ports: its control port (TCP) and its
// roll-call responder (UDP, answering "Demo Fusion" and that port to the asker's reply port).
//
//   fusion-simulator --reply PORT
//
// Prints "tcp <port>" and "rollcall <port>" once it listens, then runs until SIGINT or SIGTERM.
// Each command it takes is printed as "received <hex bytes>". Lines on the standard input are its
// remote control, as at the server's own keys, its state then reported: play, pause, stop.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "drivers/requestdrv/sim/fusionserver.h"
#include "drivers/requestdrv/sim/programs/decimalargument.h"
#include "drivers/requestdrv/sim/requestserver.h"
#include "platform/stopsignal.h"
#include "tests/support/hexpairs.h"
#include "tests/support/remotelines.h"

int main(int argc, char** argv) {
    if (argc != 3 || std::string(argv[1]) != "--reply" || !IsDecimalArgument(argv[2])) {
        std::fprintf(stderr, "usage: fusion-simulator --reply PORT\n");
        return 2;
    }
    platform::InstallStopSignals();
    qmtest::FusionServer server(1);
    server.SetTimes(0, 240);
    qmtest::RollCallResponder rollCall(1, 3, {{server.RollCallReply("Demo Fusion")}});
    rollCall.SetReplyPort(std::atoi(argv[2]));
    if (!server.Listening() || !rollCall.IsOpen()) {
        std::fprintf(stderr, "fusion-simulator: cannot listen on its ports\n");
        return 1;
    }
    std::printf("tcp %d\nrollcall %d\n", server.Port(), rollCall.Port());
    std::fflush(stdout);
    const auto take = [&](const std::string& line) {
        if (line == "play")
            server.SetTransport(qmtest::FusionServer::kPlaying);
        else if (line == "pause")
            server.SetTransport(qmtest::FusionServer::kPaused);
        else if (line == "stop")
            server.SetTransport(qmtest::FusionServer::kStopped);
        else
            return false;
        server.Send(server.Report());
        return true;
    };
    qmtest::RunRemoteControlled("fusion-simulator", take, [&](std::size_t from) {
        std::vector<std::string> lines;
        for (const std::string& record : qmtest::LinesFrom(server.Log(), from))
            lines.push_back(qmtest::HexPairs(std::vector<std::uint8_t>(record.begin(), record.end())));
        return lines;
    });
    return 0;
}
