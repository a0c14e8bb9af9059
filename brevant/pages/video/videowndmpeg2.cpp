// The video window's MPEG-2 path: chunks into the stream queue, idle passes that decode at most
// one picture each, and the decoded picture converted from its three planes and shown.
#include <algorithm>

#include "brevant/frame/touchactivity.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/pages/video/videownd.h"
#include "brevant/pages/video/yuvtorgb565.h"
#include "common/qmassert.h"
#include "common/qmmsg.h"
#include "common/tickdifference.h"
#include "platform/clock.h"

extern "C" {
#include <mpeg2dec/mpeg2.h>
}

namespace {

// The three 32-bit values read at the start of TakeChunk: reset, length and flags.
constexpr int kChunkHeader = 12;
// A number of pictures: after a reset, DecodeStep counts off the first two that could be displayed
// without showing them.
constexpr int kResetsHidden = 2;

}  // namespace

void CVideoWnd::TakeChunk(CQMMSG* record, int turned) {
    if (!m_pDecoder) m_pDecoder = mpeg2_init();
    std::int32_t reset = 0, length = 0, flags = 0;
    record->GetInt(&reset);
    record->GetInt(&length);
    record->GetInt(&flags);
    // The length is the controller's word: only bytes that are there are taken.
    const int present = std::max(0, record->DataSize() - kChunkHeader);
    // A bad length drops the whole chunk before the queue, the decoder or the flags are changed.
    if (length < 0 || length > present) {
        QMAssert("videownd", __LINE__, 1);
        return;
    }
    m_bChunkSkipB = flags & 1;
    // Bit 0 asks to skip B pictures and the bits from 8 up are the size class: flags of 0x201 mean
    // skip and class 2.
    SetSizeClass(flags >> 8);
    if (reset) {
        // Queue and decoder are reset together, since the decoder works on bytes that lie in the
        // queue.
        m_fifo.Reset();
        if (m_pDecoder) mpeg2_reset(m_pDecoder, 1);
        m_nSkipDisplay = kResetsHidden;
    }
    if (m_fifo.Free() < length) {
        // Room is made by decoding, B pictures skipped; a pass that moves nothing ends it.
        while (m_fifo.Held() > kDecodeThreshold) {
            const int held = m_fifo.Held();
            if (!DecodeStep(1) && m_fifo.Held() == held) break;
        }
    }
    if (m_fifo.Held() == 0) m_fifo.Reset();
    m_fifo.Append(length > 0 ? record->Data() + kChunkHeader : nullptr, length);
    // Applies to every picture shown from now on, also to those from chunks queued earlier.
    m_bTurnStream = turned;
}

int CVideoWnd::OnIdle(int busy) {
    // Below the threshold DecodeStep would do nothing, so the idle pass goes to the base class.
    // With enough data the answer is 1, even when the interval has not yet passed.
    if (m_fifo.Held() < kDecodeThreshold) return CQMWindow::OnIdle(busy);
    const std::int64_t now = platform::PerfCounter();
    if (now - m_nLastPass < m_nPassInterval) return 1;
    bool catchUp = false;
    if (m_nCatchUp >= 1) {
        catchUp = true;
        --m_nCatchUp;
    } else {
        const int held = m_fifo.Held();
        // A backlog sets how many of the following passes skip B pictures: with three times
        // kCatchUpBytes held, the next two do.
        m_nCatchUp = held > kCatchUpBytes ? (held - kCatchUpBytes) / kCatchUpBytes : 0;
    }
    const bool framesCalm = TicksSince(m_dwLastFrameTick) >= kFrameGapMs;
    // B pictures can be left out because no other MPEG-2 picture is predicted from them.
    const int skipB = catchUp || m_bChunkSkipB || IsTouchActive() || !framesCalm ? 1 : 0;
    const int held = m_fifo.Held();
    DecodeStep(skipB);
    // Reported only when the amount held has changed.
    if (m_fifo.Held() != held) SendIntsFromSink(kMsgQueued, {m_fifo.Held()});
    // The time from before the decode, so the interval runs from start to start and does not grow
    // with the decoding time.
    m_nLastPass = now;
    return 1;
}

// Feeds the decoder until one picture is shown or less than the threshold is held. Returns 1 if a
// picture was shown or bytes were consumed, 0 if nothing moved.
int CVideoWnd::DecodeStep(int skipB) {
    if (m_fifo.Held() < kDecodeThreshold || !m_pDecoder) return 0;
    const int before = m_fifo.Held();
    const mpeg2_info_t* info = mpeg2_info(m_pDecoder);
    while (m_fifo.Held() >= kDecodeThreshold) {
        switch (mpeg2_parse(m_pDecoder)) {
            case STATE_BUFFER: {
                // The decoder reads the bytes in place, so a piece leaves the queue only when the
                // decoder asks for the next one. Until then it still counts as held.
                m_fifo.Consume(m_fifo.Handed());
                const int count = std::min(m_fifo.Held(), kDecodeThreshold);
                auto* head = const_cast<std::uint8_t*>(m_fifo.Head());
                mpeg2_buffer(m_pDecoder, head, head + count);
                m_fifo.Hand(count);
                break;
            }
            // Skipping is on from the sequence header until STATE_PICTURE decides for each
            // picture.
            case STATE_SEQUENCE: mpeg2_skip(m_pDecoder, 1); break;
            case STATE_PICTURE: {
                const mpeg2_picture_t* picture = info->current_picture;
                const bool isB = picture && (picture->flags & PIC_MASK_CODING_TYPE) == PIC_FLAG_CODING_TYPE_B;
                // A hidden window skips every picture but still parses the stream, so the queue
                // keeps draining.
                mpeg2_skip(m_pDecoder, !IsShown() || (skipB && isB) ? 1 : 0);
                break;
            }
            case STATE_SLICE: {
                const mpeg2_picture_t* picture = info->current_picture;
                // Nothing is shown without a display buffer and a sequence, or when the current
                // picture was skipped.
                if (!info->display_fbuf || !info->sequence || (picture && (picture->flags & PIC_FLAG_SKIP))) break;
                if (m_nSkipDisplay >= 1) {
                    --m_nSkipDisplay;
                    break;
                }
                ShowDecodedPicture();
                return 1;
            }
            default: break;
        }
    }
    return m_fifo.Held() != before ? 1 : 0;
}

void CVideoWnd::ShowDecodedPicture() {
    const mpeg2_info_t* info = mpeg2_info(m_pDecoder);
    const mpeg2_sequence_t& sequence = *info->sequence;
    // The planes hold the coded size: a larger display size is not read past them.
    const int w = static_cast<int>(std::min(sequence.display_width, sequence.width));
    const int h = static_cast<int>(std::min(sequence.display_height, sequence.height));
    if (w <= 0 || h <= 0) return;
    if (!m_pSource || m_pSource->m_width != w || m_pSource->m_height != h) m_pSource = std::make_unique<CDIBDC>(w, h);
    const int stride = m_pSource->GetRowPixels();
    const std::uint8_t* const planes[3] = {info->display_fbuf->buf[0], info->display_fbuf->buf[1],
                                           info->display_fbuf->buf[2]};
    // The planes are stepped by their coded widths, even where the shown width is smaller.
    const int strides[3] = {static_cast<int>(sequence.width), static_cast<int>(sequence.chroma_width),
                            static_cast<int>(sequence.chroma_width)};
    std::uint16_t* pixels = m_pSource->GetPixelAddress(0, 0);
    // The destination stride is wanted in bytes, while stride counts 16-bit pixels.
    ConvertYuv420ToRgb565(planes, strides, pixels, 2 * stride, w, h);
    CQMDC dc(this);
    if (!m_bTurnStream) {
        ShowPicture(&dc, pixels, w, h, stride);
        return;
    }
    if (m_nTurnWidth != w || m_nTurnHeight != h) {
        m_turnBuffer.assign(static_cast<std::size_t>(stride) * h, 0);
        m_nTurnWidth = w;
        m_nTurnHeight = h;
    }
    // A half turn: pixel (x, y) goes to (w - 1 - x, h - 1 - y), so in a 4 x 3 picture (0, 0) lands
    // at (3, 2).
    for (int y = 0; y < h; ++y) {
        const std::uint16_t* from = pixels + static_cast<std::size_t>(y) * stride;
        std::uint16_t* to = m_turnBuffer.data() + static_cast<std::size_t>(h - 1 - y) * stride;
        for (int x = 0; x < w; ++x) to[w - 1 - x] = from[x];
    }
    ShowPicture(&dc, m_turnBuffer.data(), w, h, stride);
}
