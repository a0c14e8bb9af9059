/*
 * Serves the browser program as a download and the favourites as single records, reading the disk
 * anew for each request. Answer branches on the message id: the program goes through SendDownload,
 * while both favourites requests start from the same fresh listing. Whatever cannot be found or
 * read, or is too large, ends in Refuse, so the asker gets a reply either way.
 */
#include "varkel/panels/webservice.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>

#include "common/qmmsg.h"
#include "platform/rootfolder.h"
#include "varkel/panels/clientlink.h"
#include "varkel/panels/download.h"
#include "varkel/panels/panelfolder.h"
#include "varkel/runtime/narrowtext.h"

namespace {

constexpr std::int16_t kMsgBrowserProgram = 8140;
constexpr std::int16_t kMsgFavourites = 8142;
constexpr std::int16_t kMsgFavourite = 8144;
constexpr int kWebTab = 12;
// A favourite goes out in one record, so its limit follows the frame size, less 64 bytes.
constexpr std::size_t kRecordFileLimit = CClientLink::kMaxFrameBytes - 64;
constexpr std::size_t kDownloadLimit = 128 * 1024 * 1024;

std::filesystem::path Folder() { return platform::MapPath(u"\\panel\\favorites"); }

// The sizes are compared first because std::equal walks b for the length of a and would run past a
// shorter b.
bool SameName(const std::string& a, const std::string& b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

void Refuse(CClientLink& link, const CQMMSG& record) {
    CQMMSG none(record.SenderID(), CClientLink::kMsgRefused);
    link.Send(none);
}

}  // namespace

std::vector<std::int16_t> CWebService::Records() const { return {kMsgBrowserProgram, kMsgFavourites, kMsgFavourite}; }

std::vector<PanelTab> CWebService::Tabs() const {
    // The same read with the same limit as the download itself, so a program too large to be sent
    // does not bring up the tab either.
    if (!m_folder.Read(kBrowserProgram, kDownloadLimit)) return {};
    return {{kWebTab, "Web"}};
}

std::vector<std::string> CWebService::Favourites() {
    std::vector<std::string> names;
    std::error_code error;
    // With the error code given, a folder that cannot be opened yields an empty loop rather than
    // an exception.
    for (const auto& entry : std::filesystem::directory_iterator(Folder(), error)) {
        const std::string name = entry.path().filename().string();
        std::error_code kind;
        // The symlink test is needed beside the other one, since is_regular_file follows a link
        // and would accept it for its target.
        if (CPanelFolder::IsPlainFileName(name) && !entry.is_symlink(kind) && entry.is_regular_file(kind)) names.push_back(name);
    }
    // Directory order is unspecified; sorting gives the same list each time and settles which name
    // is found first when two differ only in case.
    std::sort(names.begin(), names.end());
    return names;
}

void CWebService::Answer(CClientLink& link, CQMMSG& record) {
    record.ResetRead();
    if (record.MessageID() == kMsgBrowserProgram) {
        const auto bytes = m_folder.Read(kBrowserProgram, kDownloadLimit);
        if (!bytes) return Refuse(link, record);
        return SendDownload(link, record.SenderID(), *bytes);
    }
    const std::vector<std::string> names = Favourites();
    if (record.MessageID() == kMsgFavourites) {
        CQMMSG answer(record.SenderID(), kMsgFavourites + 1);
        answer.PutInt(static_cast<std::int32_t>(names.size()));
        for (const std::string& name : names) answer.PutString(CQMString(name.c_str()));
        return link.Send(answer);
    }
    CQMString text;
    const std::string asked = record.GetString(text) ? NarrowText(text) : std::string();
    const auto listed = std::find_if(names.begin(), names.end(), [&](const std::string& name) { return SameName(name, asked); });
    if (listed == names.end()) return Refuse(link, record);
    // The path is built from the listed name, never from the asked text, so a request can only
    // reach what Favourites returned. Opening at the end makes tellg give the size, hence the
    // seekg(0) before reading.
    std::ifstream file(Folder() / *listed, std::ios::binary | std::ios::ate);
    const std::streamoff size = file ? static_cast<std::streamoff>(file.tellg()) : -1;
    if (size < 0 || static_cast<std::size_t>(size) > kRecordFileLimit) return Refuse(link, record);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    file.seekg(0);
    if (!file.read(reinterpret_cast<char*>(bytes.data()), size)) return Refuse(link, record);
    CQMMSG answer(record.SenderID(), kMsgFavourite + 1, static_cast<int>(bytes.size()));
    // An empty file is answered with an empty record, which differs from a refusal by its message
    // id.
    if (!bytes.empty()) answer.PutData(bytes.data(), static_cast<int>(bytes.size()));
    link.Send(answer);
}
