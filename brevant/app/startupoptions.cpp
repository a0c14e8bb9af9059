/*
 * Turns the command line, the registry and a version file into the values BrevantMain starts with.
 * ReadStartupOptions finds each option through GetOption and converts it with Number or ParseIPv4,
 * leaving defaults where an option is absent. BasePort then lays the parsed port over the registry
 * setting, while ReadMachineName and ReadSdkVersion supply identity texts independently of the
 * options.
 */
#include "brevant/app/startupoptions.h"

#include <cstdlib>
#include <cstring>
#include <vector>

#include "common/networkutilities.h"
#include "common/qmfile.h"
#include "common/qmregistry.h"

namespace {

constexpr char kSdkVersionMarker[] = "Quillmont SDK Version";

// Text that does not start with a number gives 0, which the port, socket and size fields treat as
// not given.
long Number(const std::string& text) { return std::atol(text.c_str()); }

}  // namespace

// A case-sensitive substring search that takes the first occurrence. In "/NAME:Home /PORT:8080",
// "/NAME:" yields "Home": copying stops at the next slash and the blank before it is stripped. The
// value is cleared even when the option is absent.
int GetOption(const char* commandLine, const char* name, std::string& value) {
    value.clear();
    const char* at = std::strstr(commandLine, name);
    if (!at) return 0;
    at += std::strlen(name);
    while (*at && *at != '/' && *at != '\r' && *at != '\n' && value.size() < kOptionValueSize - 1) value += *at++;
    while (!value.empty() && value.back() == ' ') value.pop_back();
    return 1;
}

std::uint32_t ParseIPv4(const char* text) {
    std::uint32_t address = 0;
    int shift = 0;
    std::string rest(text);
    for (int round = 0; round < 4; ++round) {
        const std::size_t dot = rest.find('.');
        if (dot != std::string::npos) {
            address |= static_cast<std::uint32_t>(std::atoi(rest.substr(0, dot).c_str()) & 0xFF) << shift;
            shift += 8;
            rest.erase(0, dot + 1);
        } else if (round == 3) {
            // The last number has no dot after it, so the fourth round takes the remaining text
            // whole.
            address |= static_cast<std::uint32_t>(std::atoi(rest.c_str()) & 0xFF) << shift;
        }
    }
    return address;
}

CQMString ReadSdkVersion() {
    CQMFile file(CQMString("\\windows\\version.txt"));
    if (!file.Open(1)) return CQMString("");
    const int length = file.GetLength();
    std::vector<char> text(static_cast<std::size_t>(length > 0 ? length : 0));
    // An empty file skips the read and counts as read; SdkVersionLine then finds nothing in zero
    // bytes.
    const int read = length <= 0 || file.Read(text.data(), length);
    file.Close();
    if (!read) return CQMString("");
    return SdkVersionLine(text.data(), text.size());
}

CQMString SdkVersionLine(const char* text, std::size_t size) {
    std::size_t at = 0;
    while (at < size) {
        while (at < size && (text[at] == '\r' || text[at] == '\n')) ++at;
        std::size_t end = at;
        while (end < size && text[end] != '\r' && text[end] != '\n') ++end;
        const std::string line(text + at, end - at);
        if (line.find(kSdkVersionMarker) != std::string::npos) return CQMString(line.c_str());
        at = end;
    }
    return CQMString("");
}

StartupOptions ReadStartupOptions(const std::string& commandLine) {
    // An option crossing the limit is shortened or not found at all.
    const std::string cut = commandLine.substr(0, kCommandLineLimit);
    const char* line = cut.c_str();
    StartupOptions options;
    std::string value;
    if (GetOption(line, "/NAME:", value)) {
        options.hasSystemName = true;
        options.systemName = value;
    }
    if (GetOption(line, "/IP:", value)) options.address = ParseIPv4(value.c_str());
    if (GetOption(line, "/PORT:", value)) options.port = static_cast<int>(Number(value));
    options.exit = GetOption(line, "/EXIT", value);
    options.remote = GetOption(line, "/R", value);
    // User, password and socket are looked for only in remote mode; otherwise their defaults stay.
    if (options.remote) {
        options.hasUser = GetOption(line, "/USER:", options.user);
        options.hasPassword = GetOption(line, "/PASS:", options.password);
        if (GetOption(line, "/SOCKET:", value)) options.socket = static_cast<int>(Number(value));
    }
    if (GetOption(line, "/WNDDX:", value)) {
        options.width = static_cast<int>(Number(value));
        if (GetOption(line, "/WNDDY:", value)) options.height = static_cast<int>(Number(value));
    }
    return options;
}

std::uint16_t BasePort(const StartupOptions& options) {
    std::uint16_t port = kDefaultBasePort;
    unsigned int setting = 0;
    // Only the low 16 bits count: a setting of 65616 gives port 80.
    if (CQMRegistry(CQMString("ProgramDefaults")).ReadUINT(CQMString("BasePort"), setting))
        port = static_cast<std::uint16_t>(setting & 0xFFFF);
    if (options.port) port = static_cast<std::uint16_t>(options.port);
    return port;
}

CQMString ReadMachineName() {
    CQMString name;
    CQMRegistry(CQMString("ProgramDefaults")).ReadString(CQMString("MachineName"), name);
    // The hardware address is used only when no name is stored, and writing it back keeps the name
    // the same on later starts.
    if (name.IsEmpty() && FormatAdapterMac(name))
        CQMRegistry(CQMString("ProgramDefaults")).WriteString(CQMString("MachineName"), name);
    return name;
}
