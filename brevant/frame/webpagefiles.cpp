// What the browser program finds beside the panel: its font, the favourites files from the
// controller and the start page of its settings.
#include <filesystem>
#include <fstream>
#include <memory>

#include "brevant/core/launcherpath.h"
#include "brevant/core/registrystring.h"
#include "brevant/frame/webpage.h"
#include "brevant/ui/windowhost.h"
#include "common/qmassert.h"
#include "common/qmmsg.h"
#include "common/qmquery.h"
#include "common/qmregistry.h"
#include "common/widetext.h"
#include "platform/codepage.h"
#include "platform/registrykey.h"
#include "platform/rootfolder.h"
#include "platform/systemfont.h"

namespace {

// The user's tree of the registry lies in the same file, below its root's name.
constexpr char16_t kBrowserSettingsKey[] = u"HKEY_CURRENT_USER\\Software\\Microsoft\\Internet Explorer\\Main";
constexpr int kCompactHeight = 480;
// The portal hosts whose start page gives way to the favourites page: settings, none by default.
constexpr const char* kPortalHostSettings[] = {"PortalHost1", "PortalHost2"};

std::filesystem::path Native(const CQMString& windowsPath) { return platform::MapPath(WideText(windowsPath)); }

// Written beside the target and renamed into place only once whole and accepted.
template <typename Accept>
bool WriteFileInPlace(const std::filesystem::path& target, const std::uint8_t* bytes, int size, Accept accept) {
    std::filesystem::path part = target;
    part += ".part";
    bool whole = false;
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        if (size > 0) out.write(reinterpret_cast<const char*>(bytes), size);
        out.close();
        whole = !out.fail();
    }
    std::error_code error;
    if (whole && accept(part)) {
        std::filesystem::rename(part, target, error);
        if (!error) return true;
    }
    std::filesystem::remove(part, error);
    return false;
}

std::u16string Upper(std::u16string text) {
    for (char16_t& c : text) c = platform::ToUpper(c);
    return text;
}

bool NamesPortalHost(const std::u16string& page) {
    CQMRegistry settings(CQMString("WebPage"));
    for (const char* setting : kPortalHostSettings) {
        CQMString host;
        if (!settings.ReadString(CQMString(setting), host) || host.IsEmpty()) continue;
        if (Upper(page).find(Upper(WideText(host))) != std::u16string::npos) return true;
    }
    return false;
}

platform::RegistryValue DWordValue(std::uint32_t number) {
    platform::RegistryValue value{platform::RegistryType::DWord, std::vector<std::uint8_t>(4)};
    for (int i = 0; i < 4; ++i) value.data[i] = static_cast<std::uint8_t>(number >> (8 * i));
    return value;
}

}  // namespace

bool CWebPage::IsPlainFileName(const std::u16string& name) {
    return !name.empty() && name.find_first_of(u"\\/:") == std::u16string::npos && name.find(u"..") == std::u16string::npos &&
           name.find(u'\0') == std::u16string::npos;
}

std::vector<CQMString> CWebPage::ReadFavouriteNames(CQMMSG& reply) {
    std::vector<CQMString> names;
    std::int32_t count = 0;
    if (!reply.GetInt(&count)) return names;
    for (std::int32_t i = 0; i < count; ++i) {
        CQMString name;
        if (!reply.GetString(name)) break;
        names.push_back(name);
    }
    return names;
}

bool CWebPage::ReadFontBytes(CQMMSG& reply, const std::uint8_t*& bytes, int& size) {
    std::int32_t announced = 0;
    if (!reply.GetInt(&announced) || !QM_VERIFY(announced >= 0 && announced <= reply.DataSize() - reply.Position()))
        return false;
    bytes = reply.DataAtPosition();
    size = announced;
    return true;
}

int CWebPage::InstallBrowserFont() {
    if (s_bFontInstalled) return 1;
    const std::filesystem::path file = Native(CQMString(kFontFile));
    std::error_code error;
    if (!std::filesystem::exists(file, error)) {
        CQMQuery query;
        CQMMSG* reply = nullptr;
        const std::uint8_t* bytes = nullptr;
        int size = 0;
        std::filesystem::create_directories(file.parent_path(), error);
        if (!query.AskReply(&reply, kMsgFont, {}, CQMString(kFontName)) || !reply || !ReadFontBytes(*reply, bytes, size) ||
            !WriteFileInPlace(file, bytes, size, [](const std::filesystem::path& p) { return platform::IsOutlineFontFile(p); }))
            return 0;
    }
    if (!platform::AddFontResource(file)) return 0;
    s_bFontInstalled = 1;
    return 1;
}

void CWebPage::PrepareFavourites() {
    CQMString monitor;
    if (!GetLauncherFilePath(monitor, CQMString("TESSEL.EXE"))) return;
    std::u16string folder = WideText(monitor);
    folder.resize(folder.rfind(u'\\') + 1);
    const CQMString favourites((folder + u"qmfavorites").c_str());
    std::error_code error;
    std::filesystem::create_directories(Native(favourites) / "ICONS", error);
    std::filesystem::create_directories(Native(favourites) / "IMAGES", error);
    SetStartPage(favourites);
    if (!s_bFavouritesFetched) FetchFavourites(favourites);
}

void CWebPage::SetStartPage(const CQMString& favouritesFolder) {
    auto key = platform::RegistryKey::OpenForReading(kBrowserSettingsKey);
    std::u16string page;
    if (key && ReadRegistryString(*key, u"Start Page", page) && !NamesPortalHost(page)) return;
    const bool compact = g_pMainWnd && g_pMainWnd->GetHeight() <= kCompactHeight;
    const std::u16string start =
        u"file:" + WideText(favouritesFolder) + (compact ? u"\\favorites2.html" : u"\\favorites.html");
    auto writable = platform::RegistryKey::OpenForWriting(kBrowserSettingsKey);
    if (!writable) {
        QMAssert("webpage", __LINE__, 1);  // the browser keeps its own start page
        return;
    }
    writable->SetValue(u"Start Page", RegistryString(start));
    writable->SetValue(u"NoNewWindows", DWordValue(1));
}

void CWebPage::FetchFavourites(const CQMString& favouritesFolder) {
    CQMQuery query;
    CQMMSG* reply = nullptr;
    if (!query.AskReply(&reply, kMsgFavouritesList, {}) || !reply) return;
    // Read whole before the next query reuses the reply.
    const std::vector<CQMString> names = ReadFavouriteNames(*reply);
    s_bFavouritesFetched = 1;
    for (const CQMString& name : names)
        if (!FetchFavouriteFile(favouritesFolder, name)) s_bFavouritesFetched = 0;
}

int CWebPage::FetchFavouriteFile(const CQMString& folder, const CQMString& name) {
    // The name comes from outside: only a plain file name of the folder becomes a path.
    const std::u16string plain = WideText(name);
    if (!QM_VERIFY(IsPlainFileName(plain))) return 0;
    const std::filesystem::path inside = Native(folder);
    const std::filesystem::path file = Native(CQMString((WideText(folder) + u"\\" + plain).c_str()));
    if (!QM_VERIFY(file.parent_path() == inside)) return 0;
    std::error_code error;
    if (std::filesystem::exists(file, error)) return 1;
    CQMQuery query;
    CQMMSG* reply = nullptr;
    if (!query.AskReply(&reply, kMsgFavouriteFile, {}, name) || !reply) return 0;
    return WriteFileInPlace(file, reply->Data(), reply->DataSize(), [](const std::filesystem::path&) { return true; }) ? 1 : 0;
}
