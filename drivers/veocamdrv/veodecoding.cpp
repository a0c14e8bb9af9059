// The Veo Observer's pictures: the camera maker's decompressor through the codec manager, the
// frame interval that follows its decoding time, and the delivery to the viewers as JPEG.
#include <algorithm>
#include <cmath>

#include "drivers/veocamdrv/veocamera.h"
#include "varkel/displays/componentsink.h"
#include "varkel/displays/framedata.h"
#include "varkel/runtime/photopicture.h"
#include "varkel/runtime/assertwrap.h"

namespace {
constexpr std::uint32_t kMovingMs = 1000;
constexpr int kHeaderSkip = 8;

// Built from single bytes, so it works at any alignment and on any host byte order.
std::uint32_t Little32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 | static_cast<std::uint32_t>(p[2]) << 16 |
           static_cast<std::uint32_t>(p[3]) << 24;
}
bool TakesPictures(CComponentSink& viewer) {
    return viewer.AcceptFrame(0) && !viewer.IsShutDown() && (viewer.Flags() & CComponentSink::kTakesJPEG);
}
}  // namespace

void CVeoCamera::CloseDecompressor() {
    if (m_decompressor) platform::ICClose(m_decompressor);
    m_decompressor = nullptr;
}

void CVeoCamera::OpenDecompressor() {
    CloseDecompressor();
    platform::ICINFO info;
    // The search ends at the first match or when the codec manager has no further entry. Each
    // listed codec is opened and asked for its own handler, and one that does not answer XJPG is
    // closed at once, so at most one handle stays open.
    for (int i = 0; !m_decompressor && platform::ICInfo(platform::ICTYPE_VIDEO, i, &info); ++i) {
        platform::HIC codec = platform::ICOpen(info.fccType, info.fccHandler, platform::ICMODE_DECOMPRESS);
        if (!codec) continue;
        if (platform::ICGetInfo(codec, &info) && info.fccHandler == kHandler)
            m_decompressor = codec;
        else
            platform::ICClose(codec);
    }
    if (m_decompressor) {
        Trace("Decompressor Loaded OK");
        return;
    }
    Trace("VEO: Warning No Decompressor Found");
    AssertWrap("veocam", __LINE__);
}

std::vector<std::uint8_t> CVeoCamera::Decode(const CJPEGBuffer& frame) {
    if (!m_decompressor) {
        Trace("ERROR No IC");
        return {};
    }
    // The size fields are read only once the frame is known to hold a whole header. Width and
    // height lie at bytes 0 and 4, low byte first, the layout PictureHeader writes.
    if (frame.NBytesData() < veo::kPictureHeader) return {};
    const std::uint8_t* header = frame.Data();
    const auto width = static_cast<std::int32_t>(Little32(header)), height = static_cast<std::int32_t>(Little32(header + 4));
    // The decompressor is set up only when the size changes; pictures of the same size reuse m_in,
    // m_out and m_image.
    if (width != m_in.biWidth || height != m_in.biHeight) {
        // The size comes from the received data, so it is bounded before it decides how much
        // memory is taken. At 640 by 480 the compressed side is declared as 460800 bytes and the
        // RGB image takes 921600.
        if (width != 160 && width != 320 && width != 640) {
            Trace("Error Bad DX at %d", width);
            return {};
        }
        // A height as odd as the width is refused too: no picture is taller than wide here.
        if (height <= 0 || height > width) {
            Trace("Error Bad DX at %d", width);
            return {};
        }
        m_in = {};
        m_in.biWidth = width;
        m_in.biHeight = height;
        m_in.biBitCount = 12;
        m_in.biCompression = kHandler;
        m_in.biSizeImage = static_cast<std::uint32_t>(width * height * 3 / 2);
        m_in.biXPelsPerMeter = 4;
        m_in.biYPelsPerMeter = 0x30006;
        m_out = m_in;
        m_out.biBitCount = 24;
        m_out.biCompression = platform::BI_RGB;
        m_out.biSizeImage = static_cast<std::uint32_t>(width * height * 3);
        m_image.assign(m_out.biSizeImage, 0);
        if (const long error = platform::ICSendMessage(m_decompressor, platform::ICM_DECOMPRESS_BEGIN, &m_in, &m_out)) {
            Trace("ERROR In ICDecompressBegin  error = %08X  x= %d y= %d", static_cast<unsigned>(error), width, height);
            // Clearing the size makes the next picture differ from m_in, so the set-up is tried
            // again instead of decoding without it.
            m_in.biWidth = m_in.biHeight = 0;
            return {};
        }
    }
    // Only the decompressor's work is timed; the JPEG encoding below does not count towards the
    // frame interval.
    const CQMTimer decoding;
    if (platform::ICDecompress(m_decompressor, 0, &m_in, header + kHeaderSkip, frame.NBytesData() - kHeaderSkip, &m_out,
                               m_image.data()) != platform::ICERR_OK)
        return {};
    RecordDecodingTime(static_cast<int>(decoding.Elapsed()));
    return EncodeJpeg(CRgbImage{width, height, m_image});
}

void CVeoCamera::RecordDecodingTime(int ms) {
    // The exchange reads and clears the worker's request in one step. Times measured before the
    // mode answer are dropped, so they don't enter the new average.
    if (m_bRateRestart.exchange(false)) {
        m_rateTimer.Restart();
        m_nTimes = 0;
    }
    m_times[static_cast<std::size_t>(m_nTimes++)] = ms;
    // The index goes back to 0 once 25 times are in, which keeps it inside the array and makes
    // each average cover 25 fresh pictures.
    if (m_nTimes < kTimeRing) return;
    m_nTimes = 0;
    int sum = 0;
    for (const int t : m_times) sum += t;
    const int average = sum / kTimeRing;
    Trace("Avg Decomp Time %d", average);
    // A full ring is not enough: more than five seconds must also have passed, so the interval is
    // not changed at every average.
    if (m_rateTimer.Elapsed() > kRateMs) {
        AdjustFrameInterval(average);
        m_rateTimer.Restart();
    }
}

CVeoCamera::Adjustment CVeoCamera::AdjustedInterval(const veo::Mode& mode, int averageMs) {
    const std::uint32_t interval = mode.target, ms = interval / 1000;
    const auto wholeMs = [&](double factor) { return static_cast<std::uint32_t>(factor * averageMs); };
    if (ms > wholeMs(2.0) && interval > mode.dwMin)
        return {std::max(wholeMs(1.8) * 1000, mode.dwMin), "Trying to increase frame rate"};
    if (ms < wholeMs(1.6) && interval < mode.dwMax)
        return {std::min(wholeMs(1.8) * 1000, mode.dwMax), "Trying to lower frame rate"};
    return {interval, ""};
}

void CVeoCamera::AdjustFrameInterval(int averageMs) {
    std::uint32_t interval = 0;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // The entry is found by the current picture width; without a match nothing is changed or
        // queued.
        const auto it = std::find_if(m_modes.begin(), m_modes.end(), [&](const veo::Mode& m) { return m.dx == XPixels(); });
        if (it == m_modes.end()) return;
        const Adjustment change = AdjustedInterval(*it, averageMs);
        if (*change.trace) {
            Trace("%s", change.trace);
            it->target = change.interval;
            // While streaming, the target is also held between 100000 and 1000000 µs, that is
            // between 10 pictures a second and one.
            if (m_bStreaming.load()) it->target = std::clamp(it->target, kStreamIntervalMin, kStreamIntervalMax);
        }
        interval = it->target;
    }
    // The lock is released by now, as it must be: QueueCommand takes m_lock itself, and a
    // std::mutex can't be locked twice by one thread.
    if (interval != 0 && m_bStreaming.load()) {
        QueueCommand(kStop);
        QueueCommand(kForgetMode);
        QueueCommand(kMode0 + ResMode());
        QueueCommand(kStart);
    }
    if (interval != 0) Trace("Target Frame rate is now %.1f FPS", 1000000.0 / interval);
}

void CVeoCamera::Deliver(const CJPEGBuffer& frame) {
    FrameReady(-1);
    // With nobody watching, the picture is not decoded and the stream is asked to stop.
    if (NViewers() == 0) {
        QueueCommand(kStop);
        return;
    }
    // Viewers are told the camera is moving for one second after the last restart of either step
    // timer.
    const int moving = StepElapsed(m_panTimer) < kMovingMs || StepElapsed(m_tiltTimer) < kMovingMs ? 1 : 0;
    bool decoded = false, failed = false;
    ForEachViewer([&](CComponentSink* viewer) {
        if (failed || !TakesPictures(*viewer)) return;
        // The first viewer that takes pictures triggers the decoding and the others share its
        // result. If none takes them, nothing is decoded; if decoding fails, the remaining viewers
        // are skipped rather than each trying again.
        if (!decoded) {
            std::vector<std::uint8_t> jpeg = Decode(frame);
            decoded = true;
            if (jpeg.empty()) {
                failed = true;
                return;
            }
            // Replaced only after a success, so a failed picture leaves the previous JPEG for the
            // repeats.
            m_lastPicture = std::move(jpeg);
            m_nLastWidth = m_in.biWidth;
            m_nLastHeight = m_in.biHeight;
        }
        viewer->OnFrame({m_image.data(), m_nLastWidth, m_nLastHeight, this, moving, 0, m_lastPicture.data(),
                         static_cast<int>(m_lastPicture.size()), -1});
    });
}

void CVeoCamera::OnComponentIdle() {
    CVideoSystem::OnComponentIdle();
    if (ResMode() < 0) return;
    SendAudio(1000);
    bool any = false;
    // The frame is popped only after Deliver has finished with it. Audio is sent between pictures
    // too, so a backlog of pictures does not hold it up.
    while (CJPEGBuffer* frame = NextReadyFrame()) {
        any = true;
        ClearDummyImage();
        StartTimer().Restart();
        m_arrivalTimer.Restart();
        Deliver(*frame);
        PopReadyFrame();
        SendAudio(1000);
    }
    // When no new picture came for over 100 ms, the last one is sent again, except to viewers that
    // want new pictures only. The timer restarts each time, which spaces the repeats.
    if (!any && m_arrivalTimer.Elapsed() > kRepeatMs && !m_lastPicture.empty()) {
        ForEachViewer([&](CComponentSink* viewer) {
            if (!TakesPictures(*viewer) || viewer->PreferredBlock() == CComponentSink::kNewPicturesOnly) return;
            viewer->OnFrame({m_image.data(), m_nLastWidth, m_nLastHeight, this, 0, 0, m_lastPicture.data(),
                             static_cast<int>(m_lastPicture.size()), -1});
        });
        m_arrivalTimer.Restart();
    }
    // Five seconds without a picture count as silence only while streaming. The dark picture is
    // put in place here and goes out through the repeat branch on later calls.
    if (m_bStreaming.load() && StartTimer().Elapsed() > kSilenceMs && !DummyImageShown()) {
        Trace("Timeout waiting for image clearing...");
        // The viewers' current picture becomes the dark one until the camera sends again.
        CRgbImage dummy = LoadDummyImage();
        // The encoding comes before the move below, which takes the pixels out of dummy.
        m_lastPicture = EncodeJpeg(dummy);
        m_nLastWidth = dummy.width;
        m_nLastHeight = dummy.height;
        m_image = std::move(dummy.rgb);
        // The decoder's picture buffer is made again for the next picture.
        m_in.biWidth = m_in.biHeight = 0;
    }
}
