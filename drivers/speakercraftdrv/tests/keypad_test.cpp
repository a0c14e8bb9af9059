// The peripheral's screens as panel pages, and panel list moves and keys as its frames.
#include <gtest/gtest.h>

#include "common/qmmsg.h"
#include "mzcfixture.h"
#include "varkel/runtime/narrowtext.h"

namespace {

// A test calls Start() first, since that sets keypad, and then Watch() if it reads what the panel
// was sent.
class MZCKeypadTest : public MZCTest {
protected:
    void Watch() {
        CServerHost::AddClient(&panel);
        keypad->AddSink(&panel, 31);
    }
    // The base stops the core first, so nothing is still running that could send to the panel when
    // it leaves the host's list.
    void TearDown() override {
        MZCTest::TearDown();
        CServerHost::RemoveClient(&panel);
    }
    // The pages go out at most every 50 ms.
    int MessagesOf(int id) {
        // Tests poll this inside PassUntil, so each poll moves the clock on by one idle period and
        // lets the next pass send a page that was held back.
        clock.Advance(CSpeakerCraftKeypad::kIdleMs);
        int n = 0;
        // The count covers everything the client holds, not just what came since the last call, so
        // a second wait for the same message ID would need a higher target.
        for (const auto& record : panel.Received())
            if (CQMMSG(reinterpret_cast<const QMT_HEADER*>(record.data())).MessageID() == id) ++n;
        return n;
    }
    std::vector<std::pair<int, int>> Commands() { return Sim([](auto& s) { return s.peripherals[0].commands; }); }
    // The bar follows each caption, empty ones too, so the result also shows how many controls
    // there are: "Music||" is two controls, the second without text.
    std::string Captions() {
        std::string all;
        for (int i = 0; i < keypad->NControls(); ++i) all += NarrowText(keypad->Caption(i)) + "|";
        return all;
    }
    CServerClient panel{5};
};

// Builds a now-playing frame. The numbers beside the first four bytes are their offsets in the
// whole frame, whose header takes bytes 0 to 5. Four 32-bit values follow from offset 10, and the
// texts start at 26.
std::string NowPlaying(std::uint32_t elapsedMs) {
    std::string body;
    body += '\x01';  // 6
    body += '\x01';  // 7 playing
    body += '\x02';  // 8 repeat all
    body += '\x00';  // 9 shuffle off
    // Low byte first: 200000 is 0x00030D40 and goes out as 40 0D 03 00. The page test shows 12 and
    // 3 as "3 / 12", and the two times in milliseconds as minutes and seconds.
    for (const std::uint32_t v : {12u, 3u, 200000u, elapsedMs})
        for (int i = 0; i < 4; ++i) body += static_cast<char>(v >> (8 * i) & 0xFF);
    // The length is given because the text holds zero bytes; without it the string would end after
    // "Song". 5 + 7 + 6 bytes make 18, the last terminator included.
    body += std::string("Song\0Artist\0Album\0", 18);
    return qmtest::MZCController::LongFrame(0x93, 0x30, qmtest::MZCController::Bytes(body.begin(), body.end()));
}

TEST_F(MZCKeypadTest, MenuBecomesAPageAndAListSentToTheClients) {
    Start();
    Watch();
    EXPECT_EQ(keypad->ExecuteCommand(1348), 0);  // select: the peripheral answers with its menu
    ASSERT_TRUE(PassUntil([&] { return MessagesOf(CSpeakerCraftKeypad::kPageMessage) >= 1; })) << TraceLog();
    EXPECT_EQ(Captions(), "Music||");
    ASSERT_TRUE(PassUntil([&] { return MessagesOf(CSpeakerCraftKeypad::kListMessage) >= 1; }));
    CQMMSG info(1, 1);
    keypad->GetListInfo(&info);
    // GetListInfo() has just written to the message, so reading has to go back to its start.
    info.ResetRead();
    EXPECT_EQ(info.X_GetInt(), 0x100);
    EXPECT_EQ(info.X_GetInt(), 0);
    EXPECT_EQ(info.X_GetInt(), 6);
    EXPECT_EQ(NarrowText(info.GetString()), "Album 1");
    EXPECT_EQ(Commands(), (std::vector<std::pair<int, int>>{{15, 0}}));
    EXPECT_EQ(keypad->ExecuteCommand(9999), 1344);
}

TEST_F(MZCKeypadTest, ListJumpsGoInMovesOfAtMost250Lines) {
    Start();
    Sim([](auto& s) {
        for (int i = 0; i < 700; ++i) s.peripherals[0].items.push_back("Track");
        return 0;
    });
    // 600 lines go as 250 + 250 + 100, and the command {0, 0} follows the last move, which makes
    // four frames.
    EXPECT_EQ(keypad->GotoListItem(600, 0), 1);
    ASSERT_TRUE(TookFrames(4));
    EXPECT_EQ(Commands(), (std::vector<std::pair<int, int>>{{14, 250}, {14, 250}, {14, 100}, {0, 0}}));
}

// A panel's row far past any list the peripheral holds moves it as far as the longest list goes.
TEST_F(MZCKeypadTest, AMoveFarPastAnyListIsHeldToTheLongest) {
    Start();
    EXPECT_EQ(keypad->ScrollListTo(83886083), 1);
    // At 250 lines a frame, the 100000 lines named in the trace take 400 frames. The loop waits
    // for one more frame at a time, so a stall fails with the count reached.
    constexpr std::size_t kFrames = CSpeakerCraftKeypad::kMaxMoveLines / CSpeakerCraftKeypad::kMaxScroll;
    while (FrameCount() < kFrames) ASSERT_TRUE(TookFrames(FrameCount() + 1)) << FrameCount();
    const std::vector<std::pair<int, int>> commands = Commands();
    EXPECT_EQ(commands, (std::vector<std::pair<int, int>>(kFrames, {14, 250})));
    EXPECT_NE(TraceLog().find("Scroll of 83886088 lines held to 100000"), std::string::npos) << TraceLog();
}

TEST_F(MZCKeypadTest, GotoTheHighlightedItemSelectsAfterTwoSeconds) {
    Start();
    ASSERT_EQ(keypad->ExecuteCommand(1345), 0);  // a menu arrives
    ASSERT_TRUE(TookFrames(1));
    ASSERT_TRUE(PassUntil([&] { return keypad->NControls() == 2; }));
    // Item 6 is already highlighted, so no move is sent. The count stays at the one frame of the
    // menu request until the two seconds have passed on the test's clock.
    EXPECT_EQ(keypad->GotoListItem(6, 1), 1);  // the window moved down 6: item 6 is highlighted
    Passes(30);
    EXPECT_EQ(FrameCount(), 1u);
    clock.Advance(2001);
    ASSERT_TRUE(TookFrames(2));
    // The same command that ExecuteCommand(1348) sends for select.
    EXPECT_EQ(Commands().back(), std::make_pair(15, 0));
    EXPECT_EQ(TraceCount("Selecting Menu Item"), 1);
}

TEST_F(MZCKeypadTest, NowPlayingOfflineAndShortMenus) {
    Start();
    Watch();
    // The now-playing flag of a menu frame switches the page; 0x93 frames then redraw it.
    std::string body(39, '\0');
    // Byte 0 of the body is byte 6 of the frame: 2 switches to the now-playing page, 4 to the
    // offline page. Six header bytes and 39 of body reach the 45 that a menu frame needs.
    body[0] = 2;
    Feed(qmtest::MZCController::LongFrame(0x94, 0x30, qmtest::MZCController::Bytes(body.begin(), body.end())));
    Feed(NowPlaying(125000));
    // Feed() hands the bytes straight to the controller object, so the captions change without a
    // pass; only the message to the panel needs passes. 125000 ms shows as 02:05 and 200000 ms as
    // 03:20.
    EXPECT_EQ(Captions(), "Playing 3 / 12|Song|Artist|Album|02:05 / 03:20|Playing|Repeat All|Shuffle Off|");
    ASSERT_TRUE(PassUntil([&] { return MessagesOf(CSpeakerCraftKeypad::kPageMessage) >= 1; }));

    body[0] = 4;
    Feed(qmtest::MZCController::LongFrame(0x94, 0x30, qmtest::MZCController::Bytes(body.begin(), body.end())));
    EXPECT_EQ(Captions(), "Device Not Available|");
    // Shorter than 45 bytes: ignored.
    const std::string shortMenu = qmtest::MZCController::LongFrame(0x94, 0x30, qmtest::MZCController::Bytes(30, 0));
    // Refused with 0, and the page shown before stays as it was.
    EXPECT_EQ(keypad->ProcessMessage(reinterpret_cast<const std::uint8_t*>(shortMenu.data()),
                                     static_cast<int>(shortMenu.size())),
              0);
    EXPECT_EQ(Captions(), "Device Not Available|");
}

}  // namespace
