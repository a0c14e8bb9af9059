#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "varkel/panels/maildir.h"
#include "varkel/panels/mailmessage.h"

// An e-mail account of the messaging tab: its Maildir, the summaries read so far (kept by the
// message's unique name, size and time, so a message is parsed once) and the list the panels see.
class CMailAccount {
public:
    static constexpr std::size_t kMaxListed = 500;
    struct Entry {
        CMaildir::Mail mail;
        CMailSummary summary;
        std::int64_t timeMs = 0;  // the Date header, else the file's time
    };

    CMailAccount(std::string name, std::filesystem::path folder) : m_strName(std::move(name)), m_maildir(std::move(folder)) {}
    const std::string& Name() const { return m_strName; }
    const CMaildir& Maildir() const { return m_maildir; }

    // The newest kMaxListed messages not trashed, oldest first; a damaged mail is reported and left out.
    std::vector<Entry> List();
    // Whether the folder changed since the last look.
    bool Changed();
    int UnreadCount();
    std::int64_t NewestUnreadMs();

private:
    std::string m_strName;
    CMaildir m_maildir;
    std::map<std::tuple<std::string, std::uintmax_t, std::int64_t>, CMailSummary> m_summaries;
    std::string m_strSignature;
};
