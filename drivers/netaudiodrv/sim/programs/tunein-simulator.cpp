// The TuneIn radio directory for the end-to-end tests: a small directory on 127.0.0.1 whose index
// holds a "Music" link and a text line, and whose music list holds one station, "Jazz FM".
//
//   tunein-simulator [--pty]
//
// (--pty is taken as every simulator program is started with it; the directory has no line.)
// Prints "tcp <port>" once it listens on a free port, then runs until SIGINT or SIGTERM, printing
// "received PATH" for every request the directory takes.
#include <cstdio>
#include <string>
#include <vector>

#include "drivers/netaudiodrv/sim/faketuneindirectory.h"
#include "platform/stopsignal.h"
#include "tests/support/remotelines.h"

using qmtest::FakeTuneInDirectory;

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args.front() == "--pty") args.erase(args.begin());
    if (!args.empty()) {
        std::fprintf(stderr, "usage: tunein-simulator [--pty]\n");
        return 2;
    }
    platform::InstallStopSignals();
    FakeTuneInDirectory directory;
    if (!directory.Listening()) {
        std::fprintf(stderr, "tunein-simulator: cannot listen on 127.0.0.1\n");
        return 1;
    }
    const std::string host = "http://" + directory.Host() + "/";
    directory.Serve("Browse.ashx?c=index", FakeTuneInDirectory::Document("Browse", FakeTuneInDirectory::Link("Music", host + "Browse.ashx?c=music") +
                                                                                      FakeTuneInDirectory::Text("Hello")));
    directory.Serve("Browse.ashx?c=music",
                    FakeTuneInDirectory::Document("Music", FakeTuneInDirectory::Audio("Jazz FM", host + "Tune.ashx?id=s1",
                                                                                      " guide_id=\"s1\" bitrate=\"128\"")));
    std::printf("tcp %d\n", directory.Server().Port());
    std::fflush(stdout);
    const auto paths = [&](std::size_t from) {
        std::vector<std::string> taken;
        const std::vector<FakeTuneInDirectory::CRequest> requests = directory.Requests();
        for (std::size_t i = from; i < requests.size(); ++i) taken.push_back(requests[i].path);
        return taken;
    };
    qmtest::RunRemoteControlled("tunein-simulator", [](const std::string&) { return false; }, paths);
    return 0;
}
