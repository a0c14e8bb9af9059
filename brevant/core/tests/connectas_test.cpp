#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "brevant/core/panelservicelink.h"
#include "brevant/core/tests/remoteservicefixture.h"
#include "common/qmserver.h"
#include "platform/clock.h"
#include "tests/support/controllerlogin.h"
#include "tests/support/fakeaddressserver.h"
#include "tests/support/fakecontroller.h"
#include "tests/support/fakerelay.h"

namespace {

using remotetest::InOrder;
using remotetest::StatusLog;

const std::string kPassword = "front door";

// The remote connect of the controller connection, against the address server and the relay.
class ConnectAsTest : public ::testing::Test {
protected:
    void SetUp() override {
        remotetest::UseLoopbackServiceHost(addressServer.Port(), relay.Port());
        server.SetServiceLink(&link);
        server.SetKeepAlive(0);
        server.SetIdentityText(0, CQMString("kitchen-panel"));
        server.SetIdentityText(1, CQMString("none"));
        qmtest::ServeLogin(controller, "controller's own", kPassword);
    }
    void AddressServerFinds(std::uint16_t port) {
        addressServer.SetReply(
            qmtest::AddressReply("1|Home|x|127.0.0.1|" + std::to_string(port) + "|127.0.0.1|1|shown-only"));
    }

    qmtest::TempRoot root;
    qmtest::FakeController controller;
    qmtest::FakeAddressServer addressServer;
    qmtest::FakeRelay relay{controller.Address()};
    CPanelServiceLink link;
    CQMServer server;
    StatusLog log;
};

TEST_F(ConnectAsTest, LogsInWhereTheAddressServerSays) {
    AddressServerFinds(controller.Port());
    ASSERT_EQ(server.ConnectAs(CQMString("Home"), CQMString(kPassword.c_str()), &log, 3), 1);
    EXPECT_EQ(server.IsConnected(), 1);
    qmtest::WireRecord record;
    ASSERT_TRUE(controller.WaitForRecord(27, &record));
    std::optional<qmtest::LoginRecord> login = qmtest::ParseLogin(record);
    ASSERT_TRUE(login);
    EXPECT_EQ(login->userName, "Configurator");
    EXPECT_EQ(login->clientType, 3);
    EXPECT_EQ(login->identities, (std::vector<std::string>{"kitchen-panel", "none"}));
    EXPECT_TRUE(InOrder(log.lines, {"Found system OK", "Connected to system, logging in...", "Connection to system OK"}));
}

TEST_F(ConnectAsTest, ClientTypeMinusOneIsTheBuildsOwn) {
    AddressServerFinds(controller.Port());
    ASSERT_EQ(server.ConnectAs(CQMString("Home"), CQMString(kPassword.c_str()), &log, -1), 1);
    qmtest::WireRecord record;
    ASSERT_TRUE(controller.WaitForRecord(27, &record));
    EXPECT_EQ(qmtest::ParseLogin(record)->clientType, kTabletMonitorBuild.defaultClientType);
    EXPECT_EQ(qmtest::ParseLogin(record)->userName, "Service");
}

TEST_F(ConnectAsTest, AFailedLookupOrDirectLinkTriesTheRelay) {
    relay.SetMode(qmtest::FakeRelay::Mode::kRefuse);
    platform::FakeClock clock;
    for (std::uint16_t port : {std::uint16_t(0), remotetest::ClosedPort()}) {
        if (port) AddressServerFinds(port);  // found, but nobody answers there
        log.lines.clear();
        EXPECT_EQ(server.ConnectAs(CQMString("Home"), CQMString(kPassword.c_str()), &log, 3), 0);
        ASSERT_TRUE(relay.WaitForRequest(nullptr));
        EXPECT_EQ(log.lines.back(), "ERROR: Could not connect to system via Relay Server");
    }
}

TEST_F(ConnectAsTest, TheCallerMayStopBeforeTheRelay) {
    struct Stopping : StatusLog {
        int KeepGoing() override { return 0; }
    } stopping;
    AddressServerFinds(controller.Port());
    EXPECT_EQ(server.ConnectAs(CQMString("Home"), CQMString(kPassword.c_str()), &stopping, 3), 0);
    EXPECT_FALSE(relay.WaitForRequest(nullptr, 200));
}

}  // namespace
