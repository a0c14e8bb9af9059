#include "drivers/kevadrv/kevafields.h"

#include <climits>

#include "drivers/kevadrv/kevatext.h"

CKEVAFields::CKEVAFields(const CQMString& line) {
    const std::string text = KevaBytes(line);
    std::size_t start = 0;
    while (m_nCount < kMaxFields) {
        std::size_t end = start;
        // The last character is never taken as a separator.
        while (end + 1 < text.size() && text[end] != ',' && text[end] != '\n') ++end;
        if (end + 1 >= text.size()) {
            m_fields[m_nCount++] = text.substr(start < text.size() ? start : text.size());
            return;
        }
        m_fields[m_nCount++] = text.substr(start, end - start);
        start = end + 1;
    }
}

const std::string& CKEVAFields::Text(int i) const {
    static const std::string s_empty;
    return i >= 0 && i < m_nCount ? m_fields[i] : s_empty;
}

int CKEVAFields::Number(int i) const { return ReadNumber(Text(i)); }

int CKEVAFields::ReadNumber(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        if (value <= INT_MAX) value = value * 10 + (text[i] - '0');
    if (value > INT_MAX) value = INT_MAX;
    return static_cast<int>(negative ? -value : value);
}
