#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "drivers/videostormdrv/sim/chainsimulator.h"
#include "drivers/videostormdrv/videostorm.h"
#include "drivers/videostormdrv/videostormdvi.h"
#include "drivers/videostormdrv/videostormi.h"
#include "tests/support/devicewire.h"
#include "tests/support/plugincoretest.h"
#include "varkel/links/bridge.h"

// A core of its own in step mode on the fake clock, with videostormdrv loaded from a house file:
// the Video Storm chain on a pseudo-terminal with its simulator at the far end, a CRM84 at unit 0,
// a CMX88 as controller 1 and a CMX1616V as controller 2, and the digital video switch. Every
// source is wired. The chain's answer to the line's first "STAT" is taken before a test starts.
class VideoStormTest : public qmtest::PluginCoreTest {
protected:
    using Model = qmtest::VideoStormChain::Model;

    void SetUp() override {
        sim.AddUnit(0, Model::kCRM84, 4);
        sim.AddUnit(1, Model::kCMX, 8);
        sim.AddUnit(2, Model::kCMX1616V, 16);
        sim.AddVideoSwitch();
        wire = std::make_unique<qmtest::DeviceWire>(sim, qmtest::DeviceWire::Transport::kSerial);
        ASSERT_TRUE(wire->IsOpen());
        ASSERT_TRUE(LoadHouse(QM_VIDEOSTORMDRV, R"({ "ports": { "COM1": ")" + wire->DevicePath() + R"(" },
  "links": [ { "name": "Chain", "interface": 26, "serial": { "port": "COM1" } } ],
  "components": [ { "name": "CRM", "type": 10027, "link": "Chain" },
                  { "name": "CMX", "type": 10115, "link": "Chain", "address": 1 },
                  { "name": "Wide", "type": 10119, "link": "Chain", "address": 2 },
                  { "name": "Video", "type": 10028, "link": "Chain" } ] })"));
        crm = Component<CVideoStorm>("CRM");
        cmx = Component<CVideoStorm>("CMX");
        wide = Component<CVideoStorm>("Wide");
        dvi = Component<CVideoStormDVI>("Video");
        link = dynamic_cast<CVideoStormInterface*>(system->LinkByName("Chain"));
        ASSERT_TRUE(crm && cmx && wide && dvi && link);
        for (CAudioZoneCtlr* matrix : {static_cast<CAudioZoneCtlr*>(crm), static_cast<CAudioZoneCtlr*>(cmx),
                                       static_cast<CAudioZoneCtlr*>(wide), static_cast<CAudioZoneCtlr*>(dvi)})
            for (int i = 0; i < matrix->MaxSources(); ++i) matrix->Source(i)->SetInputConfigured(1);
        system->StartStepping();
        ASSERT_TRUE(Took(1));
        ASSERT_TRUE(PassUntil([&] { return Traced(". >CTS"); }));
        auto lock = wire->Lock();
        sim.commands.clear();
    }
    void TearDown() override {
        if (HasFailure()) std::cerr << "--- trace log\n" << TraceLog();
        StopCore();  // before the simulator it talks to
    }

    template <typename F>
    auto Sim(F f) {
        auto lock = wire->Lock();
        return f(sim);
    }
    std::vector<std::string> Commands() {
        auto lock = wire->Lock();
        return sim.commands;
    }
    // Comm passes (no idle passes, so no polls) until the chain took count lines and nothing is
    // left queued.
    bool Took(std::size_t count) {
        return CommUntil([&] { return Commands().size() >= count && link->QueuedCommands() == 0; });
    }
    // A few comm passes with real pauses (no idle passes, so no polls), for what must not happen.
    void CommPasses() {
        for (int i = 0; i < 20; ++i) {
            system->CommPass();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    bool IsOnLogged(CAudioZoneCtlr* matrix, int output, int on, int flag) {
        return CCallLog::Contains("RegisterIsOn(" + std::to_string(matrix->ZoneByLogicalID(output)->ID()) + ", " +
                                  std::to_string(on) + ", " + std::to_string(flag) + ")");
    }
    // Each chunk as if the chain had sent it.
    int Feed(const std::string& bytes) {
        return link->ProcessIncomingData(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
    }
    static int SourceWithInput(CAudioZoneCtlr* matrix, int inputId) {
        for (int i = 0; i < matrix->MaxSources(); ++i)
            if (matrix->Source(i)->InputID() == inputId) return i;
        return -1;
    }
    bool Current(CAudioZoneCtlr* matrix, int output, int sourceId) {
        return Logged("RegisterCurrentSource", matrix->ZoneByLogicalID(output), sourceId);
    }
    bool SourceOn(CAudioZoneCtlr* matrix, int output, int sourceId) {
        return Logged("RegisterSourceIsOn", matrix->ZoneByLogicalID(output), sourceId);
    }
    int LinkState() { return link->CommThread()->ConnectionState(); }
    // Every client's poll restarted, so that none is due.
    void RestartPolls() {
        for (CVideoStorm* matrix : {crm, cmx, wide}) matrix->PollTimer().Restart();
        dvi->PollTimer().Restart();
    }

    qmtest::VideoStormChain sim;
    std::unique_ptr<qmtest::DeviceWire> wire;
    CVideoStorm* crm = nullptr;
    CVideoStorm* cmx = nullptr;
    CVideoStorm* wide = nullptr;
    CVideoStormDVI* dvi = nullptr;
    CVideoStormInterface* link = nullptr;
};
