// SliMP3 players for the demo house and the end-to-end tests, each on its own loopback address
// (127.0.0.2, .3, ...) at one UDP port, their controller at 127.0.0.1 on the same port.
//
//   slimp3-simulator [--pty] --udp PORT [--players N]
//
// (--pty is taken as every simulator program is started with it; the players have no line.)
// Prints "udp <port>" once they listen (PORT 0 picks a free one), then runs until SIGINT or
// SIGTERM. What the players took is printed as it changes: "received screen I LINE1|LINE2" and,
// at most once a second, "received audio I BYTES" (the audio bytes player I was sent). Lines on
// the standard input are their remote control, for player I (0 is the first):
//   key I HEX           a key of the player's remote (its infrared code, e.g. 10EF)
//   learned I KEY       a key of a learned remote (0-255)
//   silent I|answer I   it stops or starts answering
//   restart I           power cycled: its buffer empties and it announces itself
//   garbage I           a datagram of no packet's size
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "drivers/logitechdrv/sim/slimp3player.h"
#include "platform/clock.h"
#include "platform/stopsignal.h"
#include "tests/support/loopback.h"
#include "tests/support/remotelines.h"

namespace {

bool Digits(const std::string& word, std::size_t most) {
    return !word.empty() && word.size() <= most && word.find_first_not_of("0123456789") == std::string::npos;
}

// What one player took, as last printed.
struct Printed {
    std::string screen = "|";  // two blank lines
    int audioBytes = 0;
    std::uint32_t audioTick = 0;
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (!args.empty() && args.front() == "--pty") args.erase(args.begin());
    bool usage = args.size() >= 2 && args[0] == "--udp" && Digits(args[1], 5) && std::atoi(args[1].c_str()) <= 65535;
    int count = 1;
    if (usage && args.size() == 4) {
        usage = args[2] == "--players" && Digits(args[3], 2) && std::atoi(args[3].c_str()) >= 1 && std::atoi(args[3].c_str()) <= 8;
        if (usage) count = std::atoi(args[3].c_str());
    } else if (args.size() != 2) {
        usage = false;
    }
    if (!usage) {
        std::fprintf(stderr, "usage: slimp3-simulator [--pty] --udp PORT [--players N]  (1 to 8 players)\n");
        return 2;
    }
    platform::InstallStopSignals();
    int port = std::atoi(args[1].c_str());
    if (port == 0) port = qmtest::FreeLoopbackPort();
    std::vector<std::unique_ptr<qmtest::SliMP3Player>> players;
    for (int i = 0; i < count; ++i) {
        players.push_back(std::make_unique<qmtest::SliMP3Player>(i, static_cast<std::uint16_t>(port), static_cast<std::uint8_t>(1 + i)));
        if (!players.back()->IsOpen()) {
            std::fprintf(stderr, "slimp3-simulator: cannot listen at %s:%d\n", players.back()->Address().c_str(), port);
            return 1;
        }
    }
    std::printf("udp %d\n", port);
    std::fflush(stdout);

    const auto take = [&](const std::string& line) {
        std::istringstream in(line);
        std::string command, which, value;
        in >> command >> which;
        if (!Digits(which, 1) || std::atoi(which.c_str()) >= count) return false;
        qmtest::SliMP3Player& player = *players[static_cast<std::size_t>(std::atoi(which.c_str()))];
        in >> value;
        if (command == "key" && !value.empty() && value.size() <= 4 && value.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos)
            player.SendInfrared(static_cast<std::uint16_t>(std::strtoul(value.c_str(), nullptr, 16)));
        else if (command == "learned" && Digits(value, 3) && std::atoi(value.c_str()) <= 255)
            player.SendLearnedKey(static_cast<std::uint8_t>(std::atoi(value.c_str())));
        else if (command == "silent" || command == "answer")
            player.silent = command == "silent";
        else if (command == "restart")
            player.Restart();
        else if (command == "garbage")
            player.SendRaw({'Z', 1, 2, 3, 4});
        else
            return false;
        return true;
    };
    std::vector<Printed> printed(players.size());
    std::vector<std::string> lines;
    const auto turn = [&] {
        for (std::size_t i = 0; i < players.size(); ++i) {
            const qmtest::SliMP3Player::Screen screen = players[i]->CurrentScreen();
            const std::string text = screen.line1 + "|" + screen.line2;
            if (text != printed[i].screen) lines.push_back("screen " + std::to_string(i) + " " + text);
            printed[i].screen = text;
            const std::uint32_t now = platform::TickCount();
            if (now - printed[i].audioTick < 1000) continue;
            printed[i].audioTick = now;
            int bytes = 0;
            for (const qmtest::SliMP3Player::Chunk& chunk : players[i]->Chunks()) bytes += chunk.length;
            if (bytes != printed[i].audioBytes) lines.push_back("audio " + std::to_string(i) + " " + std::to_string(bytes));
            printed[i].audioBytes = bytes;
        }
    };
    qmtest::RunRemoteControlled("slimp3-simulator", take, [&](std::size_t from) { return qmtest::LinesFrom(lines, from); }, turn);
    return 0;
}
