// The tessel program itself, run as a real process on the real clock, without a screen.
#include <gtest/gtest.h>

#include <signal.h>

#include <cstdlib>

#include "common/networkutilities.h"
#include "common/qmstring.h"
#include "platform/programwindow.h"
#include "platform/registrystore.h"
#include "tessel/tests/brevantpeer.h"
#include "tests/support/childprocess.h"
#include "tests/support/controllerlogin.h"
#include "tests/support/fakepingresponder.h"

namespace tesseltest {
namespace {

class TesselProgramTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("QM_HEADLESS", "1", 1);
        responder.SetAnswers({qmtest::FakePingResponder::Reply("Lakeside", controller.Port())});
        const std::uint16_t port = platform::HostPort(responder.Address());
        root.WriteFile("registry.txt",
                       "SOFTWARE\\Quillmont\\tessel\\ProgramDefaults\tDiscoveryAddress\tREG_SZ\t127.0.0.1\n"
                       "SOFTWARE\\Quillmont\\tessel\\ProgramDefaults\tDiscoveryPort\tREG_DWORD\t" +
                           std::to_string(port) + "\n");
    }
    void TearDown() override { StopBrevant(root); }

    std::unique_ptr<qmtest::ChildProcess> StartTessel(const std::string& arguments) const {
        return std::make_unique<qmtest::ChildProcess>(QM_TESSEL, std::vector<std::string>{arguments});
    }

    qmtest::TempRoot root;
    qmtest::FakeController controller;
    qmtest::FakePingResponder responder;
};

TEST_F(TesselProgramTest, KeepsBrevantCurrentHandsOverToItselfAndEndsOnDestroy) {
    InstallBrevant(root, 1);
    ServeVersion(controller, "5.5.115.2");
    ServeFile(controller, FileBytes(StubPath(2)));
    auto tessel = StartTessel("/NAME:Lakeside");
    ASSERT_TRUE(WaitForStarts(root, 1));
    EXPECT_EQ(BrevantStarts(root)[0], "/NAME:Lakeside");
    EXPECT_EQ(FileBytes(root.Path() / "brevant"), FileBytes(StubPath(2)));
    EXPECT_TRUE(std::filesystem::exists(root.Path() / "Windows" / "Desktop" / "zqLauncher.lnk"));
    // Without a "MachineName" the adapter's hardware address is written and logged in with at once.
    qmtest::WireRecord login;
    ASSERT_TRUE(controller.WaitForRecord(27, &login));
    const auto parsed = qmtest::ParseLogin(login);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->platformCode, 6);
    CQMString machineName;
    if (FormatAdapterMac(machineName)) {
        machineName.ConvertTochar();
        EXPECT_EQ(parsed->identities.at(0), static_cast<const char*>(machineName));
        EXPECT_NE(root.ReadFile("registry.txt").find(std::string("MachineName\tREG_SZ\t") + static_cast<const char*>(machineName)),
                  std::string::npos);
    }

    const std::string registry = root.ReadFile("registry.txt");
    auto second = StartTessel("");
    EXPECT_EQ(second->Wait(), 0);
    EXPECT_EQ(root.ReadFile("registry.txt"), registry);

    ASSERT_TRUE(qmtest::WaitUntil([] { return platform::FindProgramWindow("CTesselWnd", u"zqLauncher: Tap Below for Options"); }));
    ASSERT_TRUE(platform::PostToWindowClass("CTesselWnd", platform::kWmDestroy, 0, 0));
    EXPECT_EQ(tessel->Wait(), 0);
    EXPECT_FALSE(platform::FindProgramWindow("CTesselWnd", u"zqLauncher: Tap Below for Options"));
}

TEST_F(TesselProgramTest, AStopSignalEndsItAsExitDoes) {
    InstallBrevant(root, 1);
    ServeVersion(controller, "5.5.115.1");
    auto tessel = StartTessel("/NAME:Lakeside");
    ASSERT_TRUE(WaitForStarts(root, 1));
    ::kill(tessel->Pid(), SIGTERM);
    EXPECT_EQ(tessel->Wait(), 0);
}

}  // namespace
}  // namespace tesseltest
