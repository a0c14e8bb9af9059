// The SHOUTcast radio directory for the demo house and the end-to-end tests: the directory's web
// service on 127.0.0.1 (its key the default Developer ID) with the primary genres "Electronic"
// and "Jazz", their sub-genres "Drum & Bass" and "Smooth Jazz" with a station each, and each
// station's stream server on a port of its own, which plays the frames of the demo's MP3 file
// (128 kbit/s) in real time with a StreamTitle every 8192 bytes.
//
//   shoutcast-simulator [--pty]
//
// (--pty is taken as every simulator program is started with it; the directory has no line.)
// Prints "tcp <port>" once the directory listens on a free port, then runs until SIGINT or
// SIGTERM, printing "received LINE" for every request line the directory takes and
// "received stream ID" when a listener asks the station of that id for its stream.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "drivers/netaudiodrv/sim/fakeshoutcastdirectory.h"
#include "drivers/netaudiodrv/sim/icyradioserver.h"
#include "platform/stopsignal.h"
#include "tests/support/mp3syntheticframe.h"
#include "tests/support/remotelines.h"

namespace {

// Seconds of audio a station sends ahead of real time, as a station's burst on connecting.
constexpr int kHeadStartSeconds = 4;

struct Station {
    const char* genre;
    int id;
    const char* name;  // as the directory writes it in XML
    const char* title;
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args.front() == "--pty") args.erase(args.begin());
    if (!args.empty()) {
        std::fprintf(stderr, "usage: shoutcast-simulator [--pty]\n");
        return 2;
    }
    platform::InstallStopSignals();
    qmtest::FakeShoutcastDirectory directory;
    if (!directory.Server().Listening()) {
        std::fprintf(stderr, "shoutcast-simulator: cannot listen on 127.0.0.1\n");
        return 1;
    }
    directory.AddGenre(20, "Electronic");
    directory.AddGenre(21, "Drum & Bass", 20);
    directory.AddGenre(30, "Jazz");
    directory.AddGenre(31, "Smooth Jazz", 30);
    const Station stations[] = {{"Drum & Bass", 501, "Jungle &amp; Breaks - SHOUTcast.com member station", "Loopback Band - First Light"},
                                {"Smooth Jazz", 601, "Quillmont Jazz Lounge", "Blue Quartet - Night Train"}};
    // A thousand 128 kbit/s frames at 44.1 kHz, the rate of the demo's MP3 file.
    const std::string frames = qmtest::SyntheticFrames(1000, 9, 'U');
    std::vector<std::unique_ptr<qmtest::IcyRadioServer>> servers;
    for (const Station& station : stations) {
        auto& server = servers.emplace_back(std::make_unique<qmtest::IcyRadioServer>(frames));
        server->SetTitles({station.title});
        server->PlayInRealTime(kHeadStartSeconds);
        directory.AddStation(station.genre, station.id, station.name);
        directory.SetStreams(station.id, {server->StreamAddress()});
    }
    std::printf("tcp %d\n", directory.Server().Port());
    std::fflush(stdout);
    // What the directory and the stations took, in the order this loop saw it.
    std::vector<std::string> log;
    std::size_t directoryLines = 0;
    std::vector<std::size_t> streams(servers.size(), 0);
    const auto taken = [&](std::size_t from) {
        const std::vector<std::string> lines = directory.RequestLines();
        for (; directoryLines < lines.size(); ++directoryLines) log.push_back(lines[directoryLines]);
        for (std::size_t i = 0; i < servers.size(); ++i)
            for (const std::size_t n = servers[i]->Requests().size(); streams[i] < n; ++streams[i])
                log.push_back("stream " + std::to_string(stations[i].id));
        return qmtest::LinesFrom(log, from);
    };
    qmtest::RunRemoteControlled("shoutcast-simulator", [](const std::string&) { return false; }, taken);
    return 0;
}
