// SlimProto network music players for the demo house and the end-to-end tests, each on its own
// loopback address (127.0.0.HOST, HOST + 1, ...; MAC 00:04:20:00:00:HOST and so on), their music
// server at 127.0.0.1 on PORT, UDP and TCP. Each listens for the server's datagrams on PORT at its
// own address, as a player does, and looks for the server every 2 s until it first connects; after
// that only the server's prompt calls it back.
//
//   slimproto-simulator [--pty] --server PORT [--host HOST] [--device ID]... [--media PORT]
//
// (--pty is taken as every simulator program is started with it; the players have no line.) HOST
// is 2-250, 2 unless told; each --device adds a player whose hello carries that device id (0-255),
// one of id 4 unless told (at most 8). A direct stream (the network music service's "strm" with
// autostart "3") is fetched from the media host the message names, on the --media PORT in place of
// its port 80. Prints "server <port>" once they listen (PORT 0 picks one
// that is free for both UDP and TCP), then runs until SIGINT or SIGTERM. What the players took is
// printed as it changes, for player I (0 is the first): "received connected I" and
// "received disconnected I"; "received strm I C" for each stream command (s start, p pause,
// u unpause, q stop, t status); "received direct I COUNT" as direct streams open (the player then
// reports the media host's response and that its track started); "received gain I LEVEL"; the text display's
// "received screen I LINE1|LINE2"; and at most once a second the graphic display's
// "received pictures I COUNT" and "received audio I BYTES SAMPLES" (the MP3 bytes of its audio
// connection and the samples they decoded to). Lines on the standard input are their remote
// control, for player I:
//   key I HEX       a key of the player's remote (its infrared code, e.g. 10EF)
//   show I          prints its graphic display's picture: 32 lines "received row I Y PIXELS"
//                   (320 characters, "#" lit)
//   reads I TEXT    whether its graphic display shows the text, as a person would read it:
//                   "received reads I yes TEXT" or "received reads I no TEXT"
//   drop I          drops its control connection (the server's prompt calls it back)
//   cut I           drops its audio connection
//   slow I|read I   it stops or starts reading its audio (the server's socket fills)
//   silent I|answer I  it stops or starts answering the server's prompts
//   bye I           says goodbye
//   garbage I       a message of no known kind
//   oversized I     a message header whose length is past any message's
//   stat I CODE SECONDS  a status report: its event code (STMt, STMd...) and the seconds played
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "drivers/logitechdrv/sim/picturetext.h"
#include "drivers/logitechdrv/sim/slimprotoplayer.h"
#include "platform/clock.h"
#include "platform/stopsignal.h"
#include "tests/support/loopback.h"
#include "tests/support/remotelines.h"

namespace {

using qmtest::SlimProtoPlayer;

constexpr int kMostPlayers = 8;
constexpr std::uint32_t kSearchMs = 2000;
constexpr std::uint32_t kCountsMs = 1000;

bool Number(const std::string& word, int low, int high, int* value) {
    if (word.empty() || word.size() > 5 || word.find_first_not_of("0123456789") != std::string::npos) return false;
    *value = std::atoi(word.c_str());
    return *value >= low && *value <= high;
}

// What one player took, as last printed.
struct Printed {
    bool connected = false;
    std::size_t streams = 0;
    int direct = 0;
    int gain = -1;
    std::string screen = "|";  // two blank lines
    int pictures = 0;
    long audioBytes = 0;
    std::uint32_t countsTick = 0;
    // It looks for the server until it first connects.
    bool searching = true;
    std::uint32_t searchTick = 0;
};

bool Usage() {
    std::fprintf(stderr, "usage: slimproto-simulator [--pty] --server PORT [--host HOST] [--device ID]... [--media PORT]  (HOST 2-250, at most %d players)\n",
                 kMostPlayers);
    return false;
}

bool ReadArguments(std::vector<std::string> args, int* port, int* host, std::vector<int>* devices, int* media) {
    if (!args.empty() && args.front() == "--pty") args.erase(args.begin());
    bool server = false;
    for (std::size_t i = 0; i + 1 < args.size(); i += 2) {
        int value = 0;
        if (args[i] == "--server" && Number(args[i + 1], 0, 65535, &value))
            *port = value, server = true;
        else if (args[i] == "--host" && Number(args[i + 1], 2, 250, &value))
            *host = value;
        else if (args[i] == "--device" && Number(args[i + 1], 0, 255, &value))
            devices->push_back(value);
        else if (args[i] == "--media" && Number(args[i + 1], 1, 65535, &value))
            *media = value;
        else
            return Usage();
    }
    if (!server || args.size() % 2 != 0 || static_cast<int>(devices->size()) > kMostPlayers || *host + static_cast<int>(devices->size()) > 255)
        return Usage();
    if (devices->empty()) devices->push_back(4);
    return true;
}

bool Remote(SlimProtoPlayer& player, const std::string& command, std::vector<std::string>& lines, int index) {
    if (command == "show") {
        const std::vector<std::string> rows = qmtest::PictureRows(player.LastPicture());
        for (std::size_t y = 0; y < rows.size(); ++y) lines.push_back("row " + std::to_string(index) + " " + std::to_string(y) + " " + rows[y]);
    } else if (command == "drop") {
        player.DropControl();
    } else if (command == "cut") {
        player.DropStream();
    } else if (command == "slow" || command == "read") {
        player.readAudio = command == "read";
    } else if (command == "silent" || command == "answer") {
        player.answerPrompts = command == "answer";
    } else if (command == "bye") {
        player.SendBye();
    } else if (command == "garbage") {
        player.SendMessage("ZZZZ", {1, 2, 3, 4});
    } else if (command == "oversized") {
        player.SendRaw({'S', 'T', 'A', 'T', 0, 0, 0x0F, 0xA0});
    } else {
        return false;
    }
    return true;
}

// Prints what changed since the last turn.
void Look(SlimProtoPlayer& player, Printed& printed, int index, std::vector<std::string>& lines) {
    const std::string who = " " + std::to_string(index);
    const bool connected = player.IsConnected();
    if (connected != printed.connected) lines.push_back((connected ? "connected" : "disconnected") + who);
    printed.connected = connected;
    if (connected) printed.searching = false;
    const std::vector<SlimProtoPlayer::StreamCommand> streams = player.StreamCommands();
    for (std::size_t i = printed.streams; i < streams.size(); ++i) lines.push_back("strm" + who + " " + std::string(1, streams[i].command));
    printed.streams = streams.size();
    const int direct = player.DirectStreams();
    if (direct != printed.direct) lines.push_back("direct" + who + " " + std::to_string(direct));
    printed.direct = direct;
    const int gain = player.GainLevel();
    if (gain != printed.gain) lines.push_back("gain" + who + " " + std::to_string(gain));
    printed.gain = gain;
    const SlimProtoPlayer::Screen screen = player.TextScreen();
    const std::string text = screen.line1 + "|" + screen.line2;
    if (text != printed.screen) lines.push_back("screen" + who + " " + text);
    printed.screen = text;
    const std::uint32_t now = platform::TickCount();
    if (now - printed.countsTick >= kCountsMs) {
        printed.countsTick = now;
        const int pictures = player.Pictures();
        if (pictures != printed.pictures) lines.push_back("pictures" + who + " " + std::to_string(pictures));
        printed.pictures = pictures;
        const long bytes = player.AudioBytes();
        if (bytes != printed.audioBytes) lines.push_back("audio" + who + " " + std::to_string(bytes) + " " + std::to_string(player.DecodedSamples()));
        printed.audioBytes = bytes;
    }
    // A "D" answer to the discovery makes it connect.
    if (printed.searching && player.answerPrompts && now - printed.searchTick >= kSearchMs) {
        printed.searchTick = now;
        player.SendDatagram({'d'});
    }
}

}  // namespace

int main(int argc, char** argv) {
    int port = 0, host = 2, media = 0;
    std::vector<int> devices;
    if (!ReadArguments(std::vector<std::string>(argv + 1, argv + argc), &port, &host, &devices, &media)) return 2;
    platform::InstallStopSignals();
    if (port == 0) port = qmtest::FreeLoopbackPort();
    std::vector<std::unique_ptr<SlimProtoPlayer>> players;
    for (std::size_t i = 0; i < devices.size(); ++i) {
        const int at = host + static_cast<int>(i);
        const std::array<std::uint8_t, 6> mac = {0x00, 0x04, 0x20, 0x00, 0x00, static_cast<std::uint8_t>(at)};
        players.push_back(std::make_unique<SlimProtoPlayer>(at - 2, static_cast<std::uint16_t>(port), static_cast<std::uint16_t>(port),
                                                            static_cast<std::uint8_t>(devices[i]), mac));
        players.back()->directPort = static_cast<std::uint16_t>(media);
        if (!players.back()->IsOpen()) {
            std::fprintf(stderr, "slimproto-simulator: cannot listen at %s:%d\n", players.back()->Address().c_str(), port);
            return 1;
        }
    }
    std::printf("server %d\n", port);
    std::fflush(stdout);

    std::vector<std::string> lines;
    const auto take = [&](const std::string& line) {
        std::istringstream in(line);
        std::string command, which;
        int index = 0;
        in >> command >> which;
        if (!Number(which, 0, static_cast<int>(players.size()) - 1, &index)) return false;
        SlimProtoPlayer& player = *players[static_cast<std::size_t>(index)];
        if (command == "stat") {
            std::string code;
            long seconds = -1;
            in >> code >> seconds;
            if (code.size() != 4 || seconds < 0) return false;
            player.SendStatus(code, static_cast<std::uint32_t>(seconds));
            return true;
        }
        if (command == "reads") {
            std::string text;
            std::getline(in >> std::ws, text);
            if (text.empty()) return false;
            const bool shows = qmtest::PictureShows(player.LastPicture(), text);
            lines.push_back("reads " + std::to_string(index) + (shows ? " yes " : " no ") + text);
            return true;
        }
        if (command != "key") return Remote(player, command, lines, index);
        std::string code;
        in >> code;
        if (code.empty() || code.size() > 4 || code.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
        player.SendInfrared(static_cast<std::uint32_t>(std::strtoul(code.c_str(), nullptr, 16)));
        return true;
    };
    std::vector<Printed> printed(players.size());
    const auto turn = [&] {
        for (std::size_t i = 0; i < players.size(); ++i) Look(*players[i], printed[i], static_cast<int>(i), lines);
    };
    qmtest::RunRemoteControlled("slimproto-simulator", take, [&](std::size_t from) { return qmtest::LinesFrom(lines, from); }, turn);
    return 0;
}
