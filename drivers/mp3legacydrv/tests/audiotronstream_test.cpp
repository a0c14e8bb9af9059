// The AudioTron's stream: the device's connection through the controller's stream listener, the
// MP3 bytes with a title block every 32768 bytes, the buffer questions, and what ends a stream.
#include <gtest/gtest.h>

#include "mp3legacyfixture.h"
#include "tests/support/mp3tone.h"
#include "varkel/runtime/narrowtext.h"

namespace qmtest {
namespace {

// Drives the AudioTron's stream from both ends. Begin runs the real sequence, in which the device
// is told to fetch the stream and the listener hands its connection to the player. Feed then puts
// packets into the player, and the simulator separates the MP3 bytes it receives from the title
// blocks. Because Feed writes one running pattern, the received bytes can be compared with m_nFed
// alone, without keeping a copy of what was sent.
class AudioTronStream : public Mp3LegacyTest {
protected:
    // The stream begun: the device told, connected and handed to the component.
    void Begin() {
        Start();
        den->PlayerCommand(2003);
        // The request lines sent on the way are not taken from the simulator, so a test that
        // checks lines after Begin would meet these first.
        ASSERT_TRUE(RunUntil([&] { return den->HasStreamSocket(); }));
    }
    // A packet of n bytes counting on from where the last one ended.
    void Feed(int n) {
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(n));
        // The pattern repeats every 251 bytes, which does not divide the 32768 byte interval: the
        // byte at 32768 must be 138, not 0. A lost, repeated or misplaced stretch therefore shows
        // up.
        for (std::uint8_t& b : bytes) b = static_cast<std::uint8_t>(m_nFed++ % 251);
        den->ProcessMP3Frame(CMP3FrameInfo{}, bytes.data(), n, CMP3Source::kMP3Stream, 0);
    }
    // Waits for at least n bytes; the exact count and contents are left to
    // ExpectAudioIsWhatWasFed.
    bool Received(std::size_t n) {
        return RunUntil([&] { return audiotronSim->Audio().size() >= n; });
    }
    // The size must equal the bytes fed, so a title block that was counted as sound would fail
    // here.
    void ExpectAudioIsWhatWasFed() {
        const std::vector<std::uint8_t> audio = audiotronSim->Audio();
        ASSERT_EQ(audio.size(), m_nFed);
        for (std::size_t i = 0; i < audio.size(); ++i)
            if (audio[i] != i % 251) FAIL() << "byte " << i;
    }
    std::size_t m_nFed = 0;
};

TEST(AudioTronMetadata, TheBlockIsTheLengthByteTheTextAndZerosToSixteen) {
    // "StreamTitle='Home';" has 19 characters and needs two groups of 16, so the length byte is 2,
    // the text is followed by 13 zeros, and the block is 1 + 32 = 33 bytes.
    const std::vector<std::uint8_t> home = CAudioTron::MetadataBlock("Home");
    ASSERT_EQ(home.size(), 33u);
    EXPECT_EQ(home[0], 2);
    EXPECT_EQ(std::string(home.begin() + 1, home.begin() + 20), "StreamTitle='Home';");
    EXPECT_TRUE(std::all_of(home.begin() + 20, home.end(), [](std::uint8_t b) { return b == 0; }));
    // 16 characters of text still get 16 zeros.
    const std::vector<std::uint8_t> even = CAudioTron::MetadataBlock("Abc");
    EXPECT_EQ(even[0], 2);
    EXPECT_EQ(even.size(), 33u);
    // A title too long for the length byte is cut so that it still holds it.
    const std::vector<std::uint8_t> longest = CAudioTron::MetadataBlock(std::string(5000, 'x'));
    // One byte can count at most 255 groups, so the block stops at 1 + 4080 = 4081 bytes, and its
    // last byte is still a zero.
    EXPECT_EQ(longest[0], 255);
    EXPECT_EQ(longest.size(), 1u + 255 * 16);
    EXPECT_EQ(longest.back(), 0);
}

TEST_F(AudioTronStream, TheListenerAnswersWithTheTypeAndIntervalAndBlocksComeEvery32768Bytes) {
    ASSERT_NO_FATAL_FAILURE(Begin());
    ASSERT_TRUE(WaitUntil([&] { return !audiotronSim->StreamAnswer().empty(); }));
    EXPECT_NE(audiotronSim->StreamAnswer().find("HTTP/1.0 200 OK\r\n"), std::string::npos);
    EXPECT_NE(audiotronSim->StreamAnswer().find("Content-Type: audio/mpeg\r\n"), std::string::npos);
    EXPECT_NE(audiotronSim->StreamAnswer().find("icy-metaint: 32768\r\n"), std::string::npos);
    // Whole packets up to the interval, one that ends on it, one that crosses it.
    Feed(16384);
    Feed(16384);
    Feed(10000);
    Feed(30000);
    ASSERT_TRUE(Received(m_nFed));
    // The block falls inside the last packet: 22768 of its bytes go before the block and 7232
    // after it, and those 7232 start the new count.
    EXPECT_EQ(den->BytesSinceMeta(), 10000 + 30000 - 32768);
    ExpectAudioIsWhatWasFed();
    // The offsets count MP3 bytes only. The first block does not shift the second, which comes at
    // twice the interval.
    EXPECT_EQ(audiotronSim->BlockOffsets(), (std::vector<std::size_t>{32768, 65536}));
    const std::string title = "StreamTitle='" + NarrowText(CSystem::SystemName()) + "';";
    EXPECT_EQ(audiotronSim->Titles(), (std::vector<std::string>{title, title}));
    EXPECT_EQ(audiotronSim->BadBlocks(), 0);
}

TEST_F(AudioTronStream, ThePreBufferFillsTo80000BytesAndTheClearEmptiesIt) {
    ASSERT_NO_FATAL_FAILURE(Begin());
    EXPECT_EQ(den->PreBufferPct(), 0);
    // The title block counts among the bytes sent.
    const int block = static_cast<int>(CAudioTron::MetadataBlock(NarrowText(CSystem::SystemName())).size());
    Feed(20000);
    Feed(20000 - block);
    ASSERT_TRUE(Received(40000 - static_cast<std::size_t>(block)));
    EXPECT_EQ(den->PreBufferPct(), 49);
    // The MP3 bytes pass 65536 here and a second block goes out, so its size is taken off again.
    // Together with the 40000 bytes before, the total is 79999, one short of full, which is
    // rounded down to 99.
    Feed(39999 - block);
    ASSERT_TRUE(RunUntil([&] { return den->PreBufferPct() == 99; }));
    Feed(1);
    ASSERT_TRUE(RunUntil([&] { return den->PreBufferPct() == 100; }));
    // A full pre-buffer is not yet enough: the player is reported ready only once more than 80000
    // bytes have gone out.
    EXPECT_FALSE(CCallLog::Contains(Call("SetPlayerReady", den->ID(), 1)));
    Feed(1);
    Feed(1);
    ASSERT_TRUE(RunUntil([&] { return CCallLog::Contains(Call("SetPlayerReady", den->ID(), 1)); })) << "past 80000 bytes";
    EXPECT_TRUE(den->MinBufferOK());
    den->ClearMP3Stream();
    EXPECT_EQ(den->PreBufferPct(), 0);
    Advance(5001);
    EXPECT_FALSE(den->MinBufferOK()) << "nothing buffered and no packet for 5 s";
}

TEST_F(AudioTronStream, TheSameSocketIsKeptWithTheCountRestartedAndAnotherReplacesIt) {
    ASSERT_NO_FATAL_FAILURE(Begin());
    Feed(10000);
    ASSERT_TRUE(Received(10000));
    ASSERT_EQ(den->BytesSinceMeta(), 10000);
    platform::SocketAddress bound;
    // A second connection made by the test itself: "accepted" is the end given to the player, and
    // "other" is the far end on which the test reads what the player sends.
    const platform::SocketHandle listener = OpenLoopbackStream(bound);
    const platform::SocketHandle other = platform::OpenStreamSocket();
    ASSERT_TRUE(platform::ConnectSocket(other, bound));
    const platform::SocketHandle accepted = AcceptWithin(listener, 2'000'000);
    ASSERT_NE(accepted, platform::kNoSocket);
    // The device's own connection stays the same one: only the count starts again.
    EXPECT_TRUE(audiotronSim->Streaming());
    den->SetStreamSocket(accepted);
    EXPECT_EQ(den->BytesSinceMeta(), 0);
    EXPECT_TRUE(den->HasStreamSocket());
    // Handing over the socket already in use must not close it. If the player closed its old
    // handle first, it would be left with a dead one, and the 100 bytes fed next would not reach
    // the other end.
    den->SetStreamSocket(accepted);
    EXPECT_TRUE(den->HasStreamSocket());
    Feed(100);
    std::vector<std::uint8_t> got;
    ASSERT_TRUE(WaitUntil([&] {
        // The passes are run by hand because WaitUntil, unlike RunUntil, does not run them, and
        // the player needs them to send.
        system->CommPass();
        ReadWithin(other, got, 1000);
        return got.size() >= 100;
    }));
    // Exactly 100: the restarted count is far below the interval, so no title block is mixed in.
    EXPECT_EQ(got.size(), 100u);
    // Only the test's own two sockets are closed here; the accepted one was handed to the player.
    platform::CloseSocketHandle(other);
    platform::CloseSocketHandle(listener);
}

TEST_F(AudioTronStream, AFailedSendClosesTheStreamAndStopsTheSource) {
    ASSERT_NO_FATAL_FAILURE(Begin());
    Feed(1000);
    ASSERT_TRUE(Received(1000));
    audiotronSim->UserStop();
    ASSERT_TRUE(RunUntil([&] { return !audiotronSim->Streaming(); }));
    ASSERT_TRUE(RunUntil([&] {
        // The player finds out through a send that the device has gone, and TCP may still accept a
        // first send after the far end has closed. Feeding whenever the buffer is empty keeps the
        // sends coming until one fails.
        if (den->MP3Buffer().Count() == 0) Feed(1000);
        return !den->HasStreamSocket();
    }));
    EXPECT_TRUE(CCallLog::Contains(Call("PlaylistCommand", den->ID(), 5006)));
}

TEST_F(AudioTronStream, APacketLongerThanTheIntervalIsAMetaCountError) {
    ASSERT_NO_FATAL_FAILURE(Begin());
    // 70000 bytes in one packet would run over two block positions, 32768 and 65536.
    Feed(70000);
    Feed(100);
    ASSERT_TRUE(RunUntil([&] { return Traced("ERROR Meta count"); }));
    // The count is in packets, not bytes: the long one has left the buffer and the 100 byte one is
    // still there.
    EXPECT_EQ(den->MP3Buffer().Count(), 1) << "the packet after it waits";
}

// The link learns of a key pressed on the device only from the status poll, so each step changes
// the simulator's state, polls, and then looks at the source.
TEST_F(AudioTronStream, TheUsersStopPauseAndResumeReachTheSourceOnlyWhileTheStreamIsOpen) {
    Start();
    CMP3Source& source = den->MP3Source();
    // No stream: the device's state is only kept.
    audiotronSim->SetState("Paused");
    ASSERT_NO_FATAL_FAILURE(PollStatus());
    ASSERT_TRUE(RunUntil([&] { return den->DeviceState() == 7; }));
    EXPECT_FALSE(CCallLog::Contains(Call("PlaylistCommand", den->ID(), 5007)));

    root.WriteFile("MUSIC/tone.mp3", Tone(40));
    source.SetFeedFile("MUSIC\\tone.mp3");
    ASSERT_EQ(source.PlaylistCommand(5008), 1);
    ASSERT_TRUE(RunUntil([&] { return den->HasStreamSocket(); }));
    // Empties the simulator's log of the lines sent while starting, so that the check for silence
    // after the pause sees only new ones.
    while (audiotronSim->WaitForLine(nullptr, 0)) {
    }
    audiotronSim->UserPause();
    ASSERT_NO_FATAL_FAILURE(PollStatus());
    ASSERT_TRUE(RunUntil([&] { return source.IsPaused(); }));
    EXPECT_TRUE(Traced("ATRON:User Pressed Pause"));
    // The device paused itself: the source's pause sends it nothing.
    Passes();
    std::string line;
    EXPECT_FALSE(audiotronSim->WaitForLine(&line, 0)) << line;

    audiotronSim->UserPlay();
    ASSERT_NO_FATAL_FAILURE(PollStatus());
    ASSERT_TRUE(RunUntil([&] { return source.IsPlaying(); }));
    // Resuming differs from pausing: when the source starts again, a Play does go out, although
    // the device is already playing.
    EXPECT_EQ(NextLine(), "GET apicmd.asp?cmd=Play");

    audiotronSim->SetState("Stopped");
    ASSERT_NO_FATAL_FAILURE(PollStatus());
    ASSERT_TRUE(RunUntil([&] { return source.State() == CMP3Source::kStopped; }));
    EXPECT_TRUE(Traced("ATRON:User Pressed Stop"));
    // A stop on the device ends the stream as well, whereas after a pause the source could simply
    // go on.
    EXPECT_FALSE(den->HasStreamSocket());
}

TEST_F(AudioTronStream, TheListenerHandsAConnectionOnlyToThePlayerAtItsAddress) {
    ASSERT_NO_FATAL_FAILURE(Begin());
    EXPECT_EQ(den->IsDeviceIP(127, 0, 0, 5), 1);
    EXPECT_EQ(den->IsDeviceIP(127, 0, 0, 6), 0);
    // The same four numbers in reverse order must not match, which guards against mixing up the
    // byte order of the address.
    EXPECT_EQ(den->IsDeviceIP(5, 0, 0, 127), 0);
    // A stranger's request is closed unanswered, and the device's stream goes on.
    const platform::SocketHandle stranger = platform::OpenStreamSocket();
    ASSERT_TRUE(platform::BindSocket(stranger, platform::MakeSocketAddress(127, 0, 0, 9, 0)));
    ASSERT_TRUE(platform::ConnectSocket(stranger, platform::MakeSocketAddress(127, 0, 0, 1, streamPort)));
    const std::string request = "GET / HTTP/1.0\r\n\r\n";
    ASSERT_EQ(platform::SendOnSocket(stranger, request.data(), static_cast<int>(request.size())), static_cast<int>(request.size()));
    platform::SetSocketNonBlocking(stranger, true);
    std::vector<std::uint8_t> answer;
    // ReadWithin turns false once the far end has closed, so this waits for the listener to drop
    // the connection, and the empty answer shows that it sent nothing first.
    ASSERT_TRUE(WaitUntil([&] { return !ReadWithin(stranger, answer, 1000); }));
    EXPECT_TRUE(answer.empty());
    platform::CloseSocketHandle(stranger);
    Feed(500);
    EXPECT_TRUE(Received(500));
}

TEST_F(AudioTronStream, TheListenerClosesTheDevicesRequestWhenItsHeaderIsTooLongOrTooSlow) {
    Start();
    // A connection from the device's own address that never ends its header.
    const auto connect = [&] {
        const platform::SocketHandle link = platform::OpenStreamSocket();
        // The device's address gets the connection past the address check, so that the header
        // limits are what closes it. EXPECT is used because a fatal assertion cannot stand in a
        // function that returns a value.
        EXPECT_TRUE(platform::BindSocket(link, platform::MakeSocketAddress(127, 0, 0, 5, 0)));
        EXPECT_TRUE(WaitUntil([&] { return platform::ConnectSocket(link, platform::MakeSocketAddress(127, 0, 0, 1, streamPort)); }));
        platform::SetSocketNonBlocking(link, true);
        return link;
    };
    // The clock moves on as the listener waits, however late it took the connection.
    const auto closed = [&](platform::SocketHandle link) {
        std::vector<std::uint8_t> answer;
        const bool done = WaitUntil([&] {
            // The time limit runs on the fake clock, so without these steps a slow request would
            // stay open for as long as the test waited.
            Advance(100);
            return !ReadWithin(link, answer, 1000);
        });
        platform::CloseSocketHandle(link);
        return done && answer.empty();
    };
    const platform::SocketHandle talker = connect();
    // No empty line ends this header, so it grows until the length limit closes it. The trace text
    // tells this case from the time limit, since the clock moves here too.
    ASSERT_TRUE(SendAll(talker, "GET / HTTP/1.0\r\n" + std::string(5000, 'x')));
    EXPECT_TRUE(closed(talker));
    EXPECT_TRUE(Traced("A stream request's header was too long, closed"));

    const platform::SocketHandle slow = connect();
    ASSERT_TRUE(SendAll(slow, "GET / HTTP/1.0\r\n"));
    EXPECT_TRUE(closed(slow));
    EXPECT_TRUE(Traced("A stream request came too slowly, closed"));
    EXPECT_FALSE(den->HasStreamSocket());
}
}  // namespace
}  // namespace qmtest
