#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "varkel/panels/maildir.h"
#include "varkel/panels/mailmessage.h"

// An e-mail account of the messaging tab: its Maildir, the summaries read so far (kept by the
// message's unique name, size and time, so a message is parsed once) and the list the panels see.
// The summaries are parsed on a worker (Parse) and kept on the server's thread (Keep); the list
// and the counts hold the messages parsed so far, so nothing here parses on the server's thread.
class CMailAccount {
public:
    static constexpr std::size_t kMaxListed = 500;
    struct Entry {
        CMaildir::Mail mail;
        CMailSummary summary;
        std::int64_t timeMs = 0;  // the Date header, else the file's time
    };
    using Key = std::tuple<std::string, std::uintmax_t, std::int64_t>;
    // A message as a worker read it: no summary when it is not a mail message.
    struct Parsed {
        Key key;
        std::string path;
        std::optional<CMailSummary> summary;
    };

    CMailAccount(std::string name, std::filesystem::path folder) : m_strName(std::move(name)), m_maildir(std::move(folder)) {}
    const std::string& Name() const { return m_strName; }
    const CMaildir& Maildir() const { return m_maildir; }

    // The messages of the folder not parsed yet.
    std::vector<CMaildir::Mail> Unparsed() const;
    // Reads and parses the messages' files (a worker's call: touches nothing of the account).
    static std::vector<Parsed> Parse(const std::vector<CMaildir::Mail>& mails);
    // Keeps what a worker parsed; a damaged mail is reported once and left out from then on.
    void Keep(const std::vector<Parsed>& parsed);
    // The newest kMaxListed parsed messages not trashed, oldest first.
    std::vector<Entry> List() const;
    // Whether the folder changed since the last look.
    bool Changed();
    int UnreadCount() const;
    std::int64_t NewestUnreadMs() const;

private:
    static Key KeyOf(const CMaildir::Mail& mail) { return {mail.unique, mail.size, mail.fileTime}; }

    std::string m_strName;
    CMaildir m_maildir;
    std::map<Key, std::optional<CMailSummary>> m_summaries;
    std::string m_strSignature;
};
