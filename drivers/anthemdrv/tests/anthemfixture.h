#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "drivers/anthemdrv/sim/anthemsimulator.h"
#include "drivers/lineport/sim/lineporttest.h"
#include "varkel/audio/audiosystem.h"
#include "varkel/audio/audiotuner.h"
#include "varkel/audio/audiozonectlr.h"

// The Anthem link with the D2 simulator at the far end, the processor and its tuner on it.
class AnthemTest : public qmtest::LinePortTest<qmtest::AnthemSimulator> {
protected:
    void SetUp() override {
        ASSERT_TRUE(BuildLink(QM_ANTHEMDRV, 33, R"({ "name": "D2", "type": 10035, "link": "Link" },
                                                  { "name": "Tuner", "type": 11020, "link": "Link" })"));
        controller = dynamic_cast<CAudioZoneCtlr*>(system->ComponentByName("D2"));
        tuner = dynamic_cast<CAudioTuner*>(system->ComponentByName("Tuner"));
        ASSERT_TRUE(controller && tuner);
    }

    // A reply line as if the processor had sent it, handed to the clients on the idle pass.
    void Reply(const std::string& line) {
        Feed(line + "\n");
        system->IdlePass();
    }
    CAudioZone* Zone(int number) { return controller->Zone(number - 1); }

    // The processor's scales: zone 1, and zones 2 and 3.
    struct Scale {
        double minDB, maxDB, curve;
    };
    static constexpr Scale kMain = {-95.5, 10.0, 40.0};
    static constexpr Scale kZone = {-62.5, 0.0, 25.0};
    static double SentDB(const Scale& s, int percent) {
        return std::trunc(2 * CAudioSystem::PCTToDB(percent, s.minDB, s.maxDB, s.curve)) / 2 + 0.0;
    }
    static int Percent(const Scale& s, double dB) { return CAudioSystem::DBToPCT(dB, s.minDB, s.maxDB, s.curve); }
    static std::string VolumeLine(int zone, double dB) {
        char text[32];
        std::snprintf(text, sizeof text, dB >= 0 ? "P%dVM+%.1f" : "P%dVM%.1f", zone, dB);
        return text;
    }

    CAudioZoneCtlr* controller = nullptr;
    CAudioTuner* tuner = nullptr;
};
