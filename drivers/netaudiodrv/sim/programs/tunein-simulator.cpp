// The TuneIn radio directory for the demo house and the end-to-end tests: a small directory on
// 127.0.0.1 whose index holds a "Music" link and a text line, and whose music list holds one
// station, "Jazz FM". The station's Tune link answers the URL of its playlist, a PLS file that
// names its stream; a radio station's server on 127.0.0.1 plays it: a 440 Hz tone at 128 kbit/s,
// its first ten seconds at once (more than a player buffers before it starts) and then in real
// time, its title in metadata blocks that it sends unasked.
//
//   tunein-simulator [--pty]
//
// (--pty is taken as every simulator program is started with it; the directory has no line.)
// Prints "tcp <port>" once the directory listens on a free port and "stream <address>" for the
// station, then runs until SIGINT or SIGTERM, printing "received PATH" for every request the
// directory takes. Lines on the standard input:
//   title TEXT   the station's title from its next metadata block on ("ARTIST - SONG")
#include <cstdio>
#include <string>
#include <vector>

#include "drivers/netaudiodrv/sim/faketuneindirectory.h"
#include "drivers/netaudiodrv/sim/icyradioserver.h"
#include "platform/stopsignal.h"
#include "tests/support/mp3tone.h"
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
    const std::string tone = qmtest::Tone(10);
    if (tone.empty()) {
        std::fprintf(stderr, "tunein-simulator: the MP3 encoder cannot be set up\n");
        return 1;
    }
    qmtest::IcyRadioServer station(tone, 8192, "/jazz");
    if (!directory.Listening()) {
        std::fprintf(stderr, "tunein-simulator: cannot listen on 127.0.0.1\n");
        return 1;
    }
    station.SetHeader(qmtest::IcyRadioServer::Header::MetadataUnasked);
    station.SetTitles({"The Loopback Quartet - Blue Port"});
    station.PlayInRealTime(10);
    const std::string host = "http://" + directory.Host() + "/";
    directory.Serve("Browse.ashx?c=index", FakeTuneInDirectory::Document("Browse", FakeTuneInDirectory::Link("Music", host + "Browse.ashx?c=music") +
                                                                                      FakeTuneInDirectory::Text("Hello")));
    directory.Serve("Browse.ashx?c=music",
                    FakeTuneInDirectory::Document("Music", FakeTuneInDirectory::Audio("Jazz FM", host + "Tune.ashx?id=s1",
                                                                                      " guide_id=\"s1\" bitrate=\"128\"")));
    directory.ServeFile("Tune.ashx?id=s1", host + "s1.pls\r\n");
    directory.ServeFile("s1.pls", "[playlist]\r\nNumberOfEntries=1\r\nFile1=http://" + station.StreamAddress() + "\r\nTitle1=Jazz FM\r\n");
    std::printf("tcp %d\nstream %s\n", directory.Server().Port(), station.StreamAddress().c_str());
    std::fflush(stdout);
    const auto take = [&](const std::string& line) {
        if (line.rfind("title ", 0) != 0) return false;
        station.SetTitles({line.substr(6)});
        return true;
    };
    const auto paths = [&](std::size_t from) {
        std::vector<std::string> taken;
        const std::vector<FakeTuneInDirectory::CRequest> requests = directory.Requests();
        for (std::size_t i = from; i < requests.size(); ++i) taken.push_back(requests[i].path);
        return taken;
    };
    qmtest::RunRemoteControlled("tunein-simulator", take, paths);
    return 0;
}
