// The tessel program itself, run as a real process on the real clock, without a screen.
#include <gtest/gtest.h>

#include <signal.h>

#include <cstdlib>
#include <cstring>

#include "common/networkutilities.h"
#include "common/qmstring.h"
#include "platform/programwindow.h"
#include "platform/registrystore.h"
#include "tessel/tests/brevantpeer.h"
#include "tessel/tests/osimagepeer.h"
#include "tests/support/childprocess.h"
#include "tests/support/controllerlogin.h"
#include "tests/support/fakepingresponder.h"
#include "updater/tests/binmaker.h"
#include "updater/tests/nandmaker.h"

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

    std::unique_ptr<qmtest::ChildProcess> StartTessel(const std::string& arguments, const char* program = QM_TESSEL) const {
        return std::make_unique<qmtest::ChildProcess>(program, std::vector<std::string>{arguments});
    }
    int Requests(std::int16_t messageId) const {
        int count = 0;
        for (const auto& record : controller.Received()) count += record.messageId == messageId;
        return count;
    }
    // Ends the monitor as another program does, and the panel program it started.
    void EndTessel(qmtest::ChildProcess& tessel) {
        ASSERT_TRUE(qmtest::WaitUntil([] { return platform::FindProgramWindow("CTesselWnd", u"zqLauncher: Tap Below for Options"); }));
        ASSERT_TRUE(platform::PostToWindowClass("CTesselWnd", platform::kWmDestroy, 0, 0));
        EXPECT_EQ(tessel.Wait(), 0);
        StopBrevant(root);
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

// The PXA310 build on a panel whose OS image is older: it fetches the image and the real updater
// from the controller and runs it, which flashes the image into the panel's NAND and asks for the
// restart; the panel program's version check follows.
TEST_F(TesselProgramTest, PxaBuildFlashesANewerOsImageThroughTheUpdater) {
    constexpr std::uint32_t kStart = 0x80001000;
    constexpr std::uint32_t kLength = 0x1800;
    NandMaker nand(root.Path() / "NAND.IMG", 64, 4, 512);
    nand.LayOutBootFlash(40);
    std::filesystem::create_directories(root.Path() / "NANDFLASH");
    root.WriteFile("windows/version.txt", "Build 12\r\nQuillmont SDK Version: 6.0.9\r\n");
    const std::string image =
        BinMaker(kStart, kLength).Record(kStart, std::string(0x300, 'a')).Record(kStart + 0x1000, std::string(0x800, 'u')).End().Bytes();
    ServeOsImage(controller, image);
    ServeOsUpdater(controller, FileBytes(QM_UPDATER));
    InstallBrevant(root, 1);
    ServeVersion(controller, "5.5.115.1");
    auto tessel = StartTessel("/NAME:Lakeside", QM_TESSEL_PXA310);
    qmtest::WireRecord login;
    ASSERT_TRUE(controller.WaitForRecord(27, &login));
    const auto parsed = qmtest::ParseLogin(login);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->platformCode, 12);
    ASSERT_TRUE(qmtest::WaitUntil([&] { return !BrevantStarts(root).empty(); }, 60000));
    EXPECT_EQ(root.ReadFile("NANDFLASH/NK.BIN"), image);
    EXPECT_EQ(FileBytes(root.Path() / "updater"), FileBytes(QM_UPDATER));
    EXPECT_EQ(root.ReadFile("run/power.log"), "reboot\n");
    std::vector<std::uint32_t> bootRecord(4);
    std::memcpy(bootRecord.data(), nand.ReadSectors(14 * 4, 1).data(), 16);
    EXPECT_EQ(bootRecord, (std::vector<std::uint32_t>{0xABCDEF01, kStart + 0x1000, 0x80001000, kLength}));
    std::vector<std::int16_t> order;
    for (const auto& record : controller.Received())
        if (record.messageId == 8118 || record.messageId == 8116 || record.messageId == 8128) order.push_back(record.messageId);
    qmtest::WireRecord versionQuery;
    ASSERT_TRUE(controller.WaitForRecord(8128, &versionQuery));
    EXPECT_EQ(qmtest::Int32s(versionQuery), (std::vector<std::int32_t>{2, 12}));
    ASSERT_GE(order.size(), 3u);
    EXPECT_EQ(std::vector<std::int16_t>(order.begin(), order.begin() + 3), (std::vector<std::int16_t>{8118, 8116, 8128}));
    EndTessel(*tessel);
}

// A current image asks for nothing; the x86 build has no such step at all.
TEST_F(TesselProgramTest, NoOsImageIsFetchedForACurrentImageOrByTheX86Build) {
    InstallBrevant(root, 1);
    ServeVersion(controller, "5.5.115.1");
    for (const auto& [program, version] : {std::pair{QM_TESSEL_PXA310, "6.0.10"}, std::pair{QM_TESSEL, "6.0.9"}}) {
        root.WriteFile("windows/version.txt", std::string("Quillmont SDK Version: ") + version + "\r\n");
        auto tessel = StartTessel("/NAME:Lakeside", program);
        ASSERT_TRUE(controller.WaitForRecord(8128));
        EndTessel(*tessel);
    }
    EXPECT_EQ(Requests(8118), 0);
    EXPECT_EQ(Requests(8116), 0);
}

}  // namespace
}  // namespace tesseltest
