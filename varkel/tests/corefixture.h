#pragma once
#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "tests/support/plugincoretest.h"
#include "varkel/audio/audiozonectlr.h"

// The core with the test plug-in loaded.
class CoreTest : public qmtest::PluginCoreTest {
protected:
    // Builds the house in step mode; false when the house file is refused.
    bool Build(const std::string& houseText) { return LoadHouse(QM_TEST_PLUGIN, houseText); }

    CAudioZoneCtlr* Controller(int i = 0) { return system->AudioZoneCtlr(i); }
    // Waits in real time for what another thread does (real-thread mode).
    static bool WaitFor(const std::function<bool()>& done) {
        for (int i = 0; i < 5000; ++i) {
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
};
