/*
 * Moves a JSON value between memory and disk in one piece, reporting failure through the return
 * value.
 */
#include "varkel/panels/jsonfile.h"

#include <fstream>
#include <iterator>

#include "common/qmfile.h"
#include "platform/rootfolder.h"
#include "varkel/runtime/wholefile.h"
#include "varkel/system/system.h"

std::optional<nlohmann::json> ReadJsonFile(const std::u16string& windowsPath) {
    std::ifstream in(platform::MapPath(windowsPath), std::ios::binary);
    if (!in) return std::nullopt;
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The last argument turns parse exceptions off, so a caller must test is_discarded() before
    // using the value.
    return nlohmann::json::parse(text, nullptr, false);
}

bool WriteJsonFile(const std::u16string& windowsPath, const nlohmann::json& value) {
    // The replace handler writes U+FFFD for invalid UTF-8 in a string, where the default handler
    // would throw.
    const std::string text = value.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    const int written = WriteWholeFile(windowsPath, [&](CQMFile& file) {
        return file.WriteBytes(text.data(), static_cast<int>(text.size())) != 0;
    });
    if (!written) CSystem::Report("%s cannot be written", platform::MapPath(windowsPath).string().c_str());
    return written != 0;
}
