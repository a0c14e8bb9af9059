/*
 * Collects typed digits as numbers, turns them into text on request, and overwrites digits and
 * text with explicit_bzero, which the compiler may not drop as a dead store.
 */
#include "brevant/pages/security/securitycode.h"

#include <cstring>

bool CSecurityCode::Add(int digit) {
    if (m_nCount >= kMaxDigits || digit < 0 || digit > 9) return false;
    m_digits[static_cast<std::size_t>(m_nCount++)] = static_cast<std::uint8_t>(digit);
    return true;
}

CQMString CSecurityCode::Text() const {
    char text[kMaxDigits];
    for (int i = 0; i < m_nCount; ++i) text[i] = static_cast<char>('0' + m_digits[static_cast<std::size_t>(i)]);
    CQMString code;
    // The buffer has no terminator, so the count goes along: digits 4, 0, 7 give "407" with length
    // 3.
    code.Assign8(text, m_nCount);
    explicit_bzero(text, sizeof text);
    return code;
}

void CSecurityCode::Wipe() {
    explicit_bzero(m_digits.data(), m_digits.size());
    m_nCount = 0;
}

void WipeText(CQMString& text) {
    // An empty text may share a static buffer; a non-empty one owns its characters.
    if (!text.IsEmpty()) explicit_bzero(const_cast<void*>(text.RawBuffer()), static_cast<std::size_t>(text.GetSize()));
    text.Empty();
}
