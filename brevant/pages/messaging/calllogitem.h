#pragma once
#include <vector>

#include "brevant/ui/textlistwnd.h"

class CQMMSG;

// The texts of one call of the controller's call log, in the order the row shows them from the
// left: the wide column, the 200-pixel column, the date and the time.
struct CCallLogTexts {
    CQMString second;
    CQMString first;
    CQMString date;
    CQMString time;
};

// The calls of a call-log reply (5095) in reply order. The list ends at an id of -1, and at the
// first field that is not there: that call is kept with the texts read before it.
std::vector<CCallLogTexts> ReadCallLog(CQMMSG& reply);

// One row of the call log.
class CCallLogItem : public CListTextItem {
public:
    CCallLogItem(int index, const CCallLogTexts& texts) : CListTextItem(index, nullptr, 0, nullptr), m_texts(texts) {}

    const CCallLogTexts& GetTexts() const { return m_texts; }

private:
    CCallLogTexts m_texts;
};
