/*
 * Looks a key up in the string table, which is read from the folder and loaded afresh at each
 * call, so a replaced file counts from the next call on.
 */
#include "varkel/panels/paneltexts.h"

#include "common/qmmsg.h"
#include "common/stringlib.h"
#include "varkel/panels/clientlink.h"
#include "varkel/panels/panelfolder.h"
#include "varkel/runtime/narrowtext.h"

std::string PanelText(const char* key, const char* section) {
    const auto bytes = CPanelFolder().Read("strings.qmr", CClientLink::kMaxFrameBytes);
    if (!bytes || bytes->empty()) return key;
    CQMMSG record(0, 0, static_cast<int>(bytes->size()));
    record.PutData(bytes->data(), static_cast<int>(bytes->size()));
    record.ResetRead();
    CStringLib table;
    table.Load(record);
    CQMString text;
    // A result of zero or less yields the key.
    return table.LookupXString(key, section, text) > 0 ? NarrowText(text) : key;
}
