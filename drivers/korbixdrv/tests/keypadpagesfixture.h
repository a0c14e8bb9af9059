#pragma once
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "common/qmmsg.h"
#include "drivers/korbixdrv/tests/keypadscreenfixture.h"
#include "drivers/korbixdrv/ukoqm.h"
#include "tests/support/recordingzones.h"
#include "varkel/system/system.h"
#include "varkel/climate/hvacserver.h"
#include "varkel/climate/weatherserver.h"
#include "varkel/house/housemodes.h"
#include "varkel/lighting/lightingserver.h"

namespace qmtest {

// The keypads' home, climate, security and lights pages on the keypads behind the simulated
// converter, with what the keypad's configuration names: its partition, thermostat, lighting
// keypads and home options.
class KeypadPagesTest : public KeypadScreenTest {
protected:
    void TearDown() override {
        CWeatherServer::Instance()->SetCurrentForecast(std::nullopt);
        CWeatherServer::Instance()->SetCurrentConditionsPNG(CQMString());
        CHVACServer::ClearOutside();
        CHouseModes::Set({}, 0);
        CLightingServer::Clear();
        KeypadScreenTest::TearDown();
    }
    // The configuration client's record: partition, zone, three lighting keypads, thermostat,
    // screen timeout, home options.
    static void Configure(CUKOQM* keypad, int partition, int hvac, std::vector<int> lighting = {}, int homeOptions = 7) {
        lighting.resize(3, CUKOQM::kNone);
        CQMMSG record(0, 0);
        for (int value : {partition, static_cast<int>(CUKOQM::kNone), lighting[0], lighting[1], lighting[2], hvac,
                          CUKOQM::kDefaultScreenTimeoutMs, homeOptions})
            record.PutInt(value);
        record.ResetRead();
        keypad->SetUIConfig(&record);
    }
    // The controller joins the house; the large keypad shows its first zone.
    template <typename Zones>
    Zones* AddKeypadZones(Zones* zones) {
        system->AddComponent(zones, 0);
        zones->Install();
        large->SetZoneID(zones->Zone(0)->ID());
        return zones;
    }
    template <typename T, typename Parent>
    static std::vector<T*> Windows(const Parent& parent) {
        std::vector<T*> found;
        for (const auto& child : parent.Children())
            if (auto* window = dynamic_cast<T*>(child.get())) found.push_back(window);
        return found;
    }
    // The window's touch, and its release.
    template <typename Page>
    static void Tap(Page& page, const CUKOWindow& window) {
        const CQMRect r = window.Rect();
        page.OnPenDown(r.x + r.width / 2, r.y + r.height / 2);
        page.OnPenUp();
    }
};

}  // namespace qmtest
