// The periodic handler's version check, exit request and status report against the fake controller.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>

#include "brevant/frame/tests/framefixture.h"
#include "platform/moduleversionnote.h"
#include "platform/namedmutex.h"
#include "platform/programpath.h"

namespace {

// The program file the check reads its version from: a copy of this test program.
QM_MODULE_VERSION(5, 5, 115, 0);

using frametest::FrameTest;
using qmtest::WireRecord;

class PeriodicWnd : public CMainWnd {
public:
    using CMainWnd::CMainWnd;
    using CMainWnd::OnPeriodic;
    std::uint64_t GetFreeMemory() const override { return freeMemory; }

    std::uint64_t freeMemory = 0;
};

class MainWndPeriodic : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        std::filesystem::create_symlink(std::filesystem::read_symlink("/proc/self/exe"), root.Path() / "brevant");
        platform::OverrideProgramPath(u"\\BREVANT.EXE");
        ServeTabs({{0, "Home"}});
        ServeHomeLayout({});
        LogInToController();
        wnd = new PeriodicWnd({0, 0, 800, 600}, 0);
        ASSERT_EQ(wnd->CreateWin32Window(1), 1);
        ASSERT_EQ(wnd->BuildFrame(nullptr), 1);
    }
    void TearDown() override {
        platform::OverrideProgramPath(u"");
        FrameTest::TearDown();
    }
    void ServeVersion(const char* version) {
        controller.OnRequest(CMainWnd::kMsgProgramVersion, [version](const WireRecord& request) {
            CQMMSG reply(request.senderId, CMainWnd::kMsgProgramVersion + 1);
            reply.PutString(CQMString(version));
            return std::vector<WireRecord>{WireRecord::From(reply)};
        });
    }

    PeriodicWnd* wnd = nullptr;
};

TEST_F(MainWndPeriodic, TheSameVersionEndsTheCheck) {
    ServeVersion("5.5.115.0");
    EXPECT_EQ(wnd->CheckProgramVersion(), 1);
    WireRecord question;
    ASSERT_TRUE(controller.WaitForRecord(CMainWnd::kMsgProgramVersion, &question));
    EXPECT_EQ(question.data, (std::vector<std::uint8_t>{0, 0, 0, 0, 12, 0, 0, 0}));
    EXPECT_EQ(wnd->OnPeriodic(), 1);
    EXPECT_EQ(wnd->IsVersionCheckPending(), 0);
    EXPECT_EQ(wnd->GetUpdaterPage(), nullptr);
}

TEST_F(MainWndPeriodic, WithoutAReplyTheCheckStaysPending) {
    {
        servertest::ClockTicker ticker(clock, 250);
        EXPECT_EQ(wnd->OnPeriodic(), 0);
    }
    EXPECT_EQ(wnd->IsVersionCheckPending(), 1);
}

TEST_F(MainWndPeriodic, AMismatchOnALocalPanelOpensTheUpdaterPage) {
    ServeVersion("5.5.116.0");
    Animated([&] { EXPECT_EQ(wnd->OnPeriodic(), 1); });
    EXPECT_NE(wnd->GetUpdaterPage(), nullptr);
    EXPECT_EQ(wnd->IsVersionCheckPending(), 0);
}

TEST_F(MainWndPeriodic, AMismatchOnARemotePanelOnlyWarns) {
    ServeVersion("4.0.0.0");
    server.SetLoginMode(1);
    const std::uint32_t start = platform::TickCount();
    EXPECT_EQ(wnd->OnPeriodic(), 1);
    server.SetLoginMode(0);
    EXPECT_GE(platform::TickCount() - start, 1000u);
    EXPECT_EQ(wnd->GetUpdaterPage(), nullptr);
    EXPECT_EQ(wnd->IsVersionCheckPending(), 0);
}

TEST_F(MainWndPeriodic, TheExitRequestHoldsTheMonitorsMutexAndEndsTheWindow) {
    wnd->SendCommand(CMainWnd::kCommandExit);
    EXPECT_EQ(wnd->OnPeriodic(), 1);
    platform::NamedMutex monitor("ShutdownTesselMutex");
    EXPECT_FALSE(monitor.Lock(0));
    platform::WindowMessage message;
    bool destroy = false;
    while (platform::PeekWindowMessage(message))
        if (message.message == platform::kWmDestroy) destroy = true;
    EXPECT_TRUE(destroy);
}

// The status report's free memory is a signed 32-bit field: a host with more free than it holds
// reports the most, not a count wrapped round to a negative one.
TEST_F(MainWndPeriodic, TheStatusReportsFreeMemoryWithinItsField) {
    while (controller.WaitForRecord(26, nullptr, 0)) {
    }
    for (const auto& [free, reported] : {std::pair<std::uint64_t, std::int32_t>{4194304, 4194304},
                                         {6ull << 30, INT32_MAX}, {(4ull << 30) + 4096, INT32_MAX}}) {
        wnd->freeMemory = free;
        wnd->SendStatus();
        WireRecord status;
        ASSERT_TRUE(controller.WaitForRecord(26, &status));
        ASSERT_EQ(status.data.size(), 12u);
        std::int32_t sent = 0;
        std::memcpy(&sent, status.data.data(), sizeof sent);
        EXPECT_EQ(sent, reported) << free;
    }
}

}  // namespace
