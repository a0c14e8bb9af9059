// Makes the panel folder's default look from the readable sources of a look folder:
//   theme.json    the theme record (theme.qmr), its font file and its sounds
//   strings.json  the string table (strings.qmr)
//   icons.json    the icon library (icons/...)
// Usage: lookmaker <look folder> <panel folder>. A source it cannot read stops it with the file's
// name and the reason.
#include <cstdio>
#include <filesystem>

#include "look/maker/fontmaker.h"
#include "look/maker/iconmaker.h"
#include "look/maker/lookerror.h"
#include "look/maker/lookfiles.h"
#include "look/maker/soundmaker.h"
#include "look/maker/stringtable.h"
#include "look/maker/themerecord.h"

namespace {

namespace fs = std::filesystem;

// Output names come from the sources: plain file names only.
fs::path InFolder(const fs::path& out, const std::string& name, const fs::path& source) {
    const fs::path plain(name);
    if (name.empty() || plain.filename() != plain || name == "." || name == "..")
        throw LookError(source, "\"" + name + "\" is not a plain file name");
    return out / plain;
}

void MakeTheme(const fs::path& look, const fs::path& out) {
    const fs::path file = look / "theme.json";
    const nlohmann::json theme = ReadJson(file);
    const nlohmann::json& font = Member(theme, "font", file);
    const std::vector<std::uint8_t> fontFile = MakeFontFile(font, file);
    WriteBytes(InFolder(out, TextMember(font, "file", file), file), fontFile);
    if (theme.contains("sounds"))
        for (const auto& [which, sound] : theme["sounds"].items())
            if (!sound.is_null()) WriteBytes(InFolder(out, TextMember(sound, "file", file), file), MakeSound(sound, file));
    WriteBytes(out / "theme.qmr", ThemeRecord(theme, file, static_cast<int>(fontFile.size())));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: lookmaker <look folder> <panel folder>\n");
        return 2;
    }
    const fs::path look = argv[1];
    const fs::path out = argv[2];
    try {
        MakeTheme(look, out);
        const fs::path strings = look / "strings.json";
        WriteBytes(out / "strings.qmr", StringTableRecord(ReadJson(strings), strings));
        const fs::path icons = look / "icons.json";
        std::error_code ignored;
        fs::remove_all(out / "icons", ignored);  // an icon taken out of the list goes too
        MakeIcons(ReadJson(icons), icons, out / "icons");
    } catch (const LookError& e) {
        std::fprintf(stderr, "lookmaker: %s\n", e.what());
        return 1;
    }
    return 0;
}
