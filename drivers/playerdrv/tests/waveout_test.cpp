// The player's wave output on the null device: the volume it writes, a re-open for the same
// format, the drain's stall rule, the bounded close, a refused buffer and the device list.
#include <gtest/gtest.h>

#include "common/qmmsg.h"
#include "playerfixture.h"

namespace qmtest {
namespace {

class WaveOutput : public PlayerTest {
protected:
    // 44100 Hz, 16 bits and two channels: the format most tests open, and the one a re-open is
    // compared with.
    static platform::WAVEFORMATEX Stereo44() { return platform::PcmFormat(44100, 16, 2); }
    // Fills that many whole wave buffers with a counting pattern.
    void FillBuffers(int n) {
        // n must stay within the 20 buffers of the pool, since WriteBytes drops what finds no free
        // one. Whole buffers leave nothing half filled, so ReadyCount is n afterwards.
        Bytes bytes(static_cast<std::size_t>(n) * CWAVEBuffer::kBufferBytes);
        // i * 7 alone repeats every 256 bytes and would make all buffers alike. The slow term sets
        // them apart: buffer 0 starts with 0, buffer 1 with 32768 / 4093 = 8.
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + i / 4093);
        player->WaveBuffers().WriteBytes(bytes.data(), static_cast<int>(bytes.size()));
    }
};

TEST_F(WaveOutput, TheVolumeIsWrittenInBothHalvesOnlyWhenItChanged) {
    ASSERT_TRUE(player->OpenWaveOut(Stereo44()));
    player->ApplyVolume();
    player->SetVolume(0);
    player->ApplyVolume();
    player->ApplyVolume();
    player->SetVolume(50);
    player->ApplyVolume();
    // Four calls give three writes, as the second one at volume 0 changes nothing. 50 percent of
    // 65535 is 32767 in whole numbers, put in the low and the high 16 bits.
    EXPECT_EQ(Log().volumes, (std::vector<std::uint32_t>{0xFFFFFFFF, 0, 32767u | 32767u << 16}));
}

TEST_F(WaveOutput, ReopeningForTheSameFormatKeepsTheDeviceAndItsQueuedBuffers) {
    ASSERT_TRUE(player->OpenWaveOut(Stereo44()));
    FillBuffers(3);
    platform::WAVEFORMATEX same = Stereo44();
    same.cbSize = 22;  // neither the tag nor the extra size decides
    ASSERT_TRUE(player->OpenWaveOut(same));
    EXPECT_EQ(player->WaveBuffers().ReadyCount(), 3);
    EXPECT_EQ(Log().opens.size(), 1u);
    // Only the sample rate differs here, which is enough for a second open.
    ASSERT_TRUE(player->OpenWaveOut(platform::PcmFormat(22050, 16, 2)));
    EXPECT_EQ(Log().opens.size(), 2u);
    EXPECT_EQ(player->WaveBuffers().ReadyCount(), 0) << "what a new format finds queued is dropped";
}

TEST_F(WaveOutput, ADrainThatStallsResetsOnceAndThenGivesUp) {
    // The device keeps what it is given, so no buffer comes back by itself and a drain without a
    // stall rule would wait forever.
    platform::SetNullWaveKeepsBuffers(true);
    ASSERT_TRUE(player->OpenWaveOut(Stereo44()));
    FillBuffers(4);
    player->DrainWaveOut();
    EXPECT_EQ(Log().resets, 1);
    EXPECT_TRUE(Asserted(".\\qmplayer", 576));
    EXPECT_EQ(player->WaveBuffers().FreeCount(), CWAVEBuffer::kBuffers) << "the pool is whole again";
}

TEST_F(WaveOutput, ADeviceThatNeverConfirmsItsCloseIsLeftAfterTheBounds) {
    struct Case {
        const char* name;
        // A million refusals outlast any bounded number of tries, while 0 lets the close succeed
        // and leaves only its notice missing.
        int closeFailures;
        bool notice;
        const char* trace;
    } cases[] = {{"close refused", 1000000, true, "WAVEOUT CLOSE FAILED"},
                 {"no close notice", 0, false, "WAVEOUT CLOSE NOT CONFIRMED"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform::SetNullWaveOutCloseFailures(c.closeFailures);
        // The hook takes the opposite sense of the case's field: true holds the notice back.
        platform::SetNullWaveNoCloseNotice(!c.notice);
        ASSERT_TRUE(player->OpenWaveOut(Stereo44()));
        // The log runs on through both cases, so the closes are counted from here. The unsigned
        // tick difference below stays right even when the counter wraps.
        const int closesBefore = Log().closes;
        const std::uint32_t start = platform::TickCount();
        player->CloseWaveOut();
        EXPECT_FALSE(player->DeviceOpen());
        EXPECT_TRUE(Traced(c.trace));
        EXPECT_LE(platform::TickCount() - start, 11000u);
        EXPECT_LE(Log().closes - closesBefore, 52);
        // The next case must not inherit refusals or a held back notice.
        platform::ResetNullWaveHooks();
    }
}

TEST_F(WaveOutput, ARefusedBufferLosesOnlyItsOwnSound) {
    platform::SetNullWaveWriteRefusals(1);
    player->SetStreamFormat(CDecoder::kWAV, 2, 16, 44100);
    Command(2003);
    const Bytes pcm = AsBytes(Tone(44100, 2, 1.0));
    Feed(pcm, CDecoder::kWAV);
    const std::size_t buffer = CWAVEBuffer::kBufferBytes;
    // Four played buffers after a refused one need at least five whole buffers of PCM, 163840
    // bytes, because a part filled buffer never becomes ready.
    ASSERT_TRUE(StepUntil([&] { return Played().size() >= 4 * buffer; }));
    const Bytes played = Played();
    // What was played starts at the second buffer of the PCM: the refused first one is skipped,
    // not retried, and the rest follows in order.
    EXPECT_TRUE(std::equal(played.begin(), played.begin() + static_cast<long>(4 * buffer),
                           pcm.begin() + static_cast<long>(buffer)));
}

TEST_F(WaveOutput, TheDeviceListHasTheReadableNamesAndTheStoredIndex) {
    platform::SetNullWaveDevices(3);
    // The middle device has no readable name, so three devices give a list of two.
    platform::SetNullWaveDeviceNames({u"Speakers", std::nullopt, u"Headphones \u00e9"});
    player->WAVDevice(2);
    CQMMSG record(0, 0, 1000);
    ASSERT_TRUE(player->GetPlayerDeviceConfig(&record));
    record.ResetRead();
    // The count of names comes first, then the stored index; here both happen to be 2. The case
    // without devices tells them apart with 0 and 2.
    EXPECT_EQ(record.X_GetInt(), 2);
    EXPECT_EQ(record.X_GetInt(), 2);
    EXPECT_TRUE(record.GetString() == u"Speakers");
    EXPECT_TRUE(record.GetString() == u"Headphones \u00e9");

    platform::SetNullWaveDevices(0);
    CQMMSG none(0, 0, 100);
    ASSERT_TRUE(player->GetPlayerDeviceConfig(&none));
    none.ResetRead();
    EXPECT_EQ(none.X_GetInt(), 0);
    EXPECT_EQ(none.X_GetInt(), 2) << "the stored index even without devices";

    // The choice travels back as a single integer, the index to store.
    CQMMSG choice(0, 0, 100);
    choice.PutInt(1);
    choice.ResetRead();
    EXPECT_TRUE(player->SetPlayerDeviceConfig(&choice));
    EXPECT_EQ(player->WAVDevice(), 1u);
}

}  // namespace
}  // namespace qmtest
