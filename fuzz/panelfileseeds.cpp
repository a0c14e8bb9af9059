// The panel folder's record files: a whole theme and a whole string table.
#include "common/qmmsg.h"
#include "fuzz/seeds.h"

namespace {

std::vector<std::uint8_t> Seed(std::uint8_t kind, CQMMSG& record) {
    std::vector<std::uint8_t> bytes{kind};
    bytes.insert(bytes.end(), record.Data(), record.Data() + record.DataSize());
    return bytes;
}

}  // namespace

void WritePanelFileSeeds(const std::filesystem::path& root) {
    CQMMSG theme(0, 9612);
    theme.PutInt(1);
    theme.PutInt(0);
    for (const char* name : {"FONT", "Face", "", "", "", "", "", "click1.wav", "click2.wav", "", ""}) theme.PutString(CQMString(name));
    theme.PutInt(2);
    theme.PutInt(1);
    theme.PutInt(0);
    theme.PutInt(1);
    theme.PutColor(RGB(60, 75, 85));
    theme.PutInt(0);
    theme.PutInt(1234);
    WriteSeed(root, "panelfilecheck", "theme", Seed(1, theme));
    CQMMSG strings(0, 17505);
    strings.PutInt(1252);
    strings.PutInt(1);
    for (const char* text : {"Back", "Menu", "Back"}) strings.PutString(CQMString(text));
    WriteSeed(root, "panelfilecheck", "strings", Seed(0, strings));
}
