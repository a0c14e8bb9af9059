// End to end: the core loads the plug-in from a house whose first player plays an MP3 file (made
// here with the encoder), and the core's feed hands its frames to the player, which pushes them to
// its simulator; the transport, the remote and the second player alongside.
#include <gtest/gtest.h>

#include "drivers/logitechdrv/tests/mp3tone.h"
#include "drivers/logitechdrv/tests/slimp3fixture.h"
#include "varkel/audio/mp3frame.h"
#include "varkel/runtime/calllog.h"

namespace {

class SliMP3PlayTest : public qmtest::SliMP3Test {
protected:
    void SetUp() override {
        song = qmtest::Tone(25);
        root.WriteFile("MUSIC/song.mp3", song);
        SliMP3Test::SetUp();
    }
    std::string House() const override {
        const std::string p = std::to_string(port);
        return R"({"address": "127.0.0.1", "components": [
            {"name": "Kitchen", "type": 5002, "play": "Music\\song.mp3", "tcp": {"host": "127.0.0.2", "port": )" + p + R"(}},
            {"name": "Den", "type": 5002, "tcp": {"host": "127.0.0.3", "port": )" + p + R"(}}]})";
    }
    std::string song;
};

TEST(MP3FrameTest, ReadsTheHeadersLengthRatesAndGathersTheFrameAcrossPieces) {
    // MPEG-1 layer III, 128 kbit/s, 44.1 kHz, padded: 418 bytes of 26.1 ms.
    const std::uint8_t header[] = {0xFF, 0xFB, 0x92, 0x00};
    int bitRate = 0;
    int sampleRate = 0;
    int samples = 0;
    EXPECT_EQ(CMP3Frame::ParseHeader(header, &bitRate, &sampleRate, &samples), 418);
    EXPECT_EQ(bitRate, 128);
    EXPECT_EQ(sampleRate, 44100);
    std::vector<std::uint8_t> stream = {0x00, 0xFF, 0x12};  // noise before the frame
    stream.insert(stream.end(), header, header + 4);
    stream.resize(stream.size() + 414, 0x55);
    stream.push_back(0xFF);
    CMP3Frame frame;
    EXPECT_EQ(frame.AddData(stream.data(), 100), 100);
    EXPECT_FALSE(frame.IsComplete());
    EXPECT_EQ(frame.AddData(stream.data() + 100, static_cast<int>(stream.size()) - 100), 321);
    ASSERT_TRUE(frame.IsComplete());
    EXPECT_EQ(frame.FrameLength(), 418);
    EXPECT_EQ(frame.Data()[0], 0xFF);
    EXPECT_EQ(frame.Data()[417], 0x55);
    EXPECT_NEAR(frame.PlayMs(), 26.12, 0.01);
    for (auto bad : {std::array<std::uint8_t, 4>{0xFF, 0xFB, 0xF2, 0}, std::array<std::uint8_t, 4>{0xFF, 0xFB, 0x0C, 0},
                     std::array<std::uint8_t, 4>{0xFF, 0xE9, 0x92, 0}, std::array<std::uint8_t, 4>{0xFE, 0xFB, 0x92, 0}})
        EXPECT_EQ(CMP3Frame::ParseHeader(bad.data(), nullptr, nullptr, nullptr), 0);
}

TEST_F(SliMP3PlayTest, TheHousesFileReachesThePlayerInOrderWithItsTransportRemoteAndScreens) {
    CAudioZone* zone = ListenTo(kitchen);
    ConnectBoth();
    kitchenSim->draining = false;
    // The zone's play reaches its source's MP3 source.
    ASSERT_EQ(zone->ZoneCommand(5008, 0, 0), 1);
    EXPECT_TRUE(CCallLog::Contains(Call("Idle", kitchen->ID(), 0)));
    // The player takes up to 60,000 words.
    ASSERT_TRUE(PassUntil([&] { return kitchenSim->WriteAddress() >= 56000; }));
    const std::vector<std::uint8_t> taken = kitchenSim->BufferBytes(0, 112000);
    EXPECT_TRUE(std::equal(taken.begin(), taken.end(), song.begin(), [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); }));
    // Screens go out on the passes that take no packet: the player stops answering for a while.
    kitchenSim->loseAcks = 1000000;
    ASSERT_TRUE(PassUntil([&] { return kitchenSim->CurrentScreen().line2 == "song.mp3"; }));

    zone->ZoneCommand(5007, 0, 0);
    ASSERT_TRUE(PassUntil([&] { return kitchen->State() == CSliMP3::kPaused && kitchenSim->CurrentScreen().line1 == "Paused"; }));
    kitchen->MP3Source().PlaylistCommand(5008);
    ASSERT_TRUE(PassUntil([&] { return kitchen->State() == CSliMP3::kPlaying; }));

    kitchenSim->SendInfrared(0x10EF);
    ASSERT_TRUE(PassUntil([&] { return Logged("PlayPressed", zone, 1); }));

    kitchen->MP3Source().PlaylistCommand(5006);
    ASSERT_TRUE(PassUntil([&] { return kitchen->State() == CSliMP3::kStopped; }));
    // The second player kept to its clock.
    EXPECT_EQ(den->State(), CSliMP3::kIdle);
    const std::string clock = denSim->CurrentScreen().line2;
    EXPECT_TRUE(clock.find("AM") != std::string::npos || clock.find("PM") != std::string::npos) << clock;
    EXPECT_TRUE(denSim->Chunks().size() <= 1);
}

TEST_F(SliMP3PlayTest, TheFeedFollowsThePlayClockStopsAtTheFilesEndAndPlaysAgain) {
    ConnectBoth();
    kitchen->MP3Source().PlaylistCommand(5008);
    // Draining 16,000 bytes a second, the player needs about 15 s of clock for the file.
    ASSERT_TRUE(RunUntil([&] { return CCallLog::Contains(Call("Idle", kitchen->ID(), 1)); }, 100));
    // The silence that pushes the last of it out is still playing.
    EXPECT_EQ(kitchen->State(), CSliMP3::kPlaying);
    EXPECT_GT(kitchen->BufferedBytes(), 0);
    // The source stopped with the file: play starts it again.
    EXPECT_EQ(kitchen->MP3Source().State(), CMP3Source::kStopped);
    ASSERT_EQ(kitchen->MP3Source().PlaylistCommand(5008), 1);
    EXPECT_EQ(kitchen->MP3Source().State(), CMP3Source::kPlaying);
    EXPECT_GE(CCallLog::Count(Call("Idle", kitchen->ID(), 0)), 2);
}

}  // namespace
