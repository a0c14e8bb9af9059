#pragma once
#include <mutex>

#include "common/qmstring.h"

// A text that one thread writes while others read it (a tuner's station, written by its driver's
// comm thread and the driver worker, read by the client server's pass). A CQMString alone will
// not do: even a read may convert its buffer in place. Every access copies under the lock.
class CLockedText {
public:
    CLockedText() = default;
    CLockedText(const CLockedText&) = delete;
    CLockedText& operator=(const CLockedText&) = delete;

    CLockedText& operator=(const CQMString& text);
    CLockedText& operator=(const char* text) { return *this = CQMString(text); }
    CLockedText& operator=(const char16_t* text) { return *this = CQMString(text); }

    // A copy of the text as it stands.
    CQMString Get() const;
    operator CQMString() const { return Get(); }

    void Empty();
    bool IsEmpty() const;
    bool operator==(const CQMString& text) const;
    bool operator==(const char* text) const { return *this == CQMString(text); }
    bool operator!=(const CQMString& text) const { return !(*this == text); }
    bool operator!=(const char* text) const { return !(*this == text); }

private:
    mutable std::mutex m_mutex;
    CQMString m_text;  // under m_mutex
};
