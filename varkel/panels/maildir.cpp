/*
 * Lists a mail folder by splitting each file name into an identity and flags, and changes flags by
 * renaming the file. Nothing is cached: SetFlag searches a fresh List, so it starts from the names
 * on disk at that moment.
 */
#include "varkel/panels/maildir.h"

#include <algorithm>
#include <chrono>
#include <system_error>

namespace {

constexpr const char* kInfo = ":2,";

}  // namespace

std::vector<CMaildir::Mail> CMaildir::List() const {
    std::vector<Mail> mails;
    for (const char* sub : {"new", "cur"}) {
        std::error_code error;
        // Given an error code, a missing subfolder yields an empty iteration instead of an
        // exception.
        for (const auto& entry : std::filesystem::directory_iterator(m_folder / sub, error)) {
            std::error_code fileError;
            if (!entry.is_regular_file(fileError)) continue;
            const std::string name = entry.path().filename().string();
            if (name.empty() || name[0] == '.') continue;
            Mail mail;
            const std::size_t colon = name.find(':');
            // "17.a:2,FS" gives the unique name "17.a" and the flags "FS"; a name without a colon
            // is unique as a whole.
            mail.unique = name.substr(0, colon);
            const std::size_t info = name.find(kInfo);
            if (info != std::string::npos) mail.flags = name.substr(info + 3);
            mail.path = entry.path();
            mail.size = entry.file_size(fileError);
            const auto written = std::chrono::file_clock::to_sys(entry.last_write_time(fileError));
            mail.fileTime = std::chrono::duration_cast<std::chrono::seconds>(written.time_since_epoch()).count();
            mails.push_back(std::move(mail));
        }
    }
    return mails;
}

bool CMaildir::SetFlag(const std::string& unique, char flag, bool on) const {
    for (const Mail& mail : List()) {
        if (mail.unique != unique) continue;
        std::string flags = mail.flags;
        // Erasing first keeps a letter from appearing twice. Setting R on "FS" gives "FSR", sorted
        // below to "FRS", as Maildir wants flags in ASCII order.
        std::erase(flags, flag);
        if (on) flags += flag;
        std::sort(flags.begin(), flags.end());
        // A message once seen by a reader lives in cur/ with its info.
        const std::filesystem::path target = m_folder / "cur" / (unique + kInfo + flags);
        // Already in cur/ under these flags, so there is nothing to rename.
        if (target == mail.path) return true;
        std::error_code error;
        std::filesystem::rename(mail.path, target, error);
        return !error;
    }
    return false;
}
