#pragma once
#include "common/qmstring.h"

// One entry of a choice list: the tabs of a tab strip, the rows of a selection popup. The readers
// give the further ints their meaning (the tab strip: icon layout code, unused, button flags).
class CChoiceItem {
public:
    // No second text; the further ints are (-1, second, 0).
    CChoiceItem(CQMString text, int value, int second);
    CChoiceItem(CQMString text, int value, CQMString secondText, int first, int second, int third);

    CQMString m_strText;
    int m_nValue;
    CQMString m_strSecondText;
    int m_nFirst = -1;
    int m_nSecond;
    int m_nThird = 0;
};
