#pragma once
#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "drivers/speakercraftdrv/sim/mzccontroller.h"
#include "drivers/speakercraftdrv/speakercraftkeypad.h"
#include "drivers/speakercraftdrv/speakercraftmzc.h"
#include "drivers/speakercraftdrv/speakercraftmzctuner.h"
#include "tests/support/devicewire.h"
#include "tests/support/plugincoretest.h"
#include "varkel/runtime/calllog.h"
#include "varkel/runtime/serverclient.h"
#include "varkel/runtime/serverhost.h"

// The plug-in loaded by a core of its own in step mode from a house file: an MZC controller of
// the given type on a pseudo-terminal, tuner 1 and the peripheral at address 0 set to belong to it.
// Every input counts as configured.
class MZCTest : public qmtest::PluginCoreTest {
protected:
    using Bytes = qmtest::MZCController::Bytes;

    void Start(int type = CSpeakerCraftMZC::kMZC88, bool rsa = true) {
        StopCore();
        wire.reset();
        sim = std::make_unique<qmtest::MZCController>();
        sim->rsa = rsa;
        wire = std::make_unique<qmtest::DeviceWire>(*sim, qmtest::DeviceWire::Transport::kSerial);
        ASSERT_TRUE(wire->IsOpen());
        const std::string house = R"({ "ports": { "COM1": ")" + wire->DevicePath() + R"(" },
  "components": [ { "name": "MZC", "type": )" + std::to_string(type) +
                                  R"(, "serial": { "port": "COM1" } },
    { "name": "Tuner", "type": 11029, "address": 1, "settings": { "Controller": "MZC" } },
    { "name": "Periph", "type": 13003, "address": 0, "settings": { "Controller": "MZC" } } ] })";
        ASSERT_TRUE(LoadHouse(QM_SPEAKERCRAFTDRV, house));
        mzc = dynamic_cast<CSpeakerCraftMZC*>(system->ComponentByName("MZC"));
        tuner = dynamic_cast<CSpeakerCraftMZCTuner*>(system->ComponentByName("Tuner"));
        keypad = dynamic_cast<CSpeakerCraftKeypad*>(system->ComponentByName("Periph"));
        ASSERT_TRUE(mzc && tuner && keypad);
        mzc->SetConfigDropList(rsa ? CSpeakerCraftMZC::kRSAInstalled : CSpeakerCraftMZC::kRSANotPresent);
        ASSERT_EQ(tuner->ControllerID(), mzc->CAudioZoneCtlr::ID());
        ASSERT_EQ(keypad->ControllerID(), mzc->CAudioZoneCtlr::ID());
        for (int i = 0; i < mzc->MaxSources(); ++i) mzc->Source(i)->SetInputConfigured(1);
        system->StartStepping();
        Passes(5);
    }
    void TearDown() override {
        if (HasFailure()) std::cerr << "--- trace log\n" << TraceLog();
        StopCore();  // before the device it talks to
    }

    template <typename F>
    auto Sim(F read) {
        auto lock = wire->Lock();
        return read(*sim);
    }
    std::vector<Bytes> Frames() { return Sim([](auto& s) { return s.frames; }); }
    std::size_t FrameCount() { return Sim([](auto& s) { return s.frames.size(); }); }
    bool TookFrames(std::size_t n) {
        return PassUntil([&] { return FrameCount() >= n; });
    }
    // A frame as it goes on the line, from its type and data.
    static Bytes Framed(const Bytes& typeAndData) {
        const std::string f = qmtest::MZCController::Frame(typeAndData);
        return Bytes(f.begin(), f.end());
    }
    // Bytes from the controller, and passes for them to register.
    void Report(const std::string& bytes, int passes = 20) {
        ASSERT_TRUE(wire->Send(bytes));
        Passes(passes);
    }
    void Feed(const std::string& bytes) {
        mzc->ProcessIncomingData(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
    }
    CAudioZone* ZoneAt(int index) { return mzc->Zone(index); }

    std::unique_ptr<qmtest::MZCController> sim;
    std::unique_ptr<qmtest::DeviceWire> wire;
    CSpeakerCraftMZC* mzc = nullptr;
    CSpeakerCraftMZCTuner* tuner = nullptr;
    CSpeakerCraftKeypad* keypad = nullptr;
};
