#pragma once
#include "common/qmstring.h"

// A text with a value (a colour or an id), as legend and label lists hold them.
class CTextEntry {
public:
    CTextEntry(const CQMString& text, int value) : m_strText(text), m_nValue(value) {}
    virtual ~CTextEntry() = default;

    const CQMString& GetText() const { return m_strText; }
    int GetValue() const { return m_nValue; }

private:
    CQMString m_strText;
    int m_nValue;
};
