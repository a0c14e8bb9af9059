// The player vendor's network music service for the demo house and the end-to-end tests: its web
// service (login, OPML menus, playback and radio APIs, pictures) and its media host, on
// 127.0.0.HOST.
//
//   netmusic-simulator [--pty] [--port PORT] [--media-port PORT] [--host HOST] [--mp3 FILE]
//
// (--pty is taken as every simulator program is started with it; the service has no line.) Ports
// 0 (unless told) pick free ones; HOST is 1-254, 1 unless told. The media host serves FILE for
// every track (without it, a few seconds of MP3 frames). Prints "tcp <port>" and "media <port>"
// once both listen, then runs until SIGINT or SIGTERM, printing "received REQUEST-LINE" for every
// request the service takes. The account is "owner@example.net" with the password "p&ss=w rd+1%".
// Lines on the standard input:
//   expire     the login expires: pages come without a cookie until the next login
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "drivers/logitechdrv/sim/fakemusicservice.h"
#include "platform/stopsignal.h"
#include "tests/support/remotelines.h"

namespace {

// An MPEG-1 layer 3 frame of 128 kbit/s at 44.1 kHz, repeated: about five seconds.
std::string Frames() {
    std::string frame("\xFF\xFB\x90\x00", 4);
    frame += std::string(413, 'U');
    std::string frames;
    for (int i = 0; i < 200; ++i) frames += frame;
    return frames;
}

bool Number(const std::string& word, int low, int high, int* value) {
    if (word.empty() || word.size() > 5 || word.find_first_not_of("0123456789") != std::string::npos) return false;
    *value = std::atoi(word.c_str());
    return *value >= low && *value <= high;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args.front() == "--pty") args.erase(args.begin());
    int port = 0, mediaPort = 0, host = 1;
    std::string mp3 = Frames();
    for (std::size_t i = 0; i < args.size(); i += 2) {
        const bool valued = i + 1 < args.size();
        if (valued && args[i] == "--port" && Number(args[i + 1], 0, 65535, &port)) continue;
        if (valued && args[i] == "--media-port" && Number(args[i + 1], 0, 65535, &mediaPort)) continue;
        if (valued && args[i] == "--host" && Number(args[i + 1], 1, 254, &host)) continue;
        if (valued && args[i] == "--mp3") {
            std::ifstream in(args[i + 1], std::ios::binary);
            mp3.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            if (in.bad() || mp3.empty()) {
                std::fprintf(stderr, "netmusic-simulator: cannot read %s\n", args[i + 1].c_str());
                return 1;
            }
            continue;
        }
        std::fprintf(stderr, "usage: netmusic-simulator [--pty] [--port PORT] [--media-port PORT] [--host HOST] [--mp3 FILE]\n");
        return 2;
    }
    platform::InstallStopSignals();
    qmtest::FakeMusicService service(static_cast<std::uint8_t>(host), static_cast<std::uint16_t>(port),
                                     static_cast<std::uint16_t>(mediaPort), mp3);
    if (!service.Listening()) {
        std::fprintf(stderr, "netmusic-simulator: cannot listen on 127.0.0.%d\n", host);
        return 1;
    }
    std::printf("tcp %d\nmedia %d\n", service.Http().Port(), service.Media().Port());
    std::fflush(stdout);
    std::vector<std::string> lines;
    const auto take = [&](const std::string& line) {
        if (line != "expire") return false;
        service.ExpireLogin();
        return true;
    };
    const auto turn = [&] {
        std::string request;
        while (service.Http().WaitForRequest(&request, 0)) lines.push_back(request.substr(0, request.find("\r\n")));
    };
    qmtest::RunRemoteControlled("netmusic-simulator", take, [&](std::size_t from) { return qmtest::LinesFrom(lines, from); }, turn);
    return 0;
}
