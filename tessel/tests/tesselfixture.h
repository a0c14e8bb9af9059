#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/qmserver.h"
#include "platform/clock.h"
#include "platform/networkadapters.h"
#include "platform/programpath.h"
#include "platform/programwindow.h"
#include "tessel/mainloop.h"
#include "tessel/tesselbuild.h"
#include "tessel/tesselstate.h"
#include "tessel/tesselwnd.h"
#include "tessel/tests/brevantpeer.h"
#include "tests/support/fakecontroller.h"
#include "tests/support/fakepingresponder.h"
#include "tests/support/temproot.h"
#include "tests/support/waituntil.h"
#include "tests/support/wirerecord.h"

namespace tesseltest {

inline const char kSystemName[] = "Lakeside";

inline std::vector<std::string> Strings(const std::deque<CQMString>& lines) {
    std::vector<std::string> out;
    for (CQMString line : lines) {
        line.ConvertTochar();
        out.emplace_back(static_cast<const char*>(line));
    }
    return out;
}

// The monitor in this process against a fake controller found by a fake discovery answer: the
// program's state, connection, window and main loop, made as its entry makes them, with the
// panel program played by the stub programs.
class TesselTest : public ::testing::Test {
protected:
    TesselTest() : adapters(std::vector<platform::NetworkAdapter>{{"eth0", {2, 0, 0, 0, 0, 7}, {{0x0501a8c0, 0x00ffffff}}, false}}) {}

    void SetUp() override {
        platform::OverrideProgramPath(u"\\TESSEL.EXE");
        responder.SetAnswers({qmtest::FakePingResponder::Reply(kSystemName, controller.Port())});
        server.SetKeepAlive(0);  // the fake clock jumps
        server.Socket()->SetPingTarget(responder.Address());
        server.SetSystemName(kSystemName);
        state.shutdownMutex = std::make_unique<platform::NamedMutex>(kShutdownMutexName);
        // The discovery answer may come later than a ping waits on a busy machine: ask again.
        ASSERT_TRUE(qmtest::WaitUntil([&] {
            clock.Advance(600);  // the next ping is due
            return server.ConnectToSystem(nullptr) == 1;
        }));
        ASSERT_TRUE(controller.WaitForLink());
        window = new CTesselWnd(state, platform::DisplayBackEnd::Headless);
        ASSERT_EQ(window->Create(5), 1);
        platform::NotifyTrayIcon(platform::TrayAction::Add, CTesselWnd::TrayIcon(window->Window()->Handle(), 102));
    }

    void TearDown() override {
        if (CTesselWnd* live = CTesselWnd::Live()) {
            platform::NotifyTrayIcon(platform::TrayAction::Delete, CTesselWnd::TrayIcon(live->Window()->Handle(), 0));
            delete live;
        }
        StopBrevant();
        platform::OverrideProgramPath(u"");
    }

    void InstallBrevant(int version) { tesseltest::InstallBrevant(root, version); }
    std::vector<std::uint8_t> InstalledBrevant() const { return FileBytes(root.Path() / "brevant"); }
    void ServeVersion(const std::string& version) { tesseltest::ServeVersion(controller, version); }
    void ServeFile(std::vector<std::uint8_t> bytes) { tesseltest::ServeFile(controller, std::move(bytes)); }
    std::vector<std::string> BrevantStarts() const { return tesseltest::BrevantStarts(root); }
    bool WaitForStarts(std::size_t count) { return tesseltest::WaitForStarts(root, count); }
    void StopBrevant() { tesseltest::StopBrevant(root); }

    int Requests(std::int16_t messageId) const {
        int count = 0;
        for (const auto& record : controller.Received()) count += record.messageId == messageId;
        return count;
    }

    std::vector<std::string> Log() const { return Strings(CTesselWnd::Live()->StatusLines()); }
    bool Logged(const std::string& line) const {
        for (const auto& l : Log())
            if (l == line) return true;
        return false;
    }

    qmtest::TempRoot root;
    platform::FakeClock clock;
    platform::FakeNetworkAdapters adapters;
    qmtest::FakeController controller;
    qmtest::FakePingResponder responder;
    CQMServer server{TesselClientBuild(kX86InWallPanel)};
    TesselState state;
    CTesselWnd* window = nullptr;
    MainLoop loop{state};
};

}  // namespace tesseltest
