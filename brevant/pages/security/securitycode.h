#pragma once
#include <array>
#include <cstdint>

#include "common/qmstring.h"

// A user code being typed: at most kMaxDigits digits in a fixed buffer that is overwritten when
// the code is dropped, so no copy of it lingers in freed memory.
class CSecurityCode {
public:
    static constexpr int kMaxDigits = 32;

    CSecurityCode() = default;
    CSecurityCode(const CSecurityCode&) = delete;
    CSecurityCode& operator=(const CSecurityCode&) = delete;
    ~CSecurityCode() { Wipe(); }

    // False when the code is full and the digit was dropped.
    bool Add(int digit);
    int Count() const { return m_nCount; }
    // The digits as text, for the one record that carries them; wipe it after sending.
    CQMString Text() const;
    void Wipe();

private:
    std::array<std::uint8_t, kMaxDigits> m_digits{};
    int m_nCount = 0;
};

// Overwrites the text's characters before emptying it.
void WipeText(CQMString& text);
