// WAV PCM and raw AAC streams through the player, and a stream of one kind giving way to
// another: the device's format, the samples heard and the decoder that plays them.
#include <gtest/gtest.h>

#include "drivers/playerdrv/m4adecoder.h"
#include "drivers/playerdrv/mp3decoder.h"
#include "playerfixture.h"

namespace qmtest {
namespace {

class WavAacPlay : public PlayerTest {
protected:
    // The AAC stream as the core sends it: its configuration first, then its access units.
    void FeedAAC(const AACStream& stream, int param = 7) {
        // An empty configuration would send no packet at all, as Feed loops over the bytes.
        Feed(stream.config, CDecoder::kM4A, param);
        // The packet size is the unit's own size, so a unit is never split or joined with the
        // next. Raw access units carry no sync marks by which a decoder could find their borders
        // again.
        for (const Bytes& unit : stream.units) Feed(unit, CDecoder::kM4A, param, static_cast<int>(unit.size()));
    }
};

TEST_F(WavAacPlay, TheFirstWavPacketOpensTheDeviceWithTheStreamsFormatAndTheRestIsWrittenAsItComes) {
    // PCM has no header to read a format from, so it must be told before the first packet. One
    // channel of 16 bits gives blocks of 2 bytes and 22050 * 2 = 44100 bytes a second; unlike MP3
    // and AAC, mono WAV stays mono on the device.
    player->SetStreamFormat(CDecoder::kWAV, 1, 16, 22050);
    Command(2003);
    const Bytes pcm = AsBytes(Tone(22050, 1, 3.0));
    Feed(pcm, CDecoder::kWAV);
    // Three seconds are 132300 bytes, but only whole buffers reach the device, hence the rounding
    // down.
    ASSERT_TRUE(StepUntil([&] { return Played().size() >= pcm.size() / CWAVEBuffer::kBufferBytes * CWAVEBuffer::kBufferBytes; }));
    ExpectPrefixOf(Played(), pcm);
    ASSERT_EQ(Log().opens.size(), 1u);
    EXPECT_EQ(+Log().opens[0].nChannels, 1u);
    EXPECT_EQ(+Log().opens[0].nSamplesPerSec, 22050u);
    EXPECT_EQ(+Log().opens[0].nAvgBytesPerSec, 44100u);
    EXPECT_EQ(+Log().opens[0].nBlockAlign, 2u);
    EXPECT_TRUE(Traced("WAVPACKET 4096 BYTES HDRS FREE"));
}

TEST_F(WavAacPlay, WavWhileAnMP3DecoderPlaysGoesThroughItAndMP3AfterWavReplacesThePCMDecoder) {
    Command(2003);
    Feed(EncodeMP3(Tone(44100, 2, 3.0), 44100, 2), CDecoder::kMP3);
    // The pointer is kept to show that the same decoder object stays in place when WAV packets
    // follow; only the stream type changes.
    CDecoder* mp3 = player->Decoder();
    ASSERT_NE(dynamic_cast<CMP3Decoder*>(mp3), nullptr);
    Feed(AsBytes(Tone(44100, 2, 0.5)), CDecoder::kWAV);
    EXPECT_EQ(player->Decoder(), mp3) << "the MP3 decoder's PCM path took it";
    EXPECT_EQ(player->StreamType(), CDecoder::kWAV);

    Command(2000);
    Command(2003);
    player->SetStreamFormat(CDecoder::kWAV, 2, 16, 44100);
    // The record of played bytes runs on across stops, so the new WAV sound is looked for from
    // this offset.
    const std::size_t before = Played().size();
    const Bytes wav = AsBytes(Tone(44100, 2, 1.0));
    Feed(wav, CDecoder::kWAV);
    CDecoder* pcm = player->Decoder();
    // typeid demands exactly the base class, which serves as the PCM decoder. A dynamic_cast to
    // CDecoder would accept the MP3 decoder too.
    ASSERT_TRUE(pcm && typeid(*pcm) == typeid(CDecoder));
    Feed(EncodeMP3(Tone(44100, 2, 3.0), 44100, 2), CDecoder::kMP3);
    EXPECT_NE(dynamic_cast<CMP3Decoder*>(player->Decoder()), nullptr);
    // The PCM decoder was drained first: every full buffer of it was heard before the MP3.
    const Bytes played = Played();
    const std::size_t full = wav.size() / CWAVEBuffer::kBufferBytes * CWAVEBuffer::kBufferBytes;
    // The size is checked before the comparison, which would otherwise read past the end of the
    // played bytes.
    ASSERT_GE(played.size(), before + full);
    EXPECT_TRUE(std::equal(wav.begin(), wav.begin() + static_cast<long>(full), played.begin() + static_cast<long>(before)));
    EXPECT_TRUE(Traced("Free Buffers 20/20"));
}

TEST_F(WavAacPlay, AValidAACConfigurationPlaysMonoAsStereoAndAnInvalidOneNothing) {
    const AACStream mono = EncodeAAC(Tone(44100, 1, 3.0), 44100, 1);
    ASSERT_FALSE(mono.config.empty());
    Command(2003);
    FeedAAC(mono);
    EXPECT_TRUE(Traced("AAC INIT OK"));
    ASSERT_TRUE(StepUntil([&] { return Played().size() >= 4u * CWAVEBuffer::kBufferBytes; }));
    ASSERT_FALSE(Log().opens.empty());
    EXPECT_EQ(+Log().opens[0].nChannels, 2u);
    EXPECT_EQ(+Log().opens[0].nSamplesPerSec, 44100u);
    EXPECT_EQ(+Log().opens[0].nAvgBytesPerSec, 176400u);
    const Bytes played = Played();
    bool sound = false;
    // Mono AAC is widened to stereo, so the two samples in each 4-byte frame must match; the sound
    // flag rules out plain silence.
    for (std::size_t i = 0; i + 3 < played.size(); i += 4) {
        ASSERT_TRUE(played[i] == played[i + 2] && played[i + 1] == played[i + 3]) << "at " << i;
        sound = sound || played[i] || played[i + 1];
    }
    EXPECT_TRUE(sound);

    Command(2000);
    // The first stream's sound is still in the record, so the broken one is judged by the total
    // not growing over 100 steps, two seconds of the test's clock.
    const std::size_t heard = Played().size();
    Command(2003);
    AACStream broken = EncodeAAC(Tone(44100, 2, 2.0), 44100, 2);
    broken.config = {0x00, 0x00};  // no audio object type
    // The parameter changes from 7 to 8 along with the stream, and the units still follow the bad
    // configuration: they must be taken without being heard.
    FeedAAC(broken, 8);
    Steps(100);
    EXPECT_TRUE(Traced("AAC INIT FAILED"));
    EXPECT_EQ(Played().size(), heard);
}

TEST_F(WavAacPlay, StereoAACIsHeardAsItsChannelsTwoDifferentTones) {
    const AACStream stereo = EncodeAAC(Tone(48000, 2, 3.0), 48000, 2);
    Command(2003);
    FeedAAC(stereo);
    ASSERT_TRUE(StepUntil([&] { return Played().size() >= 4u * CWAVEBuffer::kBufferBytes; }));
    EXPECT_EQ(+Log().opens[0].nSamplesPerSec, 48000u);
    EXPECT_EQ(+Log().opens[0].nAvgBytesPerSec, 192000u);
    const Bytes played = Played();
    std::size_t differ = 0;
    // One count per 4-byte frame whose left and right low bytes differ. There are size / 4 frames,
    // so a count above size / 8 means that more than half of them differ, which mono written to
    // both channels could not reach.
    for (std::size_t i = 0; i + 3 < played.size(); i += 4) differ += played[i] != played[i + 2] ? 1 : 0;
    EXPECT_GT(differ, played.size() / 8) << "left and right carry their own tones";
}

}  // namespace
}  // namespace qmtest
