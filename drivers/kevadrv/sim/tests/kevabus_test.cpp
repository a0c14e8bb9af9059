#include "drivers/kevadrv/sim/kevabus.h"

#include <gtest/gtest.h>

#include <string>

#include "drivers/kevadrv/sim/kevaswitchersim.h"
#include "drivers/kevadrv/sim/kevazonecontrollersim.h"

namespace {

using qmtest::KevaBus;
using qmtest::KevaSwitcherSim;
using qmtest::KevaZoneControllerSim;
using qmtest::KevaZoneState;
using Family = KevaZoneControllerSim::Family;

std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out.push_back(static_cast<char>(v));
    return out;
}

TEST(KevaBus, SwitcherKeysRouteAndSwitchOffOutputs) {
    KevaBus bus;
    KevaSwitcherSim& k9 = bus.Add<KevaSwitcherSim>("&K9,", 16);
    // Source 3 on output 2; the controller's commands carry a second CR.
    EXPECT_EQ(bus.Receive("&K9,KEY,010\r\r"), "&K9,ACK\r");
    EXPECT_EQ(bus.Receive("&K9,KEY,127\r"), "&K9,ACK\r");  // output 16, input 8
    EXPECT_EQ(bus.Receive("&K9,QRY,1?\r\r"), "&K9,QRY,1,03000000\r");
    EXPECT_EQ(bus.Receive("&K9,QRY,2?\r"), "&K9,QRY,2,00000008\r");
    EXPECT_EQ(bus.Receive("&K9,KEY,257\r"), "&K9,ACK\r");
    EXPECT_EQ(k9.Input(2), 0);
    k9.Input(9) = 3;
    EXPECT_EQ(bus.Receive("&K9,KEY,288\r\n\r"), "&K9,ACK\r");
    EXPECT_EQ(bus.Receive("&K9,QRY,2?\r"), "&K9,QRY,2,00000000\r");
    EXPECT_EQ(bus.Lines().size(), 7u);
    EXPECT_EQ(bus.Lines()[0], "&K9,KEY,010");
    EXPECT_EQ(bus.Received().substr(0, 13), "&K9,KEY,010\r\r");
}

TEST(KevaBus, BadSwitcherCommandsGetError) {
    KevaBus bus;
    bus.Add<KevaSwitcherSim>("&K917,", 16);
    for (const char* line : {"&K917,KEY,300\r", "&K917,KEY,128\r", "&K917,KEY,272\r", "&K917,QRY,3?\r",
                             "&K917,QRY,0?\r", "&K917,VOL,1,2\r", "&K917,KEY,x\r"})
        EXPECT_EQ(bus.Receive(line), "&K917,ERROR\r") << line;
}

TEST(KevaBus, LinesForNoDeviceAndStrayBytesGetNoAnswer) {
    KevaBus bus;
    bus.Add<KevaSwitcherSim>("&K95,", 8);
    EXPECT_EQ(bus.Receive("&K9,KEY,001\r&R47,PWR,1?\r&KEVA,SRCVID,01,01\r"), "");
    // Stray bytes, LF and NUL around a command, and a command split over two writes.
    EXPECT_EQ(bus.Receive(std::string("\n\0\r\r&K95,KE", 11)), "");
    EXPECT_EQ(bus.Receive("Y,000\r"), "&K95,ACK\r");
    bus.SetAnswering(false);
    EXPECT_EQ(bus.Receive("&K95,QRY,1?\r"), "");
    EXPECT_EQ(bus.Lines().back(), "&K95,QRY,1?");
}

TEST(KevaBus, ZoneControllerAcknowledgesSetsAndAnswersQueries) {
    KevaBus bus;
    KevaZoneControllerSim& r47 = bus.Add<KevaZoneControllerSim>(Family::R47, 2);
    r47.Zone(3).maxVolume = 80;
    struct Case {
        const char* command;
        const char* answer;
    } cases[] = {
        {"PWR,3,1\r\r", "&R47,ACK\r"},   {"PWR,3?\r\r", "&R47,PWR,3,1\r"}, {"VOL,3,40\r\r", "&R47,ACK\r"},
        {"VOL,3?\r", "&R47,VOL,3,40\r"}, {"MXV,3?\r", "&R47,MXV,3,80\r"},  {"SRC,3,13\r", "&R47,ACK\r"},
        {"SRC,3?\r", "&R47,SRC,3,13\r"}, {"SRC,3,14\r", "&R47,ERROR\r"},   {"MUT,03,1\r", "&R47,ACK\r"},
        {"BAS,3,-18\r", "&R47,ACK\r"},   {"TRE,3,+06\r", "&R47,ACK\r"},    {"BAS,3,-19\r", "&R47,ERROR\r"},
        {"BAS,3?\r", "&R47,BAS,3,-18\r"}, {"DRC,3,1\r", "&R47,ACK\r"},     {"LUD,3,1\r", "&R47,ERROR\r"},
        {"WHM,3,1\r", "&R47,ACK\r"},     {"DND,3,1\r", "&R47,ACK\r"},      {"CPN,3,0\r", "&R47,ACK\r"},
        {"NAM,3,Kitchen\r", "&R47,ACK\r"}, {"NAM,3?\r", "&R47,NAM,3,Kitchen\r"}, {"PWR,17,1\r", "&R47,ERROR\r"},
        {"PWR,0,1\r", "&R47,ERROR\r"},   {"TRI,2,1\r", "&R47,ACK\r"},      {"SRCNAM,2,CD\r", "&R47,ACK\r"},
        {"SRCNAM,2?\r", "&R47,SRCNAM,2,CD\r"}, {"SYSOFF?\r", "&R47,SYSOFF,1\r"}, {"FOO,1\r", "&R47,ERROR\r"},
        {"STI,2?\r", "&R47,STI,2,000000\r"}, {"ASD,1?\r", "&R47,ASD,1,000000000000\r"},
        {"VSD,1?\r", "&R47,VSD,1,0000000000000000\r"}, {"STI,3?\r", "&R47,ERROR\r"},
        {"E2QRY,1?\r", "&R47,ERROR\r"},
    };
    for (const Case& c : cases) EXPECT_EQ(bus.Receive(std::string("&R47,") + c.command), c.answer) << c.command;
    EXPECT_EQ(r47.Zone(3).step, KevaZoneControllerSim::StepOfVolume(40));
    EXPECT_EQ(r47.Trigger(2), 1);
    EXPECT_EQ(bus.Receive("&R47,SYSOFF\r\r"), "&R47,ACK\r");
    EXPECT_EQ(r47.Zone(3).power, 0);
}

TEST(KevaBus, StepsFollowTheVolumeScale) {
    EXPECT_EQ(KevaZoneControllerSim::StepOfVolume(100), 0);
    EXPECT_EQ(KevaZoneControllerSim::StepOfVolume(0), 48);
    EXPECT_EQ(KevaZoneControllerSim::StepOfVolume(40), 29);  // 28.8 rounds up
    EXPECT_EQ(KevaZoneControllerSim::StepOfVolume(150), 0);
}

// A chassis-2 report of an R47: zone 13's number byte is a CR and an off zone's bytes are NULs,
// so the 60-byte frame can only be cut by its length.
TEST(KevaBus, ZoneStatusFrameCarriesRawRecords) {
    KevaBus bus;
    KevaZoneControllerSim& r47 = bus.Add<KevaZoneControllerSim>(Family::R47, 2);
    KevaZoneState& nine = r47.Zone(9);
    nine.power = 1;
    nine.source = 13;
    nine.mute = 1;
    nine.doNotDisturb = 1;
    nine.firstMode = 1;
    nine.wholeHouse = 1;
    nine.step = 20;
    nine.treble = 18;
    nine.bass = -18;
    r47.Zone(10).power = 1;
    r47.Zone(10).source = 4;
    const std::string frame = bus.Receive("&R47,QRY,2?\r\r");
    ASSERT_EQ(frame.size(), 60u);
    EXPECT_EQ(frame.substr(0, 11), "&R47,QRY,2,");
    EXPECT_EQ(frame.substr(11, 6), Bytes({9, 0x37, 0x57, 20, 28, 4}));
    EXPECT_EQ(frame.substr(17, 6), Bytes({10, 4, 0, 48, 16, 16}));
    EXPECT_EQ(frame.substr(35, 6), Bytes({'\r', 0, 0, 48, 16, 16}));
    EXPECT_EQ(frame.back(), '\r');
}

TEST(KevaBus, ZoneStatusOfAnR39AndZone32) {
    KevaBus r39bus;
    KevaZoneControllerSim& r39 = r39bus.Add<KevaZoneControllerSim>(Family::R39, 1);
    r39.Zone(2).power = 1;
    r39.Zone(2).firstMode = 1;
    r39.Zone(2).bass = 6;
    const std::string frame = r39bus.Receive("&R39,QRY,1?\r");
    ASSERT_EQ(frame.size(), 48u);
    EXPECT_EQ(frame.substr(17, 6), Bytes({2, 1, 0x08, 48, 16, 28}));
    EXPECT_EQ(r39bus.Receive("&R39,LUD,1,1\r"), "&R39,ACK\r");
    EXPECT_EQ(r39bus.Receive("&R39,DRC,1,1\r"), "&R39,ERROR\r");
    EXPECT_EQ(r39bus.Receive("&R39,BAS,1,7\r"), "&R39,ERROR\r");

    KevaBus r47bus;
    r47bus.Add<KevaZoneControllerSim>(Family::R47, 4);
    EXPECT_EQ(r47bus.Receive("&R47,QRY,4?\r")[11 + 7 * 6], 0);  // zone 32 is number 0
}

TEST(KevaBus, R39MemoryDumpIsOneBlock) {
    KevaBus bus;
    KevaZoneControllerSim& r39 = bus.Add<KevaZoneControllerSim>(Family::R39, 2);
    r39.MemoryImage(2)[0] = '\r';
    r39.MemoryImage(2)[2047] = 'Z';
    const std::string dump = bus.Receive("&R39,E2QRY,2?\r\r");
    ASSERT_EQ(dump.size(), 2060u);
    EXPECT_EQ(dump.substr(0, 12), "&R39,DUMP,2,");
    EXPECT_EQ(dump[12], '\r');
    EXPECT_EQ(dump.back(), 'Z');
    EXPECT_EQ(bus.Receive("&R39,E2QRY,3?\r"), "&R39,ERROR\r");
}

}  // namespace
