#include "brevant/frame/sidecontrols/keypadpage.h"

#include "common/qmmsg.h"

int ReadKeypadPage(CQMMSG* record, CKeypadPage* page) {
    std::int32_t unused = 0;
    if (!record->GetInt(&page->count) || !record->GetInt(&page->firstRow) || !record->GetInt(&unused)) return 0;
    for (CQMString& text : page->texts)
        if (!record->GetString(text)) text.Empty();
    return 1;
}
