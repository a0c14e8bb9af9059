#include "brevant/ui/housemodelist.h"

#include "brevant/ui/theme.h"
#include "common/qmmsg.h"
#include "common/qmquery.h"

namespace {
constexpr const char* kSection = "House Mode";
}  // namespace

int CHouseModeList::Load() {
    Clear();
    if (g_pTheme && !g_pTheme->IsStandardClient()) {
        LoadBuiltIn();
        return 1;
    }
    CQMQuery query;
    CQMMSG* reply = nullptr;
    if (!query.AskReply(&reply, kMsgModeList, {}) || !reply) return 0;
    ReadReply(*reply);
    return 1;
}

void CHouseModeList::ReadReply(CQMMSG& reply) {
    std::int32_t count = 0;
    if (!reply.GetInt(&count)) return;
    // A count larger than the record gives what it holds, never empty modes.
    for (std::int32_t i = 0; i < count; ++i) {
        CTextPair entry;
        if (!reply.GetString(entry.m_strName) || !reply.GetString(entry.m_strIconName)) return;
        m_entries.push_back(std::move(entry));
    }
}

void CHouseModeList::LoadBuiltIn() {
    for (const char* name : {"Home", "Away", "Vacation"})
        m_entries.push_back({CQMString(name, kSection), CQMString("I_LOGO")});
}

const CTextPair* CHouseModeList::GetAt(int index) const {
    return index >= 0 && index < GetCount() ? &m_entries[static_cast<std::size_t>(index)] : nullptr;
}

const CQMString* CHouseModeList::GetName(int index) const {
    const CTextPair* entry = GetAt(index);
    return entry ? &entry->m_strName : nullptr;
}

CQMString CHouseModeList::GetNameOrError(int index) const {
    const CQMString* name = GetName(index);
    return name ? *name : CQMString("ERROR", "");
}
