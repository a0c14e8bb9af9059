// MP3 streams through the player onto the null device: the start threshold, the device's format,
// the samples heard against libmpg123's own decoding, rate changes, mono, and streams that never
// decode.
#include <gtest/gtest.h>

#include "drivers/playerdrv/mp3decoder.h"
#include "playerfixture.h"

namespace qmtest {
namespace {

class MP3Play : public PlayerTest {};

TEST_F(MP3Play, StartsPastTheThresholdOpensOnceAsStereoAndPlaysWhatTheLibraryDecodes) {
    const Bytes mp3 = EncodeMP3(Tone(44100, 2, 6.0), 44100, 2);
    Command(2003);
    ASSERT_EQ(player->State(), CQMPlayer::kPlaying);
    // The stream is cut at 24000 bytes to show both sides of the start threshold: the player is
    // already in kPlaying, yet the device stays closed until more data has come.
    Feed(Bytes(mp3.begin(), mp3.begin() + 24000), CDecoder::kMP3);
    EXPECT_FALSE(player->DeviceOpen()) << "24000 bytes are not yet enough to start";
    Feed(Bytes(mp3.begin() + 24000, mp3.end()), CDecoder::kMP3);
    ASSERT_TRUE(player->DeviceOpen());
    const Bytes reference = DecodeMP3(mp3);
    // Everything but what the input's reserve and the frame window hold (128 kbit/s against
    // 176,400 bytes of PCM a second) and the partly filled buffer.
    const std::size_t held = std::size_t{CMP3Decoder::kReserveBytes + CMP3Decoder::kRingBytes} * 176400 / 16000;
    // This is a lower bound for the wait. The bytes themselves are then compared from the very
    // start, so a lost or repeated sample anywhere in the played part fails the test.
    const std::size_t expected = reference.size() - held - CWAVEBuffer::kBufferBytes;
    ASSERT_TRUE(StepUntil([&] { return Played().size() >= expected; })) << Played().size() << " of " << reference.size();
    ExpectPrefixOf(Played(), reference);
    const platform::NullWaveOutLog log = Log();
    ASSERT_EQ(log.opens.size(), 1u);
    // The unary plus passes a plain value to the macro instead of a reference to the structure's
    // field. The numbers belong together: 2 channels of 16 bits make a block of 4 bytes, and 44100
    // * 4 = 176400 bytes a second.
    EXPECT_EQ(+log.opens[0].nChannels, 2);
    EXPECT_EQ(+log.opens[0].nSamplesPerSec, 44100u);
    EXPECT_EQ(+log.opens[0].wBitsPerSample, 16);
    EXPECT_EQ(+log.opens[0].nBlockAlign, 4);
    EXPECT_EQ(+log.opens[0].nAvgBytesPerSec, 176400u);
    // The count must be exactly one: a second ready notice within one stream fails here, which a
    // mere search of the log would miss.
    EXPECT_EQ(CCallLog::Count(Call("SetPlayerReady", player->ID(), 1)), 1);
    EXPECT_TRUE(Traced("Starting WAVEOUT"));
    EXPECT_TRUE(Traced("WAVEOUT OPEN"));
}

TEST_F(MP3Play, MonoIsHeardOnBothChannels) {
    const Bytes mp3 = EncodeMP3(Tone(44100, 1, 4.0), 44100, 1, 64);
    Command(2003);
    Feed(mp3, CDecoder::kMP3);
    ASSERT_TRUE(StepUntil([&] { return Played().size() >= 4u * CWAVEBuffer::kBufferBytes; }));
    const Bytes played = Played();
    // The reference decoder is forced to stereo, so a mono stream can be compared byte for byte
    // without widening it first.
    ExpectPrefixOf(played, DecodeMP3(mp3));
    bool sound = false;
    // Four bytes are one stereo frame: the left sample at i and i + 1, the right at i + 2 and i +
    // 3. The sound flag is needed because pure silence would also pass the comparison.
    for (std::size_t i = 0; i + 3 < played.size(); i += 4) {
        ASSERT_TRUE(played[i] == played[i + 2] && played[i + 1] == played[i + 3]) << "at " << i;
        sound = sound || played[i] || played[i + 1];
    }
    EXPECT_TRUE(sound);
}

TEST_F(MP3Play, FortyEightKilohertzKeepsTheDeviceAndTwentyTwoReopensItWithTheStreamLockGivenBack) {
    Command(2003);
    Feed(EncodeMP3(Tone(44100, 2, 3.0), 44100, 2), CDecoder::kMP3);
    Feed(EncodeMP3(Tone(48000, 2, 3.0), 48000, 2), CDecoder::kMP3);
    // Fifty steps of 20 ms move the clock one second, time enough for a re-open to show if the
    // change to 48000 Hz caused one.
    Steps(50);
    ASSERT_EQ(Log().opens.size(), 1u);
    EXPECT_EQ(+Log().opens[0].nSamplesPerSec, 44100u);
    EXPECT_FALSE(Traced("RESET WAV"));
    // The re-open comes with the first packet after the first frame at the new rate.
    Feed(EncodeMP3(Tone(22050, 2, 20.0), 22050, 2, 64), CDecoder::kMP3);
    ASSERT_TRUE(StepUntil([&] { return Log().opens.size() == 2; }));
    EXPECT_EQ(+Log().opens[1].nSamplesPerSec, 22050u);
    EXPECT_EQ(+Log().opens[1].nChannels, 2u);
    EXPECT_TRUE(Traced("RESET WAV COMPLETE"));
    EXPECT_FALSE(Traced("trying to restart decoder")) << "a new stream's frames follow on without a restart";
    // A lock left held by this thread would not show in the sound, so it is asked for directly.
    EXPECT_FALSE(player->HeldByCurrentThread()) << "the stream lock is given back after the re-open";
}

TEST_F(MP3Play, GarbageAndFreeFormatGoThroughTheRestartPathAndAreNeverHeard) {
    Bytes garbage(60000);
    // The bytes look random but follow from the index alone, so the test sees the same garbage in
    // every run.
    for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = static_cast<std::uint8_t>((i * 2654435761u) >> 13);
    struct Case {
        const char* name;
        Bytes stream;
        const char* trace;
    } cases[] = {{"garbage", garbage, "Stream Empty"},
                 {"free format", EncodeMP3(Tone(44100, 2, 3.0), 44100, 2, 200, true), "Error In CheckHeader"}};
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stop and play again give each stream a fresh start. The log and the played record are
        // not cleared between the cases, so silence is required over both together.
        Command(2000);
        Command(2003);
        Feed(c.stream, CDecoder::kMP3);
        Steps(100);
        EXPECT_TRUE(Traced(c.trace));
        EXPECT_TRUE(Played().empty());
    }
    // Either trace will do, and it may come from either stream.
    EXPECT_TRUE(Traced("ERROR IN MP3DECODE WOM_OPEN") || Traced("trying to restart decoder"));
}

}  // namespace
}  // namespace qmtest
