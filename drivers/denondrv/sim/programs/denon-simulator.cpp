// A Denon receiver for the demo house: on a pseudo-terminal, on a loopback TCP port, or both; and
// a Denon disc player on a pseudo-terminal of its own.
//
//   denon-simulator [--pty] [--tcp PORT] [--player] [--on] [--zones N] [--third-zone Z1] [--delay MS] [--stamps]
//
// With --on the receivers start with every zone on, else in standby.
// Prints "pty <device>", "tcp <port>" and "player <device>" once each listens (PORT 0 picks a free
// port), then runs until SIGINT or SIGTERM. Each command a receiver takes is printed as
// "received pty MV40" (or "received tcp ..."), each frame the player takes as "received player"
// and its command byte and four parameter bytes in hex ("received player 40 00 00 00 00"); a line "pty MV30" (or "tcp ...") on the standard
// input is given on that receiver's own remote control. Each wire has a receiver of its own, with a tuner that
// receives a few stations: the one on the pseudo-terminal speaks the CI models' "AN" forms, the
// one on TCP has HD Radio. With --stamps each receiver's line starts with the real clock's time
// (steady, in nanoseconds, shared by every process of the machine) at which the receiver took the
// command ("at 81234567890 received pty MV40"), and each remote line is printed with the time it
// was given, its reports leaving at once ("at 81234568000 remote pty MV30"): benchmarks time the
// roads through several programs by them.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "drivers/denondrv/sim/denondiscplayer.h"
#include "drivers/denondrv/sim/denonserialsimulator.h"
#include "drivers/denondrv/sim/denontcpsimulator.h"
#include "platform/clock.h"
#include "platform/stopsignal.h"
#include "tests/support/remotelines.h"

namespace {

struct Options {
    bool pty = false;
    bool player = false;
    bool on = false;
    int tcpPort = -1;
    int zones = 3;
    std::string thirdZone = "Z3";
    unsigned delay = 0;
    bool stamps = false;
};

bool Parse(int argc, char** argv, Options* options) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (arg == "--pty" || arg == "--player" || arg == "--on" || arg == "--stamps") {
            (arg == "--pty" ? options->pty : arg == "--player" ? options->player : arg == "--on" ? options->on : options->stamps) = true;
            continue;
        }
        if (!value) return false;
        ++i;
        if (arg == "--tcp") options->tcpPort = std::atoi(value);
        else if (arg == "--zones") options->zones = std::atoi(value);
        else if (arg == "--third-zone") options->thirdZone = value;
        else if (arg == "--delay") options->delay = static_cast<unsigned>(std::strtoul(value, nullptr, 10));
        else return false;
    }
    const bool validThirdZone = options->thirdZone == "Z1" || options->thirdZone == "Z3";
    return (options->pty || options->tcpPort >= 0 || options->player) && options->tcpPort <= 65535 && options->zones >= 1 &&
           options->zones <= 4 && validThirdZone;
}

qmtest::DenonReceiver WithTuner(qmtest::DenonReceiver receiver, bool hd) {
    qmtest::DenonTuner::Features features;
    features.anCommands = !hd;
    features.hd = hd;
    qmtest::DenonTuner tuner(features);
    tuner.AddStation({9810, "WDMO", 3, "The Band", "First Song"});
    tuner.AddStation({10110, "", 0, "", ""});
    tuner.AddStation({101000, "", 0, "", ""});
    tuner.SetPreset(0, 9810);
    tuner.SetPreset(1, 10110);
    receiver.Tuner() = tuner;
    return receiver;
}

long long Nanoseconds(std::chrono::steady_clock::time_point time) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(time.time_since_epoch()).count();
}

// The receiver's commands since the last call, one line each.
void PrintReceived(const char* wire, qmtest::DenonSimulator* simulator, std::size_t& printed, bool stamps) {
    if (!simulator) return;
    const std::vector<qmtest::DenonSimulator::Command> commands = simulator->Commands();
    for (; printed < commands.size(); ++printed) {
        if (stamps) std::printf("at %lld ", Nanoseconds(commands[printed].real));
        std::printf("received %s %s\n", wire, commands[printed].text.c_str());
    }
    std::fflush(stdout);
}

// The player's frames since the last call, read under its wire's lock.
void PrintPlayerFrames(qmtest::DeviceWire* wire, const qmtest::DenonDiscPlayer& player, std::size_t& printed) {
    if (!wire) return;
    auto lock = wire->Lock();
    for (; printed < player.Frames().size(); ++printed) {
        const std::string& frame = player.Frames()[printed];
        std::printf("received player");
        for (std::size_t i = 1; i < 6 && i < frame.size(); ++i) std::printf(" %02X", static_cast<unsigned char>(frame[i]));
        std::printf("\n");
    }
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, &options)) {
        std::fprintf(stderr, "usage: denon-simulator [--pty] [--tcp PORT] [--player] [--on] [--zones 1-4] [--third-zone Z1|Z3] [--delay MS] [--stamps]\n");
        return 2;
    }
    platform::InstallStopSignals();
    qmtest::DenonReceiver receiver(options.zones, options.thirdZone);
    if (options.on) receiver.SwitchAllOn();
    std::unique_ptr<qmtest::DenonSerialSimulator> serial;
    std::unique_ptr<qmtest::DenonTcpSimulator> tcp;
    if (options.pty) {
        serial = std::make_unique<qmtest::DenonSerialSimulator>(WithTuner(receiver, false));
        if (!serial->IsOpen()) {
            std::fprintf(stderr, "denon-simulator: no pseudo-terminal\n");
            return 1;
        }
        serial->SetAnswerDelay(options.delay);
        std::printf("pty %s\n", serial->DevicePath().c_str());
    }
    if (options.tcpPort >= 0) {
        tcp = std::make_unique<qmtest::DenonTcpSimulator>(WithTuner(receiver, true), options.tcpPort);
        if (!tcp->IsOpen()) {
            std::fprintf(stderr, "denon-simulator: cannot listen on port %d\n", options.tcpPort);
            return 1;
        }
        tcp->SetAnswerDelay(options.delay);
        std::printf("tcp %d\n", tcp->Port());
    }
    qmtest::DenonDiscPlayer discPlayer;
    std::unique_ptr<qmtest::DeviceWire> playerWire;
    if (options.player) {
        playerWire = std::make_unique<qmtest::DeviceWire>(discPlayer, qmtest::DeviceWire::Transport::kSerial);
        if (!playerWire->IsOpen()) {
            std::fprintf(stderr, "denon-simulator: no pseudo-terminal for the player\n");
            return 1;
        }
        std::printf("player %s\n", playerWire->DevicePath().c_str());
    }
    std::fflush(stdout);
    qmtest::RemoteLines remote;
    std::size_t printedSerial = 0, printedTcp = 0, printedPlayer = 0;
    while (!platform::StopRequested()) {
        for (const std::string& line : remote.Take()) {
            const std::size_t space = line.find(' ');
            qmtest::DenonSimulator* target = line.compare(0, space, "pty") == 0 ? static_cast<qmtest::DenonSimulator*>(serial.get())
                                           : line.compare(0, space, "tcp") == 0 ? tcp.get()
                                                                                : nullptr;
            if (!target || space == std::string::npos) continue;
            if (options.stamps) std::printf("at %lld remote %s\n", Nanoseconds(std::chrono::steady_clock::now()), line.c_str());
            target->RemoteControl(line.substr(space + 1));
        }
        PrintReceived("pty", serial.get(), printedSerial, options.stamps);
        PrintReceived("tcp", tcp.get(), printedTcp, options.stamps);
        PrintPlayerFrames(playerWire.get(), discPlayer, printedPlayer);
        platform::Sleep(10);
    }
    return 0;
}
