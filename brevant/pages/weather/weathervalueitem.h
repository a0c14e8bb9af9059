#pragma once
#include "brevant/ui/textlistwnd.h"
#include "common/qmstring.h"

// A row of the present-conditions list: the caption as its text, and the value beside it.
class CWeatherValueItem : public CListTextItem {
public:
    CWeatherValueItem(int index, CQMString caption, const CQMString& value)
        : CListTextItem(index, static_cast<const char16_t*>(caption), caption.GetLength(), nullptr), m_strValue(value) {}

    const CQMString& GetValue() const { return m_strValue; }

private:
    CQMString m_strValue;
};
