/*
 * Tests how CAudioStream owns blocks from the time they are added until they are reaped. A wave
 * callback or the test itself passes finished headers to QueueDone, and ReapDone later takes them
 * on the test's thread, reports to the device and frees the blocks. Fake time drives playback,
 * while a counter under a mutex tells the test when the wave thread has done its part. Other tests
 * leave out the devices and set the header state by hand.
 */
#include "brevant/core/astream.h"

#include <chrono>
#include <condition_variable>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/debugoutput.h"

namespace {

using platform::WAVEHDR;

platform::WAVEFORMATEX Pcm16(std::uint32_t rate) { return platform::PcmFormat(rate, 16); }

// A block of 16-bit samples whose peak gives the wanted level.
std::vector<std::int16_t> Tone(std::size_t samples, int level) {
    std::vector<std::int16_t> pcm(samples, 0);
    pcm[samples / 2] = static_cast<std::int16_t>(level * 327);
    return pcm;
}

// Plays both roles that ReapDone reports to, so one object can check the order of level and
// completion.
class Device : public CAudioStreamDevice, public CRecordingTarget {
public:
    void AddBytesPlayed(std::uint32_t bytes) override { bytesPlayed += bytes; }
    void RecordLevel(WAVEHDR* header) override { levelsRecorded.push_back(header); }
    void OnRecordingDone(int unused, WAVEHDR* header) override {
        EXPECT_EQ(unused, 0);
        EXPECT_EQ(levelsRecorded.back(), header);  // the level is taken first
        recordingsDone.push_back(header);
    }
    std::uint64_t bytesPlayed = 0;
    std::vector<WAVEHDR*> levelsRecorded;
    std::vector<WAVEHDR*> recordingsDone;
};

// Counts what the wave thread handed to the stream, so that a test can wait for it.
class Handed {
public:
    void Add() {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_count;
        m_cv.notify_all();
    }
    // Counts from the start of the test, not from the last wait, and returns false after 10 real
    // seconds. The count is tested under the lock, so a buffer handed over before the wait began
    // is not missed.
    bool WaitFor(int count) {  // a bound, not a time the test expects to pass
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_cv.wait_for(lock, std::chrono::seconds(10), [&] { return m_count >= count; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    int m_count = 0;
};

TEST(CAudioStream, BuffersPlayedOnTheWaveThreadAreReapedWithBytesAndLevel) {
    platform::FakeClock clock;
    platform::DebugCapture debug;
    CAudioStream stream;
    *stream.GetFormat() = Pcm16(8000);  // 16000 bytes a second: 160 bytes are 10 ms
    Handed handed;
    std::thread::id callbackThread;
    // Declared after stream, handed and callbackThread, so it is destroyed before the objects its
    // callback refers to.
    platform::WaveOut out(*stream.GetFormat(), [&](WAVEHDR* h) {
        // Written before Add takes the mutex, so the test can read it once WaitFor has returned.
        callbackThread = std::this_thread::get_id();
        stream.QueueDone(h);
        handed.Add();
    });
    ASSERT_EQ(out.Open(platform::WaveBackEnd::Null), platform::WaveResult::Ok);
    for (int level : {10, 20, 30}) {
        // Goes away at the end of each turn although the block plays later, so the block must hold
        // its own copy of the samples.
        auto pcm = Tone(80, level);
        CAudioBlock* block = stream.AddBlockFromData(stream.GetFormat(), pcm.data(), 160);
        ASSERT_NE(block, nullptr);
        ASSERT_EQ(block->m_nLevel, level);
        out.Prepare(block->GetHeader());
        out.Write(block->GetHeader());
    }
    Device device;
    EXPECT_EQ(stream.GetRecentLevel(nullptr), 0);  // nothing has started playing

    // Exactly one block's worth of time: 80 samples of 2 bytes are 160 bytes, or 10 ms.
    clock.Advance(10);
    ASSERT_TRUE(handed.WaitFor(1));
    EXPECT_NE(callbackThread, std::this_thread::get_id());
    // The finished block no longer counts, even before it is reaped: 320 bytes remain, and 320 /
    // 16000 is 0.02 seconds.
    EXPECT_DOUBLE_EQ(stream.GetQueuedDuration(), 0.02);
    stream.ReapDone(&out, nullptr, nullptr, &device);
    EXPECT_EQ(device.bytesPlayed, 160u);
    EXPECT_EQ(stream.LockedCount(), 2);
    int level = -1;
    EXPECT_EQ(stream.GetRecentLevel(&level), 1);
    EXPECT_EQ(level, 20);  // the block now playing
    // The level was already fetched and no further block has started since, so there is nothing
    // new to report.
    EXPECT_EQ(stream.GetRecentLevel(&level), 0);

    clock.Advance(20);
    // Three in all, the first block included; the byte total below is likewise 3 x 160.
    ASSERT_TRUE(handed.WaitFor(3));
    stream.ReapDone(&out, nullptr, nullptr, &device);
    EXPECT_EQ(device.bytesPlayed, 480u);
    EXPECT_TRUE(stream.IsEmpty());
    EXPECT_FALSE(debug.Contains(u"A: astream"));
}

TEST(CAudioStream, DurationsCountBytesAtTheFormatsRate) {
    CAudioStream stream;
    *stream.GetFormat() = Pcm16(11025);  // 22050 bytes a second
    EXPECT_EQ(stream.GetTotalDuration(), 0);
    std::vector<char> pcm(11025);
    CAudioBlock* done = stream.AddBlockFromData(nullptr, pcm.data(), 11025);
    stream.AddBlockFromData(nullptr, pcm.data(), 11025);
    // Marks the block as played by hand, as no device runs here. It stays in the total of 22050
    // bytes, one second, but leaves the queued time, where 11025 bytes make half a second.
    platform::ChangeHeaderFlags(*done->GetHeader(), platform::WHDR_DONE, 0);
    EXPECT_DOUBLE_EQ(stream.GetTotalDuration(), 1.0);
    EXPECT_DOUBLE_EQ(stream.GetQueuedDuration(), 0.5);
    stream.GetFormat()->nAvgBytesPerSec = 0;  // not set yet: no time rather than a division by zero
    EXPECT_EQ(stream.GetTotalDuration(), 0);
}

TEST(CAudioStream, AddsOnlyRealBlocksAndCutsAHeaderToItsBuffer) {
    CAudioStream stream;
    stream.AddBlock(nullptr);
    EXPECT_TRUE(stream.IsEmpty());
    EXPECT_EQ(stream.AddBlockFromHeader(nullptr, nullptr), nullptr);
    EXPECT_EQ(stream.AddBlockFromData(nullptr, nullptr, 8), nullptr);
    EXPECT_TRUE(stream.IsEmpty());

    char recorded[16] = {};
    WAVEHDR header;
    header.lpData = recorded;
    header.dwBufferLength = sizeof recorded;
    header.dwBytesRecorded = 4096;  // a device that claims more than the buffer holds
    CAudioBlock* block = stream.AddBlockFromHeader(nullptr, &header);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(block->GetLength(), 16u);
    EXPECT_NE(stream.AddEmptyBlock(), nullptr);
    // The header block and the empty one; the failed calls above added nothing.
    EXPECT_EQ(stream.LockedCount(), 2);
}

TEST(CAudioStream, ReapingAnEmptyChainChangesNothing) {
    CAudioStream stream;
    stream.AddEmptyBlock();
    Device device;
    // The block was never passed to QueueDone, so there is nothing to reap and the block stays in
    // the stream.
    stream.ReapDone(nullptr, nullptr, nullptr, &device);
    EXPECT_EQ(stream.LockedCount(), 1);
    EXPECT_EQ(device.bytesPlayed, 0u);
    EXPECT_EQ(stream.GetRecentLevel(nullptr), 0);  // the reap did not mark a block started
}

TEST(CAudioStream, ARecordedBufferGivesItsLevelThenGoesToItsTarget) {
    CAudioStream stream;
    *stream.GetFormat() = Pcm16(8000);
    // The callback does nothing because the test queues the header itself.
    platform::WaveIn in(*stream.GetFormat(), [](WAVEHDR*) {});
    CAudioBlock* block = stream.AddEmptyBlock();
    WAVEHDR* header = block->GetHeader();
    in.Prepare(header);
    stream.QueueDone(header);
    Device device;
    // The device is passed twice, first as the target for the finished recording and then as the
    // receiver of its level.
    stream.ReapDone(nullptr, &in, &device, &device);
    ASSERT_EQ(device.recordingsDone.size(), 1u);
    EXPECT_EQ(device.recordingsDone[0], header);
    EXPECT_TRUE(stream.IsEmpty());
}

TEST(CAudioStream, ReleasingWithoutADeviceIsReportedAndStillFreesTheBlock) {
    platform::DebugCapture debug;
    CAudioStream stream;
    CAudioBlock* block = stream.AddEmptyBlock();
    stream.ReleaseBlock(block->GetHeader(), nullptr, nullptr, nullptr, nullptr);
    EXPECT_TRUE(debug.Contains(u"A: astream(line 309)"));
    EXPECT_TRUE(debug.Contains(u"A: astream(line 313)"));
    EXPECT_TRUE(stream.IsEmpty());
}

TEST(CAudioStream, DeleteAllForgetsHeadersNotYetReaped) {
    CAudioStream stream;
    // Queued but not reaped, so the done chain still refers to this block when DeleteAll frees it.
    stream.QueueDone(stream.AddEmptyBlock()->GetHeader());
    stream.DeleteAll();
    EXPECT_TRUE(stream.IsEmpty());
    Device device;
    stream.ReapDone(nullptr, nullptr, nullptr, &device);  // nothing left to touch freed blocks
    EXPECT_EQ(device.bytesPlayed, 0u);
}

}  // namespace
