#pragma once
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "monitor/tests/installfixture.h"
#include "monitor/tests/recordingconsole.h"
#include "monitor/watchdog.h"
#include "platform/clock.h"
#include "platform/namedmutex.h"
#include "platform/processcontrol.h"
#include "tests/support/waituntil.h"

// The watchdog in the test process on the fake clock, one pass a second, watching a real
// gateway program installed from the given file (the fake gateway unless told otherwise).
struct WatchdogFixture : InstallFixture {
    platform::FakeClock clock;
    CRecordingConsole console;
    std::unique_ptr<CWatchdog> watchdog;

    void InstallGateway(const std::filesystem::path& program, const std::string& mode) {
        std::filesystem::copy_file(program, Installed("gateway"), std::filesystem::copy_options::overwrite_existing);
        Put("mode", mode);
    }

    ~WatchdogFixture() override {
        if (watchdog && watchdog->Running()) platform::KillProcess(watchdog->GatewayProcessId());
    }

    void Begin(std::uint32_t startTick = 1000) {
        clock.SetTick(startTick);
        watchdog = std::make_unique<CWatchdog>(console);
        ASSERT_TRUE(watchdog->TakeMonitorMutex());
        ASSERT_TRUE(watchdog->Start());
        clock.Advance(CWatchdog::kPassMs);
    }

    // One pass, then on to the next one-second pass (the pass itself sleeps 50 ms).
    bool Second(std::uint32_t stepMs = CWatchdog::kPassMs) {
        bool goesOn = watchdog->Pass();
        clock.Advance(stepMs - 50);
        return goesOn;
    }

    // A second in which the gateway is asked, and has handled the question (and sent its reply,
    // if any) before the next.
    void SecondAsked(std::uint32_t stepMs = CWatchdog::kPassMs) {
        const long before = Questions();
        ASSERT_TRUE(Second(stepMs));
        ASSERT_TRUE(qmtest::WaitUntil([&] { return Questions() > before; })) << "the gateway was not asked";
    }

    long Questions() const {
        long questions = 0;
        std::ifstream(Installed("questions")) >> questions;
        return questions;
    }

    int Starts() const {
        std::ifstream starts(Installed("starts"));
        int lines = 0;
        for (std::string line; std::getline(starts, line);) ++lines;
        return lines;
    }

    // The gateway program has started and opened its message queue.
    bool GatewayUp(int starts) const {
        return qmtest::WaitUntil([&] { return Starts() >= starts; });
    }

    static bool GatewayMutexFree() {
        platform::NamedMutex gateway("GatewayMutex");
        return gateway.Lock(0);
    }

    static bool ProcessGone(int pid) { return !std::filesystem::exists("/proc/" + std::to_string(pid)); }
};
