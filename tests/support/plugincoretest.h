#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/clock.h"
#include "tests/support/clockticker.h"
#include "tests/support/temproot.h"
#include "varkel/audio/audioserver.h"
#include "varkel/audio/audiozone.h"
#include "varkel/runtime/calllog.h"
#include "varkel/house/eventserver.h"
#include "varkel/house/house.h"
#include "varkel/house/idserver.h"
#include "varkel/system/system.h"
#include "varkel/audio/tablayoutmanager.h"
#include "varkel/audio/tunerserver.h"
#include "varkel/climate/hvacserver.h"

namespace qmtest {

// A core of its own for each test: a fresh root folder, the fake clock, the call log on and the
// core's shared registries emptied. The house is given as the text its owner would write.
class PluginCoreTest : public testing::Test {
protected:
    PluginCoreTest() {
        CCallLog::Enable(true);
        CCallLog::Clear();
        CEventServer::Clear();
        CIDServer::Reset();
        CTabLayoutManager::Instance().Clear();
        CTunerServer::Clear();
        CAudioServer::Instance()->ClearInterfaces();
        CHVACServer::ClearOutside();
    }
    ~PluginCoreTest() override {
        StopCore();
        CCallLog::Enable(false);
    }

    // A new core with the plug-in loaded and the house built; false (and a failure) when the
    // plug-in or the house is refused. Nothing runs until the test starts it.
    bool LoadHouse(const char* plugin, const std::string& houseText) {
        StopCore();
        system = std::make_unique<CSystem>();
        CHouse house;
        std::string error;
        if (!system->LoadPlugIn(plugin) || !ParseHouse(houseText, &house, &error) ||
            !system->BuildHouse(house)) {
            ADD_FAILURE() << "house refused: " << error;
            return false;
        }
        return true;
    }
    // The core's threads pause on the fake clock, which only the test moves: it moves on while
    // they stop (and go), bounded in real time.
    void StopThreads() {
        const ClockTicker ticker(clock, kStopStepMs, "StopThreads");
        system->Stop();
    }
    void StopCore() {
        if (!system) return;
        const ClockTicker ticker(clock, kStopStepMs, "StopCore");
        system->Stop();
        system.reset();
    }
    // The restart the gateway's idle loop carries out when a driver asked for one: the house goes
    // and comes up again from its saved data, in step mode.
    bool RestartHouse() {
        const CHouse built = system->House();
        system->ExitHouse();
        const bool rebuilt = system->BuildHouse(built);
        system->StartStepping();
        return rebuilt;
    }

    // Comm and idle passes until done() holds, giving the peer's bytes time to arrive (real
    // time, bounded; the fake clock does not move).
    bool PassUntil(const std::function<bool()>& done) { return PassLoop(done, true); }
    // Passes with the fake clock moved on by step after each, for what waits on it in a thread of
    // its own (a scan's pauses, a worker's time-outs): such a thread never moves the clock itself.
    bool ClockUntil(const std::function<bool()>& done, std::uint32_t step = 50) { return PassLoop(done, true, step); }
    // Passes while the clock runs on (step every real millisecond), for a link thread's step that
    // waits on the clock in the middle of a pass (a read's time-out), which per-pass moves cannot end.
    bool TickingUntil(const std::function<bool()>& done, bool idle, std::uint32_t step = 10) {
        const ClockTicker ticker(clock, step, "a pass loop with the clock running");
        return PassLoop(done, idle);
    }
    // The same with comm passes alone.
    bool CommUntil(const std::function<bool()>& done, std::uint32_t step = 0) { return PassLoop(done, false, step); }

    // A few passes with real pauses, for what must not happen.
    void Passes(int n = 20) {
        for (int i = 0; i < n; ++i) {
            system->CommPass();
            system->IdlePass();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    // A call as the call log writes it.
    static std::string Call(const char* name, int id, int value) {
        return std::string(name) + "(" + std::to_string(id) + ", " + std::to_string(value) + ")";
    }
    std::string TraceLog() const { return root.ReadFile(CSystem::kTraceFile); }
    // How often the trace log holds the text.
    int TraceCount(const std::string& text) const {
        const std::string log = TraceLog();
        int n = 0;
        for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
        return n;
    }

    void Advance(std::uint32_t ms) { clock.Advance(ms); }
    bool Traced(const std::string& text) const { return TraceLog().find(text) != std::string::npos; }
    static bool Asserted(const std::string& source, int line) {
        return CCallLog::Contains("AssertWrap(" + source + ", " + std::to_string(line) + ")");
    }
    bool Logged(const char* name, const CAudioZone* zone, int value) const {
        return CCallLog::Contains(Call(name, zone->ID(), value));
    }
    template <typename T = CSystemComponent>
    T* Component(const std::string& name) {
        return dynamic_cast<T*>(system->ComponentByName(name));
    }

    TempRoot root;
    platform::FakeClock clock;
    std::unique_ptr<CSystem> system;

private:
    static constexpr std::uint32_t kStopStepMs = 100;

    bool PassLoop(const std::function<bool()>& done, bool idle, std::uint32_t step = 0) {
        for (int i = 0; i < 4000; ++i) {
            system->CommPass();
            if (idle) system->IdlePass();
            if (done()) return true;
            if (step) clock.Advance(step);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
};

}  // namespace qmtest
