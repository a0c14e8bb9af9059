// The players' audio against their simulators: the "strm" commands, the HTTP connection back to
// the component with the fixture's MP3 audio decoded on the player, pause, resume and stop, the
// quick restart, a request in two segments and a player that never connects for its audio.
#include <gtest/gtest.h>

#include "drivers/logitechdrv/tests/squeezeboxfixture.h"
#include "varkel/runtime/calllog.h"

namespace {

using qmtest::SqueezeBoxTest;

TEST_F(SqueezeBoxTest, PlayStreamsTheFileThatThePlayerDecodesAndPauseResumeAndStopFollow) {
    ConnectBoth();
    lounge->SetVolume(30);
    // Split over two segments, the request is still served.
    loungeSim->requestInPieces = true;
    ASSERT_EQ(lounge->MP3Source().PlaylistCommand(5008), 1);
    ASSERT_TRUE(RunUntil([&] { return loungeSim->DecodedSamples() > 44100; }, 30)) << TraceLog();
    const auto commands = loungeSim->StreamCommands();
    ASSERT_FALSE(commands.empty());
    const auto& start = commands.back();
    EXPECT_EQ(start.command, 's');
    const std::array<std::uint8_t, 24> header = {'s', '1', 'm', '?', '?', '?', '?', 0, 0, 0, 0, 0, 13, 156, 0, 0, 0, 0,
                                                 static_cast<std::uint8_t>(streamPort >> 8), static_cast<std::uint8_t>(streamPort), 0, 0, 0, 0};
    EXPECT_EQ(start.header, header);
    EXPECT_EQ(start.request, "GET /stream.mp3?player=00:04:20:12:34:56 HTTP/1.0\r\n\r\n");
    const std::string response = loungeSim->ResponseHeader();
    EXPECT_EQ(response.rfind("HTTP/1.0 200 OK\r\nConnetion: close\r\nContent-Type: audio/mpeg\r\n", 0), 0u) << response;
    EXPECT_NE(response.find("X-Player: 00:04:20:12:34:56\r\n"), std::string::npos);
    EXPECT_NE(response.find("X-Playername: 127.0.0.2\r\n"), std::string::npos);
    EXPECT_TRUE(CCallLog::Contains("SetPlayerReady(" + std::to_string(lounge->ID()) + ", 1)"));
    EXPECT_EQ(loungeSim->GainLevel(), 30);
    EXPECT_GT(lounge->PreBufferPct(), 0);
    // The screen says what plays, as a picture.
    EXPECT_GT(loungeSim->Pictures(), 51);

    lounge->MP3Source().PlaylistCommand(5007);
    ASSERT_TRUE(RunUntil([&] { return lounge->State() == CSqueezeBox::kPaused; }, 30));
    EXPECT_EQ(loungeSim->StreamLetters().back(), 'p');
    EXPECT_EQ(loungeSim->StreamCommands().back().header[1], '0');
    lounge->MP3Source().PlaylistCommand(5008);
    ASSERT_TRUE(RunUntil([&] { return lounge->State() == CSqueezeBox::kPlaying && loungeSim->StreamLetters().back() == 'u'; }, 30));
    lounge->MP3Source().PlaylistCommand(5006);
    ASSERT_TRUE(RunUntil([&] { return lounge->State() == CSqueezeBox::kReady && loungeSim->StreamLetters().back() == 'q'; }, 30));
    EXPECT_FALSE(lounge->HasStream());
    EXPECT_EQ(loungeSim->StreamConnections(), 1);
}

TEST_F(SqueezeBoxTest, TheTextModelSetsUpItsDecoderAndGetsTheLongHeaderBlock) {
    ConnectBoth();
    study->MP3Source().SetFeedFile("Music/song.mp3");
    ASSERT_EQ(study->MP3Source().PlaylistCommand(5008), 1);
    ASSERT_TRUE(RunUntil([&] { return studySim->ResponseHeader().find("X-Playervolume: 50\r\n\r\n") != std::string::npos; }, 30)) << TraceLog().substr(0, 6000);
    EXPECT_NE(studySim->ResponseHeader().find("X-Playername: 127.0.0.3\r\n"), std::string::npos);
    EXPECT_TRUE(studySim->DecoderValue("R:e6", nullptr));
}

TEST_F(SqueezeBoxTest, APlayerThatNeverConnectsForItsAudioIsToldToStopAfterFiveSeconds) {
    ConnectBoth();
    loungeSim->openAudio = false;
    lounge->PlayerCommand(2003);
    ASSERT_TRUE(RunUntil([&] { return Traced("Waiting for Player inbound connection..."); }, 10));
    ASSERT_TRUE(RunUntil([&] { return Traced("Timeout Waiting for inbound connection"); }, 100));
    ASSERT_TRUE(RunUntil([&] { return lounge->State() == CSqueezeBox::kReady && loungeSim->StreamLetters() == "sq"; }, 30));
    EXPECT_EQ(lounge->Status(), CSqueezeBox::kStreamTimedOut);
    EXPECT_FALSE(lounge->HasStream());
}

TEST_F(SqueezeBoxTest, BufferLevelsFollowThePacketsFed) {
    const std::vector<std::uint8_t> packet(1000, 0x55);
    EXPECT_EQ(lounge->NormBufferPct(), 0);
    for (int i = 0; i < 100; ++i) lounge->ProcessMP3Frame(CMP3FrameInfo{40.0}, packet.data(), 1000, 0, 0);
    EXPECT_EQ(lounge->ReadyMP3Frame(), 0);
    // 4000 ms of audio: half of the 8000 ms that count as normal.
    EXPECT_EQ(lounge->NormBufferPct(), 50);
    EXPECT_EQ(lounge->NormBufferOK(), 0);
    EXPECT_EQ(lounge->MinBufferOK(), 1);
    EXPECT_EQ(lounge->PreBufferPct(), 0);
    lounge->ClearMP3Stream();
    EXPECT_EQ(lounge->MP3Buffer().Count(), 0);
    // A quick restart under 10 s old keeps the buffer.
    lounge->ProcessMP3Frame(CMP3FrameInfo{40.0}, packet.data(), 1000, 0, 0);
    lounge->PlayerCommand(2004);
    lounge->ClearMP3Stream();
    EXPECT_EQ(lounge->MP3Buffer().Count(), 1);
    Advance(10001);
    lounge->ClearMP3Stream();
    EXPECT_EQ(lounge->MP3Buffer().Count(), 0);
}

}  // namespace
