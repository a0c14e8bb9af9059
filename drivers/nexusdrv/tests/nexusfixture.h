#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "drivers/nexusdrv/sim/nexussimulator.h"
#include "drivers/lineport/sim/lineporttest.h"
#include "varkel/audio/audiosystem.h"
#include "varkel/audio/audiotuner.h"
#include "varkel/audio/audiozonectlr.h"

// The Nexus link with the C-6 simulator at the far end, a controller of the given type and the
// tuners on the link. The first pass of polls is left to the test.
class NexusTest : public qmtest::LinePortTest<qmtest::NexusSimulator> {
protected:
    void Build(int controllerType = 10037, const std::string& tuners = R"({ "name": "Tuner", "type": 11026, "link": "Link" })") {
        ASSERT_TRUE(BuildLink(QM_NEXUSDRV, 36, R"({ "name": "C6", "type": )" + std::to_string(controllerType) +
                                                   R"(, "link": "Link" })" + (tuners.empty() ? "" : ", " + tuners)));
        controller = dynamic_cast<CAudioZoneCtlr*>(system->ComponentByName("C6"));
        tuner = dynamic_cast<CAudioTuner*>(system->ComponentByName("Tuner"));
        ASSERT_TRUE(controller);
    }

    // Lets the first pass go out and be answered: the tuner's channel line at once, the polls
    // once the hold-back after it has passed (polls do not restart it).
    void SettleFirstPass() {
        Passes(3);
        clock.Advance(1001);
        ASSERT_TRUE(Took("S" + TwoDigits(controller->NZones()) + "?"));
        Passes(5);
    }
    bool Send(const std::string& text) { return wire->Send(qmtest::NexusSimulator::Reply(text)); }
    static std::string TwoDigits(int n) {
        char text[16];
        std::snprintf(text, sizeof text, "%02d", n);
        return text;
    }
    // The percent and attenuation the controller's scale gives.
    static int Percent(int attenuation) { return CAudioSystem::DBToPCT(-attenuation, -79.0, 0.0, 125.0); }
    static int Attenuation(int percent) { return -static_cast<int>(CAudioSystem::PCTToDB(percent, -79.0, 0.0, 125.0)); }

    CAudioZoneCtlr* controller = nullptr;
    CAudioTuner* tuner = nullptr;
};
