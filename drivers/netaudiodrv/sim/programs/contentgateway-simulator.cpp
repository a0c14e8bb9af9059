// The content gateway's host for the demo and the end-to-end tests: the streaming music service's
// small catalogue (see streamingcatalogue.h) on 127.0.0.1, its tracks (a tone of the seconds
// given, 20 unless told) and pictures on a media host of its own.
//
//   contentgateway-simulator [--pty] [--tcp PORT] [--media PORT] [--seconds N] [--account NAME --password TEXT]
//
// (--pty is taken as every simulator program is started with it; the gateway has no line.) With
// an account, a login whose account blocks are not that name and password is refused. Prints
// "tcp <port>" and "media <port>" once it listens (port 0: a free one), then runs until SIGINT or
// SIGTERM, printing "received <message id>" for every record the gateway takes.
#include <cstdio>
#include <string>
#include <vector>

#include "drivers/netaudiodrv/sim/streamingcatalogue.h"
#include "platform/stopsignal.h"
#include "tests/support/mp3tone.h"
#include "tests/support/remotelines.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: contentgateway-simulator [--pty] [--tcp PORT] [--media PORT] [--seconds N] [--account NAME --password TEXT]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args.front() == "--pty") args.erase(args.begin());
    int port = 0, mediaPort = 0, seconds = 20;
    std::string account, password;
    bool hasAccount = false, hasPassword = false;
    for (std::size_t i = 0; i < args.size(); i += 2) {
        if (i + 1 >= args.size()) return Usage();
        const std::string& value = args[i + 1];
        const bool number = qmtest::IsShortNumber(value);
        if (args[i] == "--tcp" && number) {
            port = std::stoi(value);
        } else if (args[i] == "--media" && number) {
            mediaPort = std::stoi(value);
        } else if (args[i] == "--seconds" && number && std::stoi(value) > 0 && std::stoi(value) <= 600) {
            seconds = std::stoi(value);
        } else if (args[i] == "--account") {
            account = value;
            hasAccount = true;
        } else if (args[i] == "--password") {
            password = value;
            hasPassword = true;
        } else {
            return Usage();
        }
    }
    if (hasAccount != hasPassword) return Usage();
    platform::InstallStopSignals();
    const std::string mp3 = qmtest::Tone(seconds);
    if (mp3.empty()) {
        std::fprintf(stderr, "contentgateway-simulator: cannot make the tracks' MP3\n");
        return 1;
    }
    qmtest::FakeContentGateway gateway(1, static_cast<std::uint16_t>(port));
    qmtest::StreamingCatalogue catalogue(gateway, mp3, 1, static_cast<std::uint16_t>(mediaPort));
    if (!gateway.Listening() || !catalogue.Media().Listening()) {
        std::fprintf(stderr, "contentgateway-simulator: cannot listen on 127.0.0.1\n");
        return 1;
    }
    if (hasAccount) catalogue.SetAccount(account, password);
    std::printf("tcp %d\nmedia %d\n", gateway.Port(), catalogue.Media().Port());
    std::fflush(stdout);
    std::vector<std::string> taken;
    const auto received = [&](std::size_t from) {
        for (std::unique_ptr<CQMMSG> request; gateway.WaitForRequest(&request, 0);) taken.push_back(std::to_string(request->MessageID()));
        return qmtest::LinesFrom(taken, from);
    };
    qmtest::RunRemoteControlled("contentgateway-simulator", [](const std::string&) { return false; }, received);
    return 0;
}
