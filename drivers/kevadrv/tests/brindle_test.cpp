// The Brindle dock keypad on its own serial line, against the dock simulator: the menu becomes a
// page, the status and texts a now-playing message, keypad commands the dock's key codes.
#include "devicefixture.h"

#include "drivers/kevadrv/brindle.h"
#include "drivers/kevadrv/sim/brindledocksim.h"
#include "varkel/runtime/serverclient.h"
#include "varkel/runtime/serverhost.h"

namespace {

struct CNowPlaying {
    std::string status, artist, album, track;
};

// The data of a received record, after its 8-byte header.
CQMMSG Record(const std::vector<std::uint8_t>& bytes) {
    return CQMMSG(reinterpret_cast<const QMT_HEADER*>(bytes.data()));
}

class BrindleTest : public KevaDeviceTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(dock.wire.IsOpen());
        dock.With([](qmtest::BrindleDockSim& d) { d.items = {"One", "Two", "Three", "Four", "Five", "Six"}; });
        BuildOwnPort(13002, dock.wire);
        ASSERT_TRUE(Settled());
    }
    void TearDown() override {
        KevaDeviceTest::TearDown();
        CServerHost::RemoveClient(&client);
    }
    CBrindle* Dock() { return Get<CBrindle>("Own"); }
    bool Settled() {
        return PassUntil([&] { return Dock()->NQueued() == 0 && !Dock()->AwaitingMenu() && !Dock()->AwaitingReply(); });
    }
    // A panel that watches the keypad.
    void Watch() {
        CServerHost::AddClient(&client);
        Dock()->AddSink(&client, 7);
    }
    CNowPlaying LastNowPlaying() {
        const auto received = client.Received();
        for (auto it = received.rbegin(); it != received.rend(); ++it) {
            CQMMSG msg = Record(*it);
            if (msg.MessageID() != CBrindle::kStatusMessage || msg.X_GetInt() != 0) continue;
            CNowPlaying playing;
            playing.status = Text8(msg.GetString());
            playing.artist = Text8(msg.GetString());
            playing.album = Text8(msg.GetString());
            playing.track = Text8(msg.GetString());
            return playing;
        }
        return {};
    }
    // The pages sent to the watcher so far.
    int Pages() {
        int pages = 0;
        for (const auto& bytes : client.Received()) {
            CQMMSG msg = Record(bytes);
            if (msg.MessageID() == CBrindle::kStatusMessage && msg.X_GetInt() == 1) ++pages;
        }
        return pages;
    }
    std::vector<std::string> KeysSince(std::size_t from) {
        const std::vector<std::string> lines = dock.Lines();
        return std::vector<std::string>(lines.begin() + static_cast<long>(std::min(from, lines.size())), lines.end());
    }

    Simulated<qmtest::BrindleDockSim> dock;
    CServerClient client{1};
};

TEST_F(BrindleTest, ConnectingAsksForEverythingAndBuildsThePage) {
    EXPECT_EQ(dock.Lines(),
              (std::vector<std::string>{"*VQ", "*FB,S=1,D=1,I=1,N=1", "*SQ", "*PQ", "*DQ"}));
    EXPECT_EQ(Dock()->PlayState(), CBrindle::kStopped);
    EXPECT_EQ(Dock()->Power(), 1);
    EXPECT_EQ(Dock()->NMenuLines(), 6);
    const std::vector<CControlDef> controls = Dock()->Controls();
    ASSERT_EQ(controls.size(), 7u);
    EXPECT_EQ(controls[0].m_type, 100);
    EXPECT_EQ(Text8(controls[0].m_caption), "Music");
    EXPECT_EQ(controls[0].m_rect, CQ8WRect(1, 1, 254, 33));
    EXPECT_EQ(controls[3].m_type, 185);
    EXPECT_EQ(controls[3].m_id, Dock()->ID());
    EXPECT_EQ(controls[3].m_nLine, 2);
    EXPECT_EQ(controls[3].m_rect, CQ8WRect(1, 3 * 36 + 1, 254, 33));
    EXPECT_EQ(controls[1].m_bSelected, 1);
    EXPECT_TRUE(CEventServer::IsRegistered(CEventServer::kCommand, Dock()->ID(), 1384));
    EXPECT_TRUE(CEventServer::IsRegistered(CEventServer::kCommand, Dock()->ID(), 1300));
}

TEST_F(BrindleTest, WatchersGetThePageAndTheNowPlayingMessage) {
    Watch();
    system->IdlePass();
    const auto received = client.Received();
    ASSERT_EQ(received.size(), 2u);
    CQMMSG page = Record(received[0]);
    EXPECT_EQ(page.MessageID(), CBrindle::kStatusMessage);
    EXPECT_EQ(page.SenderID(), 7);
    EXPECT_EQ(page.X_GetInt(), 1);
    EXPECT_EQ(page.X_GetInt(), 7);  // the title and six lines
    const CNowPlaying playing = LastNowPlaying();
    EXPECT_EQ(playing.status, "Stopped");
    EXPECT_EQ(playing.artist, "Artist");
    EXPECT_EQ(playing.track, "Track");
    system->IdlePass();
    EXPECT_EQ(client.Received().size(), 2u);
    // Play mode in the status text.
    dock.wire.Send("&SR,D=1,S=1,I=1,L=2,M=0,P=1,R=1,V=1\r");
    ASSERT_TRUE(PassUntil([&] { return client.Received().size() == 3; }));
    EXPECT_EQ(LastNowPlaying().status, "Playing (Repeat All + Random)");
    dock.wire.Send("&SR,D=1,S=2,I=1,L=0,M=0,P=1,R=1,V=1\r");
    ASSERT_TRUE(PassUntil([&] { return client.Received().size() == 4; }));
    EXPECT_EQ(LastNowPlaying().status, "Paused (Random)");
    // The iPod leaves: texts go, the status says so.
    dock.wire.Send("&SR,D=1,S=0,I=0,L=0,M=0,P=1,R=0,V=1\r");
    ASSERT_TRUE(PassUntil([&] { return client.Received().size() == 5; }));
    EXPECT_EQ(LastNowPlaying().status, "No iPod Connected");
    EXPECT_EQ(LastNowPlaying().artist, "");
    // Too short a status report is ignored.
    ASSERT_TRUE(Deliver(dock.wire, "&SR,D=1,I=1\r", Dock()));
    EXPECT_EQ(Dock()->PlayState(), CBrindle::kNoIPod);
}

TEST_F(BrindleTest, TheMenuIsPublishedOnlyWhenWhole) {
    dock.wire.SetAnswering(false);
    Watch();
    system->IdlePass();
    ASSERT_EQ(Pages(), 1);
    ASSERT_TRUE(Deliver(dock.wire, "&MN,3,Songs\r&LN,N,0,A\r&LN,S,1,B\r", Dock()));
    system->IdlePass();
    EXPECT_EQ(Pages(), 1);
    dock.wire.Send("&LN,N,2,C\r");
    ASSERT_TRUE(PassUntil([&] { return Pages() == 2; }));
    ASSERT_EQ(Dock()->Controls().size(), 4u);
    EXPECT_EQ(Dock()->SelectedLine(), 1);
    EXPECT_EQ(Dock()->Controls()[3].m_rect, CQ8WRect(1, 3 * 36 + 1, 254, 33));
    // An empty menu is published at once, with its title alone.
    dock.wire.Send("&MN,0,Empty\r");
    ASSERT_TRUE(PassUntil([&] { return Pages() == 3; }));
    EXPECT_EQ(Dock()->Controls().size(), 1u);
    // Bytes before a line's "&" are dropped with it.
    dock.wire.Send("LN,N,0,lost\rjunk&MN,1,Kept\r&LN,S,0,Only\r");
    ASSERT_TRUE(PassUntil([&] { return Pages() == 4; }));
    ASSERT_EQ(Dock()->Controls().size(), 2u);
    EXPECT_EQ(Text8(Dock()->Controls()[0].m_caption), "Kept");
    // Counts and line numbers no page can hold are not taken.
    ASSERT_TRUE(Deliver(dock.wire, "&MN,99999999999,Huge\r&LN,N,4294967297,x\r&LN,N,-2,y\r", Dock()));
    EXPECT_EQ(Dock()->Controls().size(), 2u);
    EXPECT_EQ(Dock()->NMenuLines(), 1);
}

TEST_F(BrindleTest, AKeyCodeWaitsForTheWholeMenu) {
    dock.wire.SetAnswering(false);
    const std::size_t sent = dock.Lines().size();
    EXPECT_EQ(Dock()->ExecuteCommand(1345), 1);
    EXPECT_EQ(Dock()->ExecuteCommand(1346), 1);
    ASSERT_TRUE(PassUntil([&] { return dock.Lines().size() == sent + 1; }));
    ASSERT_TRUE(Deliver(dock.wire, "&MN,2,Menu\r&LN,S,0,A\r", Dock()));
    Passes(3);
    EXPECT_EQ(dock.Lines().size(), sent + 1);
    dock.wire.Send("&LN,N,1,B\r");
    ASSERT_TRUE(PassUntil([&] { return dock.Lines().size() == sent + 2; }));
    EXPECT_EQ(KeysSince(sent), (std::vector<std::string>{"*IR,497A", "*IR,587A"}));
    // No menu at all: the next goes after 600 ms.
    Dock()->ExecuteCommand(1348);
    Passes(5);
    EXPECT_EQ(dock.Lines().size(), sent + 2);
    clock.Advance(599);
    Passes(5);
    EXPECT_EQ(dock.Lines().size(), sent + 2);
    clock.Advance(1);
    ASSERT_TRUE(PassUntil([&] { return dock.Lines().size() == sent + 3; }));
    EXPECT_NE(TraceLog().find("Command timed out"), std::string::npos);
}

TEST_F(BrindleTest, KeypadCommandsBecomeKeyCodes) {
    struct Case {
        int command;
        std::vector<std::string> keys;
    } cases[] = {
        {1290, {}},  // play toggles only while playing
        {1300, {"*IR,A04F"}},
        {1300, {}},  // now playing
        {1290, {"*IR,A04F"}},
        {1349, {"*IR,058F"}},
        {1420, {"*IR,587A"}},
        {1383, {"*IR,3A7A", "*IR,3A7A", "*IR,3A7A", "*IR,3A7A", "*IR,3A7A"}},  // from line 0: the count less one
        {1384, {"*IR,497A", "*IR,497A", "*IR,497A", "*IR,497A", "*IR,497A"}},
        {1999, {}},
    };
    for (const Case& c : cases) {
        const std::size_t sent = dock.Lines().size();
        Dock()->ExecuteCommand(c.command);
        ASSERT_TRUE(Settled());
        EXPECT_EQ(KeysSince(sent), c.keys) << c.command;
    }
}

TEST_F(BrindleTest, SelectingAMenuLine) {
    const std::size_t sent = dock.Lines().size();
    EXPECT_EQ(Dock()->SelectMenuLine(11), 0);
    EXPECT_EQ(Dock()->SelectMenuLine(4), 1);  // from line 0
    ASSERT_TRUE(Settled());
    EXPECT_EQ(KeysSince(sent), (std::vector<std::string>{"*IR,497A", "*IR,497A", "*IR,497A", "*IR,497A", "*IR,C04F"}));
    EXPECT_EQ(Text8(Dock()->Controls()[0].m_caption), "Five");
    dock.With([](qmtest::BrindleDockSim& d) { d.items = {"A", "B", "C", "D", "E"}; });
    Dock()->ExecuteCommand(1345);
    ASSERT_TRUE(Settled());
    ASSERT_EQ(Dock()->SelectedLine(), 1);
    const std::size_t before = dock.Lines().size();
    Dock()->SelectMenuLine(0);
    ASSERT_TRUE(Settled());
    EXPECT_EQ(KeysSince(before), (std::vector<std::string>{"*IR,3A7A", "*IR,C04F"}));
}

TEST_F(BrindleTest, OversizedInputIsDropped) {
    Watch();
    const std::string half = "&" + std::string(699, 'x');
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(half.data());
    EXPECT_EQ(Dock()->ProcessIncomingData(bytes, 400), 1);
    EXPECT_EQ(Dock()->ProcessIncomingData(bytes, 700), 1);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(brindle, 286)"));
    std::uint8_t big[1024] = {};
    EXPECT_EQ(Dock()->ProcessIncomingData(big, sizeof big), 0);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(brindle, 280)"));
    dock.wire.Send("\r&PA,Still Here\r");  // the CR ends the stray line
    ASSERT_TRUE(PassUntil([&] { return LastNowPlaying().artist == "Still Here"; }));
}

}  // namespace
