// The web tab's files and the programs tablets download, from the panel folder.
#include "common/downloader.h"
#include "common/qmserver.h"
#include "varkel/panels/tests/houseservicesfixture.h"

namespace clientservertest {
namespace {

class WebServiceTest : public HouseServicesTest {
protected:
    // The kinds of the tabs 8146 lists.
    std::vector<std::int32_t> TabKinds(RawClient& panel) {
        // The answer holds a number not used here, the count, then a kind and a text for each tab.
        // Each text has to be read to reach the next kind. No answer gives an empty list.
        Send(panel, 5, 8146);
        auto list = panel.Next({8147});
        std::vector<std::int32_t> kinds;
        if (!list) return kinds;
        CQMMSG record = Read(*list);
        std::int32_t unused = 0, count = 0, kind = 0;
        record.GetInt(&unused), record.GetInt(&count);
        for (int i = 0; i < count && record.GetInt(&kind); ++i) {
            kinds.push_back(kind);
            Text(record);
        }
        return kinds;
    }
};

TEST_F(WebServiceTest, TheFavouritesAreListedAndGivenByNameOnly) {
    root.WriteFile("panel/favorites/favorites.html", "<html>home</html>");
    root.WriteFile("panel/favorites/favorites2.html", "<html>small</html>");
    root.WriteFile("panel/favorites/logo.gif", "GIF89a");
    root.WriteFile("panel/house.json", "{}");
    std::filesystem::create_directories(root.Path() / "panel/favorites/ICONS");
    // The link lies in the favourites but leads out of them, so it must be neither listed nor
    // given. The same holds for the folder ICONS.
    std::filesystem::create_symlink(root.Path() / "panel/house.json", root.Path() / "panel/favorites/link.html");
    auto panel = Panel();
    EXPECT_EQ(TextList(*panel, 8142), (std::vector<std::string>{"favorites.html", "favorites2.html", "logo.gif"}));

    // The case differs from the file's name on purpose: names are matched without regard to it.
    SendText(*panel, 9, 8144, "Favorites.HTML");
    // Waiting for the refusal 13 as well ends the wait at once if the page is refused.
    auto page = panel->Next({8145, 13});
    ASSERT_TRUE(page && page->messageId == 8145);
    // 17 is the length of the page's text, and only that much of the record's data is compared.
    EXPECT_EQ(std::string(page->data.begin(), page->data.begin() + 17), "<html>home</html>");
    // Paths out of the folder with either slash, a link, a folder, a name that isn't there and no
    // name at all: each is refused with 13, not left unanswered.
    for (const char* name : {"..\\house.json", "../house.json", "link.html", "ICONS", "missing.html", ""}) {
        SendText(*panel, 9, 8144, name);
        auto refused = panel->Next({8145, 13});
        ASSERT_TRUE(refused) << name;
        EXPECT_EQ(refused->messageId, 13) << name;
    }
}

TEST_F(WebServiceTest, ProgramsAreDownloadedWhenTheFolderHoldsThemAndTheWebTabFollowsTheBrowser) {
    auto panel = Panel();
    for (std::int16_t request : {8140, 8132, 8150}) {
        // The panel folder holds no programs yet, so each of the three requests is refused.
        Send(*panel, 6, request, {1, 12, 369});
        auto refused = panel->Next({13, 8131, 8301});
        ASSERT_TRUE(refused) << request;
        EXPECT_EQ(refused->messageId, 13) << request;
    }
    EXPECT_EQ(TabKinds(*panel), std::vector<std::int32_t>{0});

    std::string program(700000, '\0');  // more than one record holds: sent in chunks
    // As 7 is odd, the pattern runs through all 256 byte values, zero included, so a transfer that
    // treats the bytes as text would show.
    for (std::size_t i = 0; i < program.size(); ++i) program[i] = static_cast<char>(i * 7);
    root.WriteFile("panel/tessel", program);
    root.WriteFile("panel/zivu", "browser");
    // Starts the server anew with the programs in place, so the tablet and the panel below connect
    // afresh.
    Start("{}");
    CQMServer tablet;
    tablet.SetKeepAlive(0);
    tablet.SetCommandLineLogin(CQMString(""), CQMString(kPassword.c_str()));
    ASSERT_EQ(tablet.ConnectLocal(platform::MakeSocketAddress(127, 0, 0, 1, server->Port()), 0), 1);
    {
        CDownloader download(nullptr, CQMString("\\tessel.exe"));
        // The request goes out under the downloader's own id as its sender.
        CQMMSG request(static_cast<std::int16_t>(download.ID()), 8132);
        for (std::int32_t value : {1, 12, 369}) request.PutInt(value);
        ASSERT_EQ(download.Download(&request), 1);
    }
    // The downloader has gone with the end of its block before the file is read back. Its Windows
    // path lands in the test's root folder.
    EXPECT_EQ(root.ReadFile("tessel.exe"), program);
    panel = Panel();
    // Kind 12, the web tab, joins the list now that the browser's file is there.
    EXPECT_EQ(TabKinds(*panel), (std::vector<std::int32_t>{0, 12}));
    Send(*panel, 6, 8140, {1, 12, 369});
    auto browser = panel->Next({13, 8131});
    ASSERT_TRUE(browser && browser->messageId == 8131);
}

}  // namespace
}  // namespace clientservertest
