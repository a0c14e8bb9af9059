// UPB devices: what their registers and types say, and what is saved of them.
#include <gtest/gtest.h>

#include "common/qmfile.h"
#include "drivers/pcsdrv/tests/pcsfixture.h"
#include "varkel/system.h"

namespace {

class PcsDevices : public qmtest::PcsTest {};

TEST_F(PcsDevices, RegistersAndTypesDecideDimmingPresetsAndTexts) {
    ASSERT_TRUE(Start(R"({ "type": 8025, "name": "Hall", "address": "5" },
        { "type": 8026, "name": "Six", "address": "6" }, { "type": 8027, "name": "Eight", "address": "8" },
        { "type": 8044, "name": "Appliance", "address": "9" })"));
    CPCSDevice* hall = Device("Hall");
    EXPECT_TRUE(hall->DeviceID() == "PCS 5");
    EXPECT_EQ(hall->CanDim(), 0);
    hall->Registers()[0x8D] = 0x80;
    EXPECT_EQ(hall->CanDim(), 1);
    EXPECT_EQ(Device("Appliance")->CanDim(), 0);
    EXPECT_EQ(Device("Six")->NPresets(), 6);
    EXPECT_EQ(Device("Eight")->NPresets(), 8);
    EXPECT_TRUE(Device("Six")->PresetText(4) == "Go to On");
    EXPECT_TRUE(Device("Six")->PresetText(5) == "Go to Off");
    EXPECT_TRUE(Device("Six")->PresetText(0) == "Scene A");
    EXPECT_TRUE(Device("Eight")->PresetText(1) == "Scene B");
    EXPECT_EQ(pim->IncludeInBulk(hall), 1);
    EXPECT_EQ(pim->IncludeInBulk(Device("Six")), 0);
}

TEST_F(PcsDevices, RegisterImagesAndTheMultiPacketOptionSurviveARestart) {
    ASSERT_TRUE(Start(R"({ "type": 8025, "name": "Hall", "address": "5" })"));
    Record(Device("Hall"), 3, 9, 77);
    pim->SetConfigDropList(1);
    ASSERT_TRUE(system->SaveData());
    StopCore();
    ASSERT_TRUE(Start(R"({ "type": 8025, "name": "Hall", "address": "5" })"));
    CPCSDevice* hall = Device("Hall");
    EXPECT_EQ(hall->UnitId(), 5);
    EXPECT_EQ(hall->ReceiveLevel(9), 77);
    EXPECT_EQ(hall->Signature(), 0xFFFFFFFFu);
    EXPECT_EQ(pim->MultiPacket(), 1);
}

TEST_F(PcsDevices, DataFromBeforeTheSignatureKeepsItUnread) {
    ASSERT_TRUE(Start(R"({ "type": 8025, "name": "Hall", "address": "5" })"));
    CPCSDevice* hall = Device("Hall");
    for (int version : {74, CSystem::kDataVersion}) {
        {
            CQMFile file(u"\\hall.dat");
            ASSERT_TRUE(file.Open(CQMFile::kWrite));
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
        EXPECT_EQ(restored.Signature(), version >= 75 ? 0x01020304u : 0xFFFFFFFFu) << version;
        std::uint8_t more;
        EXPECT_EQ(file.Read(&more, 1), 0) << "what was written is read whole";
    }
}

}  // namespace
