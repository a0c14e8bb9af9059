// The TED 5000 against its web server's simulator: the polls and their timing, the requests on
// the wire, and the replies cut out of what comes back, whole, in pieces, mixed or broken.
#include "energyfixture.h"

#include "varkel/links/networkbridge.h"
#include "varkel/runtime/narrowtext.h"

namespace {

using Sim = qmtest::Ted5000Simulator;

TEST_F(EnergyTest, PollsTheHistoriesEverySecondMinuteAndHour) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Passes(5);
    EXPECT_EQ(Requests("/"), 0);
    ASSERT_TRUE(AfterMs(1000, [&] { return Requests(kSecond) == 1 && Traced("RECEIVED: History"); }));
    const std::string port = std::to_string(wire->Port());
    const auto request = OnSim([](Sim& s) { return s.requests.back(); });
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.host, "127.0.0.1:" + port);
    // The trace log starts each entry on a line of its own, without the leading line end.
    EXPECT_TRUE(Traced("TED 5000: ********************\r\nSEND: 127.000.000.001:" + port +
                       "/GET /history/secondhistory.xml?COUNT=2 HTTP/1.1\r\nHost: 127.0.0.1:" + port +
                       "\r\n\r\n\r\n********************"));

    ASSERT_TRUE(AfterMs(59000, [&] { return Requests(kMinute) == 1 && Requests(kSecond) == 2; }));
    EXPECT_EQ(Requests(kHour), 0);
    ASSERT_TRUE(AfterMs(3540000, [&] { return Requests(kHour) == 1 && Requests(kMinute) == 2; }));
    EXPECT_EQ(Requests(kSecond), 3);
    EXPECT_EQ(Requests("/"), 6);
}

TEST_F(EnergyTest, NoPollIsQueuedWhileARequestWaits) {
    ASSERT_NO_FATAL_FAILURE(Start());
    clock.Advance(61000);  // both the second and the minute poll are due
    for (int i = 0; i < 3; ++i) system->IdlePass();
    EXPECT_EQ(monitor->CommandStackEmpty(), 0);
    EXPECT_EQ(monitor->HasCommand(), 1);
    ASSERT_TRUE(CommUntil([&] { return Requests(kSecond) == 1; }));
    EXPECT_EQ(monitor->CommandStackEmpty(), 1);
    EXPECT_EQ(monitor->HasCommand(), 0);
    for (int i = 0; i < 5; ++i) system->CommPass();
    EXPECT_EQ(Requests("/"), 1);
    ASSERT_TRUE(PassUntil([&] { return Requests(kMinute) == 1; }));
    Passes(5);
    EXPECT_EQ(Requests("/"), 2);
}

TEST_F(EnergyTest, TellsTheRepliesByTheirRoot) {
    ASSERT_NO_FATAL_FAILURE(Start());
    const struct {
        std::string document;
        const char* trace;
    } cases[] = {{Sim::LiveData(1520, 1203), "RECEIVED: LiveData"},
                 {Sim::History("HOUR", 2, 1400, 17, 1200), "RECEIVED: History"},
                 {Sim::LoadProfileConfig(), "RECEIVED: LoadProfileConfig"},
                 {Sim::UtilitySettings(), "RECEIVED: UtilitySettings"},
                 {Sim::SystemSettings(), "RECEIVED, not handled: SystemSettings"},
                 {"<History><SECOND><POWER>1</SECOND></History>", "XML error: mismatched tag"}};
    for (const auto& c : cases) {
        Chunk("HTTP/1.1 200 OK\r\n\r\n" + c.document);
        system->IdlePass();
        EXPECT_EQ(TraceCount(c.trace), 1) << c.trace;
    }
}

TEST_F(EnergyTest, EachChunkCutsOneElementAndAPieceWaitsForItsEnd) {
    ASSERT_NO_FATAL_FAILURE(Start());
    Chunk(Sim::LiveData(1, 2) + Sim::UtilitySettings());
    system->IdlePass();
    EXPECT_EQ(TraceCount("RECEIVED: LiveData"), 1);
    EXPECT_EQ(TraceCount("RECEIVED: UtilitySettings"), 0);
    Chunk("\r\n");
    system->IdlePass();
    EXPECT_EQ(TraceCount("RECEIVED: UtilitySettings"), 1);

    const std::string history = Sim::History("SECOND", 2, 1520, 18, 1203);
    Chunk("\x01stray" + history.substr(0, 30));
    Chunk(history.substr(30, 40));
    system->IdlePass();
    EXPECT_EQ(TraceCount("RECEIVED: History"), 0);
    Chunk(history.substr(70));
    system->IdlePass();
    EXPECT_EQ(TraceCount("RECEIVED: History"), 1);
}

TEST_F(EnergyTest, AnswersInPiecesBehindStrayBytesWithMoreDocumentsAndSilence) {
    ASSERT_NO_FATAL_FAILURE(Start());
    OnSim([](Sim& s) {
        s.pieces = 5;
        s.header = false;
        return 0;
    });
    ASSERT_TRUE(AfterMs(1000, [&] { return Traced("RECEIVED: History"); }));
    // "<LiveData>" stands first in the tag list: once it is in the buffer it is the element cut.
    OnSim([](Sim& s) {
        s.extra = {Sim::LiveData(1520, 1203)};
        return 0;
    });
    ASSERT_TRUE(AfterMs(1000, [&] { return Traced("RECEIVED: LiveData"); }));
    OnSim([](Sim& s) { return s.answering = false; });
    const int asked = Requests(kSecond);
    ASSERT_TRUE(AfterMs(1000, [&] { return Requests(kSecond) == asked + 1; }));
    ASSERT_TRUE(AfterMs(1000, [&] { return Requests(kSecond) == asked + 2; }));
    EXPECT_FALSE(Traced("WARNING"));
}

TEST_F(EnergyTest, AFloodWithoutAKnownTagIsDroppedAndTheNextReplyComesThrough) {
    ASSERT_NO_FATAL_FAILURE(Start());
    const std::string junk(4096, 'x');
    for (int i = 0; i < 8; ++i) Chunk(junk);
    EXPECT_TRUE(Traced("WARNING: receive buffer full, 28672 bytes without a known reply dropped"));
    Chunk(Sim::LiveData(1, 2));
    system->IdlePass();
    EXPECT_EQ(TraceCount("RECEIVED: LiveData"), 1);
}

// A monitor whose requests wait for a reply, which the TED 5000's do not.
class AwaitingMonitor : public CEnergyMonitors {
public:
    explicit AwaitingMonitor(CSystemComponentDef* def) : CEnergyMonitors(def) { m_responseTags = {"<R>"}; }
    void Ask(int expectsReply = 1, int holdOffMs = 0) {
        QueueCommand(std::make_unique<CEnergyMonitorCommand>(CQMString("ASK\r\n"), 0, expectsReply, holdOffMs));
    }
    void ProcessResponse(const CQMString& element) override { replies.push_back(NarrowText(element)); }
    void Chunk(const std::string& bytes) {
        ProcessIncomingData(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
    }
    std::vector<std::string> replies;
};

TEST_F(EnergyTest, AnAwaitedReplyHoldsTheSendsAndIsGivenUpAfterASecond) {
    ASSERT_NO_FATAL_FAILURE(Start());  // the core's trace log
    CSystemComponentDef def(1, CQMString("Monitor"), CQMString(""), 0, 0);
    AwaitingMonitor awaiting(&def);
    awaiting.SetTraceOn(1);
    CNetworkBridge bridge(99, 0, &awaiting, CHouseTcp{"meter.local", 80});
    awaiting.SetBridge(&bridge);
    awaiting.Ask();
    awaiting.Ask();
    ASSERT_EQ(awaiting.HasCommand(), 1);
    EXPECT_EQ(awaiting.ProcessCommand(), 1);
    EXPECT_TRUE(Traced("Monitor: SEND: ASK"));  // no IPv4 address to show
    EXPECT_EQ(awaiting.HasCommand(), 0);
    awaiting.Chunk("<R>par");
    clock.Advance(1000);
    awaiting.OnComponentIdle();
    EXPECT_EQ(awaiting.HasCommand(), 0);
    clock.Advance(1);
    awaiting.OnComponentIdle();
    EXPECT_TRUE(Traced("WARNING: Timeout waiting for response"));
    EXPECT_EQ(awaiting.HasCommand(), 1);
    awaiting.Chunk("t</R>");  // the buffer went with the wait
    awaiting.OnComponentIdle();
    EXPECT_TRUE(awaiting.replies.empty());

    // A reply ends the wait.
    EXPECT_EQ(awaiting.ProcessCommand(), 1);
    EXPECT_EQ(awaiting.HasCommand(), 0);
    awaiting.Ask();
    awaiting.Chunk("<R>ok</R>");
    awaiting.OnComponentIdle();
    EXPECT_EQ(awaiting.replies, std::vector<std::string>{"<R>ok</R>"});
    EXPECT_EQ(awaiting.HasCommand(), 1);
    awaiting.ClearCommands();
    EXPECT_EQ(awaiting.CommandStackEmpty(), 1);
}

// A request's hold-off keeps the next one back until one of the poll timers has passed it.
TEST_F(EnergyTest, AHoldOffHoldsTheNextRequestWhileEveryPollTimerIsBelowIt) {
    ASSERT_NO_FATAL_FAILURE(Start());
    CSystemComponentDef def(1, CQMString("Monitor"), CQMString(""), 0, 0);
    AwaitingMonitor held(&def);  // its poll timers start now and no poll restarts them
    CNetworkBridge bridge(99, 0, &held, CHouseTcp{"meter.local", 80});
    held.SetBridge(&bridge);
    held.Ask(0, 500);
    held.Ask(0, 0);
    ASSERT_EQ(held.ProcessCommand(), 1);
    EXPECT_EQ(held.HasCommand(), 0);
    clock.Advance(499);
    EXPECT_EQ(held.HasCommand(), 0);
    clock.Advance(1);
    EXPECT_EQ(held.HasCommand(), 1);
    ASSERT_EQ(held.ProcessCommand(), 1);
    EXPECT_EQ(held.HasCommand(), 0) << "the send list is empty";
    EXPECT_EQ(held.CommandStackEmpty(), 1);
}

}  // namespace
