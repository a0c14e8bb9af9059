#include "brevant/core/launcherpath.h"

#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "common/widetext.h"
#include "platform/codepage.h"
#include "platform/modulename.h"
#include "platform/programpath.h"
#include "platform/registrykey.h"

namespace {

constexpr char16_t kMonitorProgram[] = u"\\NANDFlash\\TESSEL.EXE";

// The text of a string value, up to its terminator; false for a missing value or another type.
bool ReadText(const platform::RegistryKey& key, const std::u16string& name, std::u16string& text) {
    platform::RegistryValue value;
    if (!key.QueryValue(name, value) || value.type != platform::RegistryType::String) return false;
    text.assign(value.data.size() / 2, u'\0');
    if (!text.empty()) std::memcpy(text.data(), value.data.data(), text.size() * 2);
    text.resize(std::min(text.size(), text.find(u'\0')));
    return true;
}

std::u16string Upper(std::u16string text) {
    for (char16_t& c : text) c = platform::ToUpper(c);
    return text;
}

std::u16string EntryName(int n) {
    const std::string digits = std::to_string(n);
    return u"Launch" + std::u16string(digits.begin(), digits.end());
}

// The folder of the start-up entry that runs the tablet monitor; the entries are read while they exist.
std::optional<std::u16string> MonitorFolderFromStartUp(const platform::RegistryKey& key) {
    std::u16string text;
    for (int n = 20; ReadText(key, EntryName(n), text); n += 10) {
        if (Upper(text).find(u"TESSEL") == std::u16string::npos) continue;
        const std::size_t slash = text.rfind(u'\\');
        return slash == std::u16string::npos ? text : text.substr(0, slash);
    }
    return std::nullopt;
}

std::u16string OwnFolder() {
    const std::u16string program = platform::ProgramPath();
    const std::size_t slash = program.rfind(u'\\');
    return slash == std::u16string::npos ? std::u16string() : program.substr(0, slash);
}

}  // namespace

bool GetLauncherFilePath(CQMString& path, const CQMString& fileName) {
    std::unique_ptr<platform::RegistryKey> key = platform::RegistryKey::OpenForReading(u"Init");
    if (!key) return false;
    std::error_code error;
    const std::u16string folder =
        MonitorFolderFromStartUp(*key).value_or(
            std::filesystem::exists(platform::MapModulePath(kMonitorProgram), error) ? u"\\NANDFlash" : OwnFolder());
    const std::u16string full = folder + u"\\" + WideText(fileName);
    path = CQMString(full.c_str());
    return true;
}
