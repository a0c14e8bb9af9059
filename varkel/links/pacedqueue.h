#pragma once
#include <algorithm>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "varkel/links/commwake.h"
#include "varkel/runtime/qmcritical.h"
#include "varkel/runtime/qmtimer.h"
#include "varkel/runtime/traceproducer.h"

// The command queue of a port: owned records in a locked list, with an optional second list (the
// status polls) that is served only when the first is empty, and the send state that paces them.
// One record is in flight at a time: after a send, the gap the record asked for must pass, and an
// awaited reply holds the next send until it arrives (Release) or its time-out passes, which is
// traced with the port's own text. The core's threads add records, each waking the comm threads
// (CCommWake::CommandQueued); the comm thread takes them.
//
// Every operation locks the queue; a port that must keep several steps together (take the head
// and note it sent) holds Lock() around them, which is re-entrant.
template <typename T>
class CPacedQueue {
public:
    // A reply that any answer of the device matches.
    static constexpr int kAnyReply = -1;
    enum SendState {
        kReady,     // nothing holds the next send
        kHolding,   // the gap or the reply wait is still running
        kTimedOut,  // the awaited reply did not come: traced, and the wait has just ended
    };
    using Predicate = std::function<bool(const T&)>;

    CPacedQueue(CTraceProducer& tracer, std::string timeoutTrace)
        : m_tracer(tracer), m_timeoutTrace(std::move(timeoutTrace)) {}
    CPacedQueue(const CPacedQueue&) = delete;
    CPacedQueue& operator=(const CPacedQueue&) = delete;

    CQMCritical& Lock() { return m_lock; }

    // The records.
    void Add(std::unique_ptr<T> record) { Append(m_first, std::move(record)); }
    void AddSecond(std::unique_ptr<T> record) { Append(m_second, std::move(record)); }
    // Ahead of every queued command: an answer the device waits for.
    void AddFront(std::unique_ptr<T> record) {
        if (!record) return;
        {
            CQMCriticalLock lock(m_lock, "pacedqueue", __LINE__);
            m_first.push_front(std::move(record));
        }
        CCommWake::CommandQueued();
    }
    // Removes what the predicate picks from both lists, then queues the record: a newer command
    // that makes older unsent ones pointless (a volume for the same zone).
    void Replace(const Predicate& picks, std::unique_ptr<T> record) {
        CQMCriticalLock lock(m_lock, "pacedqueue", __LINE__);
        RemoveIf(picks);
        Add(std::move(record));
    }
    // The record that goes next (first list, then second), staying queued; null when none.
    T* Head() {
        CQMCriticalLock lock(m_lock, "pacedqueue", __LINE__);
        std::deque<std::unique_ptr<T>>* list = Next();
        return list ? list->front().get() : nullptr;
    }
    // The record that goes next, now the caller's; null when none.
    std::unique_ptr<T> Take() {
        CQMCriticalLock lock(m_lock, "pacedqueue", __LINE__);
        std::deque<std::unique_ptr<T>>* list = Next();
        if (!list) return nullptr;
        std::unique_ptr<T> record = std::move(list->front());
        list->pop_front();
        return record;
    }
    // Frees the record that goes next.
    void DropHead() { Take(); }
    // Frees every record the predicate picks; the number freed.
    int RemoveIf(const Predicate& picks) {
        CQMCriticalLock lock(m_lock, "pacedqueue", __LINE__);
        return Erase(m_first, picks) + Erase(m_second, picks);
    }
    int Count() {
        CQMCriticalLock lock(m_lock, "pacedqueue", __LINE__);
        return static_cast<int>(m_first.size() + m_second.size());
    }
    int IsEmpty() { return Count() == 0 ? 1 : 0; }
    // Frees the waiting status polls, keeping the commands.
    void ClearSecond() {
        CQMCriticalLock lock(m_lock, "pacedqueue", __LINE__);
        m_second.clear();
    }
    // The commands alone, without the status polls.
    int CountFirst() {
        CQMCriticalLock lock(m_lock, "pacedqueue", __LINE__);
        return static_cast<int>(m_first.size());
    }
    // The commands the predicate picks.
    int CountFirstIf(const Predicate& picks) {
        CQMCriticalLock lock(m_lock, "pacedqueue", __LINE__);
        return static_cast<int>(std::count_if(m_first.begin(), m_first.end(),
                                              [&](const std::unique_ptr<T>& record) { return picks(*record); }));
    }
    void ClearFirst() {
        CQMCriticalLock lock(m_lock, "pacedqueue", __LINE__);
        m_first.clear();
    }
    void Clear() {
        CQMCriticalLock lock(m_lock, "pacedqueue", __LINE__);
        m_first.clear();
        m_second.clear();
    }

    // The send state.
    // A record went out: the gap that must pass before the next, and the reply it awaits for at
    // most replyTimeoutMs (0: none awaited).
    void NoteSent(std::uint32_t gapMs, std::uint32_t replyTimeoutMs, int awaitedReply = kAnyReply) {
        CQMCriticalLock lock(m_lock, "pacedqueue", __LINE__);
        m_sendTimer.Restart();
        m_nGapMs = gapMs;
        m_nReplyTimeoutMs = replyTimeoutMs;
        m_nAwaited = awaitedReply;
        m_bAwaiting = replyTimeoutMs > 0;
    }
    // Whether the next record may go; a reply wait past its time-out is traced and ended here.
    SendState PollSendState() {
        CQMCriticalLock lock(m_lock, "pacedqueue", __LINE__);
        const std::uint32_t elapsed = m_sendTimer.Elapsed();
        if (elapsed < m_nGapMs) return kHolding;
        if (!m_bAwaiting) return kReady;
        if (elapsed <= m_nReplyTimeoutMs) return kHolding;
        m_tracer.Trace("%s", m_timeoutTrace.c_str());
        m_bAwaiting = false;
        return kTimedOut;
    }
    // For a port whose records carry their own gap and reply time-out (m_nGap, m_nReplyTimeout):
    // whether one may go now, and the one that goes, noted sent; a port without a line awaits no
    // reply.
    int ReadyToSend() {
        CQMCriticalLock lock(m_lock, "pacedqueue", __LINE__);
        return PollSendState() != kHolding && !IsEmpty() ? 1 : 0;
    }
    std::unique_ptr<T> TakeToSend(bool awaitReply) {
        CQMCriticalLock lock(m_lock, "pacedqueue", __LINE__);
        std::unique_ptr<T> record = Take();
        if (record)
            NoteSent(static_cast<std::uint32_t>(record->m_nGap),
                     awaitReply ? static_cast<std::uint32_t>(record->m_nReplyTimeout) : 0);
        return record;
    }
    // A reply came: it ends the wait when it is the awaited one; nonzero when it did.
    int Release(int reply = kAnyReply) {
        CQMCriticalLock lock(m_lock, "pacedqueue", __LINE__);
        if (!m_bAwaiting || (m_nAwaited != kAnyReply && reply != m_nAwaited)) return 0;
        m_bAwaiting = false;
        return 1;
    }
    // Milliseconds since the last record went out: a port's quiet time.
    std::uint32_t SinceSent() {
        CQMCriticalLock lock(m_lock, "pacedqueue", __LINE__);
        return m_sendTimer.Elapsed();
    }
    int Awaiting() {
        CQMCriticalLock lock(m_lock, "pacedqueue", __LINE__);
        return m_bAwaiting ? 1 : 0;
    }
    // The reply awaited now (kAnyReply for any), or 0 when none is.
    int AwaitedReply() {
        CQMCriticalLock lock(m_lock, "pacedqueue", __LINE__);
        return m_bAwaiting ? m_nAwaited : 0;
    }
    // Ends the wait whatever was awaited (a device's refusal of the command).
    void EndWait() {
        CQMCriticalLock lock(m_lock, "pacedqueue", __LINE__);
        m_bAwaiting = false;
    }
    // A port whose time-out trace names the command in flight sets it as it sends.
    void SetTimeoutTrace(std::string text) {
        CQMCriticalLock lock(m_lock, "pacedqueue", __LINE__);
        m_timeoutTrace = std::move(text);
    }

private:
    void Append(std::deque<std::unique_ptr<T>>& list, std::unique_ptr<T> record) {
        if (!record) return;
        {
            CQMCriticalLock lock(m_lock, "pacedqueue", __LINE__);
            list.push_back(std::move(record));
        }
        CCommWake::CommandQueued();
    }
    std::deque<std::unique_ptr<T>>* Next() {
        if (!m_first.empty()) return &m_first;
        if (!m_second.empty()) return &m_second;
        return nullptr;
    }
    static int Erase(std::deque<std::unique_ptr<T>>& list, const Predicate& picks) {
        const std::size_t before = list.size();
        std::erase_if(list, [&](const std::unique_ptr<T>& record) { return picks(*record); });
        return static_cast<int>(before - list.size());
    }

    CTraceProducer& m_tracer;
    std::string m_timeoutTrace;
    CQMCritical m_lock;
    std::deque<std::unique_ptr<T>> m_first;
    std::deque<std::unique_ptr<T>> m_second;
    CQMTimer m_sendTimer;
    std::uint32_t m_nGapMs = 0;
    std::uint32_t m_nReplyTimeoutMs = 0;
    int m_nAwaited = kAnyReply;
    bool m_bAwaiting = false;
};
