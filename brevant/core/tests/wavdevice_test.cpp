#include "brevant/core/wavdevice.h"

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "tests/support/waituntil.h"

namespace {

platform::WAVEFORMATEX Pcm(std::uint32_t rate, std::uint16_t bits) {
    platform::WAVEFORMATEX f;
    f.wFormatTag = platform::WAVE_FORMAT_PCM;
    f.nChannels = 1;
    f.nSamplesPerSec = rate;
    f.wBitsPerSample = bits;
    f.nBlockAlign = static_cast<std::uint16_t>(bits / 8);
    f.nAvgBytesPerSec = rate * f.nBlockAlign;
    return f;
}

TEST(WavDevice, AnotherFormatReopensOnlyForASoundEffect) {
    platform::FakeClock clock;
    CWavDevice device(platform::WaveBackEnd::Null);
    EXPECT_EQ(device.Write("ab", 2), 1);  // nothing open: nothing queued
    ASSERT_EQ(device.OpenOutput(Pcm(8000, 8), 40), 1);
    EXPECT_EQ(device.GetVolume(), 40);
    EXPECT_EQ(device.OpenOutput(Pcm(8000, 8), -1), 1);  // same format stays open, volume kept
    EXPECT_EQ(device.GetVolume(), 40);
    EXPECT_EQ(device.OpenOutput(Pcm(22050, 16), 50), 0);  // a stream's output is not taken over
    device.SetSoundEffect(1);
    EXPECT_EQ(device.OpenOutput(Pcm(22050, 16), 50), 1);
    EXPECT_EQ(device.GetSoundEffect(), 0);  // a fresh output belongs to nobody yet
    device.SetSoundEffect(1);
    EXPECT_EQ(device.OpenOutput(Pcm(8000, 12), 50), 0);  // the device refuses 12-bit samples
    EXPECT_EQ(device.IsOpen(), 0);
}

TEST(WavDevice, WrittenBuffersPlayAndAreHandedBack) {
    platform::FakeClock clock;
    CWavDevice device(platform::WaveBackEnd::Null);
    ASSERT_EQ(device.OpenOutput(Pcm(8000, 8), 100), 1);
    const std::vector<std::uint8_t> samples(80, 0x80);  // 10 ms
    ASSERT_EQ(device.Write(samples.data(), 80), 1);
    ASSERT_EQ(device.Write(samples.data(), 40), 1);
    clock.Advance(20);
    EXPECT_TRUE(qmtest::WaitUntil([&] { return device.BytesPlayed() == 120; }));
}

}  // namespace
