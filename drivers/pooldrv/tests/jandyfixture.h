#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "drivers/pooldrv/jandycontroller.h"
#include "drivers/pooldrv/sim/jandysimulator.h"
#include "tests/support/plugincoretest.h"

namespace pooltest {

// The plug-in in a core of its own (step mode, fake clock) with the Jandy controller on the
// simulated adapter's pseudo-terminal.
class JandyTest : public qmtest::PluginCoreTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(sim.IsOpen());
        ASSERT_TRUE(LoadHouse(QM_POOLDRV_PLUGIN, R"({ "ports": { "COM1": ")" + sim.DevicePath() + R"(" },
  "components": [ { "name": "Pool", "type": 12002, "serial": { "port": "COM1" }, "trace": true } ] })"));
        jandy = Component<CJandyController>("Pool");
        ASSERT_NE(jandy, nullptr);
        system->StartStepping();
    }
    void TearDown() override {
        if (HasFailure()) std::cerr << "--- trace log\n" << TraceLog();
        StopCore();
    }

    // The commands the adapter took since the last Forget().
    std::vector<std::string> Commands() {
        auto lock = sim.Lock();
        const std::vector<std::string> all = sim.Commands();
        return std::vector<std::string>(all.begin() + static_cast<long>(std::min(m_nSeen, all.size())), all.end());
    }
    void Forget() {
        auto lock = sim.Lock();
        m_nSeen = sim.Commands().size();
    }
    bool Took(const std::string& command) {
        const std::vector<std::string> commands = Commands();
        return std::find(commands.begin(), commands.end(), command) != commands.end();
    }
    // Passes, the fake clock moving on while no reply is awaited, until done() holds.
    bool PollUntil(const std::function<bool()>& done, std::uint32_t stepMs = 100) {
        for (int round = 0; round < 20; ++round)
            if (PassUntil([&] {
                    if (done()) return true;
                    if (!jandy->Awaiting()) Advance(stepMs);
                    return false;
                }))
                return true;
        return false;
    }
    bool PollUntilTook(const std::string& command) { return PollUntil([&] { return Took(command) && !jandy->Awaiting(); }); }
    // Connected, its status messages on and the first round of queries answered.
    void Connect() {
        ASSERT_TRUE(PollUntil([&] { return jandy->StatusMessagesOn() && Took("LEDS ?") && !jandy->Awaiting(); }));
        ASSERT_TRUE(PollUntil([&] { return jandy->Queues().NQueries() == 0 && jandy->Queues().NControl() == 0 && !jandy->Awaiting(); }));
    }
    // A line from the adapter, handled.
    void Line(const std::string& line) {
        const int before = TraceCount("receive Jandy MSG: ");
        ASSERT_TRUE(sim.Send(line + "\r\n"));
        ASSERT_TRUE(PassUntil([&] { return TraceCount("receive Jandy MSG: ") > before; }));
    }
    template <typename F>
    auto Sim(F f) {
        auto lock = sim.Lock();
        return f(sim);
    }

    qmtest::JandySimulator sim;
    CJandyController* jandy = nullptr;

private:
    std::size_t m_nSeen = 0;
};

}  // namespace pooltest
