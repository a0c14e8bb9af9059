#include "brevant/ui/choiceitem.h"

#include <utility>

CChoiceItem::CChoiceItem(CQMString text, int value, int second)
    : m_strText(std::move(text)), m_nValue(value), m_strSecondText(""), m_nSecond(second) {}

CChoiceItem::CChoiceItem(CQMString text, int value, CQMString secondText, int first, int second, int third)
    : m_strText(std::move(text)),
      m_nValue(value),
      m_strSecondText(std::move(secondText)),
      m_nFirst(first),
      m_nSecond(second),
      m_nThird(third) {}
