/*
 * Reads files of one folder whole into memory and formats the panel program's version. Both go
 * through one path builder, and a client's name is checked before a path is made from it. Failure
 * comes back as an empty optional.
 */
#include "varkel/panels/panelfolder.h"

#include <cstdio>
#include <fstream>

#include "common/suppliedpath.h"
#include "platform/modulefile.h"
#include "platform/modulename.h"

namespace {

// Widens byte by byte; taken as unsigned, 0xe9 becomes 0x00e9 and not 0xffe9.
std::u16string WindowsPath(const std::string& name) {
    std::u16string path = u"\\panel\\";
    for (const unsigned char c : name) path += static_cast<char16_t>(c);
    return path;
}

}  // namespace

// Without the leading :: the method would call itself.
bool CPanelFolder::IsPlainFileName(const std::string& name) { return ::IsPlainFileName(name); }

std::optional<std::vector<std::uint8_t>> CPanelFolder::Read(const std::string& name, std::size_t limit) const {
    if (!IsPlainFileName(name)) return std::nullopt;
    std::ifstream file(platform::MapModulePath(WindowsPath(name)), std::ios::binary | std::ios::ate);
    if (!file) return std::nullopt;
    const std::streamoff size = file.tellg();
    // Checked before the buffer is allocated; a size equal to the limit still passes.
    if (size < 0 || static_cast<std::size_t>(size) > limit) return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    file.seekg(0);
    if (!file.read(reinterpret_cast<char*>(bytes.data()), size)) return std::nullopt;
    return bytes;
}

std::optional<std::string> CPanelFolder::ProgramVersion() const {
    platform::ModuleVersion version;
    // Each 32-bit half holds two numbers: 0x00020005 gives "2.5".
    if (!platform::ReadModuleVersion(WindowsPath(kProgramFile), version)) return std::nullopt;
    char text[48];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", version.mostSignificant >> 16, version.mostSignificant & 0xffff,
                  version.leastSignificant >> 16, version.leastSignificant & 0xffff);
    return std::string(text);
}
