#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/clock.h"
#include "tests/support/temproot.h"
#include "varkel/audiozonectlr.h"
#include "varkel/calllog.h"
#include "varkel/eventserver.h"
#include "varkel/house.h"
#include "varkel/idserver.h"
#include "varkel/system.h"

// A core of its own for each test: a fresh root folder, the fake clock, the call log on and the
// test plug-in loaded. The house is given as the text its owner would write.
class CoreTest : public testing::Test {
protected:
    CoreTest() {
        CCallLog::Enable(true);
        CCallLog::Clear();
        CEventServer::Clear();
        CIDServer::Reset();
    }
    ~CoreTest() override {
        system.reset();
        CCallLog::Enable(false);
    }

    // Builds the house in step mode; false when the house file is refused.
    bool Build(const std::string& houseText) {
        system.reset();
        system = std::make_unique<CSystem>();
        if (!system->LoadPlugIn(QM_TEST_PLUGIN)) return false;
        CHouse house;
        std::string error;
        if (!ParseHouse(houseText, &house, &error)) {
            ADD_FAILURE() << error;
            return false;
        }
        return system->BuildHouse(house);
    }

    CAudioZoneCtlr* Controller(int i = 0) { return system->AudioZoneCtlr(i); }
    std::string TraceLog() const { return root.ReadFile(CSystem::kTraceFile); }

    // Comm passes until done() holds, giving the peer's bytes time to arrive (real time, bounded).
    bool CommUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 2000; ++i) {
            system->CommPass();
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    // Waits in real time for what another thread does (real-thread mode).
    static bool WaitFor(const std::function<bool()>& done) {
        for (int i = 0; i < 5000; ++i) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    qmtest::TempRoot root;
    platform::FakeClock clock;
    std::unique_ptr<CSystem> system;
};
