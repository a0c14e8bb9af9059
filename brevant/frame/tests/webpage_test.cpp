// The web page against a real browser stand-in program (tests/support/programs/zivu.cpp), which
// the page fetches from the fake controller, starts over its area and talks to through its window.
#include "brevant/frame/webpage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "brevant/frame/tests/mainwndfixture.h"
#include "tests/support/pagefixture.h"
#include "brevant/frame/topbar.h"
#include "brevant/frame/webtab.h"
#include "brevant/ui/busyspinner.h"
#include "brevant/ui/flat3dbutton.h"
#include "brevant/ui/screenlayout.h"
#include "common/qmmsg.h"
#include "common/qmregistry.h"
#include "platform/processcontrol.h"
#include "platform/programwindow.h"
#include "platform/windowmetrics.h"
#include "tests/support/peerclock.h"
#include "tests/support/servedfile.h"
#include "tests/support/waituntil.h"

namespace mainwndtest {
namespace {

// Small enough for one record, as the controller sends it.
constexpr char kFont[] = "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
constexpr char kMonitorEntry[] = "Init\tLaunch20\tREG_SZ\t\\NANDFlash\\TESSEL.EXE\n";
constexpr char kStartPageKey[] = "HKEY_CURRENT_USER\\Software\\Microsoft\\Internet Explorer\\Main";

// The settings key of this program's web page.
std::string PortalSetting() {
    CQMString key = CQMRegistry(CQMString("WebPage")).GetKeyPath();
    key.ConvertTochar();
    return static_cast<const char*>(key);
}

std::vector<std::string> Lines(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// What the controller serves the web page, and how often it was asked.
struct WebController {
    std::vector<std::string> favourites{"favorites2.html", "logo.png"};
    int listCount = -1;  // the count the list announces; -1: the names'
    std::vector<std::string> failing;  // names answered with a record that is no reply
    std::vector<std::uint8_t> browser = qmtest::ReadFileBytes(QM_ZIVU);
};

void ServeWeb(qmtest::FakeController& controller, std::shared_ptr<WebController> served) {
    controller.OnRequest(CWebPage::kMsgFont, [](const qmtest::WireRecord& request) {
        const std::vector<std::uint8_t> font = qmtest::ReadFileBytes(kFont);
        qmtest::WireRecord reply{request.senderId, CWebPage::kMsgFont + 1, {}};
        qmtest::AppendInt32(reply.data, static_cast<std::int32_t>(font.size()));
        reply.data.insert(reply.data.end(), font.begin(), font.end());
        return std::vector<qmtest::WireRecord>{reply};
    });
    controller.OnRequest(CWebPage::kMsgFavouritesList, [served](const qmtest::WireRecord& request) {
        CQMMSG list(request.senderId, CWebPage::kMsgFavouritesList + 1);
        list.PutInt(served->listCount < 0 ? static_cast<int>(served->favourites.size()) : served->listCount);
        for (const std::string& name : served->favourites) list.PutString(CQMString(name.c_str()));
        return std::vector<qmtest::WireRecord>{qmtest::WireRecord::From(list)};
    });
    controller.OnRequest(CWebPage::kMsgFavouriteFile, [served](const qmtest::WireRecord& request) {
        CQMMSG asked(0, 0);
        asked.PutData(request.data.data(), static_cast<int>(request.data.size()));
        asked.ResetRead();
        CQMString name = asked.GetString();
        name.ConvertTochar();
        const std::string text = static_cast<const char*>(name);
        qmtest::WireRecord reply{request.senderId, CWebPage::kMsgFavouriteFile + 1, {}};
        if (std::find(served->failing.begin(), served->failing.end(), text) != served->failing.end())
            reply.messageId = CWebPage::kMsgFavouriteFile;
        const std::string content = "content of " + text;
        reply.data.assign(content.begin(), content.end());
        return std::vector<qmtest::WireRecord>{reply};
    });
    qmtest::ServeChunkedFile(controller, CWebPage::kMsgGetBrowser, served->browser);
}

class WebPageTest : public MainWndTest {
protected:
    void SetUp() override {
        MainWndTest::SetUp();
        CWebPage::Clear();  // each test is a run of its own, whatever ran before it
        root.WriteFile("registry.txt", kMonitorEntry);
        // The panel's flash folder, which the tablet monitor lives in.
        std::filesystem::create_directories(root.Path() / "NANDFlash");
    }
    void TearDown() override {
        if (page) {
            qmtest::PeerClock peers(platform::TickCount());
            CWebPage::CloseBrowser();
        }
        platform::KillProcess(platform::FindWindowProcess(CWebPage::kBrowserWindowClass));
        CWebPage::Clear();
        MainWndTest::TearDown();
    }

    void Serve(std::shared_ptr<WebController> served) { ServeWeb(controller, std::move(served)); }

    CWebPage* MakePage(int width = 800, int height = 480) {
        wnd = MakeMainWnd(width, height);
        if (!server.IsConnected()) LogInToController();
        page = new CWebPage(wnd, wnd->GetPageRect(), 0);
        wnd->SetPage(page);
        return page;
    }
    void Open(const char* address, int noNavigation) {
        qmtest::PeerClock peers(platform::TickCount());
        page->Open(CQMString(address), noNavigation);
    }
    std::vector<std::string> Log() const { return Lines(root.Path() / "zivu.log"); }
    std::size_t Asked(std::int16_t id) const {
        std::size_t n = 0;
        for (const qmtest::WireRecord& r : controller.Received()) n += r.messageId == id;
        return n;
    }
    // The browser's window state as of its next command.
    std::string StateAfter(int command) {
        const std::size_t before = Log().size();
        page->SendCommand(command);
        if (!qmtest::WaitUntil([&] { return Log().size() > before; })) return "no answer";
        return Log().back();
    }
    // Takes the panel window's messages from outside until the number was dispatched.
    void DispatchUntil(std::uint32_t number) {
        bool seen = false;
        ASSERT_TRUE(qmtest::WaitUntil([&] {
            platform::WindowMessage message;
            while (!seen && platform::PeekWindowMessage(message)) {
                platform::DispatchWindowMessage(message);
                seen = message.message == number;
            }
            return seen;
        }));
    }

    TestMainWnd* wnd = nullptr;
    CWebPage* page = nullptr;
};

TEST_F(WebPageTest, OpenPreparesTheFilesAndStartsTheBrowserOverThePage) {
    auto served = std::make_shared<WebController>();
    Serve(served);
    MakePage();
    // Blanks and switches in the address stay inside its one argument.
    Open("http://example.test/a b /NONAV=1", 0);

    ASSERT_TRUE(qmtest::WaitUntil([] { return CWebPage::IsBrowserRunning() != 0; }));
    const CQMRect area = page->GetScreenRect();
    ASSERT_FALSE(Log().empty());
    EXPECT_EQ(Log()[0], "start|/WNDX=" + std::to_string(area.x) + "|/WNDY=" + std::to_string(area.y) + "|/WNDDX=" +
                            std::to_string(area.width) + "|/WNDDY=" + std::to_string(area.height) + "|/HPARENT=" +
                            std::to_string(reinterpret_cast<std::intptr_t>(g_hMainWnd)) +
                            "|/URL=http://example.test/a b /NONAV=1|/NONAV=0");
    EXPECT_EQ(qmtest::ReadFileBytes(root.Path() / "zivu"), served->browser);
    qmtest::WireRecord fetch;
    ASSERT_TRUE(controller.WaitForRecord(CWebPage::kMsgGetBrowser, &fetch));
    EXPECT_NE(fetch.senderId, 0);
    EXPECT_EQ(qmtest::Int32s(fetch), (std::vector<std::int32_t>{GetScreenLayoutType(), 12, 369}));
    EXPECT_EQ(root.ReadFile("NANDFlash/qmfavorites/logo.png"), "content of logo.png");
    EXPECT_TRUE(std::filesystem::is_directory(root.Path() / "NANDFlash/qmfavorites/ICONS"));
    EXPECT_TRUE(std::filesystem::is_directory(root.Path() / "NANDFlash/qmfavorites/IMAGES"));
    EXPECT_EQ(qmtest::ReadFileBytes(root.Path() / "NANDFlash/ARIAL.TTF"), qmtest::ReadFileBytes(kFont));
    const std::string registry = root.ReadFile("registry.txt");
    EXPECT_NE(registry.find(std::string(kStartPageKey) + "\tStart Page\tREG_SZ\tfile:\\NANDFlash\\qmfavorites\\favorites2.html"),
              std::string::npos) << registry;
    EXPECT_NE(registry.find(std::string(kStartPageKey) + "\tNoNewWindows\tREG_DWORD\t1"), std::string::npos) << registry;

    // The browser's work reports turn the spinner on and off in its rectangle.
    DispatchUntil(0x409);
    EXPECT_TRUE(CWebPage::IsBusy());
    page->OnIdle(0);
    ASSERT_NE(page->GetSpinner(), nullptr);
    EXPECT_EQ(page->GetSpinner()->GetScreenRect(), page->GetSpinnerRect());
    DispatchUntil(0x40A);
    page->OnIdle(0);
    EXPECT_EQ(page->GetSpinner(), nullptr);

    // The same value keeps the running browser and fetches nothing again; another restarts it.
    Open("http://example.test/", 0);
    EXPECT_EQ(Log().size(), 1u);
    EXPECT_EQ(Asked(CWebPage::kMsgFavouritesList), 1u);
    EXPECT_EQ(Asked(CWebPage::kMsgFont), 1u);
    EXPECT_EQ(Asked(CWebPage::kMsgGetBrowser), 1u);
    Open("http://example.test/", 1);
    ASSERT_TRUE(qmtest::WaitUntil([] { return CWebPage::IsBrowserRunning() != 0; }));
    const std::vector<std::string> log = Log();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[1], "close shown=0 topmost=1 focus=0");
    EXPECT_TRUE(log[2].ends_with("|/NONAV=1"));
}

TEST_F(WebPageTest, CommandsReachTheBrowserAndItsWindowFollowsThePage) {
    Serve(std::make_shared<WebController>());
    MakePage();
    Open("", 0);
    ASSERT_TRUE(qmtest::WaitUntil([] { return CWebPage::IsBrowserRunning() != 0; }));
    for (int command : {CWebPage::kCommandBack, CWebPage::kCommandForward, CWebPage::kCommandStop, CWebPage::kCommandReload})
        EXPECT_EQ(StateAfter(command), "command " + std::to_string(command) + " shown=1 topmost=1 focus=0");
    const std::size_t before = Log().size();
    page->SendCommand(1030);
    page->SendCommand(CWebPage::kCommandFocus);
    EXPECT_EQ(StateAfter(CWebPage::kCommandBack), "command 1024 shown=1 topmost=1 focus=1");
    EXPECT_EQ(Log().size(), before + 1);

    page->OnDeactivate();
    EXPECT_EQ(StateAfter(CWebPage::kCommandBack), "command 1024 shown=0 topmost=1 focus=1");
    EXPECT_TRUE(platform::GetWindowPlacement(g_hMainWnd).topMost == false);
    page->Refresh();
    EXPECT_EQ(StateAfter(CWebPage::kCommandBack), "command 1024 shown=1 topmost=1 focus=1");
    page->OnConnectionChanged(0);
    EXPECT_EQ(StateAfter(CWebPage::kCommandBack), "command 1024 shown=0 topmost=1 focus=1");
    page->OnConnectionChanged(1);
    EXPECT_EQ(StateAfter(CWebPage::kCommandBack), "command 1024 shown=1 topmost=1 focus=1");

    {
        qmtest::PeerClock peers(platform::TickCount());
        CWebPage::CloseBrowser();
    }
    EXPECT_FALSE(CWebPage::IsBrowserWindowPresent());
    EXPECT_EQ(Log().back(), "close shown=0 topmost=1 focus=1");
    const platform::Rect screen = platform::ScreenRect();
    const platform::WindowPlacement panel = platform::GetWindowPlacement(g_hMainWnd);
    EXPECT_EQ(std::vector<int>({panel.x, panel.y, panel.width, panel.height, panel.topMost}),
              std::vector<int>({0, 0, screen.Width(), screen.Height(), 1}));
}

TEST_F(WebPageTest, ABrowserThatIgnoresCloseIsEndedAndNotStartedTwice) {
    Serve(std::make_shared<WebController>());
    MakePage();
    Open("", 0);
    ASSERT_TRUE(qmtest::WaitUntil([] { return CWebPage::IsBrowserRunning() != 0; }));
    root.WriteFile("zivu.ignoreclose", "");
    Open("", 1);
    EXPECT_EQ(Log()[1], "close ignored shown=0 topmost=1 focus=0");
    ASSERT_TRUE(qmtest::WaitUntil([&] { return CWebPage::IsBrowserRunning(); }));
    EXPECT_EQ(Log().size(), 3u);
    EXPECT_NE(platform::FindWindowProcess(CWebPage::kBrowserWindowClass), 0);
}

TEST_F(WebPageTest, OnlyTheStartedBrowserReportsWorkAndStartUpClosesALeftOne) {
    Serve(std::make_shared<WebController>());
    MakePage();
    root.WriteFile("zivu", "");
    std::filesystem::copy_file(QM_ZIVU, root.Path() / "zivu", std::filesystem::copy_options::overwrite_existing);
    // A browser left from an earlier run: not this run's, so its reports do not count.
    platform::StartedProcess left;
    int error = 0;
    ASSERT_TRUE(platform::StartProgram(root.Path() / "zivu", root.Path(), left, error,
                                       {"/WNDX=0", "/WNDY=0", "/WNDDX=10", "/WNDDY=10", "/HPARENT=0", "/URL=", "/NONAV=0"}));
    ASSERT_TRUE(qmtest::WaitUntil([] { return CWebPage::IsBrowserWindowPresent() != 0; }));
    DispatchUntil(0x409);
    EXPECT_FALSE(CWebPage::IsBusy());
    EXPECT_FALSE(CWebPage::IsBrowserRunning());
    CWebPage::CloseBrowserNoWait();
    EXPECT_TRUE(qmtest::WaitUntil([] { return !CWebPage::IsBrowserWindowPresent(); }));
    EXPECT_EQ(Log().back(), "close shown=1 topmost=1 focus=0");
    // A window of the class that another program owns is no browser.
    auto other = platform::ProgramWindow::Create(CWebPage::kBrowserWindowClass, u"", 4, 4,
                                                 [](platform::WindowHandle, std::uint32_t, std::uint64_t, std::int64_t) -> std::int64_t { return 0; }, {});
    EXPECT_FALSE(CWebPage::IsBrowserWindowPresent());
}

// A download cut short or of the wrong kind keeps nothing: no browser starts, no font is installed,
// and the next opening asks again.
TEST_F(WebPageTest, BadDownloadsAreRefusedAndAskedForAgain) {
    auto served = std::make_shared<WebController>();
    served->browser = {'M', 'Z', 0x90, 0};
    Serve(served);
    controller.OnRequest(CWebPage::kMsgFont, [](const qmtest::WireRecord& request) {
        qmtest::WireRecord reply{request.senderId, CWebPage::kMsgFont + 1, {}};
        qmtest::AppendInt32(reply.data, 4000);  // more than it holds
        qmtest::AppendInt32(reply.data, 0x00000100);
        return std::vector<qmtest::WireRecord>{reply};
    });
    MakePage();
    Open("", 0);
    EXPECT_FALSE(CWebPage::IsBrowserRunning());
    EXPECT_FALSE(std::filesystem::exists(root.Path() / "zivu"));
    EXPECT_FALSE(std::filesystem::exists(root.Path() / "NANDFlash/ARIAL.TTF"));
    root.WriteFile("NANDFlash/ARIAL.TTF", "not a font");
    Open("", 0);
    EXPECT_EQ(Asked(CWebPage::kMsgGetBrowser), 2u);
    EXPECT_EQ(Asked(CWebPage::kMsgFont), 1u);  // a file in place is taken, and a bad one is not registered
    EXPECT_EQ(root.ReadFile("NANDFlash/ARIAL.TTF"), "not a font");
}

TEST_F(WebPageTest, TheBarHoldsFourButtonsInColumnsTwoToFive) {
    MakePage();
    auto bar = std::make_unique<CQMWindow>(wnd, CQMRect(0, 0, 700, 40), CQMWindow::kKindPlain);
    const CQMRect left = page->AdjustRect(bar.get(), {0, 0, 700, 40});
    EXPECT_EQ(left, CQMRect(0, 0, 100, 40));
    std::vector<std::pair<int, CQMRect>> buttons;
    for (CQMWindow* w = bar->GetFirstChild(); w; w = w->GetNextSibling())
        if (auto* button = dynamic_cast<CFlat3DButton*>(w)) buttons.emplace_back(button->GetCommandId(), w->GetRectIn(bar.get(), w));
    EXPECT_EQ(buttons, (std::vector<std::pair<int, CQMRect>>{{1024, {200, 0, 100, 40}},
                                                              {1025, {300, 0, 100, 40}},
                                                              {1026, {400, 0, 100, 40}},
                                                              {1027, {500, 0, 100, 40}}}));
}

// Names from the list become files of the favourites folder only when they are plain names; a
// failed file has the list fetched again on the next opening.
TEST_F(WebPageTest, FavouriteNamesStayInTheirFolderAndAFailureFetchesAgain) {
    auto served = std::make_shared<WebController>();
    served->favourites = {"..\\outside.html", "sub/inner.html", "c:drive.html", "..", "kept.html", "missing.html"};
    served->listCount = 40;
    served->failing = {"missing.html"};
    Serve(served);
    MakePage();
    Open("", 0);
    EXPECT_EQ(root.ReadFile("NANDFlash/qmfavorites/kept.html"), "content of kept.html");
    EXPECT_FALSE(std::filesystem::exists(root.Path() / "NANDFlash/outside.html"));
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root.Path() / "NANDFlash/qmfavorites"))
        if (entry.is_regular_file()) files.push_back(entry.path().filename().string());
    EXPECT_EQ(files, std::vector<std::string>{"kept.html"});
    for (const char* name : {"..\\outside.html", "sub/inner.html", "c:drive.html", ".."})
        EXPECT_FALSE(CWebPage::IsPlainFileName(std::u16string(name, name + std::strlen(name)))) << name;
    EXPECT_EQ(Asked(CWebPage::kMsgFavouritesList), 1u);
    Open("", 0);
    EXPECT_EQ(Asked(CWebPage::kMsgFavouritesList), 2u);
}

TEST_F(WebPageTest, TheStartPageIsReplacedOnlyWhenUnreadableOrAPortal) {
    struct Case {
        const char* name;
        int height;
        std::string registry;
        std::string expected;  // the start page after opening
    };
    const std::string key = std::string(kStartPageKey) + "\tStart Page\tREG_SZ\t";
    const std::vector<Case> cases = {
        {"none on a 600-pixel panel", 600, "", "file:\\NANDFlash\\qmfavorites\\favorites.html"},
        {"elsewhere", 480, key + "http://elsewhere.test/\n", "http://elsewhere.test/"},
        {"a portal host", 480,
         key + "http://www.portal.test/home\n" + PortalSetting() + "\tPortalHost2\tREG_SZ\tPORTAL.test\n",
         "file:\\NANDFlash\\qmfavorites\\favorites2.html"},
        {"another type", 480, std::string(kStartPageKey) + "\tStart Page\tREG_DWORD\t7\n",
         "file:\\NANDFlash\\qmfavorites\\favorites2.html"},
    };
    Serve(std::make_shared<WebController>());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        root.WriteFile("registry.txt", kMonitorEntry + c.registry);
        MakePage(800, c.height);
        Open("", 0);
        const std::string registry = root.ReadFile("registry.txt");
        EXPECT_NE(registry.find(key + c.expected + "\n"), std::string::npos) << registry;
        {
            qmtest::PeerClock peers(platform::TickCount());
            CWebPage::CloseBrowser();
        }
        delete g_pMainWnd;
        page = nullptr;
    }
}

// With the web tab current and its browser running, the browser has the screen below the bar
// until the tab is left.
class WebTabTest : public pagetest::PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        CWebPage::Clear();
    }
    // What a test left, even one that stopped early: the browser, the run's marks, the start page.
    void TearDown() override {
        platform::KillProcess(platform::FindWindowProcess(CWebPage::kBrowserWindowClass));
        CWebPage::Clear();
        CWebTab::SetStartPage(0, CQMString(""));
        PageTest::TearDown();
    }
};

TEST_F(WebTabTest, SelectingTheWebTabHandsThePageAreaToTheBrowser) {
    root.WriteFile("registry.txt", kMonitorEntry);
    ServeWeb(controller, std::make_shared<WebController>());
    MakePageWnd({{0, "Home"}, {12, "Web"}});
    auto web = std::make_unique<CWebPage>(wnd, wnd->GetPageRect(), 0);
    {
        qmtest::PeerClock peers(platform::TickCount());
        web->Open(CQMString(""), 0);
    }
    ASSERT_TRUE(qmtest::WaitUntil([] { return CWebPage::IsBrowserRunning() != 0; }));
    Animated([&] { bar->SelectTab(CTopBar::kTypeWeb, 0, nullptr, 0); });
    const platform::WindowPlacement panel = platform::GetWindowPlacement(g_hMainWnd);
    EXPECT_EQ(std::vector<int>({panel.x, panel.y, panel.width, panel.height, panel.topMost}),
              std::vector<int>({0, 0, platform::ScreenRect().Width(), CTopBar::Height(), 0}));
    const std::size_t before = Lines(root.Path() / "zivu.log").size();
    web->SendCommand(CWebPage::kCommandReload);
    ASSERT_TRUE(qmtest::WaitUntil([&] { return Lines(root.Path() / "zivu.log").size() > before; }));
    EXPECT_EQ(Lines(root.Path() / "zivu.log").back(), "command 1027 shown=1 topmost=1 focus=1");
    // Home leaves the web tab, whose activation hook closes the browser.
    Animated([&] { web->SendCommand(CWebPage::kCommandHome); });
    EXPECT_EQ(bar->GetCurrentTab()->GetType(), CMainTab::kTypeHome);
    EXPECT_FALSE(CWebPage::IsBrowserRunning());
}

// The controller's start page opens with the web tab's own page, without navigation bar for
// flag bit 0x2; leaving the tab closes the browser and coming back opens the page again.
TEST_F(WebTabTest, TheTabsPageOpensTheStartPageAndLeavingClosesTheBrowser) {
    root.WriteFile("registry.txt", kMonitorEntry);
    ServeWeb(controller, std::make_shared<WebController>());
    MakePageWnd({{0, "Home"}, {12, "Web"}});
    CWebTab* tab = bar->GetWebTab();
    CWebTab::SetStartPage(3, CQMString("http://start.test/"));
    qmtest::PeerClock peers(platform::TickCount());
    ASSERT_NE(dynamic_cast<CWebPage*>(tab->GetPage(0, 0)), nullptr);
    ASSERT_TRUE(qmtest::WaitUntil([] { return CWebPage::IsBrowserRunning() != 0; }));
    ASSERT_EQ(Lines(root.Path() / "zivu.log").size(), 1u);
    EXPECT_TRUE(Lines(root.Path() / "zivu.log")[0].ends_with("|/URL=http://start.test/|/NONAV=2"));
    tab->OnActivate(0);
    EXPECT_FALSE(CWebPage::IsBrowserRunning());
    tab->OnActivate(1);
    EXPECT_TRUE(CWebPage::IsBrowserRunning());
    EXPECT_TRUE(Lines(root.Path() / "zivu.log").back().ends_with("|/URL=http://start.test/|/NONAV=2"));
    CWebPage::CloseBrowser();
    tab->ReleasePages(nullptr);
}

// A link handed to the main window (a layout control's, say) is opened by the web tab that the
// next periodic pass selects, without navigation bar for flags 2.
TEST_F(WebTabTest, APendingLinkSelectsTheWebTabWhoseBrowserOpensIt) {
    root.WriteFile("registry.txt", kMonitorEntry);
    ServeWeb(controller, std::make_shared<WebController>());
    MakePageWnd({{0, "Home"}, {12, "Web"}});
    {
        // The browser program and its files in place, so the slide below only starts it.
        qmtest::PeerClock peers(platform::TickCount());
        CWebPage fetcher(wnd, wnd->GetPageRect(), 0);
        fetcher.Open(CQMString(""), 2);
        CWebPage::CloseBrowser();
    }
    const std::size_t before = Lines(root.Path() / "zivu.log").size();
    wnd->SetPendingNavigation(2, CQMString("http://cams.test/porch"));
    clock.Advance(CMainWnd::kPeriodicMs + 1);
    Animated([&] { wnd->OnIdle(0); });
    EXPECT_EQ(bar->GetCurrentTab(), bar->GetWebTab());
    EXPECT_EQ(wnd->GetPendingTab(), -1);
    ASSERT_TRUE(qmtest::WaitUntil([&] { return Lines(root.Path() / "zivu.log").size() > before; }));
    EXPECT_TRUE(Lines(root.Path() / "zivu.log")[before].ends_with("|/URL=http://cams.test/porch|/NONAV=2"));
    ASSERT_TRUE(qmtest::WaitUntil([] { return CWebPage::IsBrowserWindowPresent(); }));
    qmtest::PeerClock peers(platform::TickCount());
    CWebPage::CloseBrowser();
}

}  // namespace
}  // namespace mainwndtest
