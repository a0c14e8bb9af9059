// The zone controller's sense-input and trigger-output components.
#include "kevafixture.h"

#include "drivers/kevadrv/r47io.h"
#include "varkel/io/iopoint.h"

namespace {

using KevaIO = KevaTest;

// Sense points are numbered chassis by chassis, and the test pins order, names and device IDs
// together because all three express the same numbering.
TEST_F(KevaIO, TwoChassisR47GetsSenseInputsOnly) {
    BuildZoneController(10012, Family::R47, 2);
    CR47Input* inputs = R47()->SenseInputs();
    ASSERT_NE(inputs, nullptr);
    // Each chassis brings 6 inputs, 16 video senses and 12 audio senses, so two give 68 points and
    // chassis 1 ends at index 33.
    EXPECT_EQ(inputs->NPoints(), 2 * (6 + 16 + 12));
    EXPECT_EQ(inputs->m_nOwnerID, R47()->ID());
    EXPECT_EQ(inputs->ConnectionType(), 0);
    EXPECT_EQ(inputs->ComponentFlags(), 0x300);
    EXPECT_TRUE(inputs->Point(0)->Name() == "Chassis 1 Input 1");
    EXPECT_TRUE(inputs->Point(33)->Name() == "Chassis 1 Audio Sense 12");
    // The ID holds the kind from bit 16, the chassis from bit 8 and the number in the low byte,
    // the last two counted from 0: audio sense 12 of chassis 1 is 0x3000B, video sense 16 of
    // chassis 2 is 0x2010F.
    EXPECT_EQ(inputs->Point(33)->DeviceID(), 0x3000B);
    EXPECT_TRUE(inputs->IOByDeviceID(0x2010F)->Name() == "Chassis 2 Video Sense 16");
    EXPECT_EQ(R47()->TriggerOutputs(), nullptr);
    EXPECT_TRUE(CCallLog::Contains("AddNewComponent(17, 17005, R47, 1)"));
}

TEST_F(KevaIO, R39TriggerOutputsSendTRI) {
    BuildZoneController(10076, Family::R39, 1);
    ASSERT_NE(R47()->SenseInputs(), nullptr);
    EXPECT_EQ(R47()->SenseInputs()->NPoints(), 6 + 8 + 8);
    CR47Output* outputs = R47()->TriggerOutputs();
    ASSERT_NE(outputs, nullptr);
    ASSERT_EQ(outputs->NPoints(), 6);
    // Device IDs count from 0 but the command counts from 1, so ID 2 is the trigger sent as number
    // 3.
    CIOPoint* third = outputs->IOByDeviceID(2);
    EXPECT_TRUE(third->Name() == "Trigger Output 3");
    EXPECT_EQ(outputs->SetOutput(third, 1), 1);
    EXPECT_EQ(third->State(), 1);  // before the device answers
    ASSERT_TRUE(PassUntilLine("&R39,TRI,3,1"));
    ASSERT_TRUE(Settle());
    auto lock = bus.Lock();
    EXPECT_EQ(device->Trigger(3), 1);
}

TEST_F(KevaIO, OutputsWithoutAZoneControllerOwnerSendNothing) {
    BuildZoneController(10076, Family::R39, 1);
    CR47Output* outputs = R47()->TriggerOutputs();
    ASSERT_NE(outputs, nullptr);
    // The owner is first a component that is no zone controller, then no component at all; both
    // are refused with 0 and leave the point's state alone.
    outputs->m_nOwnerID = R47()->SenseInputs()->ID();
    EXPECT_EQ(outputs->SetOutput(outputs->Point(0), 1), 0);
    outputs->m_nOwnerID = 0;
    EXPECT_EQ(outputs->SetOutput(outputs->Point(0), 1), 0);
    EXPECT_EQ(outputs->Point(0)->State(), 0);
}

TEST_F(KevaIO, RemovedWithTheController) {
    BuildZoneController(10076, Family::R39, 1);
    // The IDs are read first because the components can no longer be reached once the controller
    // is uninstalled.
    const int inputs = R47()->SenseInputs()->ID();
    const int outputs = R47()->TriggerOutputs()->ID();
    R47()->UnInstall();
    EXPECT_TRUE(CCallLog::Contains("DeleteComponent(17, " + std::to_string(inputs) + ")"));
    EXPECT_TRUE(CCallLog::Contains("DeleteComponent(16, " + std::to_string(outputs) + ")"));
    EXPECT_EQ(R47()->SenseInputs(), nullptr);
}

// A second system start finds the components by their owner id and makes no new ones.
TEST_F(KevaIO, ExistingComponentsAreKept) {
    BuildZoneController(10076, Family::R39, 1);
    const int inputs = R47()->SenseInputs()->ID();
    R47()->OnPostSystemInit();
    // The log covers both starts, so a count of 1 means the second one added nothing.
    EXPECT_EQ(CCallLog::Count("AddNewComponent(17, 17005"), 1);
    EXPECT_EQ(CCallLog::Count("AddNewComponent(16, 16006"), 1);
    EXPECT_EQ(R47()->SenseInputs()->ID(), inputs);
}

}  // namespace
