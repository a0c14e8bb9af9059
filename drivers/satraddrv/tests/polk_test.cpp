// The Polk XRt12 tuner against its simulator, from the house file: the connect word, tuning with
// its information requests, the 5 s poll, the reply time-out and the labelled lines.
#include "satradfixture.h"

namespace {

// Lines and Count go through Polk(), which holds the wire's lock for a single call, so a condition
// polled by PassUntil does not keep the lock between two looks at the simulator.
class PolkTest : public SatradTest {
protected:
    // The simulators get their state before Start, because the core begins to talk to them while
    // the house is loaded and stepped. Every test begins with one ConnectXRt12 already recorded,
    // so a later reconnect is the second of its kind.
    void SetUp() override {
        SatradTest::SetUp();
        Sirius([](auto& sim) { return sim.answering = false; });
        Polk([](auto& sim) {
            sim.channel = 20;
            sim.channelName = "Top Tracks";
            sim.artist = "Harbour Lights";
            sim.title = "Evening Tide";
            return 0;
        });
        Start();
        ASSERT_TRUE(Took("ConnectXRt12"));
    }
    std::vector<std::string> Lines() { return Polk([](auto& sim) { return sim.Lines(); }); }
    int Count(const std::string& line) { return Polk([&](auto& sim) { return sim.Count(line); }); }
    // The count runs from the start of the test, not from the last call, so times has to include
    // the lines that earlier steps produced.
    bool Took(const std::string& line, int times = 1) { return PassUntil([&] { return Count(line) >= times; }); }
    void Send(const std::string& bytes) { ASSERT_TRUE(polkWire->Send(bytes)); }
    bool Shows(const char* station, const char* artist, const char* title) {
        return PassUntil([&] {
            return Text(polk->m_strStation) == station && Text(polk->m_strArtist) == artist &&
                   Text(polk->m_strTitle) == title;
        });
    }
};

TEST_F(PolkTest, TuneToSelectsTheChannelInThreeDigitsAndReadsItsInformation) {
    ASSERT_EQ(polk->TuneTo(7, 0, nullptr), 1);
    // The pair of information requests goes out twice after a select. Waiting for the second
    // GetChannelInformation, the last line expected, makes the recorded list complete before it is
    // compared.
    ASSERT_TRUE(Took("GetChannelInformation", 2));
    EXPECT_EQ(Lines(), (std::vector<std::string>{"ConnectXRt12", "ChannelSelect 007", "GetSongInformation",
                                                 "GetChannelInformation", "GetSongInformation",
                                                 "GetChannelInformation"}));
    ASSERT_TRUE(Shows("Top Tracks", "Harbour Lights", "Evening Tide")) << "value lines without their spaces";
    EXPECT_EQ(polk->m_nChannel, 7);
    EXPECT_EQ(polk->Status(CAudioTuner::kStatusXM), 7);
    EXPECT_EQ(TraceCount("SEND: ChannelSelect 007"), 1);

    // A second identical channel line clears the changed flag; a new number sets it.
    Send("Current Channel Number is: 7\r");
    // The trace already holds this line from the exchange above, so the wait is for the third.
    // With a lower count it would end before the line just sent was read, and the flag would be
    // checked too early.
    ASSERT_TRUE(PassUntil([&] { return TraceCount("RECV Current Channel Number is: 7") >= 3; }));
    EXPECT_EQ(polk->m_bChanged, 0);
    Send("Current Channel Number is: 20\r");
    ASSERT_TRUE(PassUntil([&] { return polk->Status(CAudioTuner::kStatusXM) == 20; }));
    EXPECT_EQ(polk->m_nChannel, 20);
    EXPECT_EQ(polk->m_nFMFreq, 20);
    EXPECT_EQ(polk->m_bChanged, 1);
}

TEST_F(PolkTest, LinesEndedByCrOrLfAndLinesOutsideALabel) {
    // With \r\n, a reader that ends a line at either character meets an empty line after each
    // label. That empty line must not be taken as the label's value.
    for (const char* end : {"\r", "\n", "\r\n"}) {
        Send(std::string("Current Channel Artist Name:") + end + "  Blue Quartet  " + end + "Unlabelled text" + end +
             "Current Channel Song Title:" + end + "Night" + end + "Current Channel Name is:" + end + "Jazz " + end);
        // The failure message gives the first end character as a number: 13 for \r and for \r\n,
        // 10 for \n.
        ASSERT_TRUE(Shows("Jazz", "Blue Quartet", "Night")) << static_cast<int>(end[0]);
        // A label covers one value line. "Other" takes the station label, so "Other artist" has
        // none and leaves the artist as it was.
        Send(std::string("Current Channel Name is:") + end + "Other" + end + "Other artist" + end);
        ASSERT_TRUE(Shows("Other", "Blue Quartet", "Night"));
        Send(std::string("Current Channel Song Title:") + end + "Half a li");
        Passes();
        EXPECT_EQ(Text(polk->m_strTitle), "Night") << "a line counts once ended";
        Send(std::string("ne") + end);
        ASSERT_TRUE(Shows("Other", "Blue Quartet", "Half a line"));
    }
    Send(std::string(1100, 'x'));
    ASSERT_TRUE(PassUntil([&] { return CCallLog::Contains("AssertWrap(polkxrt12, 183)"); }));
    // The leading \r ends what is left of the long run of x, so that the label starts on a line of
    // its own and reading recovers.
    Send("\rCurrent Channel Name is:\rAfter\r");
    ASSERT_TRUE(Shows("After", "Blue Quartet", "Half a line"));
}

TEST_F(PolkTest, PollsEvery5sWhileFewerThanTenCommandsWait) {
    // The poll needs more than 5000 ms: nothing is sent at 5000, and one more millisecond brings
    // it.
    clock.Advance(5000);
    Passes();
    EXPECT_EQ(Count("GetSongInformation"), 0);
    clock.Advance(1);
    ASSERT_TRUE(Took("GetChannelInformation"));
    ASSERT_TRUE(Shows("Top Tracks", "Harbour Lights", "Evening Tide"));

    // Without comm passes nothing is sent: the queue grows by two each poll until it holds ten.
    polk->TuneTo(5, 0, nullptr);
    // The five commands of the tuning wait already. The first three polls take the queue from 5 to
    // 7, 9 and 11; 11 is not below ten, so the last two rounds add nothing.
    for (int i = 0; i < 5; ++i) {
        clock.Advance(5001);
        system->IdlePass();
    }
    // Five commands and three polls; once the queue drains, the poll that the full queue held back.
    ASSERT_TRUE(Took("GetChannelInformation", 1 + 2 + 3 + 1));
    Passes();
    // One request is from the first poll, two from the tuning, three from the polls of the loop
    // and one from the poll after the queue drained. The equality also shows that no further poll
    // follows.
    EXPECT_EQ(Count("GetSongInformation"), 1 + 2 + 3 + 1);
}

TEST_F(PolkTest, ASilentTunerGetsTheConnectWordAgainAfter1s) {
    Polk([](auto& sim) { return sim.answering = false; });
    polk->TuneTo(12, 0, nullptr);
    // The first request follows the select without a line from the tuner; it is this request whose
    // reply holds back the rest.
    ASSERT_TRUE(Took("GetSongInformation"));
    clock.Advance(1000);
    Passes();
    EXPECT_EQ(Count("GetChannelInformation"), 0) << "the reply is awaited";
    clock.Advance(1);
    ASSERT_TRUE(Took("ConnectXRt12", 2));
    EXPECT_EQ(TraceCount("ERROR: Response Timeout"), 1);
    Passes();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"ConnectXRt12", "ChannelSelect 012", "GetSongInformation",
                                                 "ConnectXRt12"}))
        << "the queue flushed";

    // Any line ends the wait.
    Polk([](auto& sim) { return sim.answering = true; });
    clock.Advance(5001);
    ASSERT_TRUE(Took("GetSongInformation", 2));
    ASSERT_TRUE(Took("GetChannelInformation"));
    ASSERT_TRUE(PassUntil([&] { return polk->m_nChannel == 12; }));
    EXPECT_EQ(TraceCount("ERROR: Response Timeout"), 1);
}

}  // namespace
