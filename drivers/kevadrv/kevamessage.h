#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "common/tsoblist.h"

// One text message for a tuner box or the dock: its framed bytes, cut to the box's buffer (a text
// too long for it loses its CR), and how the link waits after sending it.
class CKevaMessage {
public:
    CKevaMessage(const std::string& framed, std::size_t capacity, std::uint32_t timeoutMs);

    const char* Bytes() const { return m_bytes.data(); }
    int Length() const { return static_cast<int>(m_bytes.size()); }
    // The bytes without the CR, for traces and replies.
    std::string Text() const;

    std::uint32_t m_nTimeoutMs;
    std::uint32_t m_nGapMs = 0;
    // The link's own meaning: the HN55 preset dump, the HNQZ reply wait, the dock's menu wait.
    int m_bFlag = 0;
    // The tuner a tune command belongs to; -1 for others.
    int m_nKey = -1;

private:
    std::string m_bytes;
};

// The messages a link has not sent yet, in order. It owns them; any thread may use it.
class CKevaMessageQueue {
public:
    CKevaMessageQueue() = default;
    ~CKevaMessageQueue() { Clear(); }
    CKevaMessageQueue(const CKevaMessageQueue&) = delete;
    CKevaMessageQueue& operator=(const CKevaMessageQueue&) = delete;

    void Add(CKevaMessage* message);
    std::unique_ptr<CKevaMessage> TakeHead();
    int Count() { return m_list.LockedCount(); }
    int IsEmpty() { return m_list.IsEmpty(); }
    void Clear();
    int HasKey(int key);
    void RemoveKey(int key);

private:
    CTSObList m_list;
};
