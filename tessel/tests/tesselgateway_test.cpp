// The tablet monitor against our own controller: a running gateway serves the panel program of
// its panel folder, and tessel finds the gateway by its ping, fetches the program at the
// controller's version and starts it. Both are real processes.
#include <gtest/gtest.h>

#include <signal.h>

#include <cstdlib>

#include "tessel/tests/brevantpeer.h"
#include "tests/support/childprocess.h"
#include "tests/support/loopback.h"

namespace tesseltest {
namespace {

// A port that was free a moment ago.
std::uint16_t FreeDatagramPort() {
    platform::SocketAddress bound;
    const platform::SocketHandle socket = qmtest::OpenLoopbackDatagram(bound);
    platform::CloseSocketHandle(socket);
    return platform::HostPort(bound);
}

TEST(TesselAgainstGateway, FetchesTheProgramAtTheControllersVersionAndStartsIt) {
    setenv("QM_HEADLESS", "1", 1);
    qmtest::TempRoot root;
    const std::uint16_t ping = FreeDatagramPort();
    std::filesystem::create_directories(root.Path() / "drivers");
    setenv("QM_DRIVERS", (root.Path() / "drivers").c_str(), 1);
    root.WriteFile("house.json", R"({ "links": [], "components": [] })");
    const std::string server = "SOFTWARE\\Quillmont\\gateway\\ClientServer\t";
    root.WriteFile("registry.txt", server + "BasePort\tREG_DWORD\t0\n" + server + "PingPort\tREG_DWORD\t" + std::to_string(ping) +
                                       "\n" + server + "Address\tREG_SZ\t127.0.0.1\n" + server + "SystemName\tREG_SZ\tLakeside\n" +
                                       "SOFTWARE\\Quillmont\\tessel\\ProgramDefaults\tDiscoveryAddress\tREG_SZ\t127.0.0.1\n"
                                       "SOFTWARE\\Quillmont\\tessel\\ProgramDefaults\tDiscoveryPort\tREG_DWORD\t" +
                                       std::to_string(ping) + "\n");
    std::filesystem::create_directories(root.Path() / "panel");
    std::filesystem::copy_file(StubPath(2), root.Path() / "panel" / "brevant");
    InstallBrevant(root, 1);

    qmtest::ChildProcess gateway(QM_GATEWAY, {});
    ASSERT_TRUE(qmtest::WaitUntil([&] { return root.ReadFile("trace.log").find("client server: listening") != std::string::npos; }));
    qmtest::ChildProcess tessel(QM_TESSEL, {"/NAME:Lakeside"});
    ASSERT_TRUE(WaitForStarts(root, 1)) << root.ReadFile("trace.log");
    EXPECT_EQ(BrevantStarts(root)[0], "/NAME:Lakeside");
    EXPECT_EQ(FileBytes(root.Path() / "brevant"), FileBytes(StubPath(2)));
    StopBrevant(root);
    ::kill(tessel.Pid(), SIGTERM);
    EXPECT_EQ(tessel.Wait(), 0);
    ::kill(gateway.Pid(), SIGTERM);
    EXPECT_EQ(gateway.Wait(), 0);
    unsetenv("QM_DRIVERS");
}

}  // namespace
}  // namespace tesseltest
