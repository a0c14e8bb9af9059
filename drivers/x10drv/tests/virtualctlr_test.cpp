// The virtual controller in a core of its own: its demonstration set, its traffic-free
// operations, and the sub-devices and keypads it keeps across a restart of the core.
#include <gtest/gtest.h>

#include "drivers/x10drv/virtuallightdevicectlr.h"
#include "tests/support/plugincoretest.h"
#include "varkel/lighting/lightingkeypad.h"
#include "varkel/lighting/lightingserver.h"
#include "varkel/runtime/narrowtext.h"

namespace {

class VirtualCtlr : public qmtest::PluginCoreTest {
protected:
    CVirtualLightDeviceCtlr* Start(const std::string& devices = "") {
        const std::string house = R"({ "components": [ { "name": "Lights", "type": 3000, "devices": [ )" + devices +
                                  R"( ] } ] })";
        if (!LoadHouse(QM_X10DRV_PLUGIN, house)) return nullptr;
        return dynamic_cast<CVirtualLightDeviceCtlr*>(system->ComponentByName("Lights"));
    }
    // The keypad template the "Master" keypad is made from: eight buttons of type 1.
    static void AddMasterTemplate() {
        CLightingKeypad pattern(3001, 8, CQMString(""));
        for (int i = 0; i < 8; ++i) pattern.AddScene(1)->AddNewComponent(1, 99, 99, 0);
        CLightingServer::AddTemplate(pattern);
    }
    static std::vector<std::string> Members(CLightDeviceCtlr* ctlr, const CLightingScene* scene) {
        std::vector<std::string> names;
        for (int c = 0; const CLinkComponent* member = scene->Component(c); ++c)
            names.push_back(NarrowText(ctlr->SubDeviceByID(member->DeviceID())->Name()) + "=" +
                            std::to_string(member->Action()));
        return names;
    }
};

TEST_F(VirtualCtlr, ResetBuildsTheDimmersAndTheMasterKeypadOnce) {
    CVirtualLightDeviceCtlr* ctlr = Start(R"({ "type": 8000, "name": "Pantry", "address": "C_1" })");
    ASSERT_NE(ctlr, nullptr);
    AddMasterTemplate();
    ctlr->Reset();
    ctlr->Reset();
    EXPECT_EQ(ctlr->NSubDevices(), 10);
    EXPECT_EQ(ctlr->X10DeviceAt('C', 1)->Name(), CQMString("Pantry"));
    EXPECT_TRUE(ctlr->X10DeviceAt('E', 3)->Name() == "Porch");
    EXPECT_EQ(ctlr->X10DeviceAt('E', 3)->TypeID(), 8001);
    ASSERT_EQ(CLightingServer::NKeypads(), 1);
    CLightingKeypad* master = CLightingServer::Keypad(0);
    EXPECT_TRUE(master->Name() == "Master");
    EXPECT_EQ(master->SysCompID(), ctlr->ID());
    EXPECT_EQ(master->DeviceID(), 0x7FFF);
    EXPECT_EQ(Members(ctlr, master->SceneByIndex(0)),
              (std::vector<std::string>{"Pantry=0", "Master Bedroom=0", "Guest Bedroom=0", "Living Room=0"}));
    EXPECT_EQ(master->SceneByIndex(0)->ButtonType(), 1);
    EXPECT_EQ(Members(ctlr, master->SceneByIndex(2)), std::vector<std::string>{"Master Bedroom=0"});
    EXPECT_EQ(master->SceneByIndex(4)->ButtonType(), 3);
    EXPECT_EQ(Members(ctlr, master->SceneByIndex(5)),
              (std::vector<std::string>{"Pantry=1", "Master Bedroom=1", "Guest Bedroom=1", "Living Room=1"}));
    EXPECT_EQ(master->SceneByIndex(6)->NComponents(), 0);
    EXPECT_TRUE(CCallLog::Contains("NotifyConfigChanged()"));
}

TEST_F(VirtualCtlr, WithoutTheTemplateResetBuildsTheDimmersAlone) {
    CVirtualLightDeviceCtlr* ctlr = Start();
    ASSERT_NE(ctlr, nullptr);
    ctlr->Reset();
    EXPECT_EQ(ctlr->NSubDevices(), 10);
    EXPECT_EQ(CLightingServer::NKeypads(), 0);
}

TEST_F(VirtualCtlr, DimmingOnlySetsTheStateAndUpdatesScenes) {
    CVirtualLightDeviceCtlr* ctlr = Start(R"({ "type": 8001, "name": "Lamp", "address": "B_2" })");
    ASSERT_NE(ctlr, nullptr);
    CLightingDevice* lamp = ctlr->SubDeviceByName(CQMString("Lamp"));
    CCallLog::Clear();
    EXPECT_EQ(ctlr->DimDeviceTo(lamp, 40), 1);
    EXPECT_EQ(lamp->QMState(), 190);
    EXPECT_TRUE(CCallLog::Contains("UpdateScenes(1)"));
    EXPECT_EQ(ctlr->ToggleDevice(lamp), 1);
    EXPECT_EQ(lamp->QMState(), 1);
    for (const std::string& entry : CCallLog::Entries()) EXPECT_EQ(entry.find("AssertWrap"), std::string::npos) << entry;
}

TEST_F(VirtualCtlr, SubDevicesAndKeypadsOutliveARestartOfTheCore) {
    CVirtualLightDeviceCtlr* ctlr = Start();
    ASSERT_NE(ctlr, nullptr);
    AddMasterTemplate();
    ctlr->Reset();
    ctlr->DimDeviceTo(ctlr->X10DeviceAt('D', 2), 30);
    const int id = ctlr->ID();
    const int sconces = ctlr->X10DeviceAt('D', 2)->ID();
    ASSERT_TRUE(system->SaveData());

    ctlr = Start();
    ASSERT_NE(ctlr, nullptr);
    EXPECT_EQ(ctlr->ID(), id);
    EXPECT_EQ(ctlr->NSubDevices(), 10);
    CX10Device* restored = ctlr->X10DeviceAt('D', 2);
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->ID(), sconces);
    EXPECT_TRUE(restored->Name() == "Sconces");
    EXPECT_EQ(restored->QMState(), 180);
    ASSERT_EQ(CLightingServer::NKeypads(), 1);
    EXPECT_EQ(Members(ctlr, CLightingServer::Keypad(0)->SceneByIndex(1)), std::vector<std::string>{"Kitchen=0"});
    EXPECT_NE(CLightingServer::KeypadByDevice(id, 0x7FFF), nullptr);
}

}  // namespace
