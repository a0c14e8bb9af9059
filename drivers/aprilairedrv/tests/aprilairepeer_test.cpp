// The peer pass-through: a peer's lines reach the bus ahead of the queued commands, and a
// question the controller can answer is answered at once on the peer's socket.
#include <sys/socket.h>
#include <unistd.h>

#include "drivers/aprilairedrv/tests/aprilairefixture.h"
#include "platform/socket.h"
#include "tests/support/loopback.h"
#include "varkel/runtime/calllog.h"

namespace {

using qmtest::AprilaireTest;

class AprilairePeerTest : public AprilaireTest {
protected:
    AprilairePeerTest() { EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM, 0, m_sockets), 0); }
    ~AprilairePeerTest() override {
        close(m_sockets[0]);
        close(m_sockets[1]);
    }
    void PeerSends(const std::string& bytes) { bus->HandlePeerSendData(m_sockets[0], reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<int>(bytes.size())); }
    // What the peer got back, without waiting.
    std::string PeerGot() {
        char buffer[256];
        const ssize_t n = recv(m_sockets[1], buffer, sizeof buffer, MSG_DONTWAIT);
        return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
    }
    std::vector<std::string> PeerLines() {
        std::vector<std::string> texts;
        for (const CAprilaireInterface::Line& line : bus->PeerQueue()) texts.push_back(line.text);
        return texts;
    }

private:
    int m_sockets[2] = {-1, -1};
};

TEST_F(AprilairePeerTest, APeersSetPointQuestionIsAnsweredAtOnceAndStillGoesToTheBusFirst) {
    Start();
    Feed("SN3 SCALE=C\rSN3 SC=23C\rSN3 SH=20C\r");
    ASSERT_EQ(At(kDen)->CoolSetpoint(CTemp(0, 78, 0)), 1);
    PeerSends("\r\n SN3 SC?\r");
    EXPECT_EQ(PeerGot(), "SN3 SC=23C\r");
    EXPECT_TRUE(Traced("PEER INTERCEPT :SN3 SC=23C"));
    PeerSends("SN3 SH?\nSN12 M?\rSN");
    EXPECT_EQ(PeerGot(), "SN3 SH=20C\rSN12 \r");
    PeerSends(" F?\r");
    EXPECT_EQ(PeerGot(), "");
    EXPECT_EQ(PeerLines(), (std::vector<std::string>{"SN3 SC?", "SN3 SH?", "SN12 M?", "SN F?"}));
    EXPECT_EQ(bus->PeerQueue()[3].kind, CAprilaireInterface::kPeerThermostatLine);
    EXPECT_EQ(bus->PeerQueue()[0].kind, CAprilaireInterface::kPeerLine);
    // The peer's lines leave before the den's set point.
    Taken();
    ASSERT_TRUE(Drive([&] { return Count("SN12 SC=78") == 1; }));
    const std::vector<std::string> lines = Lines();
    const auto first = std::find(lines.begin(), lines.end(), "SN3 SC?");
    ASSERT_NE(first, lines.end());
    EXPECT_LT(first - lines.begin(), std::find(lines.begin(), lines.end(), "SN12 SC=78") - lines.begin());
}

TEST_F(AprilairePeerTest, OnlyThermostatLinesOfAPeerReachTheBus) {
    struct Case {
        const char* line;
        bool accepted;
    };
    const Case cases[] = {
        {"SN?", true},          {"SN3 SC?", true},       {"SN12 SC=74", true},       {"SN HVAC?", true},
        {"SN123 SC?", false},   {"SN3SC?", false},       {"XX3 SC?", false},         {"SN3 \x01", false},
        {"SN?x", false},        {"", false},             {"SN3 ", true},
    };
    for (const Case& c : cases) EXPECT_EQ(AprilairePeerLineAccepted(c.line), c.accepted) << c.line;
    EXPECT_FALSE(AprilairePeerLineAccepted("SN3 " + std::string(33, 'A')));
    EXPECT_TRUE(AprilairePeerLineAccepted("SN3 " + std::string(32, 'A')));
    Start();
    PeerSends("DROP TABLE\rSN3 " + std::string(40, 'A') + "\r");
    EXPECT_TRUE(PeerLines().empty());
    // A peer buffer that fills without a line end is emptied.
    PeerSends(std::string(600, 'S'));
    EXPECT_TRUE(Asserted("aprilairei", 767));
    PeerSends("\rSN3 T?\r");
    EXPECT_EQ(PeerLines(), (std::vector<std::string>{"SN3 T?"}));
}

// A peer on loopback TCP, through the listener the house file gives the link: answered on its own
// connection, its lines on the bus; a line that fails the check goes nowhere, and a peer that
// leaves is let go.
TEST_F(AprilaireTest, APeerReachesThePassThroughThroughTheHouseFilesListener) {
    const std::uint16_t port = qmtest::FreeLoopbackPort();
    ASSERT_NE(port, 0);
    peerListener = R"("peer": { "port": )" + std::to_string(port) + " }, ";
    Start();
    Feed("SN3 SCALE=C\rSN3 SC=23C\r");
    const platform::SocketHandle peer = platform::OpenStreamSocket();
    ASSERT_TRUE(platform::ConnectSocket(peer, platform::MakeSocketAddress(127, 0, 0, 1, port)));
    ASSERT_TRUE(platform::SetSocketNonBlocking(peer, true));
    ASSERT_TRUE(qmtest::SendAll(peer, "SN3 SC?\rDROP TABLE\r"));
    std::vector<std::uint8_t> got;
    EXPECT_TRUE(PassUntil([&] {
        qmtest::ReadWithin(peer, got, 0);
        return std::string(got.begin(), got.end()) == "SN3 SC=23C\r";
    }));
    Taken();
    EXPECT_TRUE(Drive([&] { return Count("SN3 SC?") == 1; }));
    EXPECT_TRUE(Traced("Peer line dropped: not a thermostat line"));
    platform::CloseSocketHandle(peer);
    EXPECT_TRUE(PassUntil([&] { return Traced("Peer gone"); }));
}

}  // namespace
