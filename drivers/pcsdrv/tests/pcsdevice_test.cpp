// UPB devices: what their registers and types say, and what is saved of them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/qmfile.h"
#include "drivers/pcsdrv/tests/pcsfixture.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/system/system.h"

namespace {

// Starts a core from a house file that lists UPB devices, writes bytes straight into a device's
// register image and checks what the device then says about dimming, presets and actions. Two
// further tests cover storage: one saves and restarts the core, the other writes a device record
// by hand and reads it into a fresh CPCSDevice. Start has to come first, because it sets pim,
// through which Device() looks the devices up. After StopCore the device is looked up again
// instead of using the old pointer.
class PcsDevices : public qmtest::PcsTest {};

TEST_F(PcsDevices, RegistersAndTypesDecideDimmingPresetsAndTexts) {
    ASSERT_TRUE(Start(R"({ "type": 8025, "name": "Hall", "address": "5" },
        { "type": 8026, "name": "Six", "address": "6" }, { "type": 8027, "name": "Eight", "address": "8" },
        { "type": 8044, "name": "Appliance", "address": "9" })"));
    CPCSDevice* hall = Device("Hall");
    EXPECT_TRUE(hall->DeviceID() == "PCS 5");
    EXPECT_EQ(hall->CanDim(), 0);
    // For type 8025 this byte decides: CanDim gave 0 before the write and gives 1 with bit 7 set.
    hall->Registers()[0x8D] = 0x80;
    EXPECT_EQ(hall->CanDim(), 1);
    EXPECT_EQ(Device("Appliance")->CanDim(), 0);
    EXPECT_EQ(Device("Six")->NPresets(), 6);
    EXPECT_EQ(Device("Eight")->NPresets(), 8);
    // Presets count from 0. The six-button keypad has scenes A to D at 0 to 3, so 4 and 5 are its
    // on and off buttons.
    EXPECT_TRUE(Device("Six")->PresetText(4) == "Go to On");
    EXPECT_TRUE(Device("Six")->PresetText(5) == "Go to Off");
    EXPECT_TRUE(Device("Six")->PresetText(0) == "Scene A");
    EXPECT_TRUE(Device("Eight")->PresetText(1) == "Scene B");
    EXPECT_EQ(pim->IncludeInBulk(hall), 1);
    EXPECT_EQ(pim->IncludeInBulk(Device("Six")), 0);
}

// Each action as "text=action".
std::vector<std::string> Actions(CLightingDevice* device) {
    std::vector<CLightingAction> list;
    device->LoadActions(list);
    std::vector<std::string> texts;
    for (const CLightingAction& a : list) texts.push_back(NarrowText(a.text) + "=" + std::to_string(a.action));
    return texts;
}

TEST_F(PcsDevices, EachTypeOffersItsOwnActions) {
    ASSERT_TRUE(Start(R"({ "type": 8025, "name": "Hall", "address": "5" },
        { "type": 8027, "name": "Eight", "address": "8" }, { "type": 8044, "name": "Appliance", "address": "9" },
        { "type": 8138, "name": "KeyDim", "address": "10" }, { "type": 8139, "name": "KeySix", "address": "11" },
        { "type": 8028, "name": "Link", "address": "3" })"));
    CPCSDevice* hall = Device("Hall");
    hall->Registers()[0x8D] = 0x80;
    EXPECT_EQ(hall->CanDimTo(), 1);
    EXPECT_EQ(hall->CanRamp(), 1);
    EXPECT_EQ(Device("Appliance")->CanRamp(), 0);
    EXPECT_EQ(Device("Link")->CanDimTo(), 0);
    EXPECT_EQ(Device("Eight")->StartingPreset(), 4);
    EXPECT_EQ(Device("KeySix")->StartingPreset(), 0);

    using Texts = std::vector<std::string>;
    // A level's action is 150 plus its percentage, so 70% is 220 and 0% is 150.
    const Texts levels = {"100%=250", "90%=240", "80%=230", "70%=220", "60%=210", "50%=200",
                          "40%=190",  "30%=180", "20%=170", "10%=160", "0%=150"};
    Texts dimmer = {"On=0", "Off=1"};
    dimmer.insert(dimmer.end(), levels.begin(), levels.end());
    EXPECT_EQ(Actions(hall), dimmer);
    EXPECT_EQ(Actions(Device("Appliance")), (Texts{"On=0", "Off=1"}));
    // The eight-button keypad's scenes start at preset 4.
    EXPECT_EQ(Actions(Device("Eight")), (Texts{"On=0", "Off=1", "Scene E=104", "Scene F=105", "Scene G=106",
                                              "Scene H=107", "Scene I=108", "Scene J=109", "Scene K=110",
                                              "Scene L=111"}));
    // The keypad dimmers list off first; 8138 dims once its register says so.
    CPCSDevice* keyDim = Device("KeyDim");
    // Without the register bit there are no level entries, just off, on and the eight scenes.
    // Setting the bit below adds the eleven levels between them, which makes 21.
    EXPECT_EQ(Actions(keyDim).size(), 2u + 8u);
    keyDim->Registers()[0xF6] = 0x80;
    Texts keypadDimmer = {"Off=1", "On=0"};
    keypadDimmer.insert(keypadDimmer.end(), levels.begin(), levels.end());
    // A preset's action is 100 plus its number. This keypad starts at preset 4, so i = 7 is preset
    // 11 and action 111.
    for (int i = 0; i < 8; ++i) keypadDimmer.push_back(NarrowText(keyDim->PresetText(4 + i)) + "=" + std::to_string(104 + i));
    EXPECT_EQ(Actions(keyDim), keypadDimmer);
    // This keypad starts at preset 0, so its six buttons run from 100 to 105, the last two being
    // the on and off buttons.
    EXPECT_EQ(Actions(Device("KeySix")), (Texts{"Off=1", "On=0", "Scene A=100", "Scene B=101", "Scene C=102",
                                               "Scene D=103", "Go to On=104", "Go to Off=105"}));
}

TEST_F(PcsDevices, RegisterImagesAndTheMultiPacketOptionSurviveARestart) {
    ASSERT_TRUE(Start(R"({ "type": 8025, "name": "Hall", "address": "5" })"));
    // Record 3 starts at 0x40 + 3 * 3 = 0x49, so link 9 goes there and level 77 to 0x4A.
    // ReceiveLevel(9) has to find it by the link, not by the record's place.
    Record(Device("Hall"), 3, 9, 77);
    pim->SetConfigDropList(1);
    ASSERT_TRUE(system->SaveData());
    StopCore();
    ASSERT_TRUE(Start(R"({ "type": 8025, "name": "Hall", "address": "5" })"));
    CPCSDevice* hall = Device("Hall");
    EXPECT_EQ(hall->UnitId(), 5);
    EXPECT_EQ(hall->ReceiveLevel(9), 77);
    // No step here gives the device a signature, so all ones is the value that comes back.
    EXPECT_EQ(hall->Signature(), 0xFFFFFFFFu);
    EXPECT_EQ(pim->MultiPacket(), 1);
}

TEST_F(PcsDevices, DataFromBeforeTheSignatureKeepsItUnread) {
    ASSERT_TRUE(Start(R"({ "type": 8025, "name": "Hall", "address": "5" })"));
    CPCSDevice* hall = Device("Hall");
    // Version 74 ends before the signature and the current version includes it; one reader has to
    // take both layouts.
    for (int version : {74, CSystem::kDataVersion}) {
        {
            // The inner block ends the writing file object's life before the same path is opened
            // for reading.
            CQMFile file(u"\\hall.dat");
            ASSERT_TRUE(file.Open(CQMFile::kWrite));
            // The qualified call writes just the base class part. The device's own fields follow
            // by hand in the order ReadData expects them: unit, 256 register bytes, two more bytes
            // and, from version 75, the signature.
            ASSERT_TRUE(hall->CLightingDevice::WriteData(&file, version));
            std::int32_t unit = 12;
            ASSERT_TRUE(file.WriteInt(unit));
            std::uint8_t image[256] = {0x01, 0x0C};
            ASSERT_TRUE(file.WriteBytes(image, sizeof image));
            ASSERT_TRUE(file.WriteBytes("\x12\x34", 2));
            if (version >= 75) {
                ASSERT_TRUE(file.WriteDWORD(0x01020304));
            }
        }
        CQMFile file(u"\\hall.dat");
        ASSERT_TRUE(file.Open(CQMFile::kRead));
        CPCSDevice restored(8025, pim);
        ASSERT_TRUE(restored.ReadData(&file, version)) << version;
        EXPECT_EQ(restored.UnitId(), 12);
        EXPECT_EQ(restored.Register(1), 0x0C);
        // The older record has no signature, so the device must keep all ones and must not take a
        // DWORD from beyond the record's end.
        EXPECT_EQ(restored.Signature(), version >= 75 ? 0x01020304u : 0xFFFFFFFFu) << version;
        std::uint8_t more;
        EXPECT_EQ(file.Read(&more, 1), 0) << "what was written is read whole";
    }
}

}  // namespace
