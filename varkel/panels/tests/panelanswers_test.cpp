#include <memory>

#include "common/downloader.h"
#include "common/qmquery.h"
#include "common/stringlib.h"
#include "platform/debugoutput.h"
#include "varkel/panels/homelayout.h"
#include "varkel/panels/panelanswers.h"
#include "varkel/panels/panelfolder.h"
#include "varkel/panels/tests/clientserverfixture.h"
#include "varkel/panels/tests/toyservice.h"

namespace clientservertest {
namespace {

CQMString Text(const char* text) { return CQMString(text); }

std::string DataOf(CQMMSG& record) { return std::string(reinterpret_cast<const char*>(record.Data()), record.DataSize()); }

// A theme record of the least a panel reads: client kind, flags, eleven names, no metrics, no
// colours, the two ints at the end.
std::string ThemeFile() {
    CQMMSG theme(0, 0);
    theme.PutInt(1);
    theme.PutInt(0);
    for (int i = 0; i < 11; ++i) theme.PutString(Text(i == 1 ? "House Face" : ""));
    for (int i = 0; i < 4; ++i) theme.PutInt(0);
    return DataOf(theme);
}

// A real panel connection, logged in to a client server that serves the panel folder.
class PanelAnswersTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterPanelAnswers(server, folder, "Lakeside");
        for (ToyService* service : {&media, &lighting, &untabbed}) server.AddService(*service);
        CClientServer::Settings settings;
        settings.listen = platform::MakeSocketAddress(127, 0, 0, 1, 0);
        settings.pingPort = 0;
        ASSERT_TRUE(server.Start(settings));
        panel.SetKeepAlive(0);
        ASSERT_EQ(panel.ConnectLocal(platform::MakeSocketAddress(127, 0, 0, 1, server.Port()), 0), 1);
    }
    void TearDown() override { CStringLib::DestroyInstance(); }

    qmtest::TempRoot root;
    CPanelFolder folder;
    // The services list their tabs out of the order of their kinds, and one lists a kind again.
    ToyService media{7001, {{6, "Media"}}};
    ToyService lighting{7003, {{5, "Lighting"}, {6, "Sound"}}};
    ToyService untabbed{7005, {}};
    CClientServer server;
    CQMServer panel;
};

TEST_F(PanelAnswersTest, TheDictionaryAndThemeComeFromThePanelFolder) {
    CQMMSG table(0, 0);
    table.PutInt(1252);
    table.PutInt(1);
    table.PutString(Text("Home"));
    table.PutString(Text(""));
    table.PutString(Text("Maison"));
    root.WriteFile("panel/STRINGS.QMR", DataOf(table));
    root.WriteFile("panel/theme.qmr", ThemeFile());

    CQMQuery dictionary;
    CQMMSG request(0, 17504), *reply = nullptr;
    ASSERT_EQ(dictionary.Ask(&reply, &request), 1);
    CStringLib strings;
    ASSERT_EQ(strings.Load(*reply), 1);
    CQMString text;
    ASSERT_TRUE(strings.LookupXString("Home", text));
    text.ConvertTochar();
    EXPECT_STREQ(static_cast<const char*>(text), "Maison");

    CQMQuery theme;
    CQMMSG themeRequest(0, 9611);
    themeRequest.PutInt(2);
    ASSERT_EQ(theme.Ask(&reply, &themeRequest), 1);
    EXPECT_EQ(DataOf(*reply), ThemeFile());
}

// A damaged file is not served half: the panel keeps its own, and the controller's trace names
// the file once, however many panels ask.
TEST_F(PanelAnswersTest, ADamagedOrMissingFileIsRefusedWithOneTraceLine) {
    platform::DebugCapture debug;
    const std::string theme = ThemeFile();
    root.WriteFile("panel/theme.qmr", theme.substr(0, theme.size() - 6));
    root.WriteFile("panel/strings.qmr", std::string("\xe4\x04\0\0\x05\0\0\0", 8));  // five entries announced, none there
    for (int round = 0; round < 2; ++round)
        for (const auto& [request, parameter] : {std::pair{9611, true}, {17504, false}, {15503, false}}) {
            CQMQuery query;
            CQMMSG ask(0, static_cast<std::int16_t>(request)), *reply = nullptr;
            if (parameter) ask.PutInt(2);
            EXPECT_EQ(query.Ask(&reply, &ask), 0) << request;
        }
    auto lines = [&](std::u16string_view text) {
        int n = 0;
        for (const std::u16string& line : debug.Lines()) n += line.find(text) != std::u16string::npos;
        return n;
    };
    EXPECT_EQ(lines(u"panel folder: theme.qmr is damaged (not a whole theme record): panels keep their built-in theme"), 1);
    EXPECT_EQ(lines(u"panel folder: strings.qmr is damaged (not a whole string table)"), 1);
    EXPECT_EQ(lines(u"panel folder: settings.qmr is missing or unreadable: panels keep their built-in settings"), 1);
}

// The theme's sounds: the WAV file whole as the reply's data; a sound the folder lacks is refused.
TEST_F(PanelAnswersTest, ASoundIsTheFolderFileWhole) {
    const std::string wav = "RIFF....WAVEfmt the rest of a sound!";  // whole words: records pad their data
    root.WriteFile("panel/click1.wav", wav);
    RawClient client(server.Port());
    ASSERT_TRUE(client.LogIn(""));
    for (const auto& [name, answer] : {std::pair{"CLICK1.WAV", 9201}, {"none.wav", 13}, {"../registry.txt", 13}}) {
        CQMMSG request(77, 9200);
        request.PutString(Text(name));
        client.SendRecord(qmtest::WireRecord::From(request));
        const auto got = client.Next({9201, 13});
        ASSERT_TRUE(got) << name;
        EXPECT_EQ(got->messageId, answer) << name;
        EXPECT_EQ(got->senderId, 77) << name;
        if (answer == 9201) { EXPECT_EQ(std::string(got->data.begin(), got->data.end()), wav); }
    }
}

TEST_F(PanelAnswersTest, AMissingFileIsAnsweredNoneAtOnce) {
    CQMQuery settings;
    settings.SetTimeout(60000);
    CQMMSG request(0, 15503), *reply = nullptr;
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(settings.Ask(&reply, &request), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    EXPECT_TRUE(panel.IsConnected());
}

TEST_F(PanelAnswersTest, AFontIsDownloadedByNameAndNothingOutsideTheFolder) {
    const std::string font(700000, 'f');  // more than one record holds: sent in chunks
    root.WriteFile("panel/ARIAL.TTF", font);
    root.WriteFile("registry2.txt", "secret");
    {
        CDownloader download(nullptr, Text("\\arial.ttf"));
        CQMMSG request(static_cast<std::int16_t>(download.ID()), 9681);
        request.PutString(Text("arial.ttf"));
        ASSERT_EQ(download.Download(&request), 1);
    }
    EXPECT_EQ(root.ReadFile("arial.ttf"), font);
    for (const char* name : {"../registry2.txt", "..\\registry2.txt", "..", "C:\\registry2.txt", ""}) {
        CDownloader download(nullptr, Text("\\escaped.bin"));
        CQMMSG request(static_cast<std::int16_t>(download.ID()), 9681);
        request.PutString(Text(name));
        EXPECT_EQ(download.Download(&request), 0) << name;
    }
    EXPECT_FALSE(std::filesystem::exists(root.Path() / "escaped.bin"));
}

TEST_F(PanelAnswersTest, AClientThatDoesNotReadHoldsUpNoOne) {
    root.WriteFile("panel/big.bin", std::string(400000, 'b'));
    RawClient greedy(server.Port());
    ASSERT_TRUE(greedy.LogIn(""));
    CQMMSG font(5, 9681);
    font.PutString(Text("big.bin"));
    for (int i = 0; i < 50; ++i) greedy.SendRecord(qmtest::WireRecord::From(font));  // 20 MB it never reads
    CQMQuery tabs;
    CQMMSG request(0, 8146), *reply = nullptr;
    EXPECT_EQ(tabs.Ask(&reply, &request), 1);
}

TEST_F(PanelAnswersTest, TheTabListIsHomeAndTheServicesTabsInTheOrderOfTheirKinds) {
    CQMQuery tabs;
    CQMMSG request(0, 8146), *reply = nullptr;
    ASSERT_EQ(tabs.Ask(&reply, &request), 1);
    std::int32_t unused = -1, count = 0, kind = -1;
    ASSERT_TRUE(reply->GetInt(&unused) && reply->GetInt(&count));
    ASSERT_EQ(count, 3);
    std::vector<std::pair<int, std::string>> got;
    for (int i = 0; i < count; ++i) {
        CQMString name;
        ASSERT_TRUE(reply->GetInt(&kind) && reply->GetString(name));
        name.ConvertTochar();
        got.emplace_back(kind, static_cast<const char*>(name));
    }
    EXPECT_EQ(got, (std::vector<std::pair<int, std::string>>{{0, "Home"}, {5, "Lighting"}, {6, "Media"}}));
}

// Without the folder's layout, home is built from the house: its name, the clock, the house modes
// and one button per area, each with its tab's picture, which sends the panel to that tab.
// A home layout's controls as panels read them: type, id, caption, four coordinates (a byte per
// screen layout class), two colours, eight style bytes, two shorts, the icon name and the flags.
struct LayoutControl {
    int type, id;
    std::string caption, icon;
    int width, variant;
    int fontSize = 0;
    bool operator==(const LayoutControl&) const = default;
};

std::vector<LayoutControl> ReadLayout(CQMMSG& reply) {
    std::vector<LayoutControl> got;
    std::int32_t count = 0;
    if (!reply.GetInt(&count)) return got;
    for (int i = 0; i < count; ++i) {
        std::int32_t type = 0, id = 0, rect[4] = {}, value = 0;
        CQMString caption, icon;
        if (!reply.GetInt(&type) || !reply.GetInt(&id) || !reply.GetString(caption)) break;
        for (std::int32_t& coordinate : rect) reply.GetInt(&coordinate);
        for (int c = 0; c < 6; ++c) reply.GetInt(&value);
        std::uint8_t style[8] = {};
        for (std::uint8_t& byte : style) reply.GetBYTE(&byte);
        std::int16_t shortValue = 0;
        reply.GetShort(&shortValue);
        reply.GetShort(&shortValue);
        if (!reply.GetString(icon) || !reply.GetInt(&value)) break;
        caption.ConvertTochar();
        icon.ConvertTochar();
        const bool everyLane = ((rect[2] >> 24) & 0xFF) > 0 && (rect[2] & 0xFF) > 0;
        got.push_back({type, id, static_cast<const char*>(caption), static_cast<const char*>(icon), everyLane, style[7], style[0]});
    }
    return got;
}

TEST_F(PanelAnswersTest, TheHomeLayoutIsTheFoldersOrOneBuiltFromTheHouse) {
    CQMQuery layout;
    CQMMSG request(0, 9621), *reply = nullptr;
    request.PutInt(0);
    ASSERT_EQ(layout.Ask(&reply, &request), 1);
    const std::vector<LayoutControl> got = ReadLayout(*reply);
    const std::vector<LayoutControl> expected = {
        {100, 0, "Lakeside", "", 1, 0, 36},  // in every screen layout class's lane, in its large font
        {107, 0, "", "", 1, 0},
        {101, 0, "Home", "", 1, 0},
        {102, 0, "Away", "", 1, 0},
        {103, 0, "Vacation", "", 1, 0},
        {121, 5005, "Lighting", "MAIN\\128PT\\SYS\\LIGHTING", 1, 22},
        {100, 0, "Lighting", "", 1, 0},
        {121, 5006, "Media", "MAIN\\128PT\\SYS\\MEDIA", 1, 22},
        {100, 0, "Media", "", 1, 0},
    };
    EXPECT_EQ(got, expected);

    RawClient client(server.Port());
    ASSERT_TRUE(client.LogIn(""));
    for (int id : {4999, 5006}) {
        CQMMSG press(0, 10023);
        press.PutInt(0);
        press.PutInt(id);
        client.SendRecord(qmtest::WireRecord::From(press));
    }
    const auto goTo = client.Next({5490});
    ASSERT_TRUE(goTo);
    EXPECT_EQ(goTo->senderId, 0x7fff);
    EXPECT_EQ(qmtest::Int32s(*goTo), (std::vector<std::int32_t>{6, 0}));

    root.WriteFile("panel/home.qmr", std::string("\0\0\0\0", 4));  // an installer's layout without controls
    CQMQuery again;
    ASSERT_EQ(again.Ask(&reply, &request), 1);
    EXPECT_TRUE(ReadLayout(*reply).empty());
}

// With eight areas the names under their buttons take a smaller font, so that each fits its
// button and the gaps beside it; with seven they keep the panel's own.
TEST(HomeLayout, TheNamesOfEightAreasTakeASmallerFont) {
    for (int areas : {7, 8}) {
        HomeLayoutContent content;
        content.systemName = "Demo";
        for (int kind = 1; kind <= areas; ++kind) content.areas.push_back({kind, "Messages"});
        CQMMSG answer(0, 9622);
        WriteHomeLayout(answer, content);
        answer.ResetRead();
        std::vector<int> sizes;
        for (const LayoutControl& control : ReadLayout(answer))
            if (control.type == 100 && control.caption == "Messages") sizes.push_back(control.fontSize);
        EXPECT_EQ(sizes, std::vector<int>(static_cast<std::size_t>(areas), areas > 7 ? 16 : 0)) << areas;
    }
}

// Four changers: the bottom row holds the film libraries of the first two, each wide enough for
// its covers.
TEST(HomeLayout, TheFirstTwoChangersShowTheirFilmLibraries) {
    HomeLayoutContent content;
    content.systemName = "Demo";
    content.changers = {41, 42, 43, 44};
    CQMMSG answer(0, 9622);
    WriteHomeLayout(answer, content);
    answer.ResetRead();
    std::vector<int> libraries;
    for (const LayoutControl& control : ReadLayout(answer))
        if (control.type == 148) libraries.push_back(control.id);
    EXPECT_EQ(libraries, (std::vector<int>{41, 42}));
}

TEST(PanelFolder, TakesOnlyPlainFileNames) {
    for (const char* name : {"ARIAL.TTF", "strings.qmr", "a b"}) EXPECT_TRUE(CPanelFolder::IsPlainFileName(name)) << name;
    for (const char* name : {"", ".", "..", "../x", "a/b", "a\\b", "C:x", "\n"}) EXPECT_FALSE(CPanelFolder::IsPlainFileName(name)) << name;
}

}  // namespace
}  // namespace clientservertest
