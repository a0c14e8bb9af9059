#include "varkel/panels/mailaccount.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "varkel/system/system.h"

std::vector<CMailAccount::Entry> CMailAccount::List() {
    std::vector<Entry> entries;
    for (CMaildir::Mail& mail : m_maildir.List()) {
        if (mail.Trashed()) continue;
        const auto key = std::make_tuple(mail.unique, mail.size, mail.fileTime);
        auto known = m_summaries.find(key);
        if (known == m_summaries.end()) {
            std::ifstream in(mail.path, std::ios::binary);
            const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            const std::optional<CMailSummary> summary = ReadMailSummary(bytes);
            if (!summary) {
                CSystem::Report("e-mail: %s is not a mail message, it is left out", mail.path.string().c_str());
                continue;
            }
            known = m_summaries.emplace(key, *summary).first;
        }
        Entry entry{mail, known->second, known->second.dateMs.value_or(mail.fileTime * 1000)};
        entries.push_back(std::move(entry));
    }
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.timeMs != b.timeMs ? a.timeMs < b.timeMs : a.mail.unique < b.mail.unique;
    });
    if (entries.size() > kMaxListed) entries.erase(entries.begin(), entries.end() - kMaxListed);
    return entries;
}

bool CMailAccount::Changed() {
    std::vector<std::string> names;
    for (const CMaildir::Mail& mail : m_maildir.List()) names.push_back(mail.unique + ":" + mail.flags + ":" + std::to_string(mail.size));
    std::sort(names.begin(), names.end());
    std::string signature;
    for (const std::string& name : names) signature += name + "\n";
    const bool changed = signature != m_strSignature;
    m_strSignature = std::move(signature);
    return changed;
}

int CMailAccount::UnreadCount() {
    int count = 0;
    for (const Entry& entry : List()) count += entry.mail.Read() ? 0 : 1;
    return count;
}

std::int64_t CMailAccount::NewestUnreadMs() {
    std::int64_t newest = 0;
    for (const Entry& entry : List())
        if (!entry.mail.Read()) newest = std::max(newest, entry.timeMs);
    return newest;
}
