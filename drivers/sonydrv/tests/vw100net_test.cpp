// The VPL-VW100 on the network against the projector's network simulator: its own loop's
// connection, reads and polls, the reply wait, error responses, the community setting, and a
// projector that cannot be reached or drops the connection.
#include "projectorfixture.h"

#include "drivers/sonydrv/sonyvw100net.h"

namespace {

using Sim = qmtest::SonyVW100NetSimulator;

class VW100NetTest : public ProjectorTest {
protected:
    // Kind 0x00 is a set and 0x01 a read, so Requests(0x01, 0x0102) counts the power polls.
    int Requests(std::uint8_t kind, std::uint16_t item) {
        return Network([&](Sim& sim) { return sim.Count(kind, item); });
    }
    // The wire has to be open first: its port is known only then, and the house entry needs it.
    void StartOnWire(const std::string& extra = "") {
        OpenNetworkWire();
        StartNetwork(netWire->Port(), extra);
    }
};

TEST_F(VW100NetTest, OnceConnectedItReadsTextAndPowerThenPowerEveryThreeSeconds) {
    StartOnWire();
    ASSERT_TRUE(PassUntil([&] { return Traced(". VPL-VW100") && Traced(". Power: Standby"); }));
    EXPECT_TRUE(Traced("Sony VW100, socket Connected"));
    EXPECT_EQ(Requests(0x01, 0x0102), 1);
    // Exactly two: the read made on connecting and one poll after the interval.
    ASSERT_TRUE(AfterMs(CSonyVW100net::kPollMs + 1, [&] { return Requests(0x01, 0x0102) == 2; }));

    ASSERT_EQ(projector->SetDisplaySourceActive(4), 1);
    ASSERT_TRUE(PassUntil([&] { return Traced(". Input: HDMI"); }));
    EXPECT_EQ(Network([](Sim& sim) { return sim.input; }), 4);
    EXPECT_TRUE(Traced("send Sony MSG:  set 17 6f"));
    EXPECT_TRUE(Traced(" CTS"));
}

TEST_F(VW100NetTest, AnUnansweredCommandTimesOutAndAnErrorResponseEndsTheWait) {
    StartOnWire();
    ASSERT_TRUE(PassUntil([&] { return Traced(". Power: Standby"); }));
    Network([](Sim& sim) { return sim.answering = false; });
    projector->SetMode(0);
    projector->SetMode(1);
    // Mode 0 goes out and gets no answer. The read of item 0x0002 that comes next is held until
    // the reply wait ends, which is why it appears only after the clock moves 801 ms.
    ASSERT_TRUE(PassUntil([&] { return Requests(0x00, 0x1951) == 1; }));
    Passes();
    EXPECT_EQ(Requests(0x01, 0x0002), 0);
    ASSERT_TRUE(AfterMs(801, [&] { return Requests(0x01, 0x0002) == 1; }));
    // 6481 is 0x1951 in decimal, the command that went unanswered.
    EXPECT_TRUE(Traced("Command timed out 6481"));

    Network([](Sim& sim) { return sim.answering = true; });
    // The read was sent while the simulator was silent, so it too has to time out before mode 1,
    // item 0x1952, can go.
    AfterMs(801, [&] { return Requests(0x00, 0x1952) == 1; });
    // Sent by hand as an error: the byte after the community is 0x00, where the good response in
    // the dropped-connection test has 0x01. The two data bytes are what the trace shows.
    ASSERT_TRUE(netWire->Send(Sim::Response("SONY", 0x00, 0x0002, std::string("\x01\x01", 2))));
    ASSERT_TRUE(PassUntil([&] { return Traced(". Error: 01 01"); }));
}

TEST_F(VW100NetTest, TheCommunityIsASavedSettingThatIsNeverTraced) {
    StartOnWire(R"(, "settings": { "community": "Qx7z" })");
    // House and simulator disagree on the community at first, so this error proves that the
    // configured value was really sent.
    ASSERT_TRUE(PassUntil([&] { return Traced(". Error: 01 02"); }));  // the projector still has SONY
    Network([](Sim& sim) { return sim.community = "Qx7z"; });
    projector->SetMode(2);
    ASSERT_TRUE(PassUntil([&] { return Traced(". Picture Mode: Cinema"); }));

    // The core again, from its data, with a house that names no community.
    StartNetwork(netWire->Port());
    projector->SetMode(3);
    ASSERT_TRUE(PassUntil([&] { return Traced(". Picture Mode: User 1"); }));
    const auto requests = Network([](Sim& sim) { return sim.requests; });
    // The second house names no community, so the value in this request can only come from what
    // the first core saved.
    EXPECT_EQ(requests.back().community, "Qx7z");
    EXPECT_EQ(TraceLog().find("Qx7z"), std::string::npos);

    // Seven characters, against the four of the accepted value; the setting is refused with a
    // trace.
    StartNetwork(netWire->Port(), R"(, "settings": { "community": "toolong" })");
    EXPECT_TRUE(Traced("takes no setting \"community\" of that form"));
}

TEST_F(VW100NetTest, AnUnreachableProjectorIsRetriedAndWhatWasQueuedMeanwhileIsDropped) {
    int port;
    {
        // Listening once yields a port number, and the end of the block closes the listener, so
        // the first connection attempts find nobody there.
        platform::TcpListener probe;  // a free port where nothing listens yet
        ASSERT_TRUE(probe.Listen());
        port = probe.Port();
    }
    StartNetwork(port);
    Passes(5);
    // Queued while there is no connection. Item 0x1956, which is 0x1951 plus 5, must not turn up
    // after the connection is made.
    projector->SetMode(5);
    Passes(5);
    OpenNetworkWire(port);
    ASSERT_TRUE(PassUntil([&] { return Traced(". Power: Standby"); }));
    EXPECT_EQ(Requests(0x00, 0x1956), 0);
    EXPECT_EQ(netWire->Connections(), 1);
}

TEST_F(VW100NetTest, AConnectionDroppedMidFrameComesBackOnItsOwn) {
    StartOnWire();
    ASSERT_TRUE(PassUntil([&] { return Traced(". Power: Standby"); }));
    // Only the first seven bytes of a power-on response are sent, so the driver holds a partial
    // frame when the connection drops.
    ASSERT_TRUE(netWire->Send(Sim::Response("SONY", 0x01, 0x0102, std::string("\x00\x03", 2)).substr(0, 7)));
    netWire->DropConnection();
    // Waits for both the disconnect trace and the second connection, so the next command is not
    // issued on the old one.
    ASSERT_TRUE(PassUntil([&] { return Traced("Sony VW100, socket Disconnected") && netWire->Connections() == 2; }));
    projector->SetMode(4);
    ASSERT_TRUE(PassUntil([&] { return Traced(". Picture Mode: User 2"); }));
    // Had the partial frame survived the reconnect, later bytes could have completed it into a
    // false power report.
    EXPECT_FALSE(Traced(". Power: Power On"));  // the cut frame was never completed
    EXPECT_EQ(netWire->Connections(), 2);
}

}  // namespace
