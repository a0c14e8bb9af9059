#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "drivers/pooldrv/pentaircontroller.h"
#include "drivers/pooldrv/sim/pentairsimulator.h"
#include "tests/support/plugincoretest.h"
#include "varkel/runtime/timeserver.h"

namespace pooltest {

// The plug-in in a core of its own (step mode, fake clock) with the Pentair controller on the
// simulated pool controller's pseudo-terminal. The simulator broadcasts only when a test asks.
class PentairTest : public qmtest::PluginCoreTest {
protected:
    static constexpr int kPollRounds = 20;

    void SetUp() override {
        CTimeServer::Reset();
        ASSERT_TRUE(sim.IsOpen());
        {
            auto lock = sim.Lock();
            sim.SetBroadcastPeriod(std::chrono::milliseconds(0));
        }
        ASSERT_TRUE(LoadHouse(QM_POOLDRV_PLUGIN, R"({ "ports": { "COM1": ")" + sim.DevicePath() + R"(" },
  "components": [ { "name": "Pool", "type": 12001, "serial": { "port": "COM1" }, "trace": true } ] })"));
        pentair = Component<CPentairController>("Pool");
        ASSERT_NE(pentair, nullptr);
        system->StartStepping();
    }
    void TearDown() override {
        if (HasFailure()) std::cerr << "--- trace log\n" << TraceLog();
        StopCore();
        CTimeServer::Reset();
    }

    // What the simulator took since the last Forget().
    std::vector<std::string> Frames() {
        auto lock = sim.Lock();
        const std::vector<std::string> texts = sim.FrameTexts();
        return std::vector<std::string>(texts.begin() + static_cast<long>(std::min(m_nSeen, texts.size())), texts.end());
    }
    void Forget() {
        auto lock = sim.Lock();
        m_nSeen = sim.Frames().size();
    }
    bool Took(const std::string& text) {
        const std::vector<std::string> frames = Frames();
        return std::find(frames.begin(), frames.end(), text) != frames.end();
    }
    // Passes while the fake clock moves on in steps past the bus's quiet rule, until done() holds.
    // A whole load is some sixty exchanges, each a few real milliseconds of the simulator's: the
    // passes are given that many rounds.
    bool PollUntil(const std::function<bool()>& done) {
        for (int round = 0; round < kPollRounds; ++round)
            if (PassUntil([&] {
                    if (done()) return true;
                    if (!pentair->Sender().Awaiting()) Advance(150);
                    return false;
                }))
                return true;
        return false;
    }
    bool PollUntilTook(const std::string& text) { return PollUntil([&] { return Took(text) && !pentair->Sender().Awaiting(); }); }
    // One status broadcast from the simulator, handled.
    void Broadcast() {
        const int before = TraceCount("Recv MSG: FF 00 FF A5 01 0F 10 {02}");
        ASSERT_TRUE(sim.Broadcast());
        ASSERT_TRUE(PassUntil([&] { return TraceCount("Recv MSG: FF 00 FF A5 01 0F 10 {02}") > before; }));
    }
    // Broadcast, then polling until the whole configuration is in.
    void Load() {
        Broadcast();
        ASSERT_TRUE(PollUntil([&] { return !pentair->Loading() && pentair->Sender().NQueries() == 0 && !pentair->Sender().Awaiting(); }));
    }
    template <typename F>
    auto Sim(F f) {
        auto lock = sim.Lock();
        return f(sim);
    }

    qmtest::PentairSimulator sim;
    CPentairController* pentair = nullptr;

private:
    std::size_t m_nSeen = 0;
};

}  // namespace pooltest
