/*
 * Keeps a list of audio blocks and, beside it, a chain of the wave headers that are finished.
 * Blocks join at the tail; QueueDone only links a finished header, and ReapDone later unprepares
 * it, hands a recording to the target and frees the owning block. m_doneLock guards the chain and
 * the list's own lock the blocks; where both are held, m_doneLock is taken first. Durations and
 * levels are worked out from the blocks still listed.
 */
#include "brevant/core/astream.h"

#include <algorithm>

#include "common/qmassert.h"

using platform::WAVEHDR;

CAudioStream::~CAudioStream() { DeleteAll(); }

void CAudioStream::DeleteAll() {
    // Headers still chained belong to the blocks going now; a later reap must not see them.
    {
        std::lock_guard<std::mutex> done(m_doneLock);
        m_pDoneHead = m_pDoneTail = nullptr;
    }
    while (!IsEmpty()) delete static_cast<CAudioBlock*>(RemoveHead());
}

double CAudioStream::Duration(bool queuedOnly) {
    // A format not yet set has a zero byte rate, which would be the divisor below.
    if (m_format.nAvgBytesPerSec == 0) return 0;
    double seconds = 0;
    CQMPos pos = LockedHeadPosition();
    while (pos) {
        auto* block = static_cast<CAudioBlock*>(LockedGetNext(pos));
        // A block can be done but not yet reaped; it still counts towards the total, but not
        // towards what is queued.
        if (queuedOnly && (platform::HeaderFlags(*block->GetHeader()) & platform::WHDR_DONE)) continue;
        // At 176400 bytes a second, a block of 88200 bytes adds 0.5 seconds.
        seconds += static_cast<double>(block->GetLength()) / m_format.nAvgBytesPerSec;
    }
    return seconds;
}

double CAudioStream::GetTotalDuration() { return Duration(false); }

double CAudioStream::GetQueuedDuration() { return Duration(true); }

CAudioBlock* CAudioStream::AddBlockFromData(const platform::WAVEFORMATEX* format, const void* data,
                                            std::uint32_t bytes) {
    auto* block = new CAudioBlock(this);
    if (!block->SetData(format, data, bytes)) {
        // The block has not joined the list yet, so a failure leaves the stream as it was.
        delete block;
        return nullptr;
    }
    AddBlock(block);
    return block;
}

CAudioBlock* CAudioStream::AddEmptyBlock() {
    auto* block = new CAudioBlock(this);
    AddBlock(block);
    return block;
}

CAudioBlock* CAudioStream::AddBlockFromHeader(const platform::WAVEFORMATEX* format, const WAVEHDR* header) {
    if (!header) return nullptr;
    // A device never reports more than the buffer holds; a header that does is cut to its buffer.
    return AddBlockFromData(format, header->lpData, std::min(header->dwBytesRecorded, header->dwBufferLength));
}

void CAudioStream::AddBlock(CAudioBlock* block) {
    if (block) AddTail(block);
}

void CAudioStream::QueueDone(WAVEHDR* header) {
    if (!header) return;
    std::lock_guard<std::mutex> done(m_doneLock);
    // The chain runs through the headers themselves, so a header must stay alive, and must not be
    // queued again, until it is reaped or DeleteAll drops the chain.
    header->lpNext = nullptr;
    if (!m_pDoneHead) {
        if (m_pDoneTail) QMAssert("astream", 226, 1);
        m_pDoneHead = m_pDoneTail = header;
        return;
    }
    if (!m_pDoneTail) {
        QMAssert("astream", 232, 1);
        // The tail is lost: find the chain's end from the head rather than write through nothing.
        m_pDoneTail = m_pDoneHead;
        while (m_pDoneTail->lpNext) m_pDoneTail = m_pDoneTail->lpNext;
    }
    m_pDoneTail->lpNext = header;
    m_pDoneTail = header;
}

void CAudioStream::ReapDone(platform::WaveOut* waveOut, platform::WaveIn* waveIn, CRecordingTarget* target,
                            CAudioStreamDevice* device) {
    // Held through the whole reap, including the target's OnRecordingDone: a call to QueueDone
    // from there on the same thread would lock this non-recursive mutex twice.
    std::lock_guard<std::mutex> done(m_doneLock);
    if (!m_pDoneHead) return;
    while (m_pDoneHead) {
        // Read before the release, which deletes the block the header belongs to.
        WAVEHDR* next = m_pDoneHead->lpNext;
        ReleaseBlock(m_pDoneHead, waveOut, waveIn, target, device);
        m_pDoneHead = next;
    }
    m_pDoneTail = nullptr;
    // The head block is now the one the device plays.
    std::lock_guard<std::recursive_mutex> list(Lock());
    if (CQMPos head = GetHeadPositionWithLock()) static_cast<CAudioBlock*>(head->pData)->m_nState |= CAudioBlock::kPlaybackStarted;
}

void CAudioStream::ReleaseBlock(WAVEHDR* header, platform::WaveOut* waveOut, platform::WaveIn* waveIn,
                                CRecordingTarget* target, CAudioStreamDevice* device) {
    std::lock_guard<std::recursive_mutex> list(Lock());
    CQMPos pos = GetHeadPositionWithLock();
    while (pos) {
        // GetNext moves pos on, so the node to remove is kept here and the walk survives its
        // removal.
        CQMPos at = pos;
        auto* block = static_cast<CAudioBlock*>(CQMObList::GetNext(pos));
        if (block->GetHeader() != header) continue;
        bool failed = false;
        if (waveIn) {
            failed |= waveIn->Unprepare(header) != platform::WaveResult::Ok;
            if (device) device->RecordLevel(header);
        }
        if (waveOut) {
            failed |= waveOut->Unprepare(header) != platform::WaveResult::Ok;
            if (device) device->AddBytesPlayed(header->dwBufferLength);
        }
        if (failed || (!waveIn && !waveOut)) QMAssert("astream", 309, 1);
        if (!waveIn && !waveOut) QMAssert("astream", 313, 1);
        if (waveIn && target) target->OnRecordingDone(0, header);
        // Comes last, since the device and the target above still read the header.
        delete block;
        RemoveAtWithLock(at);
    }
}

int CAudioStream::GetRecentLevel(int* level) {
    std::lock_guard<std::recursive_mutex> list(Lock());
    int sum = 0;
    int count = 0;
    for (CQMPos pos = GetHeadPositionWithLock(); pos;) {
        auto* block = static_cast<CAudioBlock*>(CQMObList::GetNext(pos));
        // Stops at the first block already reported or not yet started, so a level counts once:
        // new levels of 40 and 61 give 50, and a second call straight after returns 0 and leaves
        // the caller's value alone.
        if ((block->m_nState & CAudioBlock::kLevelReported) || !(block->m_nState & CAudioBlock::kPlaybackStarted)) break;
        block->m_nState |= CAudioBlock::kLevelReported;
        sum += block->m_nLevel;
        ++count;
    }
    if (count == 0) return 0;
    if (level) *level = sum / count;
    return 1;
}
