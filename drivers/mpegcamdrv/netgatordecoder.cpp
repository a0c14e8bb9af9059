/*
 * Buffers one MPEG stream and runs libmpeg2 over it, with a mutex between the thread that feeds
 * and the one that takes pictures. Feed collects bytes and opens the decoder once the stream's
 * start is found; Decode and Drain both run Step, which expects the lock to be held. The bytes
 * handed to libmpeg2 stay at the front of the buffer until it asks for more, so the buffer must
 * neither reallocate nor be erased before that. When too much is waiting, Step skips pictures to
 * catch up.
 */
#include "drivers/mpegcamdrv/netgatordecoder.h"

#include <algorithm>
#include <cstring>

extern "C" {
#include <mpeg2dec/mpeg2.h>
#include <mpeg2dec/mpeg2convert.h>
}

CNetGatorDecoder::~CNetGatorDecoder() { Close(); }

void CNetGatorDecoder::Close() {
    if (m_pDecoder) mpeg2_close(m_pDecoder);
    m_pDecoder = nullptr;
}

void CNetGatorDecoder::Reset() {
    std::lock_guard<std::mutex> lock(m_lock);
    // The decoder goes first because it may still point into the held bytes. Clearing keeps the
    // reserved capacity, which Feed relies on.
    Close();
    m_held.clear();
    m_nHanded = 0;
    m_bSequence = m_bCatchUp = m_bError = false;
}

bool CNetGatorDecoder::Started() {
    std::lock_guard<std::mutex> lock(m_lock);
    return m_pDecoder != nullptr;
}

bool CNetGatorDecoder::TakeError() {
    std::lock_guard<std::mutex> lock(m_lock);
    // Reading clears the mark, so each error is reported once.
    const bool error = m_bError;
    m_bError = false;
    return error;
}

CNetGatorDecoder::Fed CNetGatorDecoder::Feed(const std::uint8_t* bytes, int n) {
    std::lock_guard<std::mutex> lock(m_lock);
    if (n <= 0) return Fed::kTaken;
    // Never beyond the reserved room: libmpeg2 holds pointers into the buffer.
    if (static_cast<int>(m_held.size()) + n >= kCapacity) return Fed::kFull;
    // With 49000 bytes held, 999 more are taken but 1000 are refused, as the total must stay below
    // 50000.
    m_held.insert(m_held.end(), bytes, bytes + n);
    // Once the decoder runs, appending is all there is to do. Before that the search waits for
    // more than 10000 bytes.
    if (m_pDecoder || static_cast<int>(m_held.size()) <= kStartBytes) return Fed::kTaken;
    static constexpr std::uint8_t kStart[] = {'\r', '\n', 0};
    const auto at = std::search(m_held.begin(), m_held.end(), std::begin(kStart), std::end(kStart));
    // The bytes stay held after a failed search, so the next call searches them again along with
    // its own.
    if (at == m_held.end()) return Fed::kNoStart;
    // Four bytes of the header stay before the stream: libmpeg2 looks for its first start code.
    m_held.erase(m_held.begin(), at - std::min<std::ptrdiff_t>(2, at - m_held.begin()));
    m_pDecoder = mpeg2_init();
    m_bSequence = false;
    return Fed::kTaken;
}

// One decoding run under the lock; true with a picture.
bool CNetGatorDecoder::Step(std::vector<std::uint8_t>* rgb, int* width, int* height, std::size_t room) {
    if (!m_pDecoder) return false;
    const mpeg2_info_t* info = mpeg2_info(m_pDecoder);
    // With 5000 bytes held, 4096 are handed over; when the parser asks again these are erased, the
    // remaining 904 are handed over and the run ends until more arrive.
    while (static_cast<int>(m_held.size()) >= kDecodeBytes) {
        switch (mpeg2_parse(m_pDecoder)) {
            case STATE_BUFFER: {
                // Only here may the front be erased: the parser has used up what it was given.
                m_held.erase(m_held.begin(), m_held.begin() + m_nHanded);
                m_nHanded = std::min(static_cast<int>(m_held.size()), kHandBytes);
                mpeg2_buffer(m_pDecoder, m_held.data(), m_held.data() + m_nHanded);
                break;
            }
            case STATE_SEQUENCE:
                // The output format must be set for a sequence before its pictures are decoded;
                // m_bSequence keeps pictures from being read out earlier.
                mpeg2_convert(m_pDecoder, mpeg2convert_rgb24, nullptr);
                m_bSequence = true;
                break;
            case STATE_PICTURE: {
                const mpeg2_picture_t* picture = info->current_picture;
                const bool intra = picture && (picture->flags & PIC_MASK_CODING_TYPE) == PIC_FLAG_CODING_TYPE_I;
                bool skip = false;
                if (static_cast<int>(m_held.size()) > kSkipAbove) {
                    skip = true;
                    if (intra) m_bCatchUp = true;
                } else if (m_bCatchUp) {
                    skip = !intra;
                    if (intra) m_bCatchUp = false;
                }
                // Set for each picture, with 0 as well, because libmpeg2 keeps the last setting.
                mpeg2_skip(m_pDecoder, skip ? 1 : 0);
                break;
            }
            case STATE_SLICE: {
                const mpeg2_picture_t* picture = info->current_picture;
                // Nor is a shown picture that was skipped: its buffer holds an older picture, or none.
                const mpeg2_picture_t* shown = info->display_picture;
                if (!info->display_fbuf || !info->sequence || !m_bSequence || (picture && (picture->flags & PIC_FLAG_SKIP)) ||
                    (shown && (shown->flags & PIC_FLAG_SKIP)))
                    break;
                // Drain passes no target, so its run ends at the finished picture without copying
                // it.
                if (!rgb) return false;
                const int w = static_cast<int>(std::min(info->sequence->display_width, info->sequence->width));
                const int h = static_cast<int>(std::min(info->sequence->display_height, info->sequence->height));
                const std::size_t bytes = static_cast<std::size_t>(w) * h * 3;
                if (w <= 0 || h <= 0 || bytes > room) return false;
                // A picture of 352 by 240 takes 253440 bytes.
                rgb->resize(bytes);
                // Rows of the coded width: a smaller display size takes the start of each.
                for (int y = 0; y < h; ++y)
                    std::memcpy(rgb->data() + static_cast<std::size_t>(y) * w * 3,
                                info->display_fbuf->buf[0] + static_cast<std::size_t>(y) * info->sequence->width * 3, static_cast<std::size_t>(w) * 3);
                *width = w;
                *height = h;
                // With 20000 bytes or more still waiting, the run goes on and a newer picture
                // overwrites this one. It may then end below with false although a picture was
                // stored.
                if (static_cast<int>(m_held.size()) < kCatchUpAbove) return true;
                break;
            }
            case STATE_END:
            // The regular end of a stream is marked as an error too, and TakeError reports both
            // alike.
            case STATE_INVALID_END: m_bError = true; return false;
            default: break;
        }
    }
    return false;
}

void CNetGatorDecoder::Drain() {
    // Stops at a marked error, and decodes nothing more until TakeError or Reset clears the mark.
    std::lock_guard<std::mutex> lock(m_lock);
    // Each run stops at a picture: the next goes on from there.
    for (int run = 0; run < kCapacity && m_pDecoder && !m_bError && static_cast<int>(m_held.size()) >= kDecodeBytes; ++run)
        Step(nullptr, nullptr, nullptr, 0);
}

bool CNetGatorDecoder::Decode(std::vector<std::uint8_t>& rgb, int& width, int& height, std::size_t room) {
    std::lock_guard<std::mutex> lock(m_lock);
    std::vector<std::uint8_t> picture;
    int w = 0, h = 0;
    // A stream behind runs on to catch up and gives its newest picture.
    Step(&picture, &w, &h, room);
    // The picture itself is tested, not Step's result, which can be false after a catch-up run
    // that did store one. The caller's buffer is replaced only on success.
    if (picture.empty()) return false;
    rgb = std::move(picture);
    width = w;
    height = h;
    return true;
}
