// The Zhd against its simulator: input switching, its input and off reports, and bad input.
#include "parasoundfixture.h"

namespace {

class ZhdTest : public ParasoundTest {
protected:
    CAudioZone* Zone() const { return zhd->Zone(0); }
};

TEST_F(ZhdTest, InstallNamesTheZoneAndInputsAndRegistersItsEvents) {
    EXPECT_TRUE(Zone()->Name() == "Zhd Zone");
    EXPECT_EQ(zhd->NInputs(), 5);
    EXPECT_TRUE(zhd->Source(4)->ConfigName() == "In 5");
    for (int event = 2240; event <= 2244; ++event)
        EXPECT_TRUE(CEventServer::IsRegistered(CEventServer::kEvent, Zone()->ID(), event)) << event;
    for (int command : {1332, 1605, 1333})
        EXPECT_TRUE(CEventServer::IsRegistered(CEventServer::kCommand, Zone()->ID(), command)) << command;
    EXPECT_EQ(portZhd->SerialSettings().baud, 9600);
}

TEST_F(ZhdTest, InputsSwitchAndTheRepliesSetTheZone) {
    CAudioSource* third = zhd->Source(2);
    ASSERT_EQ(zhd->SetActiveSource(Zone(), third), 1);
    ASSERT_TRUE(PassUntil([&] { return ZhdLines("IN3") == 1 && Logged("RegisterSourceIsOn", Zone(), third->ID()); }));
    EXPECT_GT(TraceCount(". Source 3"), 0);
    EXPECT_EQ(zhd->SetActiveSource(Zone(), nullptr), 0);

    // Off: "IN0", and the zone's source is remembered.
    Zone()->RegisterIsOn(1, 1);
    Zone()->RegisterCurrentSource(third->ID());
    ASSERT_EQ(zhd->ZoneCommand(Zone(), CAudioZoneCtlr::kCmdZoneOff, 0, 0), 1);
    ASSERT_TRUE(PassUntil([&] { return ZhdLines("IN0") == 1 && !Zone()->IsOn(); }));
    EXPECT_GT(TraceCount(". Zone Off"), 0);
    EXPECT_EQ(Zone()->m_nSavedSourceIndex, 2);
    EXPECT_EQ(zhd->ZoneCommand(nullptr, CAudioZoneCtlr::kCmdZoneOff, 0, 0), 0);
    EXPECT_TRUE(CCallLog::Contains(Asserted("parasoundZhd", 195)));

    // A client looking at the zone asks for its state.
    zhd->ClientActivatedZone(Zone());
    ASSERT_TRUE(PassUntil([&] { return ZhdLines("RI") == 1; }));
    EXPECT_EQ(ZhdLines("RS1"), 1);
}

TEST_F(ZhdTest, RepliesAreCutAtTheStarAndCr) {
    struct Case {
        const char* bytes;
        std::string call;
    };
    const std::string zone = std::to_string(Zone()->ID());
    const int third = zhd->Source(2)->ID();
    const std::string off = "RegisterIsOn(" + zone + ", 0, 1)";
    const Case cases[] = {
        {"xx*IN3\r", Call("RegisterSourceIsOn", Zone()->ID(), third)},
        {"*IN5\r", Call("RegisterSourceIsOn", Zone()->ID(), -1)},  // an input the house has not configured
        {"*IN0\r", off},
        {"*INX\r", off},
        {"*IN\r", off},
        {"*IN12\r", off},
    };
    for (const Case& c : cases) {
        CCallLog::Clear();
        EXPECT_EQ(Feed(portZhd, c.bytes), 1);
        EXPECT_TRUE(CCallLog::Contains(c.call)) << c.bytes;
    }
    // Too short, another report, noise without a star: nothing.
    CCallLog::Clear();
    for (const char* bytes : {"*I\r", "*RS1\r", "noise", "\r\r"}) EXPECT_EQ(Feed(portZhd, bytes), 1);
    EXPECT_EQ(CCallLog::Entries().size(), 0u);
    // A reply split over two deliveries, after noise that had no star.
    EXPECT_EQ(Feed(portZhd, "*IN"), 1);
    EXPECT_EQ(Feed(portZhd, "3\r"), 1);
    EXPECT_TRUE(Logged("RegisterSourceIsOn", Zone(), third));

    EXPECT_EQ(Feed(portZhd, std::string(100, '*')), 0);
    EXPECT_TRUE(CCallLog::Contains(Asserted("parasoundZhd", 318)));
    EXPECT_EQ(Feed(portZhd, "*" + std::string(90, 'z')), 1);
    CCallLog::Clear();
    EXPECT_EQ(Feed(portZhd, "*IN2\r" + std::string(5, 'z')), 1);
    EXPECT_TRUE(CCallLog::Contains(Asserted("parasoundZhd", 324)));
    EXPECT_TRUE(Logged("RegisterSourceIsOn", Zone(), zhd->Source(1)->ID()));
}

}  // namespace
