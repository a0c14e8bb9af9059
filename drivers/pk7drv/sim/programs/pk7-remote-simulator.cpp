// A handheld remote for the demo house and the end-to-end tests: a loopback address of its own,
// 127.0.0.HOST, from which it speaks to the controller's remote server on 127.0.0.1:PORT, a
// keep-alive every second, as a remote on the network does from the moment it is switched on.
//
//   pk7-remote-simulator --udp PORT [--host HOST]      (HOST 2-254, 2 unless told)
//
// Prints "address 127.0.0.HOST" once its socket is open, then runs until SIGINT or SIGTERM. What
// the controller sent is printed as "received frame STREAM SEQUENCE LENGTH", and its answers on
// the remote's own streams as "received answer STREAM NUMBER" (decimal); each command of the
// command stream as "received command OPCODE LENGTH", and each download once whole as
// "received download STREAM LENGTH MD5" (the digest of its bytes in upper-case hexadecimal).
// Lines on the standard input are its remote control:
//   open STREAM            opens one of the remote's streams (128-255)
//   message STREAM BYTES   a message on it (bytes in hexadecimal, "06 00 15")
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "drivers/pk7drv/sim/pk7remotesimulator.h"
#include "platform/stopsignal.h"
#include "tests/support/remotelines.h"

namespace {

using Sim = qmtest::PK7RemoteSimulator;

constexpr int kKeepAliveTurns = 100;  // of 10 ms

// A whole number of at most 5 digits between low and high, or false.
bool Number(const std::string& word, int low, int high, int* value) {
    if (word.empty() || word.size() > 5 || word.find_first_not_of("0123456789") != std::string::npos) return false;
    *value = std::atoi(word.c_str());
    return *value >= low && *value <= high;
}

bool Remote(Sim& remote, const std::string& line) {
    std::istringstream in(line);
    std::string verb, word;
    int stream = 0;
    if (!(in >> verb >> word) || !Number(word, 128, 255, &stream)) return false;
    if (verb == "open") {
        remote.OpenStream(static_cast<std::uint8_t>(stream));
        return true;
    }
    if (verb != "message") return false;
    std::vector<std::uint8_t> payload;
    for (std::string byte; in >> byte;) {
        char* end = nullptr;
        const long value = std::strtol(byte.c_str(), &end, 16);
        if (byte.size() > 2 || *end != '\0' || value < 0) return false;
        payload.push_back(static_cast<std::uint8_t>(value));
    }
    remote.SendMessage(static_cast<std::uint8_t>(stream), payload);
    return true;
}

// What the remote took from the controller so far, as lines, in the order it took them.
class Taken {
public:
    void Update(const Sim& remote) {
        for (; m_nFrames < remote.frames.size(); ++m_nFrames) {
            const Sim::Frame& frame = remote.frames[m_nFrames];
            lines.push_back("frame " + std::to_string(frame.stream) + " " + std::to_string(frame.sequence) + " " +
                            std::to_string(frame.payload.size()));
        }
        for (; m_nCommands < remote.commands.size(); ++m_nCommands) {
            const Sim::Command& command = remote.commands[m_nCommands];
            lines.push_back("command " + std::to_string(command.opcode) + " " + std::to_string(command.body.size()));
        }
        for (const auto& [stream, bytes] : remote.delivered) {
            std::vector<std::uint8_t> whole;
            if (stream == 0 || m_downloads.count(stream) || !remote.Download(stream, whole)) continue;
            m_downloads.insert(stream);
            lines.push_back("download " + std::to_string(stream) + " " + std::to_string(whole.size()) + " " + Hex(Sim::MD5(whole)));
        }
        for (const auto& [stream, numbers] : remote.answers)
            for (std::size_t& seen = m_answers[stream]; seen < numbers.size(); ++seen)
                lines.push_back("answer " + std::to_string(stream) + " " + std::to_string(numbers[seen]));
    }
    std::vector<std::string> lines;

private:
    static std::string Hex(const Sim::Digest& digest) {
        std::string text;
        char pair[3];
        for (std::uint8_t byte : digest) {
            std::snprintf(pair, sizeof pair, "%02X", byte);
            text += pair;
        }
        return text;
    }
    std::size_t m_nFrames = 0;
    std::size_t m_nCommands = 0;
    std::set<std::uint8_t> m_downloads;
    std::map<std::uint8_t, std::size_t> m_answers;
};

}  // namespace

int main(int argc, char** argv) {
    int port = 0, host = 2;
    bool usage = argc >= 3 && std::string(argv[1]) == "--udp" && Number(argv[2], 1, 65535, &port);
    if (usage && argc == 5) usage = std::string(argv[3]) == "--host" && Number(argv[4], 2, 254, &host);
    else if (argc != 3) usage = false;
    if (!usage) {
        std::fprintf(stderr, "usage: pk7-remote-simulator --udp PORT [--host HOST]  (HOST 2-254)\n");
        return 2;
    }
    platform::InstallStopSignals();
    Sim remote(static_cast<std::uint8_t>(host));
    if (!remote.IsOpen()) {
        std::fprintf(stderr, "pk7-remote-simulator: no socket on 127.0.0.%d\n", host);
        return 1;
    }
    remote.SetController(platform::MakeSocketAddress(127, 0, 0, 1, static_cast<std::uint16_t>(port)));
    std::printf("address 127.0.0.%d\n", host);
    std::fflush(stdout);
    Taken taken;
    int turns = 0;
    qmtest::RunRemoteControlled(
        "pk7-remote-simulator", [&](const std::string& line) { return Remote(remote, line); },
        [&](std::size_t from) { return qmtest::LinesFrom(taken.lines, from); },
        [&] {
            if (turns++ % kKeepAliveTurns == 0) remote.SendKeepAlive();
            remote.Take(0);
            taken.Update(remote);
        });
    return 0;
}
