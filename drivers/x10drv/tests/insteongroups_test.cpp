// INSTEON discovery and groups: devices that announce themselves while the owner has discovery
// running, group numbers, members, group switching and group states.
#include <gtest/gtest.h>

#include <algorithm>

#include "common/qmfile.h"
#include "drivers/x10drv/tests/insteonfixture.h"
#include "varkel/runtime/calllog.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {

using qmtest::InsteonModem;
using Texts = std::vector<std::string>;

// Checks how the controller enrols devices and keeps groups, from discovery through membership and
// switching to saved data. Groups are sub-devices like the others, with their group number as
// address; the default group has number 1. Membership is held from two sides: a group's entries
// are keyed by device ID, a device's own entries by group number. Reset toggles discovery, and
// what it sends to the modem goes out when RunProcs works off the queue. Levels in entries run to
// 255, while device states use 150 plus a percentage, so many expected numbers here are
// conversions between the two.
class InsteonGroups : public qmtest::InsteonTest {};

TEST_F(InsteonGroups, DiscoveryEnrolsAnnouncedDevicesAndEndsAfterThreeMinutesQuiet) {
    ASSERT_TRUE(Start());
    // With discovery not running, Reset starts it; the modem goes into linking once the queued
    // procedure has run.
    link->Reset();
    ASSERT_TRUE(RunProcs());
    EXPECT_TRUE(Seen([&] { return sim.Modem().Linking(); }));
    ASSERT_TRUE(Hear(InsteonModem::Announcement(0x223344, 0x0104)));
    auto* added = dynamic_cast<CInsteonDevice*>(link->SubDeviceByName(CQMString("Smarthome SwitchLinc V2 Dimmer 22-33-44")));
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->Address(), 0x223344);
    // Enrolment also joins the new device to the default group, at full level.
    EXPECT_EQ(link->Group(1)->LevelFor(added->ID()), 255);
    // A type that is not known is traced instead of being enrolled.
    ASSERT_TRUE(Hear(InsteonModem::Announcement(0x556677, 0x0999)));
    EXPECT_EQ(TraceCount("Unrecognized device Type 0x0999"), 1);
    // Clearing the logs here means that the message looked for below was sent after the enrolment.
    Seen([&] {
        sim.Modem().ClearLogs();
        return 0;
    });
    // At 1001 ms a pass, three quiet minutes take about 180 passes, well within the 3000 that
    // RunUntil allows.
    ASSERT_TRUE(RunUntil([&] { return CCallLog::Contains("BroadcastConfigUpdate(100, Auto Discovery Done, 0)"); }, 1001));
    const auto calls = CCallLog::Entries();
    // The search is for the tail of the text because the number of seconds in front of it changes.
    EXPECT_NE(std::find_if(calls.begin(), calls.end(),
                           [](const std::string& c) { return c.find(" seconds remainng, 0)") != std::string::npos; }),
              calls.end());
    ASSERT_TRUE(RunProcs());
    const Texts messages = Messages();
    EXPECT_NE(std::find(messages.begin(), messages.end(), "22 33 44 0F 00 00"), messages.end());
    EXPECT_FALSE(Seen([&] { return sim.Modem().Linking(); }));
    EXPECT_FALSE(link->Discovering());
}

TEST_F(InsteonGroups, AnnouncementsOutsideDiscoveryAreIgnoredAndASecondResetEndsIt) {
    ASSERT_TRUE(Start());
    // The count is taken as a baseline, since the controller already holds its default group.
    const int devices = link->NSubDevices();
    ASSERT_TRUE(Hear(InsteonModem::Announcement(0x223344, 0x0104)));
    EXPECT_EQ(link->NSubDevices(), devices);
    EXPECT_EQ(TraceCount("Announcement from 22-33-44 ignored"), 1);
    link->Reset();
    // The second call ends discovery at once, for the flag and the broadcast. The modem is told
    // later, when RunProcs sends the queue.
    link->Reset();
    EXPECT_FALSE(link->Discovering());
    EXPECT_TRUE(CCallLog::Contains("BroadcastConfigUpdate(100, Auto Discovery Done, 0)"));
    ASSERT_TRUE(RunProcs());
    EXPECT_EQ(Commands().back(), "02 47 45 00");
}

TEST_F(InsteonGroups, GroupNumbersMembersAndTheDefaultGroup) {
    ASSERT_TRUE(Start());
    CInsteonDevice* standard = link->Group(1);
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(NarrowText(standard->Name()), "Default Group");
    CInsteonDevice* two = link->AddDevice(CInsteonDevice::kGroup, CQMString("Two"));
    CInsteonDevice* three = link->AddDevice(CInsteonDevice::kGroup, CQMString("Three"));
    CInsteonDevice* four = link->AddDevice(CInsteonDevice::kGroup, CQMString("Four"));
    // Number 1 belongs to the default group, so new groups start at 2.
    EXPECT_EQ(std::vector<int>({two->Address(), three->Address(), four->Address()}), std::vector<int>({2, 3, 4}));
    EXPECT_TRUE(link->RemoveSubDevice(three));
    // A new group takes the lowest free number: 3, which the removal released, and not 5.
    EXPECT_EQ(link->AddDevice(CInsteonDevice::kGroup, CQMString("Again"))->Address(), 3);
    EXPECT_FALSE(link->RemoveSubDevice(standard));
    EXPECT_EQ(link->Group(1), standard);
    // The default group keeps its number.
    standard->SetDeviceAddress(9);
    EXPECT_EQ(standard->Address(), 1);
    // A removed device leaves every group.
    CInsteonDevice* lamp = link->AddDevice(CInsteonDevice::kLampLinc, CQMString("Lamp"));
    // The lamp now has an entry in group Two as well as the one in the default group that adding
    // it made.
    two->SetLevelFor(lamp->ID(), 128);
    link->RemoveSubDevice(lamp);
    EXPECT_EQ(standard->NEntries(), 0);
    EXPECT_EQ(two->NEntries(), 0);
}

TEST_F(InsteonGroups, GroupStatesStrictAndLenientAndLinkComponentsBothWays) {
    ASSERT_TRUE(Start());
    CInsteonDevice* dimmer = link->AddDevice(CInsteonDevice::kSwitchLincDimmer, CQMString("Dimmer"));
    CInsteonDevice* relay = link->AddDevice(CInsteonDevice::kSwitchLincRelay, CQMString("Relay"));
    CInsteonDevice* group = link->AddDevice(CInsteonDevice::kGroup, CQMString("Evening"));
    ASSERT_TRUE(link->SetLinkComponents(group, {CLinkComponent(1, link->ID(), dimmer->ID(), 200),
                                                CLinkComponent(1, link->ID(), relay->ID(), 0)}));
    // State 200 is 50 percent, and 50 * 255 / 100 = 127 when cut to a whole number.
    EXPECT_EQ(group->LevelFor(dimmer->ID()), 127);
    // Action 0 stands for full level here, not for off.
    EXPECT_EQ(group->LevelFor(relay->ID()), 255);
    // 128 is needed for the checks below: 128 * 100 / 255 = 50 gives state 200, whereas 127 would
    // give 49 and 199.
    group->SetLevelFor(dimmer->ID(), 128);
    dimmer->QMState(200);
    relay->QMState(CLightingDevice::kOn);
    EXPECT_TRUE(link->IsDeviceState(group, CLightingDevice::kOn, 0));
    dimmer->QMState(210);
    // At 210 the dimmer is on, but at 60 percent instead of its 50. The strict test (0) then
    // counts the group as off, the lenient one (1) as on.
    EXPECT_TRUE(link->IsDeviceState(group, CLightingDevice::kOff, 0));
    EXPECT_TRUE(link->IsDeviceState(group, CLightingDevice::kOn, 1));
    std::vector<CLinkComponent> components;
    ASSERT_TRUE(link->LoadLinkComponents(group, components));
    ASSERT_EQ(components.size(), 2u);
    EXPECT_EQ(components[0].Action(), 200);
    // The full level comes back as plain on, not as the 0 that was passed in.
    EXPECT_EQ(components[1].Action(), CLightingDevice::kOn);
    // Link components exist for groups; a plain device is turned down.
    EXPECT_FALSE(link->LoadLinkComponents(dimmer, components));
}

TEST_F(InsteonGroups, SwitchingAGroupSendsOneGroupMessageAndSetsItsMembers) {
    ASSERT_TRUE(Start());
    CInsteonDevice* dimmer = link->AddDevice(CInsteonDevice::kSwitchLincDimmer, CQMString("Dimmer"));
    CInsteonDevice* group = link->AddDevice(CInsteonDevice::kGroup, CQMString("Evening"));
    group->SetLevelFor(dimmer->ID(), 128);
    // While processing is paused the messages stay queued, so they can be counted and the logs
    // cleared before anything is sent.
    link->PauseProcessing();
    link->ActivateDevice(group);
    // Members take their states when the group is switched, without waiting for the line.
    EXPECT_EQ(dimmer->QMState(), 200);
    // One message serves the whole group, and no wait for an acknowledgement is queued with it.
    EXPECT_EQ(link->NQueued(), 1);
    link->DeactivateDevice(group);
    EXPECT_EQ(dimmer->QMState(), CLightingDevice::kOff);
    Seen([&] {
        sim.Modem().ClearLogs();
        return 0;
    });
    link->ResumeProcessing();
    ASSERT_TRUE(RunProcs());
    const Texts messages = Messages();
    // Further messages may follow, so just the first two are pinned down.
    ASSERT_GE(messages.size(), 2u);
    // The third byte, 02, is the group's number, the first free one after the default group.
    EXPECT_EQ(messages[0], "00 00 02 CF 11 FF");
    EXPECT_EQ(messages[1], "00 00 02 C0 13 02");
}

TEST_F(InsteonGroups, SavedDataKeepsAddressesMembersAndRecords) {
    ASSERT_TRUE(Start());
    CInsteonDevice* hall = link->AddDevice(CInsteonDevice::kSwitchLincDimmer, CQMString("Hall"));
    ASSERT_TRUE(hall->DeviceID(CQMString("1A-2B-3C")));
    // The entry is made after the address is set, because a change of address clears a device's
    // entries.
    hall->SetLevelFor(1, 255);
    hall->SetRecordAddress(1, 0x0FF8);
    {
        CQMFile file(u"\\insteon.dat");
        ASSERT_TRUE(file.Open(CQMFile::kWrite));
        ASSERT_TRUE(link->WriteData(&file, CSystem::kDataVersion));
    }
    // A second controller, never connected, reads the file, so what it holds can come from nowhere
    // but the saved data.
    CSystemComponentDef def(CInsteonController::kTypeId, "Smarthome INSTEON RS232", "", 0, 0);
    CInsteonController copy(&def);
    CQMFile file(u"\\insteon.dat");
    ASSERT_TRUE(file.Open(CQMFile::kRead));
    ASSERT_TRUE(copy.ReadData(&file, CSystem::kDataVersion));
    auto* read = dynamic_cast<CInsteonDevice*>(copy.SubDeviceByName(CQMString("Hall")));
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(NarrowText(read->DeviceID()), "1A-2B-3C");
    EXPECT_EQ(read->EntryFor(1)->recordAddress, 0x0FF8);
    EXPECT_EQ(copy.Group(1)->LevelFor(read->ID()), 255);
    // Files of version 182 and older hold no interface client data.
    {
        // The base class's writer is called by its qualified name, which passes over the
        // controller's own override; a single 0 is then written after it.
        CQMFile old(u"\\old.dat");
        ASSERT_TRUE(old.Open(CQMFile::kWrite));
        ASSERT_TRUE(link->CLightDeviceCtlr::WriteData(&old, 182));
        ASSERT_TRUE(old.WriteInt(0));
    }
    CInsteonController older(&def);
    CQMFile old(u"\\old.dat");
    ASSERT_TRUE(old.Open(CQMFile::kRead));
    EXPECT_TRUE(older.ReadData(&old, 182));
    EXPECT_NE(older.SubDeviceByName(CQMString("Hall")), nullptr);
}

}  // namespace
