#pragma once
#include <string>

#include "common/qmstring.h"

// A zone-controller report cut into at most five fields at each comma and each LF. The last
// character of the line always belongs to the field it ends, even when it is a separator; text
// after the fifth field is ignored.
class CKEVAFields {
public:
    static constexpr int kMaxFields = 5;

    explicit CKEVAFields(const CQMString& line);

    int Count() const { return m_nCount; }
    // Field i, empty when the line has fewer.
    const std::string& Text(int i) const;
    // Field i as a decimal number: leading blanks and a sign allowed, reading stops at the first
    // other character; no digits read as 0.
    int Number(int i) const;

    static int ReadNumber(const std::string& text);

private:
    std::string m_fields[kMaxFields];
    int m_nCount = 0;
};
