// The controller's units as lighting devices on the simulated controller: made from the uploaded
// names and unit groups, driven by the lighting calls and following the unit status and events.
#include <string>
#include <vector>

#include "drivers/haidrv/hailightingcontroller.h"
#include "haifixture.h"
#include "varkel/lighting/lightingserver.h"
#include "varkel/lighting/lightschedule.h"
#include "varkel/runtime/calllog.h"

namespace {

using V = std::vector<std::string>;

class HAILightingTest : public qmtest::HAITest {
protected:
    // Units 1 "Porch Light", 2 "Hall Dimmer", 17 and 18 in the compose group 2, and unit 300.
    void StartWithUnits() {
        SetUpController();
        {
            auto lock = sim.Lock();
            sim.units[1] = {"Porch Light", 0};
            sim.units[2] = {"Hall Dimmer", 0};
            sim.units[17] = {"Den Scenes", 0};
            sim.units[18] = {"Den Lamps", 0};
            sim.units[300] = {"Garden", 0};
            sim.unitGroups[1] = 2;
        }
        Start();
        ASSERT_TRUE(Drive([&] { return Traced("Setup Data Complete!") && Idle(); })) << TraceLog();
        lighting = Component<CHAILightingController>("HAI Lighting");
        ASSERT_NE(lighting, nullptr);
    }
    CHAILightDevice* Unit(int number) { return lighting->UnitByNumber(number); }
    std::uint8_t SimState(int number) {
        auto lock = sim.Lock();
        return sim.units[number].state;
    }
    void SetSimState(int number, std::uint8_t state) {
        auto lock = sim.Lock();
        sim.units[number].state = state;
    }
    // Until the next unit status poll has been answered.
    bool NextUnitStatus() {
        Taken();
        return Drive([&] {
            for (const std::string& line : Lines())
                if (line == "23 1 2") return Idle();
            return false;
        });
    }

    CHAILightingController* lighting = nullptr;
};

TEST_F(HAILightingTest, TheUploadedUnitNamesMakeTheControllerAndItsUnitsAndTheGroupsMakeComposeUnits) {
    StartWithUnits();
    EXPECT_EQ(lighting->DeviceNetID(), 1);
    EXPECT_EQ(lighting->NSubDevices(), 5);
    const struct {
        int unit;
        const char* name;
        int type;
    } kUnits[] = {{1, "Porch Light", 8014}, {2, "Hall Dimmer", 8014}, {17, "Den Scenes", 8023}, {18, "Den Lamps", 8023}, {300, "Garden", 8014}};
    for (const auto& expected : kUnits) {
        CHAILightDevice* unit = Unit(expected.unit);
        ASSERT_NE(unit, nullptr) << expected.unit;
        EXPECT_TRUE(unit->Name() == expected.name) << expected.unit;
        EXPECT_EQ(unit->TypeID(), expected.type) << expected.unit;
        EXPECT_TRUE(unit->DeviceID() == ("HAI ID " + std::to_string(expected.unit)).c_str());
    }
    EXPECT_EQ(Unit(17)->NPresets(), 13);
    EXPECT_EQ(Unit(2)->CanDim(), 1);
    EXPECT_EQ(Unit(17)->CanDim(), 0);
    // A group no longer marked compose gives its units back as dimmers; a switch stays one.
    Unit(1)->SetTypeID(CHAILightDevice::kSwitch);
    std::uint8_t groups[16] = {};
    EXPECT_TRUE(lighting->ApplyUnitGroups(groups));
    EXPECT_EQ(Unit(17)->TypeID(), 8014);
    EXPECT_EQ(Unit(1)->TypeID(), 8013);
    EXPECT_FALSE(lighting->ApplyUnitGroups(groups));
    // A name uploaded again makes no second unit.
    lighting->AddUnitName(2, "Hall Again");
    EXPECT_EQ(lighting->NSubDevices(), 5);
}

TEST_F(HAILightingTest, EachLightingCallSendsItsUnitCommandAndSetsTheStateAtOnceWithoutNotification) {
    StartWithUnits();
    CHAILightDevice* hall = Unit(2);
    const struct {
        std::function<int()> call;
        const char* command;
        int state;
        std::uint8_t simState;
    } kCases[] = {
        {[&] { return lighting->ActivateDevice(hall); }, "1 0 2", 0, 1},
        {[&] { return lighting->DeactivateDevice(hall); }, "0 0 2", 1, 0},
        {[&] { return lighting->ToggleDevice(hall); }, "1 0 2", 0, 1},
        {[&] { return lighting->DimDeviceTo(hall, 40); }, "9 40 2", 190, 140},
        // A dimmer at 40 % is not off: a toggle turns it off.
        {[&] { return lighting->ToggleDevice(hall); }, "0 0 2", 1, 0},
        {[&] { return lighting->BrightDevice(hall); }, "33 0 2", 0, 110},
        {[&] { return lighting->DimDevice(hall); }, "17 0 2", 0, 100},
        {[&] { return lighting->ActivateDevicePreset(Unit(17), 3); }, "14 5 17", 103, 5},
        {[&] { return lighting->ActivateDevice(Unit(300)); }, "1 0 300", 0, 1},
    };
    for (const auto& c : kCases) {
        Taken();
        CCallLog::Clear();
        EXPECT_EQ(c.call(), 1) << c.command;
        EXPECT_FALSE(CCallLog::Contains("DeviceStateChanged(")) << c.command;
        ASSERT_TRUE(Settle());
        EXPECT_EQ(Commands(), V{c.command});
        const int unit = std::stoi(std::string(c.command).substr(std::string(c.command).rfind(' ') + 1));
        EXPECT_EQ(Unit(unit)->QMState(), c.state) << c.command;
        EXPECT_EQ(SimState(unit), c.simState) << c.command;
    }
    // The core's lighting commands (scenes, schedules) reach the units the same way.
    Taken();
    CLightingServer::RunCommands({{0, lighting->ID(), hall->ID(), 175}, {0, lighting->ID(), Unit(17)->ID(), 104}, {0, lighting->ID(), Unit(1)->ID(), 0}});
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Commands(), (V{"9 25 2", "14 6 17", "1 0 1"}));
    EXPECT_EQ(hall->QMState(), 175);
    // A device of another kind is left alone.
    CLightingDevice* other = lighting->AddNewSubDevice(8001, CQMString("Other"), 1);
    Taken();
    EXPECT_EQ(lighting->ActivateDevice(other), 0);
    EXPECT_EQ(lighting->DimDeviceTo(nullptr, 10), 0);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Commands(), V{});
    EXPECT_EQ(other->QMState(), CLightingDevice::kOff);
}

TEST_F(HAILightingTest, UnitStatusAndUnitEventsSetTheStatesAndValuesOutsideTheRangesAreLeft) {
    StartWithUnits();
    const int hall = Unit(2)->ID();
    const struct {
        std::uint8_t value;
        int state;  // -1: left as it was (off)
    } kCases[] = {{1, 0}, {0, 1}, {2, 100}, {13, 111}, {100, 150}, {175, 225}, {200, 250}, {14, -1}, {99, -1}, {201, -1}, {255, -1}};
    for (const auto& c : kCases) {
        Unit(2)->QMState(CLightingDevice::kOff);
        SetSimState(2, c.value);
        CCallLog::Clear();
        ASSERT_TRUE(NextUnitStatus());
        const int expected = c.state < 0 ? CLightingDevice::kOff : c.state;
        EXPECT_EQ(Unit(2)->QMState(), expected) << int(c.value);
        EXPECT_EQ(CCallLog::Contains("DeviceStateChanged(" + std::to_string(lighting->ID()) + ", " + std::to_string(hall) + ", " + std::to_string(expected) + ")"),
                  expected != CLightingDevice::kOff)
            << int(c.value);
    }
    // Switched at the wall: the unit event tells, with notification.
    CCallLog::Clear();
    ASSERT_TRUE(sim.Remote("unit 1 on"));
    ASSERT_TRUE(Drive([&] { return Unit(1)->QMState() == CLightingDevice::kOn; }));
    EXPECT_TRUE(CCallLog::Contains("DeviceStateChanged(" + std::to_string(lighting->ID()) + ", " + std::to_string(Unit(1)->ID()) + ", 0)"));
    EXPECT_TRUE(CCallLog::Contains("UpdateScenes(1)"));
    // The lighting events set the state without notification and update the scenes.
    CCallLog::Clear();
    alarm->Event(0xF0, 1);
    EXPECT_EQ(Unit(1)->QMState(), CLightingDevice::kOff);
    EXPECT_FALSE(CCallLog::Contains("DeviceStateChanged("));
    EXPECT_TRUE(CCallLog::Contains("UpdateScenes(1)"));
    alarm->Event(0xF3, 1);
    EXPECT_TRUE(Traced("Keypad button Press"));
}

TEST_F(HAILightingTest, IsDeviceStateComparesLevelsInStepsOfTenPercent) {
    StartWithUnits();
    CHAILightDevice* hall = Unit(2);
    CHAILightDevice* scenes = Unit(17);
    const struct {
        CHAILightDevice* device;
        int now, asked, anyOn, expected;
    } kCases[] = {
        {hall, 199, 195, 0, 1},  // 49 % is 45 %
        {hall, 200, 195, 0, 0},  // 50 % is not
        {hall, 151, 0, 0, 1},    // any dimmed level of a dimmer is on
        {hall, 250, 0, 0, 1},
        {hall, 150, 0, 0, 0},    // at 0 % the states are compared
        {hall, 150, 150, 0, 1},
        {scenes, 190, 0, 0, 0},  // only a dimmer's level is on
        {scenes, 103, 105, 1, 1},
        {scenes, 103, 1, 1, 0},
        {scenes, 1, 1, 0, 1},
        {scenes, 0, 1, 0, 0},
    };
    for (const auto& c : kCases) {
        c.device->QMState(c.now);
        EXPECT_EQ(lighting->IsDeviceState(c.device, c.asked, c.anyOn), c.expected) << c.now << " " << c.asked;
    }
    CLightingDevice* other = lighting->AddNewSubDevice(8001, CQMString("Other"), 1);
    EXPECT_EQ(lighting->IsDeviceState(other, other->QMState(), 0), 0);
}

}  // namespace
