/*
 * Holds one text behind a mutex, so that a reader gets the whole old text or the whole new one.
 */
#include "varkel/runtime/lockedtext.h"

CLockedText& CLockedText::operator=(const CQMString& text) {
    CQMString copy(text);  // copied outside the lock: the text may be this one's own copy
    std::lock_guard<std::mutex> lock(m_mutex);
    m_text = std::move(copy);
    return *this;
}

CQMString CLockedText::Get() const {
    // The guard is released only after the returned copy has been built.
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_text;
}

void CLockedText::Empty() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_text.Empty();
}

bool CLockedText::IsEmpty() const {
    // Even this read takes the lock, since it uses the shared buffer.
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_text.IsEmpty();
}

bool CLockedText::operator==(const CQMString& text) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_text == text;
}
