/*
 * Runs the driver in a stepped core against simulated devices, so that tests decide when time and
 * work move on. Start builds the simulator, its wire and a house description, loads them and looks
 * up the components. Outgoing commands are then checked in the simulator's list of received lines,
 * while incoming bytes arrive either over the wire or straight into the driver's parser. Passes of
 * the core carry the traffic, and simulator state is read under the wire's lock. The core must
 * stop before the devices go away.
 */
#pragma once
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "drivers/nuvodrv/nuvo.h"
#include "drivers/nuvodrv/sim/nuvocontroller.h"
#include "drivers/nuvodrv/sim/t2box.h"
#include "tests/support/devicewire.h"
#include "tests/support/plugincoretest.h"
#include "varkel/audio/audiotuner.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/runtime/calllog.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/runtime/serverclient.h"

// The plug-in loaded by a core of its own in step mode: a Nuvo controller of the given type on one
// pseudo-terminal, and, when asked, a T2 box with tuners A and B on another. Every input counts as
// configured.
class NuvoTest : public qmtest::PluginCoreTest {
protected:
    using Lines = std::vector<std::string>;

    void Start(int type = CNuvo::kGC8, bool withTuners = false, int tunerAType = 11021) {
        // Start may run again within a test, as when a T2 test changes its tuner type. The old
        // core stops first, then the wire goes, because it refers to the simulator replaced on the
        // next line.
        StopCore();
        wire.reset();
        sim = std::make_unique<qmtest::NuvoController>(type);
        wire = std::make_unique<qmtest::DeviceWire>(*sim, qmtest::DeviceWire::Transport::kSerial);
        ASSERT_TRUE(wire->IsOpen() && t2wire.IsOpen());
        // The text begins with a comma because it is appended after the Nuvo entry in the
        // components array. The T2 link itself is declared even when no tuners are wanted.
        const std::string tuners = R"(, { "name": "TunerA", "type": )" + std::to_string(tunerAType) + R"(, "link": "T2", "address": 1 },
    { "name": "TunerB", "type": 11047, "link": "T2", "address": 2 })";
        const std::string house = R"({ "ports": { "COM1": ")" + wire->DevicePath() + R"(", "COM2": ")" +
                                  t2wire.DevicePath() + R"(" },
  "links": [ { "name": "T2", "interface": 34, "serial": { "port": "COM2" } } ],
  "components": [ { "name": "Nuvo", "type": )" + std::to_string(type) +
                                  R"(, "serial": { "port": "COM1" } })" + (withTuners ? tuners : "") + " ] }";
        ASSERT_TRUE(LoadHouse(QM_NUVODRV, house));
        nuvo = dynamic_cast<CAudioZoneCtlr*>(system->ComponentByName("Nuvo"));
        // The zone controller and its serial line are two bases of one object, so this cast moves
        // between them and the component keeps ownership.
        port = dynamic_cast<CDeviceInterface*>(nuvo);
        ASSERT_TRUE(nuvo && port);
        this->type = type;
        gc = type != CNuvo::kEssentia && type != CNuvo::kConcerto;
        for (int i = 0; i < nuvo->MaxSources(); ++i) nuvo->Source(i)->SetInputConfigured(1);
        if (withTuners) {
            tunerA = dynamic_cast<CAudioTuner*>(system->ComponentByName("TunerA"));
            tunerB = dynamic_cast<CAudioTuner*>(system->ComponentByName("TunerB"));
            ASSERT_TRUE(tunerA && tunerB);
        }
        system->StartStepping();
    }
    // Lets the start-up go out and be answered: version, polls and the status replies.
    void Settle(const std::string& last) {
        ASSERT_TRUE(PassUntil([&] { return Count(last) >= 1; })) << TraceLog();
        Passes(30);
    }
    void SettleStart() {
        const int last = nuvo->NZones();
        // Waiting for the highest zone's poll means waiting for the last one: with eight zones on
        // the GC family that is "*ZCFG08STATUS?". The text awaited differs by family.
        Settle(gc ? Zone(last, "STATUS?", true) : Zone(last, type == CNuvo::kEssentia ? "CONSR" : "SETSR"));
    }
    void TearDown() override {
        if (HasFailure()) std::cerr << "--- trace log\n" << TraceLog();
        StopCore();  // before the devices it talks to
    }

    // A zone command as the controller takes it.
    static std::string Zone(int number, const std::string& text, bool config = false) {
        // Zone numbers are padded to two digits: Zone(5, "STATUS?") gives "*Z05STATUS?". Commands
        // without padding, such as "*Z3PLAYPAUSE", have to be written out in the tests.
        char head[16];
        std::snprintf(head, sizeof head, config ? "*ZCFG%02d" : "*Z%02d", number);
        return head + text;
    }
    // The lock is held until the return value is built. The plain auto return type drops
    // references, so callers get a copy they can use after the lock is released.
    template <typename F>
    auto Sim(F read) {
        auto lock = wire->Lock();
        return read(*sim);
    }
    Lines Sent() { return Sim([](auto& s) { return s.Lines(); }); }
    Lines SentSince(std::size_t mark) {
        // Clamping the mark keeps the start iterator within the list; a mark past the end yields
        // no lines.
        const Lines sent = Sent();
        return Lines(sent.begin() + static_cast<long>(std::min(mark, sent.size())), sent.end());
    }
    int Count(const std::string& line) { return Sim([&](auto& s) { return s.Count(line); }); }
    // Counts every match since Start, so a line sent earlier satisfies it at once. Raise times to
    // wait for a repeat, or use SentSince with a mark.
    bool Took(const std::string& line, int times = 1) {
        return PassUntil([&] { return Count(line) >= times; });
    }
    // Bytes from the controller, and passes for them to register.
    void Report(const std::string& bytes) {
        ASSERT_TRUE(wire->Send(bytes));
        Passes(20);
    }
    // Calls the parser directly, without the wire or a pass, so its effects can be checked on
    // return. The bytes need not end on a line boundary.
    void Feed(const std::string& bytes) {
        port->ProcessIncomingData(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
    }
    bool Logged(const std::string& call) { return CCallLog::Contains(call); }
    CAudioZone* ZoneAt(int index) { return nuvo->Zone(index); }
    void Watch(int index) {
        ZoneAt(index)->KeypadClients().push_back(&panel);
        nuvo->NotifyClientsChanged();
    }
    void Unwatch(int index) {
        ZoneAt(index)->KeypadClients().clear();
        nuvo->NotifyClientsChanged();
    }

    std::unique_ptr<qmtest::NuvoController> sim;
    std::unique_ptr<qmtest::DeviceWire> wire;
    qmtest::T2Box box;
    // Members are built in order and destroyed in reverse. The box is declared before this wire,
    // and sim before its own, so each device outlives the wire that refers to it.
    qmtest::DeviceWire t2wire{box, qmtest::DeviceWire::Transport::kSerial};
    CAudioZoneCtlr* nuvo = nullptr;
    CDeviceInterface* port = nullptr;
    int type = 0;
    bool gc = true;
    CAudioTuner* tunerA = nullptr;
    CAudioTuner* tunerB = nullptr;
    CServerClient panel{1};
};
