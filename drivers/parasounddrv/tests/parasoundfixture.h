#pragma once
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>

#include "drivers/parasounddrv/sim/parasound7100sim.h"
#include "drivers/parasounddrv/sim/zhdsim.h"
#include "drivers/parasounddrv/sim/ztunersim.h"
#include "tests/support/devicewire.h"
#include "tests/support/plugincoretest.h"
#include "varkel/audio/audiotuner.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/links/deviceinterface.h"

// A core of its own in step mode on the fake clock, with parasounddrv loaded from a house file:
// the 7100, the Zhd and an AMC XT tuner, each on a pseudo-terminal with its simulator at the far
// end. The tuner feeds the 7100's "IN4". Setup ends once the connection's queries are answered.
class ParasoundTest : public qmtest::PluginCoreTest {
protected:
    using Bytes = qmtest::Parasound7100Simulator::Bytes;

    void SetUp() override {
        using Transport = qmtest::DeviceWire::Transport;
        wire7100 = std::make_unique<qmtest::DeviceWire>(sim7100, Transport::kSerial);
        wireZhd = std::make_unique<qmtest::DeviceWire>(simZhd, Transport::kSerial);
        wireTuner = std::make_unique<qmtest::DeviceWire>(simTuner, Transport::kSerial);
        ASSERT_TRUE(wire7100->IsOpen() && wireZhd->IsOpen() && wireTuner->IsOpen());
        ASSERT_TRUE(LoadHouse(QM_PARASOUNDDRV, R"({ "ports": { "COM1": ")" + wire7100->DevicePath() +
                                                   R"(", "COM2": ")" + wireZhd->DevicePath() + R"(", "COM3": ")" +
                                                   wireTuner->DevicePath() + R"(" },
  "components": [
    { "name": "Parasound", "type": 10040, "serial": { "port": "COM1" },
      "sources": [ { "name": "DVD" }, { "name": "SAT" }, { "name": "VCR" }, { "name": "IN4", "component": "XT Tuner" },
                   { "name": "IN6" }, { "name": "Analog 7.1" } ] },
    { "name": "Zhd", "type": 10062, "serial": { "port": "COM2" },
      "sources": [ { "name": "In 1" }, { "name": "In 2" }, { "name": "In 3" } ] },
    { "name": "XT Tuner", "type": 11053, "serial": { "port": "COM3" } } ] })"));
        controller = dynamic_cast<CAudioZoneCtlr*>(system->ComponentByName("Parasound"));
        zhd = dynamic_cast<CAudioZoneCtlr*>(system->ComponentByName("Zhd"));
        tuner = dynamic_cast<CAudioTuner*>(system->ComponentByName("XT Tuner"));
        ASSERT_TRUE(controller && zhd && tuner);
        port7100 = dynamic_cast<CDeviceInterface*>(controller);
        portZhd = dynamic_cast<CDeviceInterface*>(zhd);
        portTuner = dynamic_cast<CDeviceInterface*>(tuner);
        main = controller->Zone(0);
        zone2 = controller->Zone(1);
        system->StartStepping();
        // The status query and the last of the 7100's answers; the tuner's status request.
        ASSERT_TRUE(PassUntil([&] { return Count7100({0xE3}) == 1 && TunerLines("R 1 13") == 1; }));
        ASSERT_TRUE(PassUntil([&] { return CCallLog::Contains(Call("RegisterCurrentSource", zone2->ID(), controller->Source(0)->ID())); }));
        ASSERT_TRUE(PassUntil([&] { return CCallLog::Contains("SetStatus(" + std::to_string(tuner->ID()) + ", 3101, 0)"); }));
        Passes(10);
    }
    void TearDown() override {
        if (HasFailure()) std::cerr << "--- trace log\n" << TraceLog();
        StopCore();  // before the simulators it talks to
    }

    // The simulators' state, read or changed under their wire's lock.
    template <typename F>
    auto Sim7100(F f) {
        auto lock = wire7100->Lock();
        return f(sim7100);
    }
    int Count7100(const Bytes& command) { return Sim7100([&](auto& s) { return s.Count(command); }); }
    static Bytes Key(std::uint8_t key, int value = -1) { return qmtest::Parasound7100Simulator::Key(key, value); }
    // Passes until the 7100 took the command (times times in all).
    bool Took(const Bytes& command, int times = 1) {
        return PassUntil([&] { return Count7100(command) >= times; });
    }
    int ZhdLines(const std::string& line) {
        auto lock = wireZhd->Lock();
        return simZhd.Count(line);
    }
    int TunerLines(const std::string& line) {
        auto lock = wireTuner->Lock();
        return simTuner.Count(line);
    }
    bool Logged(const char* name, CAudioZone* zone, int value) const {
        return CCallLog::Contains(Call(name, zone->ID(), value));
    }
    std::string TunerStatus(int id, int value) const {
        return "SetStatus(" + std::to_string(tuner->ID()) + ", " + std::to_string(id) + ", " + std::to_string(value) + ")";
    }
    std::string Asserted(const char* source, int line) const {
        return std::string("AssertWrap(") + source + ", " + std::to_string(line) + ")";
    }
    static int Feed(CDeviceInterface* port, const std::string& bytes) {
        return port->ProcessIncomingData(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
    }
    static std::string Reply(std::uint8_t code, int value) { return qmtest::Parasound7100Simulator::Reply(code, value); }

    qmtest::Parasound7100Simulator sim7100;
    qmtest::ZhdSimulator simZhd;
    qmtest::ZTunerSimulator simTuner;
    std::unique_ptr<qmtest::DeviceWire> wire7100, wireZhd, wireTuner;
    CAudioZoneCtlr* controller = nullptr;
    CAudioZoneCtlr* zhd = nullptr;
    CAudioTuner* tuner = nullptr;
    CDeviceInterface* port7100 = nullptr;
    CDeviceInterface* portZhd = nullptr;
    CDeviceInterface* portTuner = nullptr;
    CAudioZone* main = nullptr;
    CAudioZone* zone2 = nullptr;
};
