#include <memory>

#include "common/downloader.h"
#include "common/qmquery.h"
#include "common/stringlib.h"
#include "varkel/panels/panelanswers.h"
#include "varkel/panels/panelfolder.h"
#include "varkel/panels/tests/clientserverfixture.h"
#include "varkel/panels/tests/toyservice.h"

namespace clientservertest {
namespace {

CQMString Text(const char* text) { return CQMString(text); }

std::string DataOf(CQMMSG& record) { return std::string(reinterpret_cast<const char*>(record.Data()), record.DataSize()); }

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
    root.WriteFile("panel/theme.qmr", "theme of the house");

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
    EXPECT_EQ(DataOf(*reply).substr(0, 18), "theme of the house");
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

TEST_F(PanelAnswersTest, TheHomeLayoutIsTheFoldersOrAPlainOneWithTheSystemName) {
    CQMQuery layout;
    CQMMSG request(0, 9621), *reply = nullptr;
    request.PutInt(0);
    ASSERT_EQ(layout.Ask(&reply, &request), 1);
    std::int32_t count = 0, type = 0, id = -1;
    CQMString caption;
    ASSERT_TRUE(reply->GetInt(&count) && reply->GetInt(&type) && reply->GetInt(&id) && reply->GetString(caption));
    caption.ConvertTochar();
    EXPECT_EQ(count, 1);
    EXPECT_EQ(type, 100);  // a label
    EXPECT_STREQ(static_cast<const char*>(caption), "Lakeside");

    root.WriteFile("panel/home.qmr", std::string("\0\0\0\0", 4));  // an installer's layout without controls
    CQMQuery again;
    ASSERT_EQ(again.Ask(&reply, &request), 1);
    ASSERT_TRUE(reply->GetInt(&count));
    EXPECT_EQ(count, 0);
}

TEST(PanelFolder, TakesOnlyPlainFileNames) {
    for (const char* name : {"ARIAL.TTF", "strings.qmr", "a b"}) EXPECT_TRUE(CPanelFolder::IsPlainFileName(name)) << name;
    for (const char* name : {"", ".", "..", "../x", "a/b", "a\\b", "C:x", "\n"}) EXPECT_FALSE(CPanelFolder::IsPlainFileName(name)) << name;
}

}  // namespace
}  // namespace clientservertest
