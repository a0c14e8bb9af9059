// The default look's maker on the project's own sources, read back by the panel's own readers, and
// its errors, which name the file and the reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/fontserver.h"
#include "brevant/graphics/pngload.h"
#include "brevant/ui/theme.h"
#include "common/qmmsg.h"
#include "common/stringlib.h"
#include "look/maker/fontmaker.h"
#include "look/maker/iconmaker.h"
#include "look/maker/lookerror.h"
#include "look/maker/lookfiles.h"
#include "look/maker/stringtable.h"
#include "look/maker/themerecord.h"
#include "platform/programpath.h"
#include "tests/support/temproot.h"
#include "varkel/audio/sourceword.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

const fs::path kLook = fs::path(QM_LOOK_DIR);

// A record with the data the maker wrote, to be read as received (CQMMSG(sent.Header())).
CQMMSG Sent(const Bytes& data) {
    CQMMSG record(0, 1, static_cast<int>(data.size()));
    record.PutData(data.data(), static_cast<int>(data.size()));
    return record;
}

std::string ErrorOf(const std::function<void()>& make) {
    try {
        make();
    } catch (const LookError& e) {
        return e.what();
    }
    return "no error";
}

class LookMakerTest : public ::testing::Test {
protected:
    fs::path Write(const std::string& name, const std::string& text) {
        const fs::path path = root.Path() / name;
        std::ofstream(path) << text;
        return path;
    }

    qmtest::TempRoot root;
};

TEST_F(LookMakerTest, ThemeRecordCarriesTheDescription) {
    const fs::path file = kLook / "theme.json";
    const nlohmann::json theme = ReadJson(file);
    CQMMSG sent = Sent(ThemeRecord(theme, file, 4321));
    CQMMSG record(sent.Header());
    CTheme parsed;
    ASSERT_EQ(parsed.ParseReply(&record), 1);
    EXPECT_FALSE(record.Error());
    const std::vector<int> metrics = ThemeMetrics(theme, file);
    for (int i = 0; i < CTheme::kMetricCount; ++i) EXPECT_EQ(parsed.Metric(i), metrics[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(parsed.Colour(17), RGB(38, 125, 172));
    EXPECT_TRUE(parsed.GetFontFace() == "DejaVu Sans");
    EXPECT_TRUE(parsed.GetFontFile() == "DEJAVUSANS.FONT");
    EXPECT_EQ(parsed.GetFontVersion(), 4321);
    EXPECT_TRUE(parsed.GetPressSoundName() == "click1.wav");
}

// The panel's font server loads the rendered file as its own: every size, each a line high, with
// ink where a letter is and none around it.
TEST_F(LookMakerTest, FontFileLoadsIntoThePanelsFontServer) {
    const nlohmann::json font = {{"source", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"},
                                 {"face", "DejaVu Sans"}, {"codePage", 1252}, {"sizes", {20, 12}}, {"extra", "→"}};
    const Bytes file = MakeFontFile(font, "theme.json");
    platform::OverrideProgramPath(u"\\BREVANT.EXE");
    root.WriteFile("registry.txt", "Init\tLaunch20\tREG_SZ\t\\NANDFlash\\tessel.exe\n");
    root.WriteFile("NANDFlash/BREVANT.FONT", std::string(file.begin(), file.end()));
    CFontServer server;
    ASSERT_TRUE(server.SetFont(CQMString("DEJAVUSANS.FONT"), CQMString("DejaVu Sans"), static_cast<int>(file.size())));
    ASSERT_EQ(server.GetFontCount(), 2);
    EXPECT_EQ(server.GetSizeAt(0), 12);
    EXPECT_EQ(server.GetTextExtent(20, CQMString("Hg")).height, 20);
    CBitmapFont* big = server.GetFont(20);
    EXPECT_GT(big->Advance(u'W'), big->Advance(u'i'));
    EXPECT_GT(big->Advance(u'\u2192'), 0);
    EXPECT_GT(big->Advance(u'\u00e9'), 0);  // é, of the code page

    CDIBDC dib(40, 20);
    dib.FillRect(0, 0, 0, 40, 20);
    big->DrawText(&dib, CQMString("H"), CQMRect(0, 0, 40, 20), 0, RGB(255, 255, 255), 100, 0);
    int ink = 0, below = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 40; ++x) {
            const bool lit = *dib.GetPixelAddress(x, y) != 0;
            ink += lit;
            below += lit && y >= 17;  // an H stands on the baseline, above the descent
        }
    EXPECT_GT(ink, 30);
    EXPECT_EQ(below, 0);
    platform::OverrideProgramPath(u"");
}

TEST_F(LookMakerTest, StringTableLoadsIntoTheDictionary) {
    const nlohmann::json strings = {{"codePage", 1252},
                                    {"texts", {{{"key", "Back"}, {"section", "Menu"}, {"text", "Zurück"}}, {{"key", "Home"}, {"text", "Start"}}}}};
    CQMMSG sent = Sent(StringTableRecord(strings, "strings.json"));
    CQMMSG record(sent.Header());
    CStringLib dictionary;
    ASSERT_EQ(dictionary.Load(record), 1);
    CQMString text;
    ASSERT_GT(dictionary.LookupXString("Back", "Menu", text), 0);
    EXPECT_TRUE(text == u"Zurück");
    EXPECT_GT(dictionary.LookupXString("Home", text), 0);
}

// Every icon is a PNG the panel decodes, at its size, in its folder.
TEST_F(LookMakerTest, IconsAreLaidOutByName) {
    const fs::path file = kLook / "icons.json";
    nlohmann::json icons = ReadJson(file);
    icons["icons"] = {{"MAIN\\96PT\\TRANSPORT\\PLAY", "actions/media-playback-start"},
                      {"WEATHER\\clear", {{"picture", "status/weather-clear"}, {"colour", {255, 200, 0}}}},
                      {"I_HOME", "actions/go-home"}};
    const fs::path out = root.Path() / "icons";
    EXPECT_EQ(MakeIcons(icons, file, out), 3);
    const struct {
        const char* path;
        int size;
    } expected[] = {{"MAIN/96PT/TRANSPORT/PLAY.png", 64}, {"WEATHER/clear.png", 96}, {"I_HOME.png", 64}};
    for (const auto& e : expected) {
        const Bytes bytes = ReadBytes(out / e.path);
        auto image = LoadPNGImage(bytes.data(), static_cast<int>(bytes.size()), 0);
        ASSERT_TRUE(image) << e.path;
        EXPECT_EQ(image->m_width, e.size) << e.path;
        EXPECT_EQ(image->m_height, e.size) << e.path;
    }
}

// The controller names a source's icon by what the source is: the look has each one.
TEST_F(LookMakerTest, TheLookHasTheIconOfEveryKindOfSource) {
    const nlohmann::json icons = ReadJson(kLook / "icons.json")["icons"];
    for (int word : {sourceword::kPlain, sourceword::kTuner, sourceword::kXM | sourceword::kDevicePresets, sourceword::kSirius,
                     sourceword::kEuro100kHz, sourceword::kLayout, sourceword::kTvChannels, sourceword::kLiveLayout,
                     sourceword::kKeypadPage})
        EXPECT_TRUE(icons.contains(sourceword::Icon(word))) << word << ": " << sourceword::Icon(word);
}

TEST_F(LookMakerTest, UnreadableSourcesNameTheFileAndTheReason) {
    const fs::path notFont = Write("notafont.ttf", "plain text");
    root.WriteFile("16x16/actions/broken-symbolic.symbolic.png", "\x89PNG but no more");
    const fs::path badPng = root.Path() / "16x16/actions/broken-symbolic.symbolic.png";
    const fs::path badJson = Write("theme.json", "{ \"clientKind\": 1, ");
    nlohmann::json theme = ReadJson(kLook / "theme.json");
    theme["metrics"].erase("5 read by the classes that use it");
    nlohmann::json icons = {{"theme", root.Path().string()}, {"colour", {1, 2, 3}}, {"sizes", {{"", 16}}}, {"icons", {{"X", "actions/broken"}}}};
    nlohmann::json missing = icons;
    missing["icons"] = {{"X", "actions/nowhere"}};
    const nlohmann::json font = {{"source", notFont.string()}, {"face", "F"}, {"codePage", 1252}, {"sizes", {12}}};
    const struct {
        const char* what;
        std::function<void()> make;
        std::string says;
    } cases[] = {
        {"not JSON", [&] { ReadJson(badJson); }, badJson.string() + ": not JSON"},
        {"metric missing", [&] { ThemeRecord(theme, "theme.json", 0); }, "theme.json: metric 5 is missing"},
        {"not a font", [&] { MakeFontFile(font, "theme.json"); }, notFont.string() + ": not a font FreeType can read"},
        {"damaged icon", [&] { MakeIcons(icons, "icons.json", root.Path() / "out"); }, badPng.string() + ": not a PNG picture"},
        {"missing icon", [&] { MakeIcons(missing, "icons.json", root.Path() / "out"); },
         (root.Path() / "16x16/actions/nowhere-symbolic.symbolic.png").string() + ": cannot be opened"},
    };
    for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.make).rfind(c.says, 0), 0u) << c.what << ": " << ErrorOf(c.make);
}

}  // namespace
