// Scene batching on the CM11: house-wide commands in place of unit commands where they do the same.
#include <gtest/gtest.h>

#include "drivers/x10drv/tests/cm11fixture.h"
#include "varkel/lighting/lightingkeypad.h"
#include "varkel/lighting/lightingserver.h"

namespace {

class X10Scenes : public qmtest::Cm11Test {
protected:
    // Queues the members in list order and then runs them as one batch. A failed Drain ends only
    // this helper; the calling test goes on to its own checks.
    void Scene(std::initializer_list<std::pair<const char*, int>> members) {
        for (const auto& [name, action] : members) cm11->AddSceneComps(Device(name)->ID(), action);
        cm11->ExecuteSceneComps();
        ASSERT_TRUE(Drain());
    }
    // House D holds only lights, while the appliance E2 makes E a mixed house. The expected texts
    // depend on that difference and on each house having exactly two devices.
    static constexpr const char* kHouse = R"({ "type": 8001, "name": "D1", "address": "D_1" },
        { "type": 8000, "name": "D2", "address": "D_2" }, { "type": 8001, "name": "E1", "address": "E_1" },
        { "type": 8016, "name": "E2", "address": "E_2" })";
};

TEST_F(X10Scenes, EveryLightOfAHouseOnIsOneAllLightsOn) {
    ASSERT_TRUE(Start(kHouse));
    // Both D devices are named, so D collapses into one command; E lacks E2 and stays on a unit
    // command, sent as an address and then its function.
    Scene({{"D1", 0}, {"D2", 0}, {"E1", 0}});
    EXPECT_EQ(Texts(), (std::vector<std::string>{"D ALL LIGHTS ON", "E1", "E ON"}));
    EXPECT_EQ(Device("D1")->QMState(), 0);
    EXPECT_EQ(Device("D2")->QMState(), 0);
    EXPECT_EQ(cm11->NSceneComps(), 0);
}

TEST_F(X10Scenes, AnApplianceAmongTheActivationsKeepsEveryHouseOnUnitCommands) {
    ASSERT_TRUE(Start(kHouse));
    Scene({{"D1", 0}, {"D2", 0}, {"E2", 0}});
    EXPECT_EQ(Texts(), (std::vector<std::string>{"D1", "D ON", "D2", "D ON", "E2", "E ON"}));
}

TEST_F(X10Scenes, AWholeHouseOffIsOneAllLightsOffAppliancesIncluded) {
    ASSERT_TRUE(Start(kHouse));
    // 152 is a level rather than an off, so house D is not wholly off and D1 is switched by
    // itself.
    Scene({{"E1", 1}, {"E2", 1}, {"D1", 1}, {"D2", 152}});
    EXPECT_EQ(Texts(), (std::vector<std::string>{"E ALL LIGHTS OFF", "D1", "D OFF"}));
    EXPECT_EQ(Device("E2")->QMState(), 1);
    EXPECT_EQ(Device("D2")->QMState(), 1);  // a switch takes no level
}

TEST_F(X10Scenes, ANewDeviceJoinsTheHouseScenesOfItsHouseAndMovesWithItsLetter) {
    ASSERT_TRUE(Start(kHouse));
    auto* keypad = new CLightingKeypad(3001, 1, CQMString("Keys"));
    keypad->SetSysCompID(cm11->ID());
    // This scene and the next hold the same component and differ only in the AddScene argument, so
    // the checks below show that this value decides which scenes take the new device.
    keypad->AddScene(4)->AddNewComponent(1, cm11->ID(), Device("D1")->ID(), 0);
    keypad->AddScene(3)->AddNewComponent(1, cm11->ID(), Device("D1")->ID(), 0);
    keypad->AddScene(4)->AddNewComponent(1, cm11->ID(), Device("E1")->ID(), 1);
    CLightingServer::AddKeypad(keypad, 0);
    CLightingDevice* added = cm11->AddNewSubDevice(8000, CQMString("D9"), 0);
    ASSERT_TRUE(added->DeviceID(CQMString("D_9")));
    cm11->NotifyConfigChanged(added);
    EXPECT_TRUE(keypad->SceneByIndex(0)->HasDevice(cm11->ID(), added->ID()));
    EXPECT_FALSE(keypad->SceneByIndex(1)->HasDevice(cm11->ID(), added->ID()));
    EXPECT_FALSE(keypad->SceneByIndex(2)->HasDevice(cm11->ID(), added->ID()));
    // Component 1 is the added device, behind D1, and it takes over D1's action 0; in the E scene
    // it later gets E1's action 1.
    EXPECT_EQ(keypad->SceneByIndex(0)->Component(1)->Action(), 0);
    EXPECT_TRUE(CCallLog::Contains("KeypadsChanged()"));

    // An address is the zero-based house times 256 plus the zero-based unit, here 779.
    added->SetDeviceAddress(3 * 256 + 11);  // D12: the unit alone changes
    EXPECT_TRUE(keypad->SceneByIndex(0)->HasDevice(cm11->ID(), added->ID()));
    added->SetDeviceAddress(4 * 256 + 11);  // E12
    EXPECT_FALSE(keypad->SceneByIndex(0)->HasDevice(cm11->ID(), added->ID()));
    EXPECT_TRUE(keypad->SceneByIndex(2)->HasDevice(cm11->ID(), added->ID()));
    EXPECT_EQ(keypad->SceneByIndex(2)->Component(1)->Action(), 1);
}

}  // namespace
