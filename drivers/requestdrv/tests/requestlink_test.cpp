// The F.Series link on the simulated server: its connection, pacing and keep-alive, the frames
// it hands its zones, the roll call, its saved data and firmware choice, and the music share.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/qmfile.h"
#include "drivers/requestdrv/tests/requestfixture.h"
#include "varkel/audio/audioserver.h"
#include "varkel/audio/audioshare.h"
#include "varkel/runtime/narrowtext.h"

namespace {

using qmtest::RollCallResponder;

// Drives a loaded link through the fixture and checks both ends of it: the bytes that reach the
// simulated control connection and the frames its zone recorders were handed. Tests that need a
// connection call Load and then Started before they send bytes or move the clock. Tests that load
// with false call Discover or the saved-data methods themselves. Where a result can take several
// steps, steps are run until a condition holds, and only then are frames, traces or counts
// compared.
class RequestLinkTest : public qmtest::RequestFixture {};

// The ints are narrowed one by one, so values above 0x7F need no cast at the call, and a zero byte
// would be kept because the string is appended to, not read as C text.
std::string Bytes(std::initializer_list<int> bytes) {
    std::string out;
    for (int b : bytes) out += static_cast<char>(b);
    return out;
}

// The stream splits after 0xFF 0xFB and after 0xFF 0xFA, and the end pair stays part of the frame.
// 0xFF 0xFC does not end one, so 'A' through 0xFF 0xFA is a single frame. The last 'C' has no end
// pair and must not show up as a third frame.
TEST_F(RequestLinkTest, ConnectsTellsItsZonesAndHandsThemEveryFrame) {
    ASSERT_TRUE(Load({0xF1, 0xF3}));
    ASSERT_TRUE(Started());
    EXPECT_TRUE(Traced("ReQuestF Connected OK"));
    for (auto* zone : recorders) EXPECT_EQ(zone->connects, 1);
    // One frame cut in two and one with 0xFF 0xFC inside it, in one read or several.
    ASSERT_TRUE(wire.Send(Bytes({0x32, 0x11, 0x05})));
    ASSERT_TRUE(wire.Send(Bytes({0x02, 0xF1, 0xFF, 0xFB, 'A', 0xFF, 0xFC, 'B', 0xFF, 0xFA, 'C'})));
    ASSERT_TRUE(PassUntil([&] { return recorders[1]->Frames().size() == 2; }));
    for (auto* zone : recorders)
        EXPECT_EQ(zone->Frames(), (std::vector<std::string>{Bytes({0x32, 0x11, 0x05, 0x02, 0xF1, 0xFF, 0xFB}),
                                                             Bytes({'A', 0xFF, 0xFC, 'B', 0xFF, 0xFA})}));
}

// The 1100 bytes carry no end pair and so cannot fit a frame of at most 1024 bytes.
TEST_F(RequestLinkTest, AFrameThatOverrunsTheBufferIsDropped) {
    ASSERT_TRUE(Load({0xF1}));
    ASSERT_TRUE(Started());
    ASSERT_TRUE(wire.Send(std::string(1100, 'x')));
    ASSERT_TRUE(PassUntil([&] { return Traced("Error: Buffer Overrun"); }));
    // The leading 0xFF 0xFB closes whatever is left of the x's, so that 'G' starts a frame of its
    // own.
    ASSERT_TRUE(wire.Send(Bytes({0xFF, 0xFB, 'G', 0xFF, 0xFB})));
    // The remains of the x's may arrive as an earlier frame, so only the last one is compared. The
    // test for empty has to come first, since back() on an empty vector is undefined.
    ASSERT_TRUE(PassUntil([&] { return !recorders[0]->Frames().empty() && recorders[0]->Frames().back() == Bytes({'G', 0xFF, 0xFB}); }));
    for (const std::string& frame : recorders[0]->Frames()) EXPECT_LE(frame.size(), 1024u);
}

TEST_F(RequestLinkTest, SendsOneCommandPerStepAndNoneInAStepThatReceived) {
    ASSERT_TRUE(Load({0xF2}));
    ASSERT_TRUE(Started());
    link->QueueCommand(CRequestCommand::Make('0', 0x8C, 0xF2));
    link->QueueCommand(CRequestCommand::Make('0', 0x84, 0xF2));
    link->QueueCommand(CRequestCommand::Make('I', 40, 0xFF));
    system->CommPass();
    // Three were queued and one step has run, which leaves two.
    EXPECT_EQ(link->NQueuedCommands(), 2);
    ASSERT_TRUE(wire.Send(Bytes({'x', 0xFF, 0xFB})));
    ASSERT_TRUE(CommUntil([&] { return !recorders[0]->Frames().empty(); }));
    // The step that took the frame sent nothing more.
    EXPECT_EQ(link->NQueuedCommands(), recorders[0]->queuedAtFrame.load());
    ASSERT_TRUE(CommUntil([&] { return link->NQueuedCommands() == 0; }));
    // The queue can be empty before the other end has read everything. The total is 5 + 5 + 2 = 12
    // bytes: a command made for 0xFF goes out as its letter and number alone, without a zone byte
    // or end pair.
    ASSERT_TRUE(wire.WaitUntil([&] { return control.received.size() >= 12; }));
    EXPECT_EQ(Received(), Bytes({'0', 0x8C, 0xF2, 0xFF, 0xFB, '0', 0x84, 0xF2, 0xFF, 0xFB, 'I', 40}));
    EXPECT_TRUE(Traced("ReQuest SEND: 30 8C F2 FF FB"));

    Advance(300);
    EXPECT_EQ(link->ZoneCommandAge(0xF2), 300u);
    // A command made for 0xFF was sent as well, yet its age reads 0: only the real zone's age
    // follows the clock here.
    EXPECT_EQ(link->ZoneCommandAge(0xFF), 0u);
    link->QueueCommand(CRequestCommand::Make('0', 0x0E, 0xF2));
    link->QueueCommand(CRequestCommand::Make('0', 0x0E, 0xF2));
    link->ClearCommands();
    EXPECT_EQ(link->NQueuedCommands(), 0);
}

// The two limits count different things. Sending the keep-alive does not restart the count of
// silence, because only received bytes would end it.
TEST_F(RequestLinkTest, KeepAliveAfterEightSecondsAndReconnectAfterTwelveOfSilence) {
    ASSERT_TRUE(Load({0xF3}));
    ASSERT_TRUE(Started());
    // Drained first, so that no waiting command is left to go out once the clock moves.
    ASSERT_TRUE(CommUntil([&] { return link->NQueuedCommands() == 0; }));
    Advance(8001);
    ASSERT_TRUE(PassUntil([&] { return Received() == Bytes({'G', 0xF3, 0xFF, 0xFB}); }));
    EXPECT_FALSE(Traced("ReQuestF Disconnected"));
    // Nothing came for more than 12 seconds: the link connects again.
    Advance(4000);
    // 8001 + 4000 is 12001 ms without a byte received, just past the limit. The count is 2 because
    // the first connection was already reported to the recorder once.
    ASSERT_TRUE(PassUntil([&] { return recorders[0]->connects == 2; }));
    EXPECT_TRUE(Traced("ReQuestF Disconnected"));
}

TEST_F(RequestLinkTest, KeepAliveWithoutZonesIsTheLetterAlone) {
    ASSERT_TRUE(Load());
    ASSERT_TRUE(Started());
    Advance(8001);
    ASSERT_TRUE(PassUntil([&] { return Received() == "G"; }));
}

// The reply marked true is passed over although its port line equals the matching one's, and the
// second because its name holds a path. The third matches; its name becomes a folder name, with
// the space turned into an underscore. Of the three folders below MP3s, neither the Inbox nor
// Playlists is taken as the disk folder, which leaves Music.
TEST_F(RequestLinkTest, RollCallFindsTheBridgesServerAndSkipsOthers) {
    rollCall.SetReplies({{"ARQName: Kitchen\nCtrlPort: 3663\n", true},
                         {"ARQName: ../etc\nCtrlPort: 3663\n", false},
                         {"ARQName: Den Server\nCtrlPort: 3663\nHDAddress: 10.1.1.1\n", false}});
    root.WriteFile("Den_Server/MP3s/000000000 Inbox/x.mp3", "x");
    root.WriteFile("Den_Server/MP3s/Playlists/p.m3u", "x");
    root.WriteFile("Den_Server/MP3s/Music/a.mp3", "x");
    ASSERT_TRUE(Load({}, false));
    PauseOnFakeClock(0);
    EXPECT_EQ(link->Discover(), 1);
    const std::vector<std::string> calls = rollCall.RollCalls();
    ASSERT_EQ(calls.size(), 1u);
    // The call ends with a zero byte that belongs to it: 17 characters and the zero make 18.
    // Without the explicit length the expected string would stop before the zero.
    EXPECT_EQ(calls[0], std::string("ARQFIND ROLLCALL:\0", 18));
    EXPECT_EQ(link->ServerName(), "Den_Server");
    EXPECT_EQ(link->DiskFolder(), "Music");
    EXPECT_EQ(TraceCount("SKIPPING"), 2);
    EXPECT_TRUE(Traced("Found ReQuest:    Kitchen"));
    EXPECT_TRUE(Traced(" HDAddress: 10.1.1.1"));
    EXPECT_TRUE(Traced("MATCH"));
}

// The two lines in front take 28 bytes, so the name is still found. The 1500 filler characters and
// a line break push HDAddress to offset 1529, beyond what is read.
TEST_F(RequestLinkTest, ALongReplyIsReadAsItsFirstThousandBytes) {
    rollCall.SetReplies({{"ARQName: Den\nCtrlPort: 3663\n" + std::string(1500, '#') + "\nHDAddress: hidden\n", false}});
    ASSERT_TRUE(Load({}, false));
    PauseOnFakeClock(0);
    EXPECT_EQ(link->Discover(), 1);
    EXPECT_EQ(link->ServerName(), "Den");
    EXPECT_FALSE(Traced("HDAddress: hidden"));
}

TEST_F(RequestLinkTest, RollCallWithoutAMatchEndsAfterASecond) {
    rollCall.SetReplies({{"ARQName: Kitchen\n", true}});
    ASSERT_TRUE(Load({}, false));
    PauseOnFakeClock(1);
    const std::uint32_t before = platform::TickCount();
    EXPECT_EQ(link->Discover(), 0);
    EXPECT_GE(platform::TickCount() - before, 1000u);
    EXPECT_TRUE(Traced("TIMEOUT LOOKING FOR PLAYER"));
    EXPECT_TRUE(link->ServerName().empty());
    // Both sockets were closed: the reply port can be bound again.
    platform::SocketHandle socket = platform::OpenDatagramSocket();
    // The bind would fail if Discover still held the port.
    EXPECT_TRUE(platform::BindSocket(socket, platform::MakeSocketAddress(127, 0, 0, 1, static_cast<std::uint16_t>(replyPort))));
    platform::CloseSocketHandle(socket);
}

// The choice is an index into the three names: 0, 1 and 2 stand for generations 2, 4 and 6.
TEST_F(RequestLinkTest, SavedDataAndFirmwareChoice) {
    ASSERT_TRUE(Load({}, false));
    CQMMSG list(0, 0);
    ASSERT_EQ(link->LoadConfigDropList(&list), 1);
    list.ResetRead();
    EXPECT_EQ(list.X_GetInt(), 2);
    // Three entries follow, each a text and then a number that is read only to reach the next
    // text.
    EXPECT_EQ(list.X_GetInt(), 3);
    for (const char* name : {"Version 2 Firmware", "Version 4 Firmware", "Version 6 Firmware"}) {
        CQMString text = list.GetString();
        EXPECT_EQ(NarrowText(text), name);
        list.X_GetInt();
    }
    link->SetConfigDropList(1);
    EXPECT_EQ(link->Generation(), 4);
    // Data of version 258 carries the choice, so 4 comes back. Data of version 257 does not, and
    // reading it gives 6 whatever was set before.
    for (int version : {258, 257}) {
        const CQMString path("request.dat");
        {
            CQMFile file(path);
            ASSERT_TRUE(file.Open(2));
            ASSERT_TRUE(link->WriteClientData(&file, version));
            file.Close();
        }
        // Moves the link to another generation before reading, so that a 4 afterwards can only
        // come from the file.
        link->SetConfigDropList(0);
        CQMFile file(path);
        ASSERT_TRUE(file.Open(1));
        ASSERT_TRUE(link->ReadClientData(&file, version));
        EXPECT_EQ(link->Generation(), version == 258 ? 4 : 6) << version;
        EXPECT_EQ(link->ShareID(), -1);
        // Puts generation 4 back for the next round's write.
        link->SetConfigDropList(1);
    }
}

TEST_F(RequestLinkTest, FirmwareTwoRegistersThePlainShareOnceAndDropsItOnAChange) {
    root.WriteFile("Den_Server/MP3s/Music/a.mp3", "x");
    ASSERT_TRUE(Load({}, true, R"("choice": 0, )"));
    ASSERT_TRUE(Started());
    ASSERT_TRUE(PassUntil([&] { return link->ShareID() > 0; }));
    CAudioShare* share = CAudioServer::Instance()->ShareByID(link->ShareID());
    ASSERT_NE(share, nullptr);
    EXPECT_EQ(NarrowText(share->Name()), "\\\\Den_Server\\MP3s");
    EXPECT_EQ(share->Kind(), 1);
    // Further passes with a share in place must not register it again.
    Passes(5);
    EXPECT_EQ(TraceCount("Add ReQuest Share:"), 1);
    // Kept because the change sets the link's own id to -1, and the old id is needed to ask the
    // server whether the share is gone.
    const int id = link->ShareID();
    link->SetConfigDropList(2);
    EXPECT_EQ(link->ShareID(), -1);
    EXPECT_EQ(CAudioServer::Instance()->ShareByID(id), nullptr);
    // Firmware 6 browses instead; no share comes back.
    Passes(5);
    EXPECT_EQ(link->ShareID(), -1);
}

TEST_F(RequestLinkTest, BelowFirmwareSixNothingIsBrowsed) {
    ASSERT_TRUE(Load({}, true, R"("choice": 1, )"));
    ASSERT_TRUE(Started());
    EXPECT_EQ(link->Generation(), 4);
    CServerClient client{5};
    // The refusal is 0, and no procedure may be left behind for a request that was not accepted.
    EXPECT_EQ(link->ServeSortRequest(1, 0, 0, 0, &client, 300, 0), 0);
    EXPECT_EQ(link->FindProcedure(1, 0, 0), nullptr);
    // The library reaches the panels as the share the link registers, named after the server.
    ASSERT_TRUE(PassUntil([&] { return link->ShareID() > 0; }));
    CAudioShare* share = CAudioServer::Instance()->ShareByID(link->ShareID());
    ASSERT_NE(share, nullptr);
    // Generation 4 registers kind 6 under the bare server name, where generation 2 uses kind 1 and
    // a network path.
    EXPECT_EQ(share->Kind(), 6);
    EXPECT_EQ(NarrowText(share->Name()), "Den_Server");
}

TEST_F(RequestLinkTest, UnInstallRemovesTheShare) {
    ASSERT_TRUE(Load({}, true, R"("choice": 0, )"));
    ASSERT_TRUE(Started());
    ASSERT_TRUE(PassUntil([&] { return link->ShareID() > 0; }));
    // Read before the call, so that the lookup afterwards does not depend on what the link still
    // holds.
    const int id = link->ShareID();
    link->UnInstall();
    EXPECT_EQ(CAudioServer::Instance()->ShareByID(id), nullptr);
    EXPECT_EQ(link->CanAccept(5022), 1);
    EXPECT_EQ(link->CanAccept(5014), 1);
    EXPECT_EQ(link->CanAccept(5006), 0);
}

}  // namespace
