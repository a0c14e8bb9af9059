// The DV29 on its line against the simulator: the command table, zoom and drawer, the status
// notification requests, answer codes, time-outs and bad answers.
#include "arcamfixture.h"

#include "varkel/runtime/calllog.h"

namespace {

using qmtest::ArcamDv29;

// The first idle pass's two requests are answered before each test.
class Dv29Test : public ArcamTest {
protected:
    void SetUp() override {
        ArcamTest::SetUp();
        Use(dvdSim, dvdWire);
        Settle(2);
    }
    // Each command in turn, with its answer back.
    std::vector<std::string> Run(std::initializer_list<int> ids) {
        for (int id : ids) {
            EXPECT_EQ(dvd->ExecuteCommand(id, 0), 1) << id;
            EXPECT_TRUE(Exchange(Sent().size() + 1)) << id;
        }
        return Sent();
    }
};

TEST_F(Dv29Test, TheFirstIdlePassAsksForFirmwareAndNotifications) {
    EXPECT_EQ(DvdLines(), (std::vector<std::string>{"!7Q~", "!61~"}));
    EXPECT_NE(TraceLog().find(". Firmware Version 2.3"), std::string::npos);
    EXPECT_NE(TraceLog().find(". Status Notifications On"), std::string::npos);
    EXPECT_NE(TraceLog().find("send ArcamDVD MSG:  !61~"), std::string::npos);
}

TEST_F(Dv29Test, CommandsOfTheTable) {
    EXPECT_EQ(Run({1845, 1852, 1854, 1864, 1868, 1870, 1883, 1887}),
              (std::vector<std::string>{"!J~~", "!@0~", "!@31", "!K:~", "!K=~", "!E0~", "!I9~", "!P1~"}));
    EXPECT_EQ(dvd->ExecuteCommand(1846, 0), 0);
    EXPECT_EQ(dvd->ExecuteCommand(1871, 0), 0);
    CommQuietly();
    EXPECT_EQ(Sent().size(), 8u);
}

TEST_F(Dv29Test, ZoomCyclesThroughFiveLevelsEitherWay) {
    EXPECT_EQ(Run({1893}), (std::vector<std::string>{"!D4~"}));
    EXPECT_EQ(Run({1892, 1892, 1892, 1892, 1892}),
              (std::vector<std::string>{"!D4~", "!D0~", "!D1~", "!D2~", "!D3~", "!D4~"}));
    // The player's zoom answer corrects the level the next command starts from.
    ASSERT_TRUE(dvdWire.Send(ArcamDv29::Reply('D', '@', "2")));
    ASSERT_TRUE(CommUntil([&] { return dvd->ZoomLevel() == '2'; }));
    EXPECT_EQ(Run({1893}).back(), "!D1~");
}

TEST_F(Dv29Test, TheDrawerToggleSendsTheOppositeOfTheLastReportedState) {
    EXPECT_EQ(Run({1872}).back(), "!O1~");
    EXPECT_EQ(dvd->DrawerState(), '1');
    EXPECT_EQ(Run({1872}).back(), "!O0~");
    ASSERT_TRUE(dvdWire.Send(ArcamDv29::Reply('O', '@', "1")));
    ASSERT_TRUE(CommUntil([&] { return dvd->DrawerState() == '1'; }));
    EXPECT_EQ(Run({1872}).back(), "!O0~");
}

TEST_F(Dv29Test, NotificationsAreAskedForAgainAfterTwentySilentSeconds) {
    dvdWire.SetAnswering(false);
    clock.Advance(20000);
    CommQuietly(true);
    EXPECT_TRUE(Sent().empty());
    clock.Advance(1);
    ASSERT_TRUE(PassUntil([&] { return Sent().size() == 1; }));
    EXPECT_EQ(Sent()[0], "!61~");
    // Any answer restarts the twenty seconds.
    clock.Advance(19000);
    ASSERT_TRUE(dvdWire.Send(ArcamDv29::Reply('@', '@', "0")));
    ASSERT_TRUE(CommUntil([&] { return TraceLog().find(". Play State = Playing") != std::string::npos; }));
    clock.Advance(19000);
    CommQuietly(true);
    EXPECT_EQ(Sent().size(), 1u);
    clock.Advance(1001);
    ASSERT_TRUE(PassUntil([&] { return Sent().size() == 2; }));
}

TEST_F(Dv29Test, EachCommandAwaitsItsCharacterForOneSecond) {
    dvdWire.SetAnswering(false);
    dvd->ExecuteCommand(1850, 0);
    dvd->ExecuteCommand(1853, 0);
    dvd->ExecuteCommand(1860, 0);
    ASSERT_TRUE(Exchange(1));
    clock.Advance(1000);
    CommQuietly();
    EXPECT_EQ(Sent().size(), 1u);
    clock.Advance(1);
    ASSERT_TRUE(Exchange(2));
    EXPECT_NE(TraceLog().find("Command timed out *"), std::string::npos);
    // An answer of another command leaves the wait; the code "5" ends it and is not read.
    ASSERT_TRUE(dvdWire.Send(ArcamDv29::Reply('*', '@', "1")));
    CommQuietly();
    EXPECT_EQ(Sent().size(), 2u);
    ASSERT_TRUE(dvdWire.Send(ArcamDv29::Reply('@', '5', "0")));
    ASSERT_TRUE(Exchange(3));
    EXPECT_EQ(TraceLog().find(". Play State = Playing"), std::string::npos);
    EXPECT_EQ(Sent(), (std::vector<std::string>{"!*1~", "!@1~", "!F1~"}));
}

TEST_F(Dv29Test, SpeedAndZoomChangesAreAskedForWhenThePlayerSaysSo) {
    EXPECT_EQ(Run({1856})[0], "!A11");
    ASSERT_TRUE(Exchange(2));  // the answer code "A" asks for the speed
    EXPECT_EQ(Sent()[1], "!AQ~");
    ASSERT_TRUE(CommUntil([&] { return TraceLog().find(". Play Speed 1  1") != std::string::npos; }));
    ASSERT_TRUE(dvdWire.Send(ArcamDv29::Reply('D', 'A', "~")));
    ASSERT_TRUE(Exchange(3));
    EXPECT_EQ(Sent().back(), "!DQ~");
}

TEST_F(Dv29Test, ShortAnswersAndOverflowsAreReportedAndOddAnswersChangeNothing) {
    Deliver(dvd, "!O\r");  // a CR this early ends no answer: the next one does
    Deliver(dvd, "\r");
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(arcamDVD, 419)"));
    for (const char* odd : {"!D@9\r", "!D@\r\r", "!O0~\r", "!O5\x01\r", "junk"}) Deliver(dvd, odd);
    EXPECT_EQ(dvd->ZoomLevel(), '0');
    EXPECT_EQ(dvd->DrawerState(), '0');
    EXPECT_EQ(Deliver(dvd, std::string(128, '!')), 0);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(arcamDVD, 357)"));
    Deliver(dvd, "!O@");
    EXPECT_EQ(Deliver(dvd, std::string(125, 'x')), 1);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(arcamDVD, 364)"));
    Deliver(dvd, ArcamDv29::Reply('O', '@', "1"));
    EXPECT_EQ(dvd->DrawerState(), '1');
}

}  // namespace
