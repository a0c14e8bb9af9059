#pragma once
#include <cstdint>
#include <vector>

#include "common/qmstring.h"

class CQMMSG;

// The records of a paged container: the list of its pages (reply 16003) and the buttons of one
// page (16021). Both are a count and that many entries; reading stops at the first entry the
// record does not hold whole, so a count larger than the record gives what the record holds.

struct CPagedTab {
    std::int32_t pageId = 0;
    CQMString name;
};

struct CPageButton {
    std::int32_t buttonId = 0;
    CQMString iconName;
};

// 0 when the record lacks even the count; a negative count reads as none.
int ReadPagedTabs(CQMMSG* record, std::vector<CPagedTab>* tabs);
// Each entry's second text is read and dropped: the page does not show it.
int ReadPageButtons(CQMMSG* record, std::vector<CPageButton>* buttons);
