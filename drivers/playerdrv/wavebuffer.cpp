/*
 * Moves a fixed set of wave headers round a circle: filled at the head of the free list, queued on
 * the ready list, taken by the player for the device and put back at the free tail. Both writers
 * go through FillTarget and MarkFullIfDone, so a part filled buffer stays at the free head and the
 * next write continues it. PrepareAll and UnprepareAll switch the pool between its two states, and
 * a second call of either in a row does nothing.
 */
#include "drivers/playerdrv/wavebuffer.h"

#include <algorithm>
#include <cstring>

#include "varkel/runtime/assertwrap.h"

using platform::WAVEHDR;

namespace {
constexpr const char* kSource = ".\\wavebuffer";
// These numbers are reported with kSource as the place of an assertion. Being constants, they stay
// the same when the code around them moves.
constexpr int kUnprepareBeyondLine = 127;
constexpr int kNoneFreeLine = 151;
constexpr int kFreeNotEmptyLine = 158;
constexpr int kMonoNoneFreeLine = 196;
constexpr int kMonoFreeNotEmptyLine = 203;
constexpr int kReadyBeyondLine = 269;
constexpr int kReturnNotFullLine = 290;
constexpr int kReturnBeyondLine = 294;
constexpr int kNotOursLine = 309;

// dwUser holds the number of bytes filled so far, from 0 to kBufferBytes.
std::uintptr_t& Fill(WAVEHDR* header) { return header->dwUser; }
}  // namespace

CWAVEBuffer::CWAVEBuffer() : m_data(static_cast<std::size_t>(kBuffers) * kBufferBytes) {
    for (int i = 0; i < kBuffers; ++i) {
        WAVEHDR& header = m_headers[static_cast<std::size_t>(i)];
        // Every header points into the one block of 20 * 32768 = 655360 bytes, buffer 3 at offset
        // 98304. The block must never be resized, or these pointers would dangle.
        header.lpData = m_data.data() + static_cast<std::size_t>(i) * kBufferBytes;
        header.dwBufferLength = kBufferBytes;
        header.dwLoops = 1;
        m_free.AddTail(&header);
    }
}

// The head is looked at but left in the list; MarkFullIfDone takes it out. On null the writers
// return, and the rest of their input is dropped.
WAVEHDR* CWAVEBuffer::FillTarget(bool firstPass, int noneFreeLine, int notEmptyLine) {
    auto* header = static_cast<WAVEHDR*>(m_free.GetHead());
    if (!header) {
        AssertWrap(kSource, noneFreeLine);
        return nullptr;
    }
    // After the first pass the head was just filled up, so a new one starts empty.
    if (!firstPass && Fill(header) != 0) AssertWrap(kSource, notEmptyLine);
    return header;
}

void CWAVEBuffer::MarkFullIfDone(WAVEHDR* header) {
    if (Fill(header) < static_cast<std::uintptr_t>(kBufferBytes)) return;
    m_free.Remove(header);
    // Twenty ready buffers before this one is added would mean that a header is queued twice.
    if (m_ready.LockedCount() >= kBuffers) AssertWrap(kSource, kReadyBeyondLine);
    m_ready.AddTail(header);
}

// With an empty head, 40000 bytes fill one buffer with 32768, which becomes ready, and leave 7232
// in the next.
void CWAVEBuffer::WriteBytes(const std::uint8_t* data, int len) {
    if (!data) return;
    for (bool first = true; len > 0; first = false) {
        WAVEHDR* header = FillTarget(first, kNoneFreeLine, kFreeNotEmptyLine);
        if (!header) return;
        const int step = std::min(len, kBufferBytes - static_cast<int>(Fill(header)));
        std::memcpy(header->lpData + Fill(header), data, static_cast<std::size_t>(step));
        Fill(header) += static_cast<std::uintptr_t>(step);
        data += step;
        len -= step;
        MarkFullIfDone(header);
    }
}

void CWAVEBuffer::WriteMonoAsStereo(const std::uint8_t* samples, int len) {
    if (!samples) return;
    // An odd last byte is not a whole sample and is ignored: 5 bytes give 2 samples.
    int count = len / 2;
    for (bool first = true; count > 0; first = false) {
        WAVEHDR* header = FillTarget(first, kMonoNoneFreeLine, kMonoFreeNotEmptyLine);
        if (!header) return;
        // Each sample takes 4 bytes of output, so an empty buffer has room for 8192 of them.
        const int step = std::min(count, (kBufferBytes - static_cast<int>(Fill(header))) / 4);
        char* out = header->lpData + Fill(header);
        for (int i = 0; i < step; ++i, samples += 2, out += 4) {
            std::memcpy(out, samples, 2);
            std::memcpy(out + 2, samples, 2);
        }
        Fill(header) += static_cast<std::uintptr_t>(step) * 4;
        count -= step;
        MarkFullIfDone(header);
    }
}

void CWAVEBuffer::PrepareAll(platform::WaveOut& device) {
    if (m_bPrepared) return;
    while (void* header = m_ready.RemoveHead()) m_free.AddTail(header);
    for (WAVEHDR& header : m_headers) {
        // The flags must be zero before a header is prepared. Clearing the fill below also drops
        // what was queued or half written.
        header.dwFlags = 0;
        device.Prepare(&header);
        Fill(&header) = 0;
    }
    m_bPrepared = true;
}

void CWAVEBuffer::UnprepareAll(platform::WaveOut* device) {
    if (!m_bPrepared) return;
    // The free list is rebuilt from the header array, which also brings back buffers that were in
    // neither list. Without emptying both lists first, headers would be in them twice.
    m_free.RemoveAll();
    m_ready.RemoveAll();
    for (WAVEHDR& header : m_headers) {
        if (device) device->Unprepare(&header);
        Fill(&header) = 0;
        AppendFree(&header, kUnprepareBeyondLine);
    }
    m_bPrepared = false;
}

void CWAVEBuffer::ReturnHeader(WAVEHDR* header) {
    if (!Owns(header)) {
        AssertWrap(kSource, kNotOursLine);
        return;
    }
    // A header may already be free, for example after UnprepareAll, and a second entry would let
    // it be filled twice.
    if (m_free.Contains(header)) return;
    if (Fill(header) != static_cast<std::uintptr_t>(kBufferBytes)) AssertWrap(kSource, kReturnNotFullLine);
    // Cleared before the header joins the list, since from then on a writer may take it as its
    // empty target.
    Fill(header) = 0;
    AppendFree(header, kReturnBeyondLine);
}

void CWAVEBuffer::AppendFree(WAVEHDR* header, int beyondLine) {
    if (m_free.LockedCount() >= kBuffers) AssertWrap(kSource, beyondLine);
    m_free.AddTail(header);
}

bool CWAVEBuffer::Owns(const WAVEHDR* header) const {
    return header >= m_headers.data() && header < m_headers.data() + kBuffers;
}
