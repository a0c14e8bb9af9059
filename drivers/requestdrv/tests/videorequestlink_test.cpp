// One pass of the VideoReQuest's control connection at a time, on a loopback socket pair: frames
// taken out of stray bytes and split reads, one frame sent a pass and none in a pass that
// received bytes, each frame held back by the pause of the one before (fake clock), the
// server's messages, and what the receive buffer does with bad input.
#include <gtest/gtest.h>

#include <string>

#include "drivers/requestdrv/tests/videorequestfixture.h"
#include "platform/tcpsocket.h"

namespace {

using qmtest::VideoRequestControlPort;

class VideoRequestLinkTest : public qmtest::VideoRequestFixture {
protected:
    void SetUp() override {
        VideoRequestFixture::SetUp();
        ASSERT_TRUE(Load(false));
        ASSERT_TRUE(OpenPair());
    }
    int Pass() { return movie->ServiceConnection(ComponentEnd()); }
    void Handle(const std::string& frame) {
        movie->ProcessMessage(reinterpret_cast<const std::uint8_t*>(frame.data()), static_cast<int>(frame.size()));
    }
};

TEST_F(VideoRequestLinkTest, AFrameBehindStrayBytesAndSplitOverTwoReadsIsTakenOnceWhole) {
    const std::string key = Bytes(CVideoRequestCommand::Key(0x15));
    movie->AddCommand(CVideoRequestCommand::Key(0x15));
    const std::string bytes = std::string("\x00\x00", 2) + VideoRequestControlPort::Message(0xA2, "Title");
    ASSERT_EQ(bytes, std::string("\x00\x00\xFC\xA0\x0F\xA2\x00\x00\x00\x05\x00Title", 16));
    ServerSends(bytes.substr(0, 10));
    EXPECT_EQ(Pass(), 1);
    EXPECT_EQ(NarrowText(movie->ActiveTitle()), "");
    ServerSends(bytes.substr(10));
    EXPECT_EQ(Pass(), 1);
    EXPECT_EQ(NarrowText(movie->ActiveTitle()), "Title");
    // Both passes received bytes, so the queued key waited for a quiet one.
    EXPECT_EQ(ServerReceived(), "");
    EXPECT_EQ(movie->NQueuedCommands(), 1);
    EXPECT_EQ(Pass(), 1);
    EXPECT_EQ(ServerReceived(key.size()), key);
    EXPECT_EQ(movie->NQueuedCommands(), 0);
}

TEST_F(VideoRequestLinkTest, OneFrameGoesAPassAndEachWaitsForThePauseOfTheOneBefore) {
    CVideoRequestCommand mode = CVideoRequestCommand::Key(0x0D);
    mode.SetDelay(350);
    CVideoRequestCommand all = CVideoRequestCommand::Key(0x07);
    all.SetDelay(300);
    movie->AddCommand(mode);
    movie->AddCommand(all);
    movie->AddCommand(CVideoRequestCommand::Key(0x15));
    EXPECT_EQ(Pass(), 1);
    EXPECT_EQ(ServerReceived(13), Bytes(mode));
    for (const auto& [advance, sent] : {std::pair{0, ""}, {349, ""}, {1, "all"}, {299, ""}, {1, "play"}}) {
        Advance(static_cast<std::uint32_t>(advance));
        EXPECT_EQ(Pass(), 1);
        const std::string expected = std::string(sent) == "all"    ? Bytes(all)
                                     : std::string(sent) == "play" ? Bytes(CVideoRequestCommand::Key(0x15))
                                                                   : "";
        EXPECT_EQ(ServerReceived(expected.size()), expected) << advance << " " << sent;
    }
    EXPECT_EQ(movie->NQueuedCommands(), 0);
}

TEST_F(VideoRequestLinkTest, TheFramesAsTheServerReadsThem) {
    EXPECT_EQ(Bytes(CVideoRequestCommand(5)), std::string("\xFC\xA0\x05\x01\x00\x00\x00\x03\x00\x01\x06\x00", 12));
    EXPECT_EQ(CVideoRequestCommand(4).length, 0);
    EXPECT_EQ(Bytes(CVideoRequestCommand::Key(0x0B)), std::string("\xFC\xA0\x0A\x01\x00\x00\x00\x04\x00\xFF\xFF\x0B\x00", 13));
    EXPECT_EQ(Bytes(CVideoRequestCommand::Digit(9)),
              std::string("\xFC\xA0\x0A\x03\x00\x00\x00\x08\x00\xFF\xFF\x13\x00\x00\x00\x09\x00", 17));
    const std::uint8_t extra[4] = {0x44, 1, 2, 3};
    EXPECT_EQ(Bytes(CVideoRequestCommand(0x0A, 2, 0xFF, 0x20, extra)),
              std::string("\xFC\xA0\x0A\x02\x00\x00\x00\x05\x00\xFF\xFF\x20\x44\x00", 14));
    EXPECT_EQ(CVideoRequestCommand(0x0A, 4, 0xFF, 0x20, extra).length, 0);
}

TEST_F(VideoRequestLinkTest, TheServersMessagesAndTheirTraces) {
    const auto state = [](int value) { return VideoRequestControlPort::StateMessage(value); };
    for (const auto& [value, status, trace] :
         {std::tuple{1, 1002, ". Player State: Playing"}, {2, 1004, ". Player State: Paused"}, {0, 1001, ". Player State: Stopped"}}) {
        Handle(state(value));
        EXPECT_EQ(movie->PlayStatus(), status);
        EXPECT_TRUE(Traced(trace));
    }
    // An unknown state leaves the status as it was.
    Handle(state(3));
    EXPECT_EQ(movie->PlayStatus(), 1001);
    Handle(VideoRequestControlPort::Message(0x86, std::string("\x00\x00\x00\x14\x03\x00\x0D", 7)));
    Handle(VideoRequestControlPort::Message(0x8B, std::string("\x01", 1)));
    Handle(VideoRequestControlPort::Message(0x8C, std::string("\x01\x02\x01\x02", 4)));
    Handle(VideoRequestControlPort::Message(0x93, std::string("He\0at", 5)));
    Handle(VideoRequestControlPort::Message(0xAB, "Scanning library"));
    for (const char* trace : {". 86  List Size 20", ".     Cursor Position 13", ".     Lines exist above and below", ". On Player Page",
                              ". 8C  View Mode: VRQ", ".     Changer number: 2", ".     Slot number: 258", ". 93  Line 4 text: Heat",
                              ". AB  text: Scanning library"})
        EXPECT_TRUE(Traced(trace)) << trace;
    // A title is cut to 31 characters; a frame from another unit is not the server's.
    Handle(VideoRequestControlPort::Message(0xA2, std::string(40, 'x')));
    EXPECT_EQ(NarrowText(movie->ActiveTitle()), std::string(31, 'x'));
    std::string other = VideoRequestControlPort::Message(0xA2, "Other");
    other[2] = 0x0E;
    Handle(other);
    EXPECT_EQ(NarrowText(movie->ActiveTitle()), std::string(31, 'x'));
    // A message shorter than its fields is traced and changes nothing; one under 8 bytes is refused.
    Handle(VideoRequestControlPort::Message(0x86, std::string("\x00\x00", 2)));
    EXPECT_TRUE(Traced(". 86  message cut short (11 bytes)"));
    const std::string shortFrame = state(1).substr(0, 7);
    EXPECT_EQ(movie->ProcessMessage(reinterpret_cast<const std::uint8_t*>(shortFrame.data()), 7), 0);
    EXPECT_EQ(movie->PlayStatus(), 1001);
}

TEST_F(VideoRequestLinkTest, BadBytesAreDroppedAndReadingGoesOn) {
    // No 0xFC 0xA0 pair: all dropped, a lone 0xFC at the end too, so the rest of its frame is
    // garbage.
    const std::string title = VideoRequestControlPort::Message(0xA2, "Heat");
    ServerSends("\x01\x02\x03\xFC");
    EXPECT_EQ(Pass(), 1);
    ServerSends(title.substr(1));
    EXPECT_EQ(Pass(), 1);
    EXPECT_EQ(NarrowText(movie->ActiveTitle()), "");
    // A payload length that cannot fit waits until the buffer overruns, and is dropped then.
    ServerSends(std::string("\xFC\xA0\x0F\xA2\x00\x00\x0F\xFF\x00", 9));
    EXPECT_EQ(Pass(), 1);
    EXPECT_FALSE(Traced("Error: Buffer Overrun"));
    ServerSends(std::string(2040, 'z'));
    EXPECT_EQ(Pass(), 1);
    EXPECT_TRUE(Traced("Error: Buffer Overrun"));
    ServerSends(title);
    EXPECT_EQ(Pass(), 1);
    EXPECT_EQ(NarrowText(movie->ActiveTitle()), "Heat");
}

TEST_F(VideoRequestLinkTest, ThePassFailsWhenTheServerHasClosed) {
    movie->AddCommand(CVideoRequestCommand::Key(0x15));
    EXPECT_EQ(Pass(), 1);
    EXPECT_EQ(ServerReceived(13).size(), 13u);
    CloseServerEnd();
    bool failed = false;
    for (int i = 0; i < 2000 && !failed; ++i) {
        failed = Pass() == 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(failed);
}

}  // namespace
