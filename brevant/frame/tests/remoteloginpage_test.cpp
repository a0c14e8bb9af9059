/*
 * Logs in through the remote login page against fake discovery, relay and controller services on
 * loopback, and judges the result by the status lines, the server's state and the fake time the
 * attempt took. SetUp starts with closed service ports and a controller that answers the version
 * request and the login. A test that wants discovery to succeed therefore calls DiscoveryFinds
 * before ConnectNow. The status list can still be read after the attempt, when it is no longer on
 * the page.
 */
#include "brevant/frame/remoteloginpage.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "brevant/core/connectiongatewaymgr.h"
#include "brevant/core/discoveryservicemgr.h"
#include "brevant/core/tests/remoteservicefixture.h"
#include "brevant/frame/tests/framefixture.h"
#include "brevant/frame/topbar.h"
#include "brevant/ui/entryfieldwnd.h"
#include "brevant/ui/keyboardwnd.h"
#include "brevant/ui/qm3dbutton.h"
#include "brevant/ui/textlistwnd.h"
#include "common/widetext.h"
#include "platform/programpath.h"
#include "tests/support/controllerlogin.h"
#include "tests/support/fakediscoveryservice.h"
#include "tests/support/fakerelay.h"

namespace {

using frametest::FrameTest;
using qmtest::WireRecord;
using remotetest::InOrder;
using remotetest::Text;

// Walks the sibling chain from the first child, so a window deeper in the tree does not count as a
// child here.
bool IsChild(CQMWindow* parent, CQMWindow* window) {
    for (CQMWindow* child = parent->GetFirstChild(); child; child = child->GetNextSibling())
        if (child == window) return true;
    return false;
}

class RemoteLogin : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        platform::OverrideProgramPath(u"\\Program Files\\brevant.exe");
        // With both ports closed, a test that arranges no service of its own runs into a failed
        // connection on loopback.
        remotetest::UseLoopbackServiceHost(remotetest::ClosedPort(), remotetest::ClosedPort());
        // The login has to be set before OpenRemoteLoginPage, because the page is expected to open
        // with its two fields already filled from it.
        server.SetCommandLineLogin(CQMString("Home"), CQMString(servertest::kPassword.c_str()));
        server.SetLoginMode(1);
        // The reply goes back to the sink that asked, through senderId. Its string later shows up
        // in the status line "Remote System Version is: 5.5 Build 115.0."
        controller.OnRequest(8120, [](const WireRecord& request) {
            CQMMSG reply(request.senderId, 8121);
            reply.PutString(CQMString("5.5 Build 115.0"));
            reply.PutInt(55);
            return std::vector<WireRecord>{WireRecord::From(reply)};
        });
        qmtest::ServeLogin(controller, servertest::kChallenge, servertest::kPassword);
        wnd = MakeFrameWnd();
        wnd->OpenRemoteLoginPage();
        page = wnd->GetRemoteLoginPage();
        ASSERT_NE(page, nullptr);
    }
    void TearDown() override {
        // Both managers are deleted here so that an instance used by one test is not carried into
        // the next.
        CDiscoveryServiceMgr::DeleteInstance();
        CConnectionGatewayMgr::DeleteInstance(1);
        platform::OverrideProgramPath(u"");
        FrameTest::TearDown();
    }
    // The file lies in the folder of the program path set in SetUp. Its host:port text is what the
    // page shows after "Discovery Service: ".
    void DiscoveryAt(std::uint16_t port) { root.WriteFile("Program Files/Dwyrnel.dat", "127.0.0.1:" + std::to_string(port)); }
    // Makes discovery answer with the given port and relay flag. The handler also notes
    // IsRemoteLogin at the moment of the request, since the flag is back at 0 by the time
    // ConnectNow returns.
    void DiscoveryFinds(std::uint16_t port, bool relay) {
        DiscoveryAt(service.Port());
        service.Expect(CDiscoveryServiceMgr::kMsgRequest, [this, port, relay](const WireRecord&) {
            flagWhileAsked = server.IsRemoteLogin();
            return std::vector<WireRecord>{qmtest::DiscoveryAnswer(true, "127.0.0.1", static_cast<std::int16_t>(port), true, relay)};
        });
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        CTextListWnd* list = page->GetStatusList();
        // The list is taken to hold CListTextItem entries; the cast below does not check it.
        for (int i = 0; i < list->GetCount(); ++i)
            lines.push_back(Text(static_cast<CListTextItem*>(list->GetItemAt(i))->GetText()));
        return lines;
    }
    // rfind with start position 0 can match at the beginning of the line and nowhere else, which
    // makes it a prefix test.
    bool Has(const std::string& prefix) const {
        for (const std::string& line : Lines())
            if (line.rfind(prefix, 0) == 0) return true;
        return false;
    }
    // Connect Now; the fake time it held the panel.
    std::uint32_t ConnectNow() {
        // SendCommand returns after the attempt has ended, so the difference includes the hold
        // that follows a failure. Unsigned subtraction keeps it right even if the tick count
        // wraps.
        const std::uint32_t start = platform::TickCount();
        page->SendCommand(CRemoteLoginPage::kCommandConnect);
        return platform::TickCount() - start;
    }
    // Holds after success and failure alike: the button can be pressed again, the list is off the
    // page and the remote flag is cleared.
    void ExpectIdleAfterwards() {
        EXPECT_EQ(page->GetConnectButton()->IsEnabled(), 1);
        EXPECT_FALSE(IsChild(page, page->GetStatusList()));
        EXPECT_EQ(server.IsRemoteLogin(), 0);
    }

    qmtest::FakeDiscoveryService service;
    CMainWnd* wnd = nullptr;
    CRemoteLoginPage* page = nullptr;
    // Written by the discovery handler and read by the test, hence atomic; -1 means the service
    // was not asked.
    std::atomic<int> flagWhileAsked{-1};
};

TEST_F(RemoteLogin, ThePageCoversTheWindowWithTheCommandLineLoginFilledIn) {
    EXPECT_EQ(wnd->GetCurrentPage(), page);
    EXPECT_EQ(page->GetParent(), wnd);
    EXPECT_EQ(page->GetScreenRect(), CQMRect(0, 0, 800, 600));
    EXPECT_EQ(page->GetFirstChild(), page->GetKeyboard());
    // 350 + 250 = 600, so the keyboard ends flush with the bottom of the page.
    EXPECT_EQ(page->GetKeyboard()->GetScreenRect(), CQMRect(0, 350, 800, 250));
    EXPECT_EQ(WideText(page->GetNameField()->GetText()), u"Home");
    EXPECT_EQ(Text(page->GetPasswordField()->GetText()), servertest::kPassword);
    // The display text has one asterisk per character, while GetText still returns the password
    // itself.
    EXPECT_EQ(WideText(page->GetPasswordField()->GetDisplayText()), std::u16string(servertest::kPassword.size(), u'*'));
    EXPECT_EQ(WideText(page->GetNameField()->GetDisplayText()), u"Home");
    EXPECT_FALSE(IsChild(page, page->GetStatusList()));
}

TEST_F(RemoteLogin, TouchingAFieldOnlyMovesTheKeyboardToIt) {
    EXPECT_EQ(page->GetKeyboard()->GetTarget(), nullptr);
    page->SendCommand(CRemoteLoginPage::kCommandNameField);
    EXPECT_EQ(page->GetKeyboard()->GetTarget(), page->GetNameField());
    page->SendCommand(CRemoteLoginPage::kCommandPasswordField);
    EXPECT_EQ(page->GetKeyboard()->GetTarget(), page->GetPasswordField());
    // Choosing a field must start no login attempt: no status line, no controller link, and the
    // connect button stays enabled.
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(page->GetConnectButton()->IsEnabled(), 1);
    EXPECT_EQ(controller.Links(), 0);
    EXPECT_EQ(WideText(page->GetNameField()->GetText()), u"Home");
}

TEST_F(RemoteLogin, AnAddressGoesToTheControllerConnectionAtOnceAndAFailureHoldsFiveSeconds) {
    page->GetNameField()->SetText(CQMString("10.0.0.5:5000"), 0, 0);
    const std::uint32_t held = ConnectNow();
    EXPECT_FALSE(Has("Discovery Service:"));
    EXPECT_FALSE(Lines().empty());  // the controller connection's own steps
    // The panel is held so that the user can read the error before the list goes away; the fake
    // clock shows the wait without the test taking that long.
    EXPECT_GE(held, CRemoteLoginPage::kFailureHoldMs);
    EXPECT_EQ(server.IsConnected(), 0);
    ExpectIdleAfterwards();
}

TEST_F(RemoteLogin, TheDiscoveryServiceAndTheGatewayHandTheLinkToTheControllerConnection) {
    DiscoveryFinds(controller.Port(), false);
    const std::uint32_t held = ConnectNow();
    const std::string port = std::to_string(controller.Port());
    EXPECT_TRUE(InOrder(Lines(), {"Discovery Service: 127.0.0.1:" + std::to_string(service.Port()),
                                  "Found system at 127.0.0.1:" + port + ".", "Connecting to System at 127.0.0.1:" + port + "...",
                                  "Connected to System, logging in...", "Remote System Version is: 5.5 Build 115.0."}))
        << ::testing::PrintToString(Lines());
    EXPECT_EQ(server.IsConnected(), 1);
    // The password must not leak into a status line, whichever step wrote it.
    for (const std::string& line : Lines()) EXPECT_EQ(line.find(servertest::kPassword), std::string::npos) << line;
    // A success skips the failure hold, so the call has to come back sooner than kFailureHoldMs.
    EXPECT_LT(held, CRemoteLoginPage::kFailureHoldMs);
    EXPECT_EQ(flagWhileAsked.load(), 1);
    ExpectIdleAfterwards();
    // The link is the controller connection's now.
    CQMMSG ping(0, 8120);
    server.Send(&ping);
    EXPECT_TRUE(controller.WaitForRecord(8120));
}

TEST_F(RemoteLogin, RelayModeHasTheGatewayTryTheRelayFirst) {
    qmtest::FakeRelay relay{controller.Address()};
    // The relay's port must be in the settings before ConnectNow, since the discovery answer
    // carries just the relay flag and the controller's port.
    remotetest::SetPortSetting("RelayServerPort", relay.Port());
    DiscoveryFinds(controller.Port(), true);
    ConnectNow();
    const std::string relayAt = "Connecting to Relay Server at 127.0.0.1:" + std::to_string(relay.Port()) + "...";
    EXPECT_TRUE(InOrder(Lines(), {relayAt, "Connected to Relay Server.", "Connected to System, logging in..."}))
        << ::testing::PrintToString(Lines());
    EXPECT_FALSE(Has("Connecting to System at"));
    EXPECT_EQ(server.IsConnected(), 1);
}

TEST_F(RemoteLogin, EveryFailureIsShownAndFallsBackToTheControllerConnection) {
    // Nothing listens on this port, so discovery is announced, fails with an ERROR line, and the
    // attempt ends in the failure hold.
    DiscoveryAt(remotetest::ClosedPort());
    const std::uint32_t held = ConnectNow();
    EXPECT_TRUE(Has("Discovery Service: 127.0.0.1:"));
    EXPECT_TRUE(Has("ERROR: ")) << ::testing::PrintToString(Lines());
    EXPECT_GE(held, CRemoteLoginPage::kFailureHoldMs);
    ExpectIdleAfterwards();
    // The gateway refusing the login is shown the same way.
    DiscoveryFinds(controller.Port(), false);
    // Discovery now succeeds, so the wrong password is what stops this attempt.
    page->GetPasswordField()->SetText(CQMString("wrong"), 0, 0);
    ConnectNow();
    EXPECT_EQ(server.IsConnected(), 0);
    int errors = 0;
    // Each comparison adds 0 or 1, which counts the lines that begin with "ERROR: ".
    for (const std::string& line : Lines()) errors += line.rfind("ERROR: ", 0) == 0;
    EXPECT_GE(errors, 2);
}

TEST_F(RemoteLogin, AnAddressThatDoesNotParseEndsTheDiscoveryWithoutALine) {
    remotetest::SetTextSetting("DiscoveryHost", "discovery");
    remotetest::SetPortSetting("DiscoveryPort", service.Port());
    CQMString host;
    std::uint16_t port = 0;
    EXPECT_EQ(page->GetDiscoveryServiceAddress(host, port), 1);
    // Where the network resolves the name, host holds other text and the case under test cannot
    // arise.
    if (Text(host) != "discovery") GTEST_SKIP() << "the name resolves here";
    EXPECT_EQ(port, CRemoteLoginPage::kDiscoveryPort);
    EXPECT_EQ(page->ConnectRemote(CQMString("Home"), CQMString("x")), 0);
    // Exactly one line: the failed address adds no ERROR line, unlike a refused connection. The
    // port shown is kDiscoveryPort, not the one put in the settings.
    EXPECT_EQ(Lines(), std::vector<std::string>{"Discovery Service: discovery:500"});
}

// The position of the colon decides. The second text has three dots but no colon, the third has
// its colon before the first dot, and the last has neither dot nor colon.
TEST(RemoteLoginAddress, FourNumbersWithAColonAfterTheThirdDotAreAnAddress) {
    EXPECT_EQ(CRemoteLoginPage::IsAddressText(CQMString("10.0.0.5:5000")), 1);
    EXPECT_EQ(CRemoteLoginPage::IsAddressText(CQMString("my.home.system.name")), 0);
    EXPECT_EQ(CRemoteLoginPage::IsAddressText(CQMString("a:b.c.d")), 0);
    EXPECT_EQ(CRemoteLoginPage::IsAddressText(CQMString("Home")), 0);
}

}  // namespace
