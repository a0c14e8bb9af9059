#include "brevant/frame/sidecontrols/pagedrecords.h"

#include "common/qmmsg.h"

int ReadPagedTabs(CQMMSG* record, std::vector<CPagedTab>* tabs) {
    std::int32_t count = 0;
    if (!record->GetInt(&count)) return 0;
    for (std::int32_t i = 0; i < count; ++i) {
        CPagedTab tab;
        if (!record->GetInt(&tab.pageId) || !record->GetString(tab.name)) break;
        tabs->push_back(tab);
    }
    return 1;
}

int ReadPageButtons(CQMMSG* record, std::vector<CPageButton>* buttons) {
    std::int32_t count = 0;
    if (!record->GetInt(&count)) return 0;
    for (std::int32_t i = 0; i < count; ++i) {
        CPageButton button;
        CQMString unshown;
        if (!record->GetInt(&button.buttonId) || !record->GetString(button.iconName) || !record->GetString(unshown))
            break;
        buttons->push_back(button);
    }
    return 1;
}
