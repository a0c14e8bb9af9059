/*
 * Drives the wave devices through their life: open, prepare, write, get the buffers back, close.
 * Most tests use the null back end together with a FakeClock, so playing time passes only when the
 * test advances it and the byte counts are exact. Finished buffers come back through a callback on
 * another thread, where Returned collects them under a lock. The last test plays through SDL in
 * real time.
 */
#include "platform/wavedevice.h"

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/nullwavehooks.h"

namespace {

using platform::WAVEFORMATEX;
using platform::WAVEHDR;
using platform::WaveBackEnd;
using platform::WaveResult;

WAVEFORMATEX Pcm(std::uint32_t rate, std::uint16_t bits, std::uint16_t channels = 1) {
    return platform::PcmFormat(rate, bits, channels);
}

// Collects the headers the device hands back, and on which thread.
class Returned {
public:
    // The callback keeps a bare pointer to this object, so a Returned must outlive its device. The
    // tests declare it before the device, which is then destroyed first.
    platform::WaveDoneCallback Callback() {
        return [this](WAVEHDR* h) {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_headers.push_back(h);
            m_threads.push_back(std::this_thread::get_id());
            m_cv.notify_all();
        };
    }
    // A bound for a thread that has work to do, not a time the test expects to pass.
    bool WaitFor(std::size_t count) {
        std::unique_lock<std::mutex> lock(m_mutex);
        // The condition looks at the stored count, so buffers that came back before the wait began
        // are not missed. After the time limit the result is false if there are still too few.
        return m_cv.wait_for(lock, std::chrono::seconds(10), [&] { return m_headers.size() >= count; });
    }
    // Returns a copy made under the lock, because the device's thread may add to the list at any
    // moment.
    std::vector<WAVEHDR*> Headers() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_headers;
    }
    std::vector<std::thread::id> Threads() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_threads;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::vector<WAVEHDR*> m_headers;
    std::vector<std::thread::id> m_threads;
};

// The header points into data, so a Buffer must not be copied, and data must not be resized, while
// a device uses it. The tests declare buffers after the device, so they are destroyed first and
// have to be handed back before the test ends.
struct Buffer {
    explicit Buffer(std::size_t bytes, char fill = 0) : data(bytes, fill) {
        header.lpData = data.data();
        header.dwBufferLength = static_cast<std::uint32_t>(bytes);
    }
    std::vector<char> data;
    WAVEHDR header;
};

TEST(NullWaveOut, PlaysAtTheFormatsByteRateOnTheProcessClock) {
    // The device is never given this clock; it finds it as the clock of the whole process.
    platform::FakeClock clock;
    Returned returned;
    platform::WaveOut out(Pcm(22050, 16), returned.Callback());  // 44100 bytes a second
    ASSERT_EQ(out.Open(WaveBackEnd::Null), WaveResult::Ok);
    Buffer first(441), second(441);  // 10 ms each
    for (Buffer* b : {&first, &second}) {
        ASSERT_EQ(out.Prepare(&b->header), WaveResult::Ok);
        ASSERT_EQ(out.Write(&b->header), WaveResult::Ok);
    }
    // A header that is still queued can be neither released nor queued a second time.
    EXPECT_EQ(out.Unprepare(&first.header), WaveResult::StillPlaying);
    EXPECT_EQ(out.Write(&first.header), WaveResult::StillPlaying);

    clock.Advance(10);
    ASSERT_TRUE(returned.WaitFor(1));
    EXPECT_EQ(returned.Headers()[0], &first.header);
    EXPECT_TRUE(platform::HeaderFlags(first.header) & platform::WHDR_DONE);
    // The second block needs another 10 ms of the clock, which has not moved.
    EXPECT_FALSE(platform::HeaderFlags(second.header) & platform::WHDR_DONE);
    // Once the done flag is set the same call succeeds.
    EXPECT_EQ(out.Unprepare(&first.header), WaveResult::Ok);

    clock.Advance(10);
    ASSERT_TRUE(returned.WaitFor(2));
    EXPECT_EQ(returned.Headers()[1], &second.header);
    EXPECT_NE(returned.Threads()[0], std::this_thread::get_id());
    // The second header is still prepared. Only queued buffers keep a device from closing, not
    // prepared ones.
    EXPECT_EQ(out.Close(), WaveResult::Ok);
}

TEST(NullWaveOut, ResetHandsEveryBufferBackBeforeItReturns) {
    platform::FakeClock clock;  // never advanced: nothing finishes by playing
    Returned returned;
    platform::WaveOut out(Pcm(8000, 8), returned.Callback());
    ASSERT_EQ(out.Open(WaveBackEnd::Null), WaveResult::Ok);
    Buffer a(800), b(800), unprepared(10);
    // A header has to go through Prepare before the device accepts it.
    EXPECT_EQ(out.Write(&unprepared.header), WaveResult::Unprepared);
    for (Buffer* buf : {&a, &b}) {
        out.Prepare(&buf->header);
        out.Write(&buf->header);
    }
    // The refused Close leaves the device open, so Reset can still empty the queue and the next
    // Close succeeds.
    EXPECT_EQ(out.Close(), WaveResult::StillPlaying);
    EXPECT_EQ(out.Reset(), WaveResult::Ok);
    // There is no WaitFor here on purpose of the check: both callbacks must already have run when
    // Reset returns.
    EXPECT_EQ(returned.Headers().size(), 2u);
    EXPECT_EQ(out.Close(), WaveResult::Ok);
    EXPECT_EQ(out.Write(&a.header), WaveResult::InvalidParam);
}

TEST(NullWaveOut, PausesWhereItIsSendsItsNoticesAndRecordsWhatItPlayed) {
    platform::ResetNullWaveHooks();  // the record holds what other tests' devices did
    platform::NullWaveHookReset hooks;
    platform::FakeClock clock;
    Returned returned;
    // The notice callback holds the mutex and the list by reference, so both are declared before
    // the device and outlive it.
    std::mutex mutex;
    std::vector<platform::WaveNotice> notices;
    platform::WaveOut out(Pcm(8000, 8), returned.Callback(), [&](platform::WaveNotice notice) {
        std::lock_guard<std::mutex> lock(mutex);
        notices.push_back(notice);
    });
    ASSERT_EQ(out.Open(WaveBackEnd::Null), WaveResult::Ok);
    Buffer a(800, 'a'), b(800, 'b');
    for (Buffer* buf : {&a, &b}) out.Prepare(&buf->header);
    ASSERT_EQ(out.Write(&a.header), WaveResult::Ok);
    ASSERT_EQ(out.Write(&b.header), WaveResult::Ok);
    clock.Advance(50);  // half of the first buffer
    out.Pause();
    // The two buffers together last only 200 ms, so this step would finish both if the pause did
    // not hold.
    clock.Advance(1000);
    EXPECT_EQ(returned.Headers().size(), 0u) << "paused, nothing more plays";
    out.Restart();
    // The position was kept: 400 of the 800 bytes were played before the pause, and 50 ms at 8000
    // bytes a second plays the rest.
    clock.Advance(50);
    ASSERT_TRUE(returned.WaitFor(1));
    EXPECT_EQ(returned.Headers()[0], &a.header);
    clock.Advance(100);
    ASSERT_TRUE(returned.WaitFor(2));
    EXPECT_EQ(out.Close(), WaveResult::Ok);
    // Read after Close, so that the close is counted too.
    const platform::NullWaveOutLog log = platform::NullWaveOutRecord();
    ASSERT_EQ(log.opens.size(), 1u);
    // EXPECT_EQ takes its arguments by reference; the plus makes a temporary value, so no
    // reference to the struct's field itself is formed.
    EXPECT_EQ(+log.opens[0].nSamplesPerSec, 8000u);
    ASSERT_EQ(log.played.size(), 2u);
    EXPECT_EQ(log.played[0], std::vector<std::uint8_t>(800, 'a'));
    EXPECT_EQ(log.played[1], std::vector<std::uint8_t>(800, 'b'));
    EXPECT_EQ(log.pauses, 1);
    EXPECT_EQ(log.restarts, 1);
    EXPECT_EQ(log.closes, 1);
    std::lock_guard<std::mutex> lock(mutex);
    // Buffers coming back do not show up here, as they have their own callback.
    EXPECT_EQ(notices, (std::vector<platform::WaveNotice>{platform::WaveNotice::Open, platform::WaveNotice::Close}));
}

TEST(NullWaveOut, TheTestsFaultsAndNames) {
    platform::ResetNullWaveHooks();
    platform::NullWaveHookReset hooks;
    platform::FakeClock clock;
    platform::SetNullWaveDevices(2);
    // The list has an entry for device 0 only, and it is empty, so that device has no name. Device
    // 1 lies past the list and gets the default, and index 2 is past the two devices.
    platform::SetNullWaveDeviceNames({std::nullopt});
    std::u16string name;
    EXPECT_FALSE(platform::WaveOutDeviceName(WaveBackEnd::Null, 0, &name));
    EXPECT_TRUE(platform::WaveOutDeviceName(WaveBackEnd::Null, 1, &name));
    EXPECT_EQ(name, u"Null Wave Out");
    EXPECT_FALSE(platform::WaveOutDeviceName(WaveBackEnd::Null, 2, &name));

    // These counts are used up by the calls: the first write fails and the second, with the same
    // header, succeeds. Close behaves the same way further down.
    platform::SetNullWaveWriteRefusals(1);
    platform::SetNullWaveOutCloseFailures(1);
    platform::SetNullWaveNoCloseNotice(true);
    Returned returned;
    bool closeNotice = false;
    platform::WaveOut out(Pcm(8000, 8), returned.Callback(), [&](platform::WaveNotice notice) {
        // Once set the flag stays set, so a later notice of another kind can't hide a close.
        closeNotice = closeNotice || notice == platform::WaveNotice::Close;
    });
    ASSERT_EQ(out.Open(WaveBackEnd::Null), WaveResult::Ok);
    Buffer a(80);
    out.Prepare(&a.header);
    EXPECT_EQ(out.Write(&a.header), WaveResult::Failed);
    EXPECT_EQ(out.Write(&a.header), WaveResult::Ok);
    // Hands the buffer back first, so the Close that follows fails because of the planned fault
    // and not with StillPlaying.
    EXPECT_EQ(out.Reset(), WaveResult::Ok);
    EXPECT_EQ(out.Close(), WaveResult::Failed);
    EXPECT_EQ(out.Close(), WaveResult::Ok);
    EXPECT_FALSE(closeNotice);
    // The failed attempt counts as a close as well.
    EXPECT_EQ(platform::NullWaveOutRecord().closes, 2);
    EXPECT_EQ(platform::NullWaveOutRecord().resets, 1);
}

TEST(WaveDevice, OnlyPcmOfEightOrSixteenBitsOpens) {
    // One property at a time is wrong in the refused cases: 24 bits, six channels, a rate of zero,
    // or a format tag that is not PCM.
    struct Case {
        WAVEFORMATEX format;
        WaveResult result;
    } cases[] = {
        {Pcm(8000, 8), WaveResult::Ok},
        {Pcm(44100, 16, 2), WaveResult::Ok},
        {Pcm(8000, 24), WaveResult::BadFormat},
        {Pcm(8000, 16, 6), WaveResult::BadFormat},
        {Pcm(0, 16), WaveResult::BadFormat},
        {[] { auto f = Pcm(8000, 16); f.wFormatTag = 2; return f; }(), WaveResult::BadFormat},
    };
    for (const Case& c : cases) {
        Returned returned;
        platform::WaveOut out(c.format, returned.Callback());
        // The constructor takes any format, and only Open reports a bad one.
        EXPECT_EQ(out.Open(WaveBackEnd::Null), c.result) << c.format.wBitsPerSample << " bits";
    }
}

TEST(NullWaveIn, RecordsSilenceAndStopHandsBackThePartlyFilledBuffer) {
    platform::FakeClock clock;
    Returned returned;
    platform::WaveIn in(Pcm(8000, 8), returned.Callback());
    ASSERT_EQ(in.Open(WaveBackEnd::Null), WaveResult::Ok);
    // The x fill makes bytes the recorder never touched visible. At 8000 bytes a second the
    // buffers last 10 ms and 100 ms.
    Buffer full(80, 'x'), partial(800, 'x');
    for (Buffer* b : {&full, &partial}) {
        in.Prepare(&b->header);
        in.AddBuffer(&b->header);
    }
    in.StartRecording();
    clock.Advance(15);  // 120 bytes: one full buffer and 40 bytes of the next
    ASSERT_TRUE(returned.WaitFor(1));
    EXPECT_EQ(full.header.dwBytesRecorded, 80u);
    // Eight-bit samples are unsigned, so silence is the middle value 0x80 and not zero.
    EXPECT_EQ(full.data[0], static_cast<char>(0x80));
    EXPECT_EQ(full.data[79], static_cast<char>(0x80));
    // The clock moved in one step, so the 40 bytes went in with the full buffer.
    in.StopRecording();
    ASSERT_TRUE(returned.WaitFor(2));
    // The header still describes an 800-byte buffer; only dwBytesRecorded tells how much of it is
    // sound.
    EXPECT_EQ(partial.header.dwBytesRecorded, 40u);
    EXPECT_EQ(partial.data[39], static_cast<char>(0x80));
    // The first byte after the recorded part must be left as it was.
    EXPECT_EQ(partial.data[40], 'x');
}

TEST(SdlWaveOut, TheSoundDeviceHandsBuffersBackOnItsOwnThread) {
    // The last argument 0 keeps a driver that the environment has already chosen. It has to be set
    // before SDL opens its audio.
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // no sound card is needed, and none is heard
    Returned returned;
    platform::WaveOut out(Pcm(22050, 16), returned.Callback());
    if (out.Open(WaveBackEnd::Sdl) != WaveResult::Ok) GTEST_SKIP() << "SDL has no audio device here";
    // At 44100 bytes a second each buffer lasts 100 ms of real time, far below the limit in
    // WaitFor.
    Buffer a(4410, 1), b(4410, 2);
    for (Buffer* buf : {&a, &b}) {
        out.Prepare(&buf->header);
        out.Write(&buf->header);
    }
    // Both buffers must be back before the test ends, since the device reads their memory until
    // then.
    ASSERT_TRUE(returned.WaitFor(2));
    EXPECT_EQ(returned.Headers()[0], &a.header);
    EXPECT_NE(returned.Threads()[1], std::this_thread::get_id());
}

}  // namespace
