// The Sherbourn link against the simulated PT-7010A: the order and pacing of its queues, the
// reply wait and its substitutes, and how messages are cut from what the line brings.
#include "sherbournfixture.h"

namespace {

class SherbournPort : public SherbournTest {
protected:
    void SetUp() override { Start(); }
};

TEST_F(SherbournPort, MainQueueGoesBeforeTheStatusQueue) {
    pt->ClientActivatedZone(main);  // a status query
    pt->SetZoneVolume(main, 40);
    pt->ExecuteCommand(main, 6);
    ASSERT_TRUE(Exchange(5));
    EXPECT_EQ(SentAfter(2), (Texts{"11U40", "141", "14M"}));
    EXPECT_TRUE(Traced("send Sherbourn MSG:  11U40"));
    EXPECT_TRUE(Traced("receive Sherbourn MSG:  @14K40"));
    EXPECT_TRUE(Traced(" CTS"));
}

TEST_F(SherbournPort, WithoutItsAnswerTheNextCommandWaitsTheTimeOut) {
    sim.SetSilent(true);
    pt->ExecuteCommand(main, 7);
    pt->ExecuteCommand(main, 8);
    ASSERT_TRUE(Exchange(3));
    Advance(999);
    Quiet();
    EXPECT_EQ(Sent(), 3u);
    Advance(1);
    ASSERT_TRUE(Exchange(4));
    EXPECT_TRUE(Traced("Command timed out 2"));
}

TEST_F(SherbournPort, PowerOnBeforeASelectionWaitsTwoSecondsAndTheSelectionEight) {
    sim.SetSilent(true);
    ASSERT_EQ(pt->SetActiveSource(main, pt->Source(6)), 1);  // CD on the Main Zone, which is off
    pt->ExecuteCommand(main, 11);
    ASSERT_TRUE(Exchange(3));
    EXPECT_EQ(SentAfter(2), (Texts{"112"}));
    Advance(1999);
    Quiet();
    EXPECT_EQ(Sent(), 3u);
    Advance(1);
    ASSERT_TRUE(Exchange(4));
    EXPECT_EQ(SentAfter(3), (Texts{"114"}));
    Advance(7999);
    Quiet();
    EXPECT_EQ(Sent(), 4u);
    Advance(1);
    ASSERT_TRUE(Exchange(5));
    EXPECT_EQ(SentAfter(4), (Texts{"146"}));
}

// The answers that end the wait for a command's code, the device's own substitutes included.
TEST_F(SherbournPort, TheWaitEndsOnTheCodeOrItsSubstitute) {
    struct Case {
        const char* command;  // a volume, or the code of an extra command
        const char* answer;
        bool ends;
    };
    const Case cases[] = {
        {"11U", "11U", true}, {"11U", "14K", true}, {"13V", "14L", true}, {"13V", "14K", false},
        {"141", "141", true}, {"141", "142", false}, {"147", "11R", false},
    };
    sim.SetSilent(true);
    for (const Case& c : cases) {
        const std::size_t before = Sent();
        const std::string command = c.command;
        if (command == "11U") pt->SetZoneVolume(main, 10);
        else if (command == "13V") pt->SetZoneVolume(zone2, 10);
        else pt->ExecuteCommand(main, command[2] - '0' + 5);  // "141" is index 6, "147" index 12
        ASSERT_TRUE(Exchange(before + 1)) << c.command;
        pt->ExecuteCommand(main, 0);
        sim.Report({std::string(c.answer) + "00"});
        if (!c.ends) {
            Quiet();
            EXPECT_EQ(Sent(), before + 1) << c.command << " answered " << c.answer;
            sim.Report({command + "00"});
        }
        ASSERT_TRUE(Exchange(before + 2)) << c.command << " answered " << c.answer;
        sim.Report({"11D"});  // frees the line for the next case
        Quiet();
    }
}

TEST_F(SherbournPort, MessagesWholeInPiecesAndRunTogetherAreParsedOnce) {
    const std::string status = qmtest::Pt7010aSimulator::StatusMessage(0, Zone{true, '0', 960, false});
    ASSERT_EQ(status.size(), 24u);
    const std::string volume = Call("RegisterVolume", main->ID(), 100);
    EXPECT_EQ(Deliver(status.substr(0, 10)), 1);
    EXPECT_FALSE(CCallLog::Contains(volume));
    Deliver(status.substr(10));
    EXPECT_EQ(CCallLog::Count(volume), 1);
    EXPECT_EQ(main->ActiveSourceID(), pt->Source(6)->ID());

    // Two answers in one delivery, noise before them; the last waits for its next start byte.
    Deliver("xx@13N@11Q@113");
    EXPECT_TRUE(zone2->IsOn());
    EXPECT_EQ(main->MuteState(), 1);
    EXPECT_FALSE(main->IsOn());

    // A frequency report is whole at eleven bytes, a level report at six.
    Deliver("@14JF01011");
    EXPECT_FALSE(Traced(". FM 101.1"));
    Deliver("0");
    EXPECT_TRUE(Traced(". FM 101.1"));
    Deliver("@14K4");
    EXPECT_FALSE(Traced("receive Sherbourn MSG:  @14K4"));
    Deliver("5");
    EXPECT_TRUE(Traced("receive Sherbourn MSG:  @14K45"));

    // The simulator's answers in pieces of five bytes.
    sim.SetPieces(5);
    sim.SetZone(1, Zone{true, '9', 480, false});
    pt->ClientActivatedZone(zone2);
    ASSERT_TRUE(PassUntil([&] { return CCallLog::Contains(Call("RegisterVolume", zone2->ID(), 50)); }));
    EXPECT_EQ(zone2->ActiveSourceID(), pt->Source(1)->ID());
}

TEST_F(SherbournPort, OverlongDeliveriesAndOverflowsAreReportedAndDropped) {
    EXPECT_EQ(Deliver(std::string(512, 'x')), 0);
    EXPECT_TRUE(Asserted("sherbourni", 228));
    Deliver("@14M0100");  // waits for the rest of the status message
    Deliver("@" + std::string(504, '5'));
    EXPECT_TRUE(Asserted("sherbourni", 235));
    EXPECT_FALSE(Traced("receive Sherbourn MSG:  @14M0100"));
    // Afterwards the link reads the device again.
    Deliver("@112@");
    EXPECT_TRUE(main->IsOn());
}

TEST_F(SherbournPort, ShortStatusMessagesAndUnknownCodesChangeNothing) {
    CCallLog::Clear();
    Deliver("@14M01000000000000@14N@@1@11@999@14J@14JF0101@14K@11U@");
    for (const char* call : {"RegisterIsOn", "RegisterVolume", "RegisterCurrentSource", "RegisterMute", "SetStatus"})
        EXPECT_FALSE(CCallLog::Contains(call)) << call;
}

TEST_F(SherbournPort, ALineThatComesUpDropsWhatWasQueued) {
    sim.SetSilent(true);
    pt->ExecuteCommand(main, 1);
    pt->ExecuteCommand(main, 2);
    ASSERT_TRUE(Exchange(3));
    port->Connected(1);
    Advance(1000);
    Quiet();
    EXPECT_EQ(Sent(), 3u);
}

}  // namespace
