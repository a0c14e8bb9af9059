#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// One e-mail account's Maildir (new/, cur/, tmp/), which other mail tools keep in step with a mail
// server. A message is known by the unique part of its file name (before ":"), so a rename by
// another tool does not lose it; it is changed only by the Maildir's own renames and flags.
class CMaildir {
public:
    struct Mail {
        std::string unique;
        std::filesystem::path path;
        std::string flags;  // the letters after ":2,"
        std::int64_t fileTime = 0;  // seconds since the Unix epoch
        std::uintmax_t size = 0;
        bool Read() const { return flags.find('S') != std::string::npos; }
        bool Trashed() const { return flags.find('T') != std::string::npos; }
    };

    explicit CMaildir(std::filesystem::path folder) : m_folder(std::move(folder)) {}
    // Every message of new/ and cur/ (none when the folder is gone).
    std::vector<Mail> List() const;
    // Marks the message read (S, and out of new/ into cur/), unread, or trashed (T); false when
    // it is no longer there.
    bool SetFlag(const std::string& unique, char flag, bool on) const;

private:
    std::filesystem::path m_folder;
};
