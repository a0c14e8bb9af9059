#include <gtest/gtest.h>

#include "common/qmregistry.h"
#include "common/tests/serverfixture.h"
#include "platform/debugoutput.h"

namespace servertest {
namespace {

using qmtest::WireRecord;

TEST(ControllerCipher, MatchesTheFipsVector) {
    std::array<std::uint8_t, 16> key{}, plain{};
    for (int i = 0; i < 16; ++i) {
        key[i] = static_cast<std::uint8_t>(i);
        plain[i] = static_cast<std::uint8_t>(i * 0x11);
    }
    const std::array<std::uint8_t, 16> expected{0x69, 0xc4, 0xe0, 0xd8, 0x6a, 0x7b, 0x04, 0x30,
                                                0xd8, 0xcd, 0xb7, 0x80, 0x70, 0xb4, 0xc5, 0x5a};
    EXPECT_EQ(qmtest::Aes128(key, plain), expected);
}

TEST_F(ServerTest, LogsInWithTheChallengeResponse) {
    qmtest::ServeLogin(controller, kChallenge, kPassword);
    ASSERT_EQ(server.ConnectLocal(controller.Address(), 3), 1);
    EXPECT_EQ(server.LoginFailed(), 0);
    WireRecord challenge, loginRecord;
    ASSERT_TRUE(controller.WaitForRecord(14, &challenge));
    EXPECT_TRUE(challenge.data.empty());
    ASSERT_TRUE(controller.WaitForRecord(27, &loginRecord));
    auto login = qmtest::ParseLogin(loginRecord);
    ASSERT_TRUE(login);
    EXPECT_EQ(login->protocol, 369);
    EXPECT_EQ(login->clientType, 3);
    EXPECT_EQ(login->userName, "Local Config");
    auto expected = qmtest::ExpectedLoginResponse(kChallenge, kPassword);
    EXPECT_EQ(login->response, std::vector<std::uint8_t>(expected.begin(), expected.end()));
    EXPECT_EQ(login->platformCode, 6);
    EXPECT_EQ(login->identities, (std::vector<std::string>{"kitchen-panel", "none"}));
    EXPECT_TRUE(server.IsConnected());
}

TEST_F(ServerTest, RefusalFailsAtOnce) {
    qmtest::ServeLogin(controller, kChallenge, "another password");
    StatusLog status;
    std::uint32_t start = clock.TickCount();
    EXPECT_EQ(server.ServiceConnectAt(controller.Address(), platform::kNoSocket, &status), 0);
    EXPECT_EQ(clock.TickCount(), start);  // the fake clock stood still: no time-out was waited for
    EXPECT_EQ(server.LoginFailed(), 1);
    EXPECT_FALSE(server.IsConnected());
    EXPECT_TRUE(status.Has("Getting Challenge String"));
    EXPECT_TRUE(status.Has("Connection Actively Refused by Gateway"));
}

TEST_F(ServerTest, UnansweredChallengeFailsAfterTenSeconds) {
    controller.Expect(14);
    StatusLog status;
    std::uint32_t start = clock.TickCount();
    {
        ClockTicker ticker(clock, 100);
        EXPECT_EQ(server.ServiceConnectAt(controller.Address(), platform::kNoSocket, &status), 0);
    }
    EXPECT_GE(clock.TickCount() - start, 10000u);
    EXPECT_TRUE(status.Has("ERROR: Communication error while logging in."));
    EXPECT_FALSE(server.IsConnected());
}

TEST_F(ServerTest, UnansweredLoginFails) {
    controller.Expect(14, [](const WireRecord& r) { return std::vector<WireRecord>{qmtest::ChallengeReply(r.senderId, kChallenge)}; })
        .Expect(27);
    StatusLog status;
    {
        ClockTicker ticker(clock, 100);
        EXPECT_EQ(server.ServiceConnectAt(controller.Address(), platform::kNoSocket, &status), 0);
    }
    EXPECT_EQ(server.LoginFailed(), 1);
    EXPECT_TRUE(status.Has("Connection Actively Refused by Gateway"));
}

TEST_F(ServerTest, ServiceLoginUsesThePasswordSettingAndNeverShowsIt) {
    const std::string setting = "set-by-installer";
    ASSERT_TRUE(CQMRegistry(CQMString("Connection")).WriteString(CQMString("ServicePassword"), CQMString(setting.c_str())));
    qmtest::ServeLogin(controller, kChallenge, setting);
    platform::DebugCapture capture;
    StatusLog status;
    ASSERT_EQ(server.ServiceConnectAt(controller.Address(), platform::kNoSocket, &status), 1);
    WireRecord loginRecord;
    ASSERT_TRUE(controller.WaitForRecord(27, &loginRecord));
    auto login = qmtest::ParseLogin(loginRecord);
    ASSERT_TRUE(login);
    EXPECT_EQ(login->userName, "Quillmont Service");
    EXPECT_EQ(login->clientType, 4);
    for (const auto& line : status.lines) EXPECT_EQ(line.find(setting), std::string::npos) << line;
    for (const auto& line : capture.Lines()) EXPECT_EQ(line.find(u"set-by-installer"), std::u16string::npos);
}

TEST_F(ServerTest, ServicePasswordDefault) {
    CQMString password = ServicePassword();
    password.ConvertTochar();
    EXPECT_STREQ(static_cast<const char*>(password), "k71)m#p4__+z9q2w");
}

TEST_F(ServerTest, ReportsReachTheControllerOnceConnected) {
    QMTrace(u"before the link");
    LogInToController();
    QMAssert("panel\\pages\\tile.cpp", 1008, 1);
    QMTrace(u"WARNING:GCU SLOW1");
    WireRecord assertion, trace;
    ASSERT_TRUE(controller.WaitForRecord(kMsgAssertReport, &assertion));
    ASSERT_TRUE(controller.WaitForRecord(kMsgTraceReport, &trace));
    std::vector<std::uint8_t> assertionBytes = assertion.Bytes(), traceBytes = trace.Bytes();
    CQMMSG a(reinterpret_cast<const QMT_HEADER*>(assertionBytes.data())), t(reinterpret_cast<const QMT_HEADER*>(traceBytes.data()));
    EXPECT_EQ(std::u16string(static_cast<const char16_t*>(a.GetString())), u"tile.cpp(line 1008: 5.5 Build 115.0 Rel)");
    EXPECT_EQ(std::u16string(static_cast<const char16_t*>(t.GetString())), u"WARNING:GCU SLOW1");
    int traces = 0;
    for (const auto& r : controller.Received()) traces += r.messageId == kMsgTraceReport;
    EXPECT_EQ(traces, 1);  // the one sent before the link never went out
}

}  // namespace
}  // namespace servertest
