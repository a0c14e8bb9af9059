/*
 * Turns a mail folder into a sorted list in three steps: Unparsed picks the files with no stored
 * result, Parse reads them, and Keep stores the results, which List joins with a fresh folder
 * listing. The two unread queries go through List, so they share its filtering and its limit.
 * Changed stands apart and compares the folder with what its previous call saw.
 */
#include "varkel/panels/mailaccount.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "varkel/system/system.h"

std::vector<CMaildir::Mail> CMailAccount::Unparsed() const {
    std::vector<CMaildir::Mail> mails = m_maildir.List();
    // A stored result without a summary counts as known too, so a file that is not a mail is not
    // read again.
    std::erase_if(mails, [this](const CMaildir::Mail& mail) { return m_summaries.contains(KeyOf(mail)); });
    return mails;
}

std::vector<CMailAccount::Parsed> CMailAccount::Parse(const std::vector<CMaildir::Mail>& mails) {
    std::vector<Parsed> parsed;
    parsed.reserve(mails.size());
    for (const CMaildir::Mail& mail : mails) {
        std::ifstream in(mail.path, std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        parsed.push_back({KeyOf(mail), mail.path.string(), ReadMailSummary(bytes)});
    }
    return parsed;
}

void CMailAccount::Keep(const std::vector<Parsed>& parsed) {
    // emplace leaves an existing key alone, so of two results for one message the first stays and
    // the second reports nothing.
    for (const Parsed& one : parsed)
        if (m_summaries.emplace(one.key, one.summary).second && !one.summary)
            CSystem::Report("e-mail: %s is not a mail message, it is left out", one.path.c_str());
}

std::vector<CMailAccount::Entry> CMailAccount::List() const {
    std::vector<Entry> entries;
    for (CMaildir::Mail& mail : m_maildir.List()) {
        if (mail.Trashed()) continue;
        const auto known = m_summaries.find(KeyOf(mail));
        if (known == m_summaries.end() || !known->second) continue;
        const std::int64_t timeMs = known->second->dateMs.value_or(mail.fileTime * 1000);
        entries.push_back({std::move(mail), *known->second, timeMs});
    }
    // Equal times fall back to the unique name, since a folder listing comes in no fixed order.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return a.timeMs != b.timeMs ? a.timeMs < b.timeMs : a.mail.unique < b.mail.unique;
    });
    // With 520 entries the first 20, the oldest, go.
    if (entries.size() > kMaxListed) entries.erase(entries.begin(), entries.end() - kMaxListed);
    return entries;
}

bool CMailAccount::Changed() {
    std::vector<std::string> names;
    // Flags are included, so marking a message read counts as a change.
    for (const CMaildir::Mail& mail : m_maildir.List()) names.push_back(mail.unique + ":" + mail.flags + ":" + std::to_string(mail.size));
    std::sort(names.begin(), names.end());
    std::string signature;
    for (const std::string& name : names) signature += name + "\n";
    const bool changed = signature != m_strSignature;
    m_strSignature = std::move(signature);
    return changed;
}

int CMailAccount::UnreadCount() const {
    int count = 0;
    for (const Entry& entry : List()) count += entry.mail.Read() ? 0 : 1;
    return count;
}

std::int64_t CMailAccount::NewestUnreadMs() const {
    // Stays 0 when nothing listed is unread.
    std::int64_t newest = 0;
    for (const Entry& entry : List())
        if (!entry.mail.Read()) newest = std::max(newest, entry.timeMs);
    return newest;
}
