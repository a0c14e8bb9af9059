// The tablet update page against the real monitor program, run as a process of its own.
#include "brevant/frame/tabletupdatepage.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "brevant/frame/tests/mainwndfixture.h"
#include "brevant/ui/editwnd.h"
#include "brevant/ui/screenlayout.h"
#include "brevant/ui/textlabel.h"
#include "common/widetext.h"
#include "platform/namedmutex.h"
#include "platform/processcontrol.h"
#include "platform/programwindow.h"
#include "tests/support/childprocess.h"
#include "tests/support/fakepingresponder.h"
#include "tests/support/peerclock.h"
#include "tests/support/servedfile.h"
#include "tests/support/waituntil.h"

namespace mainwndtest {
namespace {

constexpr char kMonitorEntry[] = "Init\tLaunch20\tREG_SZ\t\\NANDFlash\\TESSEL.EXE\n";

class TabletUpdateTest : public MainWndTest {
protected:
    void SetUp() override {
        MainWndTest::SetUp();
        setenv("QM_HEADLESS", "1", 1);
        // The panel program runs (this test plays it): the monitor steps aside and stays off the link.
        ASSERT_TRUE(panelMutex.Lock(0));
        wnd = MakeMainWnd(800, 480);
        LogInToController();
    }
    void TearDown() override {
        // The monitor the page started is no child of the test.
        platform::KillProcess(platform::FindWindowProcess(CTabletUpdatePage::kMonitorWindowClass));
        monitor.reset();
        panelMutex.Unlock();
        MainWndTest::TearDown();
    }

    // The start-up list and the settings that keep the monitor's discovery ping short.
    void WriteRegistry(const std::string& entries) {
        root.WriteFile("registry.txt",
                       entries + "SOFTWARE\\Quillmont\\tessel\\ProgramDefaults\tDiscoveryAddress\tREG_SZ\t127.0.0.1\n" +
                           "SOFTWARE\\Quillmont\\tessel\\ProgramDefaults\tDiscoveryPort\tREG_DWORD\t" +
                           std::to_string(platform::HostPort(silentPing.Address())) + "\n");
    }
    // The real monitor, run from its start-up entry's folder.
    void StartMonitor() {
        std::filesystem::create_directories(root.Path() / "NANDFlash");
        std::filesystem::copy_file(QM_TESSEL, MonitorFile());
        monitor = std::make_unique<qmtest::ChildProcess>(MonitorFile().string(), std::vector<std::string>{});
        ASSERT_TRUE(qmtest::WaitUntil([] { return platform::FindWindowProcess("CTesselWnd") != 0; }));
    }
    std::filesystem::path MonitorFile() const { return root.Path() / "NANDFlash" / "tessel"; }

    // Runs the page once, as the main window does, on a clock that lets the monitor run meanwhile.
    void Run() {
        page = new CTabletUpdatePage(wnd, wnd->GetPageRect());
        wnd->AddChild(page);
        qmtest::PeerClock peers(platform::TickCount());
        page->SetActive(1);
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (CQMWindow* w = page->GetFirstChild(); w; w = w->GetNextSibling()) {
            auto* label = dynamic_cast<CTextLabel*>(w);
            const CQMRect place = w->GetRectIn(page, w);
            if (!label || place.y < CTabletUpdatePage::kFirstStatusY) continue;
            EXPECT_EQ(place.y, CTabletUpdatePage::kFirstStatusY + CTabletUpdatePage::kStatusStep * static_cast<int>(lines.size()));
            CQMString text = label->GetText();
            text.ConvertTochar();
            lines.emplace_back(static_cast<const char*>(text));
        }
        return lines;
    }
    bool DestroyPosted() {
        platform::WindowMessage message;
        while (platform::PeekWindowMessage(message))
            if (message.window == wnd->GetHandle() && message.message == platform::kWmDestroy) return true;
        return false;
    }

    platform::NamedMutex panelMutex{"BrevantMutex"};
    qmtest::FakePingResponder silentPing;
    std::unique_ptr<qmtest::ChildProcess> monitor;
    TestMainWnd* wnd = nullptr;
    CTabletUpdatePage* page = nullptr;
};

TEST_F(TabletUpdateTest, StopsTheMonitorFetchesAndStartsTheNewOneThenEnds) {
    WriteRegistry(kMonitorEntry);
    StartMonitor();
    const int oldMonitor = platform::FindWindowProcess("CTesselWnd");
    const std::vector<std::uint8_t> served = qmtest::ReadFileBytes(QM_TESSEL);
    qmtest::ServeChunkedFile(controller, CTabletUpdatePage::kMsgGetMonitor, served);
    Run();

    EXPECT_EQ(Lines(), (std::vector<std::string>{"Found Tessel, Shutting Down...", "TESSEL Shutdown OK",
                                                 "Getting New TESSEL...", "\\NANDFlash\\TESSEL.EXE Write OK",
                                                 "Starting: \\NANDFlash\\TESSEL.EXE", "TESSEL Start OK",
                                                 "Shutting Down..."}));
    EXPECT_EQ(monitor->Wait(), 0);
    const int newMonitor = platform::FindWindowProcess("CTesselWnd");
    EXPECT_NE(newMonitor, 0);
    EXPECT_NE(newMonitor, oldMonitor);
    qmtest::WireRecord request;
    ASSERT_TRUE(controller.WaitForRecord(CTabletUpdatePage::kMsgGetMonitor, &request));
    EXPECT_NE(request.senderId, 0);
    EXPECT_EQ(qmtest::Int32s(request), (std::vector<std::int32_t>{GetScreenLayoutType(), 12, 369}));
    EXPECT_EQ(qmtest::ReadFileBytes(MonitorFile()), served);
    CQMString progress = page->GetLevelBar()->GetText();
    progress.ConvertTochar();
    const std::string text = static_cast<const char*>(progress);
    EXPECT_TRUE(text.starts_with("Received ") && text.ends_with(" of " + std::to_string(served.size()) + " bytes")) << text;
    EXPECT_TRUE(DestroyPosted());
}

// Each failure ends the run at its step, keeps the program in place and drops the link.
TEST_F(TabletUpdateTest, AFailedStepShowsTheErrorAndDropsTheLink) {
    struct Case {
        const char* name;
        std::string registry;
        bool frozenMonitor;
        std::vector<std::uint8_t> served;
        std::vector<std::string> lines;
    };
    const std::vector<std::uint8_t> noWindowProgram = qmtest::ReadFileBytes("/bin/true");
    const std::vector<std::uint8_t> notAProgram{'M', 'Z', 0, 0};
    const std::vector<Case> cases = {
        {"monitor that does not end", kMonitorEntry, true, noWindowProgram,
         {"Found Tessel, Shutting Down...", "ERROR: Unable to Update Tablet"}},
        {"download that is no program", kMonitorEntry, false, notAProgram,
         {"WARNING: TESSEL Not Running", "Getting New TESSEL...", "ERROR: an error occurred while getting tessel",
          "ERROR: Unable to Update Tablet"}},
        {"program that opens no window", kMonitorEntry, false, noWindowProgram,
         {"WARNING: TESSEL Not Running", "Getting New TESSEL...", "\\NANDFlash\\TESSEL.EXE Write OK",
          "Starting: \\NANDFlash\\TESSEL.EXE", "ERROR: Unable to Update Tablet"}},
        {"no start-up key", "", false, noWindowProgram,
         {"WARNING: TESSEL/POOLSETUP Entry not found in Registry", "ERROR: Unable to Update Tablet"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteRegistry(c.registry);
        std::filesystem::remove(MonitorFile());
        if (c.frozenMonitor) {
            StartMonitor();
            ::kill(monitor->Pid(), SIGSTOP);
        }
        root.WriteFile("NANDFlash/tessel", "old");
        qmtest::ServeChunkedFile(controller, CTabletUpdatePage::kMsgGetMonitor, c.served);
        if (!server.IsConnected()) LogInToController();
        Run();
        EXPECT_EQ(Lines(), c.lines);
        if (c.served == notAProgram) {
            EXPECT_EQ(root.ReadFile("NANDFlash/tessel"), "old");
        }
        EXPECT_FALSE(server.IsConnected());
        EXPECT_FALSE(DestroyPosted());
        wnd->RemoveChild(page);
        delete page;
        monitor.reset();
    }
}

TEST_F(TabletUpdateTest, APoolPanelFetchesItsProgramAndAFailedStartStillEnds) {
    WriteRegistry("Init\tLaunch20\tREG_SZ\t\\Storage Card\\PoolSetup.exe\n");
    std::filesystem::create_directories(root.Path() / "Storage Card");
    qmtest::ServeChunkedFile(controller, CTabletUpdatePage::kMsgGetPoolSetup, qmtest::ReadFileBytes("/bin/true"));
    Run();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"WARNING: TESSEL Not Running", "Getting New TESSEL...",
                                                 "\\Storage Card\\POOLSETUP.EXE Write OK",
                                                 "Starting: \\Storage Card\\POOLSETUP.EXE", "Shutting Down..."}));
    EXPECT_TRUE(std::filesystem::exists(root.Path() / "Storage Card" / "poolsetup"));
    EXPECT_TRUE(DestroyPosted());
}

}  // namespace
}  // namespace mainwndtest
