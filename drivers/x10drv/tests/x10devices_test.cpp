// The X10 devices and the controller operations that need no line: addresses, dim steps, the
// Compose devices' received presets, the state matching of scenes.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "drivers/x10drv/composescenedev.h"
#include "drivers/x10drv/x10ctlr.h"
#include "drivers/x10drv/x10dimmer.h"
#include "varkel/runtime/calllog.h"
#include "varkel/house/eventserver.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {

// A controller whose power line is a list of the primitives it was asked for.
class CRecordingX10 : public CX10Controller {
public:
    explicit CRecordingX10(CSystemComponentDef* def) : CX10Controller(def) {}
    void X10On(char house, int unit) override { Sent(house, unit, "ON"); }
    void X10Off(char house, int unit) override { Sent(house, unit, "OFF"); }
    void X10PresetDim(char house, int unit, int level) override { Sent(house, unit, "PRESET " + std::to_string(level)); }
    void X10DimToLevel(char house, int unit, int level) override { Sent(house, unit, "LEVEL " + std::to_string(level)); }
    int DimDeviceTo(CLightingDevice* device, int percent) override {
        sent.push_back("DIM TO " + std::to_string(percent));
        device->QMState(150 + percent);
        return 1;
    }
    std::vector<std::string> sent;

private:
    void Sent(char house, int unit, const std::string& what) {
        sent.push_back(std::string(1, house) + std::to_string(unit) + " " + what);
    }
};

class X10Devices : public testing::Test {
protected:
    X10Devices() {
        CCallLog::Enable(true);
        CCallLog::Clear();
        CEventServer::Clear();
    }
    ~X10Devices() override { CCallLog::Enable(false); }
    CX10Device* Add(int type, const char* address) {
        CLightingDevice* device = controller.AddNewSubDevice(type, CQMString("Dev"), 0);
        EXPECT_TRUE(device->DeviceID(CQMString(address)));
        return CX10Controller::AsX10(device);
    }
    CSystemComponentDef def{3015, "X10 CM11x", "", 0, 0};
    CRecordingX10 controller{&def};
};

TEST_F(X10Devices, DeviceIdReadsAndTakesHouseAndUnit) {
    CX10Device* device = Add(8000, "B_12");
    EXPECT_TRUE(device->DeviceID() == "B_12");
    EXPECT_EQ(device->DeviceAddress(), 1 * 256 + 11);
    EXPECT_TRUE(device->DeviceID(CQMString("P_16")));
    for (const char* refused : {"P_0", "Q_1", "A_17", "A_", ""}) {
        EXPECT_FALSE(device->DeviceID(CQMString(refused))) << refused;
        EXPECT_TRUE(device->DeviceID() == "P_16") << refused;
    }
    EXPECT_EQ(device->SetDeviceAddress(16 * 256 + 3), 3);  // beyond house P: ignored
    EXPECT_TRUE(device->DeviceID() == "P_16");
}

TEST_F(X10Devices, DimStepsMoveDimmersAndComposeDevicesAlongTheirPresets) {
    struct Case {
        int type, from, steps, to;
    };
    for (const Case& c : std::vector<Case>{{8001, 1, 3, 103},  {8001, 103, -3, 100}, {8001, 103, -4, 1},
                                           {8001, 0, 2, 0},    {8001, 0, -1, 99},    {8015, 1, 2, 102},
                                           {8002, 112, -13, 1}, {8002, 112, 2, 0},   {8002, 0, -3, 110},
                                           {8000, 1, 1, 0},    {8000, 0, -1, 1},     {8000, 0, 1, 0}}) {
        CX10Device* device = Add(c.type, "A_1");
        device->QMState(c.from);
        device->ApplyDimSteps(c.steps);
        EXPECT_EQ(device->QMState(), c.to) << c.type << " from " << c.from << " by " << c.steps;
    }
}

TEST_F(X10Devices, ComposeDevicesReadReceivedPresetsAsButtons) {
    auto* momentary = dynamic_cast<CComposeSceneDev*>(Add(8003, "C_1"));
    EXPECT_EQ(momentary->ApplyReceivedState(&controller, 129), 1);
    EXPECT_EQ(momentary->QMState(), 1);
    EXPECT_EQ(controller.sent, std::vector<std::string>{"C1 PRESET 28"});
    EXPECT_TRUE(CCallLog::Contains("RegisterEvent(" + std::to_string(momentary->ID()) + ", 2002, 0)"));

    auto* panic = dynamic_cast<CComposeSceneDev*>(Add(8005, "C_2"));
    EXPECT_EQ(panic->ApplyReceivedState(&controller, 128), 1);
    EXPECT_EQ(panic->QMState(), 1);
    EXPECT_TRUE(CCallLog::Contains("RegisterEvent(" + std::to_string(panic->ID()) + ", 2003, 0)"));
    auto* scenes = dynamic_cast<CComposeSceneDev*>(Add(8002, "C_3"));
    struct Case {
        int received, state, changed;
    };
    for (const Case& c : std::vector<Case>{{118, 102, 1}, {119, 103, 1}, {130, 100, 1}, {115, 101, 1},
                                           {113, 0, 1},   {112, 1, 1},   {125, 1, 0},   {104, 1, 0}}) {
        EXPECT_EQ(scenes->ApplyReceivedState(&controller, c.received), c.changed) << c.received;
        EXPECT_EQ(scenes->QMState(), c.state) << c.received;
    }
    CX10Device* dimmer = Add(8015, "C_4");
    dimmer->ApplyReceivedState(&controller, 131);
    EXPECT_EQ(dimmer->QMState(), 250);
}

TEST_F(X10Devices, DimAndBrightStepFromTheLevelTheLightShows) {
    CX10Device* dimmer = Add(8001, "A_2");
    dimmer->QMState(0);  // on counts as full
    controller.DimDevice(dimmer);
    dimmer->QMState(100 + 31);  // the top preset is full too
    controller.DimDevice(dimmer);
    dimmer->QMState(0);
    controller.BrightDevice(dimmer);
    dimmer->QMState(1);
    controller.BrightDevice(dimmer);
    dimmer->QMState(155);
    controller.DimDevice(dimmer);
    EXPECT_EQ(controller.sent, (std::vector<std::string>{"DIM TO 90", "DIM TO 90", "DIM TO 100", "DIM TO 10", "A2 OFF"}));
    EXPECT_EQ(dimmer->QMState(), 1);
    dimmer->QMState(1);
    controller.DimDevice(dimmer);  // off stays off
    EXPECT_EQ(controller.sent.size(), 5u);
}

TEST_F(X10Devices, PresetsStayWithinTheTypesRange) {
    CX10Device* dimmer = Add(8001, "A_3");
    CX10Device* scenes = Add(8002, "A_4");
    CX10Device* unit = Add(8016, "A_5");
    EXPECT_EQ(controller.ActivateDevicePreset(dimmer, 31), 1);
    EXPECT_EQ(controller.ActivateDevicePreset(dimmer, 32), 0);
    EXPECT_EQ(controller.ActivateDevicePreset(scenes, 12), 1);
    EXPECT_EQ(controller.ActivateDevicePreset(scenes, 13), 0);
    EXPECT_EQ(controller.ActivateDevicePreset(unit, 1), 0);
    EXPECT_EQ(controller.sent, (std::vector<std::string>{"A3 LEVEL 31", "A4 PRESET 14"}));
    EXPECT_EQ(dimmer->QMState(), 131);
    EXPECT_EQ(scenes->QMState(), 112);
    EXPECT_EQ(unit->QMState(), 1);
}

TEST_F(X10Devices, StateMatchingQuantisesLevelsAndTakesDimmedAsOn) {
    CX10Device* dimmer = Add(8001, "B_1");
    for (int state : {198, 199, 200}) {  // 50 % is step 15 of 31, shown as 198
        dimmer->QMState(state);
        EXPECT_TRUE(controller.IsDeviceState(dimmer, 200, 0)) << state;
    }
    for (int state : {195, 203}) {
        dimmer->QMState(state);
        EXPECT_FALSE(controller.IsDeviceState(dimmer, 200, 0)) << state;
    }
    dimmer->QMState(203);
    EXPECT_TRUE(controller.IsDeviceState(dimmer, 0, 0));
    CX10Device* scenes = Add(8002, "B_2");
    scenes->QMState(105);
    EXPECT_FALSE(controller.IsDeviceState(scenes, 0, 0));
    EXPECT_TRUE(controller.IsDeviceState(scenes, 0, 1));
    EXPECT_TRUE(controller.IsDeviceState(scenes, 107, 1));
    EXPECT_FALSE(controller.IsDeviceState(scenes, 107, 0));
}

TEST_F(X10Devices, ReceivedPresetLevelsCountBothBanks) {
    CX10Device* scenes = Add(8002, "A_1");
    controller.OnX10Function(0x8B, 'A', 1);  // preset dim 2, nibble 8: level 17
    EXPECT_EQ(scenes->QMState(), 115);
    CX10Device* lamp = Add(8001, "A_2");
    controller.OnX10Function(0x4A, 'A', 2);  // preset dim 1, nibble 4: level 2, house-wide
    EXPECT_EQ(lamp->QMState(), 102);
}

}  // namespace
