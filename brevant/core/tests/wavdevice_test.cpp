#include "brevant/core/wavdevice.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/clock.h"
#include "platform/debugoutput.h"
#include "platform/nullwavehooks.h"
#include "tests/support/gpiosimulator.h"
#include "tests/support/waituntil.h"

namespace {

using Change = qmtest::GpioSimulator::PinChange;
using Bytes = std::vector<std::uint8_t>;

platform::WAVEFORMATEX Pcm(std::uint32_t rate, std::uint16_t bits, std::uint16_t channels = 1) {
    return platform::PcmFormat(rate, bits, channels);
}

// 16-bit samples, every one of the value (its peak gives the level: value / 327).
Bytes Samples16(std::size_t count, std::int16_t value) {
    Bytes b;
    for (std::size_t i = 0; i < count; ++i) {
        b.push_back(static_cast<std::uint8_t>(value & 0xFF));
        b.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
    }
    return b;
}

std::uint32_t DeviceLevel(const CWavDevice& device) {
    std::uint32_t level = 0;
    EXPECT_TRUE(platform::GetWaveOutVolume(platform::WaveBackEnd::Null, device.GetDeviceId(), &level));
    return level;
}

class WavDeviceTest : public ::testing::Test {
protected:
    void SetUp() override { platform::RegisterDeviceFile("GIO1:", gpio); }
    void TearDown() override { platform::UnregisterDeviceFile("GIO1:"); }

    // Idle passes until the condition holds; the null device plays on the fake clock.
    bool IdleUntil(CWavDevice& device, const std::function<bool()>& done) {
        return qmtest::WaitUntil([&] {
            device.OnIdle();
            return done();
        });
    }

    platform::NullWaveHookReset hooks;
    platform::FakeClock clock;
    platform::DebugCapture debug;
    std::shared_ptr<qmtest::GpioSimulator> gpio = std::make_shared<qmtest::GpioSimulator>();
};

TEST_F(WavDeviceTest, OpensReuseTheOutputOfTheSameLayoutOnly) {
    CWavDevice device(platform::WaveBackEnd::Null);
    EXPECT_EQ(device.OpenOutput(Pcm(8000, 8), 0), 0);  // nothing opens at volume 0
    EXPECT_EQ(device.IsOutputOpen(), 0);
    ASSERT_EQ(device.OpenOutput(Pcm(8000, 8), 60), 1);
    EXPECT_EQ(device.GetVolume(), 60);
    ASSERT_EQ(device.Write(Bytes(80, 0x80).data(), 80), 1);
    clock.Advance(20);
    ASSERT_TRUE(IdleUntil(device, [&] { return device.GetBytesPlayed() == 80; }));
    device.SetAutoClose(1);
    platform::WAVEFORMATEX sameLayout = Pcm(8000, 8);
    sameLayout.nAvgBytesPerSec = 1;  // only rate, channels and bits are compared
    EXPECT_EQ(device.OpenOutput(sameLayout, -1), 1);
    EXPECT_EQ(device.GetVolume(), 60);
    EXPECT_EQ(device.GetBytesPlayed(), 80);
    EXPECT_EQ(device.GetAutoClose(), 1);
    device.SetAutoClose(0);
    EXPECT_EQ(device.OpenOutput(Pcm(22050, 16), 50), 0);  // someone else's output is kept
    EXPECT_EQ(device.IsOutputOpen(), 1);
    device.SetAutoClose(1);
    EXPECT_EQ(device.OpenOutput(Pcm(22050, 16), 50), 1);  // a finite sound gives way
    EXPECT_EQ(device.GetBytesPlayed(), 0);
    EXPECT_EQ(device.GetAutoClose(), 0);
    EXPECT_FALSE(debug.Contains(u"A: wavdevice"));

    platform::WAVEFORMATEX extra = Pcm(22050, 16);
    extra.cbSize = 2;
    device.SetAutoClose(1);
    EXPECT_EQ(device.OpenOutput(extra, 50), 1);  // same layout: reused, not checked again
    device.StopOutput();
    EXPECT_EQ(device.OpenOutput(extra, 50), 1);
    EXPECT_TRUE(debug.Contains(u"A: wavdevice(line"));
}

TEST_F(WavDeviceTest, WithoutADeviceEverythingIsInert) {
    platform::SetNullWaveDevices(0);
    CWavDevice device(platform::WaveBackEnd::Null);
    EXPECT_EQ(device.IsPresent(), 0);
    EXPECT_EQ(device.OpenOutput(Pcm(8000, 8), 50), 0);
    EXPECT_EQ(device.Write("ab", 2), 1);
    device.SetVolume(70);
    EXPECT_EQ(device.GetVolume(), 0);
    CAudioStream target;
    *target.GetFormat() = Pcm(8000, 16);
    EXPECT_EQ(device.OpenInput(&target), 0);
    device.StopOutput();
    device.StopInput();
    EXPECT_TRUE(gpio->Changes().empty());
}

TEST_F(WavDeviceTest, VolumeSetsTheDeviceToAtLeastFortyPercentOnBothChannels) {
    CWavDevice device(platform::WaveBackEnd::Null);
    const struct {
        int set, stored;
        std::uint32_t channel;
    } cases[] = {{10, 10, 26214}, {40, 40, 26214}, {41, 41, 26869}, {100, 100, 65535}, {150, 100, 65535}, {-5, 0, 26214}};
    for (const auto& c : cases) {
        device.SetVolume(c.set);
        EXPECT_EQ(device.GetVolume(), c.stored) << c.set;
        EXPECT_EQ(DeviceLevel(device), c.channel | c.channel << 16) << c.set;
    }
}

TEST_F(WavDeviceTest, TheAmplifierSettlesBeforeTheFirstOpenAndGoesOffAMinuteAfterTheLast) {
    CWavDevice device(platform::WaveBackEnd::Null);
    const std::uint32_t start = platform::TickCount();
    ASSERT_EQ(device.OpenOutput(Pcm(8000, 8), 50), 1);
    EXPECT_EQ(gpio->Changes(), (std::vector<Change>{{134, 1, start}}));
    EXPECT_EQ(platform::TickCount() - start, 125u);  // the open waited for it
    device.StopOutput();
    EXPECT_EQ(device.GetAmplifierState(), CWavDevice::kAmplifierCooling);
    clock.Advance(30000);
    const std::uint32_t reopen = platform::TickCount();
    ASSERT_EQ(device.OpenOutput(Pcm(8000, 8), 50), 1);
    EXPECT_EQ(platform::TickCount(), reopen);  // still on: no wait
    device.StopOutput();
    const std::uint32_t closed = platform::TickCount();
    clock.Advance(60000);
    device.OnIdle();
    EXPECT_EQ(gpio->Changes().size(), 1u);
    clock.Advance(1);
    device.OnIdle();
    EXPECT_EQ(gpio->Changes().back(), (Change{134, 0, closed + 60001}));
    EXPECT_EQ(device.GetAmplifierState(), CWavDevice::kAmplifierOff);
}

TEST_F(WavDeviceTest, AFailedOpenLeavesNoOutputAndTheAmplifierGoesOffInTime) {
    platform::SetNullWaveOpenFails(true);
    CWavDevice device(platform::WaveBackEnd::Null);
    EXPECT_EQ(device.OpenOutput(Pcm(8000, 8), 50), 0);
    EXPECT_EQ(device.IsOutputOpen(), 0);
    EXPECT_EQ(device.Write("ab", 2), 1);
    clock.Advance(60001);
    device.OnIdle();
    EXPECT_EQ(gpio->Changes().back().level, 0u);
}

TEST_F(WavDeviceTest, WritesAnswerTheDriversFailures) {
    CWavDevice device(platform::WaveBackEnd::Null);
    EXPECT_EQ(device.Write("ab", 2), 1);  // no output: ignored
    ASSERT_EQ(device.OpenOutput(Pcm(8000, 8), 50), 1);
    platform::SetNullWavePrepareNoMemory(true);
    EXPECT_EQ(device.Write("ab", 2), 2);
    EXPECT_EQ(device.IsOutputOpen(), 1);
    platform::SetNullWavePrepareNoMemory(false);
    EXPECT_EQ(device.Write("ab", -1), 0);  // no block could be made: the output stays
    EXPECT_EQ(device.IsOutputOpen(), 1);
    EXPECT_EQ(device.Write(Bytes(40, 0x80).data(), 40), 1);
    clock.Advance(10);
    ASSERT_TRUE(IdleUntil(device, [&] { return device.GetBytesPlayed() == 40; }));
}

TEST_F(WavDeviceTest, AnAutoClosingOutputClosesTwoSecondsAfterTheLastWriteOnceDrained) {
    CWavDevice device(platform::WaveBackEnd::Null);
    ASSERT_EQ(device.OpenOutput(Pcm(8000, 8), 50), 1);
    device.SetAutoClose(1);
    ASSERT_EQ(device.Write(Bytes(800, 0x80).data(), 800), 1);  // 100 ms
    clock.Advance(150);
    ASSERT_TRUE(IdleUntil(device, [&] { return device.GetBytesPlayed() == 800; }));
    clock.Advance(1850);  // 2000 since the write
    device.OnIdle();
    EXPECT_EQ(device.IsOutputOpen(), 1);
    clock.Advance(1);
    device.OnIdle();
    EXPECT_EQ(device.IsOutputOpen(), 0);
    EXPECT_EQ(device.GetAutoClose(), 0);
}

TEST_F(WavDeviceTest, PendingSecondsAndTheLevelsOfStartedBlocks) {
    CWavDevice device(platform::WaveBackEnd::Null);
    int level = -1;
    EXPECT_EQ(device.GetLevel(&level), 1);  // nothing open
    EXPECT_EQ(level, 0);
    ASSERT_EQ(device.OpenOutput(Pcm(8000, 16), 50), 1);  // 16000 bytes a second
    for (std::int16_t value : {16350, 6540, 26160}) {   // levels 50, 20, 80; 100 ms each
        const Bytes block = Samples16(800, value);
        ASSERT_EQ(device.Write(block.data(), static_cast<int>(block.size())), 1);
    }
    EXPECT_DOUBLE_EQ(device.GetPendingSeconds(), 0.3);
    EXPECT_EQ(device.GetLevel(&level), 0);  // none has started after another
    clock.Advance(100);
    ASSERT_TRUE(IdleUntil(device, [&] { return device.GetBytesPlayed() == 1600; }));
    EXPECT_DOUBLE_EQ(device.GetPendingSeconds(), 0.2);
    EXPECT_EQ(device.GetLevel(&level), 1);
    EXPECT_EQ(level, 20);
    EXPECT_EQ(device.GetLevel(&level), 0);  // reported once
    clock.Advance(100);
    ASSERT_TRUE(IdleUntil(device, [&] { return device.GetBytesPlayed() == 3200; }));
    EXPECT_EQ(device.GetLevel(&level), 1);
    EXPECT_EQ(level, 80);
}

class Recording : public WavDeviceTest {
protected:
    // Each half-second buffer of 8000 Hz 16-bit input records one value.
    void Script(std::initializer_list<std::int16_t> values) {
        for (std::int16_t v : values) platform::ScriptNullWaveInput(Samples16(1, v));
    }
    CAudioStream target;
    CWavDevice device{platform::WaveBackEnd::Null};
};

TEST_F(Recording, TenHalfSecondBuffersRefilledOnePerPassCopiedIntoTheTarget) {
    *target.GetFormat() = Pcm(8000, 16);
    Script({32767, 327, 3270});
    ASSERT_EQ(device.OpenInput(&target), 1);
    EXPECT_EQ(device.GetInputStream()->GetCount(), CWavDevice::kInputBuffers);
    int level = -1;
    EXPECT_EQ(device.GetLevel(&level), 0);  // nothing retired yet
    clock.Advance(1500);
    int passes = 0;
    ASSERT_TRUE(IdleUntil(device, [&] {
        ++passes;
        EXPECT_LE(device.GetInputStream()->GetCount(), CWavDevice::kInputBuffers);
        return target.GetCount() == 3;
    }));
    for (CQMPos pos = target.GetHeadPosition(); pos;) {
        auto* block = static_cast<CAudioBlock*>(target.GetNext(pos));
        EXPECT_EQ(block->GetLength(), 8000u);
    }
    EXPECT_EQ(device.GetLevel(&level), 1);
    EXPECT_EQ(level, (100 + 1 + 10) / 3);  // the mean of what came since the last query
    EXPECT_EQ(device.GetLevel(&level), 0);
    for (int i = 0; i < 3; ++i) device.OnIdle();
    EXPECT_EQ(device.GetInputStream()->GetCount(), CWavDevice::kInputBuffers);
}

TEST_F(Recording, EightBitLevelsAreTheMeanDistanceFromTheMiddle) {
    *target.GetFormat() = Pcm(16000, 8);
    platform::ScriptNullWaveInput({128 + 8, 128 - 8});  // 8 * 100 / 16
    platform::ScriptNullWaveInput({255});                // 127 * 100 / 16 would not fit the meter
    platform::ScriptNullWaveInput({128 + 1, 128});       // the mean is whole before scaling: 0
    ASSERT_EQ(device.OpenInput(&target), 1);
    const int expected[] = {50, 100, 0};
    for (int want : expected) {
        clock.Advance(500);
        int level = -1;
        ASSERT_TRUE(IdleUntil(device, [&] { return device.GetLevel(&level) == 1; }));
        EXPECT_EQ(level, want);
    }
}

TEST_F(Recording, OpeningTheOutputStopsTheRecording) {
    *target.GetFormat() = Pcm(8000, 16);
    ASSERT_EQ(device.OpenInput(&target), 1);
    ASSERT_EQ(device.OpenOutput(Pcm(8000, 16), 50), 1);
    EXPECT_EQ(device.IsInputOpen(), 0);
    EXPECT_EQ(device.GetInputStream()->GetCount(), 0);
    clock.Advance(2000);
    for (int i = 0; i < 5; ++i) device.OnIdle();
    EXPECT_EQ(target.GetCount(), 0);
}

TEST_F(Recording, StopInputRetriesAFailingCloseOnTheClockAndGivesUpAfterFiveSeconds) {
    *target.GetFormat() = Pcm(8000, 16);
    const struct {
        int failures;
        std::uint32_t waited;
    } cases[] = {{0, 0}, {3, 75}, {1000, 5000}};
    for (const auto& c : cases) {
        ASSERT_EQ(device.OpenInput(&target), 1);
        platform::SetNullWaveInCloseFailures(c.failures);
        const std::uint32_t start = platform::TickCount();
        device.StopInput();
        EXPECT_EQ(platform::TickCount() - start, c.waited) << c.failures;
        EXPECT_EQ(device.IsInputOpen(), 0);
        EXPECT_EQ(device.GetInputStream()->GetCount(), 0);
    }
    EXPECT_FALSE(debug.Contains(u"A: wavdevice"));
    platform::SetNullWaveInCloseFailures(0);
    ASSERT_EQ(device.OpenInput(&target), 1);  // the device is usable again
}

}  // namespace
