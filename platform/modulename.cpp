#include "platform/modulename.h"

#include "platform/codepage.h"
#include "platform/rootfolder.h"
#include "platform/utf8.h"

namespace platform {
namespace {

// The system's own modules. Any other program is its lower-case name without ".EXE", any other
// library or plug-in its lower-case name with ".so" for ".DLL". The tablet monitor's PXA310 build
// is "TESSEL.EXE" on its panel as the x86 build is on its own; a Windows name maps to the first.
constexpr struct {
    std::u16string_view windows;
    std::string_view native;
} kModules[] = {
    {u"VARKEL.DLL", "libvarkel.so"}, {u"GATEWAY.EXE", "gateway"}, {u"MONITOR.EXE", "monitor"},
    {u"BREVANT.EXE", "brevant"},     {u"TESSEL.EXE", "tessel"},   {u"UPDATER.EXE", "updater"},
    {u"TESSEL.EXE", "tessel-pxa310"},
};

std::u16string Upper(std::u16string_view text) {
    std::u16string out(text);
    for (char16_t& c : out) c = ToUpper(c);
    return out;
}

std::u16string Lower(std::u16string_view text) {
    std::u16string out(text);
    for (char16_t& c : out) c = ToLower(c);
    return out;
}

bool EndsWith(std::u16string_view text, std::u16string_view tail) {
    return text.size() > tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// Splits "folder\_name" into "folder\" with the underscore, and the bare name.
std::size_t NameStart(std::u16string_view path) {
    std::size_t slash = path.find_last_of(u"\\/");
    std::size_t start = slash == std::u16string_view::npos ? 0 : slash + 1;
    while (start < path.size() && path[start] == u'_') ++start;
    return start;
}

std::u16string NativeName(std::u16string_view name) {
    std::u16string upper = Upper(name);
    for (const auto& module : kModules)
        if (upper == module.windows) return FromUtf8(module.native);
    if (EndsWith(upper, u".EXE")) return Lower(name.substr(0, name.size() - 4));
    if (EndsWith(upper, u".DLL")) return Lower(name.substr(0, name.size() - 4)) + u".so";
    return std::u16string(name);
}

std::u16string WindowsName(std::u16string_view name) {
    for (const auto& module : kModules)
        if (ToUtf8(name) == module.native) return std::u16string(module.windows);
    if (EndsWith(name, u".so")) return Upper(name.substr(0, name.size() - 3)) + u".DLL";
    return Upper(name) + u".EXE";
}

}  // namespace

std::string NativeModuleName(std::u16string_view windowsName) {
    std::size_t start = NameStart(windowsName);
    std::u16string prefix(windowsName.substr(0, start));
    for (char16_t& c : prefix)
        if (c == u'\\') c = u'/';
    return ToUtf8(prefix + NativeName(windowsName.substr(start)));
}

std::u16string WindowsModuleName(std::string_view nativeName) {
    std::u16string native = FromUtf8(nativeName);
    std::size_t start = NameStart(native);
    std::u16string prefix = native.substr(0, start);
    for (char16_t& c : prefix)
        if (c == u'/') c = u'\\';
    return prefix + WindowsName(std::u16string_view(native).substr(start));
}

std::filesystem::path MapModulePath(std::u16string_view windowsPath) {
    return MapPath(FromUtf8(NativeModuleName(windowsPath)));
}

}  // namespace platform
