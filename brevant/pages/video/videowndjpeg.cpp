// The video window's JPEG paths: tiles decoded into a rectangle of the frame, and whole frames
// decoded at once or, while the screen is touched, later from the main window's task queue.
#include <algorithm>
#include <cstring>

#include "brevant/frame/mainwnd.h"
#include "brevant/frame/touchactivity.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/jpegdecode.h"
#include "brevant/pages/video/turnpicture.h"
#include "brevant/pages/video/videownd.h"
#include "common/qmassert.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"
#include "common/qmsocket.h"

namespace {

// The eight 32-bit values that TakeTile reads ahead of the JPEG data; it must change together with
// the array v there.
constexpr int kTileHeader = 32;
constexpr int kMaxTileScale = 16;

}  // namespace

void CVideoWnd::AcknowledgeRecord(CQMMSG* record) { SendIntsFromSink(kMsgAck, {record->MessageSize()}); }

// 319 gives class 0, 320 gives 1 and 640 gives 2.
void CVideoWnd::SetSizeClassByWidth(int width) { SetSizeClass(width < 320 ? 0 : width < 640 ? 1 : 2); }

void CVideoWnd::TakeTile(CQMMSG* record) {
    // Set before any check. TakeStill hands out the frame only once this is set.
    m_bStillReceived = 1;
    CDIBDC* frame = m_pFrame.get();
    if (m_bStopPending || !frame) return;
    std::int32_t v[8];
    for (std::int32_t& value : v)
        if (!record->GetInt(&value)) return;
    // v[0] is the size class, v[1] the scale, v[3] to v[6] the rectangle in units of the scale,
    // and bit 0 of v[7] the turn. v[2] is read only to get past it.
    const int sizeClass = v[0], scale = v[1], turned = v[7] & 1;
    // The decoder's scale denominators; anything else is no tile.
    if (scale < 1 || scale > kMaxTileScale) return;
    // The 64-bit factor keeps the products below from overflowing, whatever 32-bit values the
    // record holds.
    const long long s = scale;
    long long x = v[3] * s, y = v[4] * s, width = v[5] * s, height = v[6] * s;
    if (turned) {
        // A turned tile goes to the opposite place: in a window 320 wide, x = 16 with width 64
        // becomes 320 - 64 - 16 = 240.
        x = m_width - width - x;
        y = m_height - height - y;
    }
    // Only a tile wholly inside the frame is decoded, turned or not.
    const int rowLength = frame->GetRowPixels();
    if (width <= 0 || height <= 0 || x < 0 || y < 0 || x + width > rowLength || y + height > frame->m_height)
        return;
    const int size = record->DataSize() - kTileHeader;
    if (size <= 0) return;
    const CQMRect tile{static_cast<int>(x), static_cast<int>(y), static_cast<int>(width), static_cast<int>(height)};
    if (!DecodeJpegRegion(record->Data() + kTileHeader, size, frame->GetPixelAddress(0, 0), turned ? -scale : scale,
                          tile.x, tile.y, rowLength, frame->m_height, nullptr, nullptr))
        return;
    // The turn takes two steps that belong together: the negated scale given to the decoder, then
    // the mirrored columns, here of the tile's rectangle alone.
    if (turned) MirrorColumns(frame->GetPixelAddress(0, 0), rowLength, tile);
    CQMDC dc(this);
    DrawFrame(&dc, tile.x, tile.y, tile.width, tile.height);
    SetSizeClass(sizeClass);
}

void CVideoWnd::TakeFrame(CQMMSG* record, int turned) {
    // Acknowledged before anything is decided, so a frame that is dropped or put off is
    // acknowledged too.
    AcknowledgeRecord(record);
    const int size = record->DataSize();
    // A frame already waiting also sends the new one to the buffer, or the older one would be
    // shown after it.
    if (m_nPendingLength < 1 && !IsTouchActive()) {
        if (m_bDecodeEnabled) DecodeFrameNow(record->Data(), size, turned);
        return;
    }
    if (!m_bDecodeEnabled || size <= 0) return;
    const bool wasPending = m_nPendingLength >= 1;
    // The buffer only grows, so its size says nothing about the frame in it; m_nPendingLength
    // does. A newer frame overwrites one that still waits.
    if (static_cast<int>(m_pendingStill.size()) < size) m_pendingStill.assign(static_cast<std::size_t>(size) + kStillSlack, 0);
    std::memcpy(m_pendingStill.data(), record->Data(), static_cast<std::size_t>(size));
    m_nPendingLength = size;
    m_bPendingTurned = turned;
    // Queued only when nothing was waiting, so several frames arriving before Run cost one task
    // and the last one is decoded.
    if (!wasPending && g_pLiveMainWnd) g_pLiveMainWnd->QueueTask(this);
}

void CVideoWnd::DecodeFrameNow(const std::uint8_t* data, int size, int turned) {
    if (!IsShown()) return;
    m_bStillReceived = 1;
    int w = 0, h = 0;
    if (!GetJpegSize(data, size, w, h) || w <= 0 || h <= 0) return;
    CQMDC dc(this);
    // With hardware stretching and no children the JPEG is decoded straight into the frame at its
    // own size. Otherwise it goes into m_pSource, and ShowPicture scales it into a frame of the
    // window's size.
    if (HasHardwareStretch() && !m_pFirstChild) {
        // Null while a decode in Run holds the lock and the size differs; this frame is then
        // dropped.
        CDIBDC* frame = GetFrameSurface(w, h);
        if (!frame || !DecodeJpeg(data, size, frame->GetPixelAddress(0, 0), frame->GetRowPixels(), h, turned ? -1 : 1))
            return;
        if (turned) MirrorColumns(frame->GetPixelAddress(0, 0), frame->GetRowPixels(), {0, 0, w, h});
        PresentJpegFrame(&dc, w, h, 1);
    } else {
        auto source = std::make_unique<CDIBDC>(w, h);
        if (m_pSource && m_pSource->m_width == w && m_pSource->m_height == h) source = std::move(m_pSource);
        const int stride = source->GetRowPixels();
        const bool decoded = DecodeJpeg(data, size, source->GetPixelAddress(0, 0), stride, h, turned ? -1 : 1);
        // Put back even after a failed decode, so the surface can be reused for the next frame of
        // this size.
        m_pSource = std::move(source);
        if (!decoded) return;
        if (turned) MirrorColumns(m_pSource->GetPixelAddress(0, 0), stride, {0, 0, w, h});
        ShowPicture(&dc, m_pSource->GetPixelAddress(0, 0), w, h, stride);
    }
    SetSizeClassByWidth(w);
}

// The decode lets the main loop run between its rows: records, idle passes, even this window's
// end may come meanwhile. So it reads its own copy into a picture of its own, and looks at the
// window again only while the window still lives.
void CVideoWnd::Run(CDecodeProgress* progress) {
    if (CQMServer* server = GetServer()) server->Socket()->Flush();
    int w = 0, h = 0;
    const bool sized = m_nPendingLength > 0 && GetJpegSize(m_pendingStill.data(), m_nPendingLength, w, h) && w > 0 && h > 0;
    const std::vector<std::uint8_t> jpeg(m_pendingStill.begin(), m_pendingStill.begin() + std::max(m_nPendingLength, 0));
    const int turned = m_bPendingTurned;
    // Cleared before the decode starts: a frame that TakeFrame stores meanwhile then counts as new
    // and queues the window again.
    m_nPendingLength = 0;
    if (!sized || !IsShown()) return;
    // A shared copy of the flag outlives the window, so it can still be read after the decode when
    // the window itself is gone.
    const std::shared_ptr<int> alive = m_pAlive;
    const bool hardware = HasHardwareStretch() && !m_pFirstChild;
    // A lock already held here means that another decode of this window is still under way.
    if (hardware && m_bDecodeLock) QMAssert("videownd", 1661, 1);
    auto picture = std::make_unique<CDIBDC>(w, h);
    const int stride = picture->GetRowPixels();
    // While locked, GetFrameSurface makes no new frame, SetRect keeps the surfaces and Draw
    // repeats the last stretched picture.
    if (hardware) m_bDecodeLock = 1;
    const bool decoded = DecodeJpegWithProgress(jpeg.data(), static_cast<int>(jpeg.size()), picture->GetPixelAddress(0, 0),
                                                stride, h, 0, 0, turned, 0, progress);
    // Nothing of the window may be touched before this test, not even to release the lock.
    if (!*alive) return;
    if (hardware) m_bDecodeLock = 0;
    // Asked again because the window may have been hidden or decoding switched off during the
    // decode.
    if (!decoded || !m_bDecodeEnabled || !IsShown()) return;
    if (turned) MirrorColumns(picture->GetPixelAddress(0, 0), stride, {0, 0, w, h});
    CQMDC dc(this);
    if (hardware) {
        m_pFrame = std::move(picture);
        PresentJpegFrame(&dc, w, h, 0);
    } else {
        m_pSource = std::move(picture);
        ShowPicture(&dc, m_pSource->GetPixelAddress(0, 0), w, h, stride);
    }
    SetSizeClassByWidth(w);
}
