// The test plug-in's links against device peers: a simulator on a pseudo-terminal and a loopback
// listener, in step mode and with the core's own threads.
#include <gtest/gtest.h>

#include "corefixture.h"
#include "platform/pseudoterminal.h"
#include "platform/fdwait.h"
#include "platform/tcpsocket.h"
#include "varkel/links/bridge.h"
#include "varkel/links/deviceinterface.h"

namespace {

// Plays the device at the far end of a link and checks both directions: commands must arrive as
// bytes, and the bytes written back must reach the driver and the zone. The two house texts differ
// in the link, a serial port named Bus or a TCP connection named Net, with the same kind of
// amplifier behind it. In step mode a command is queued first and goes out in a later CommPass;
// one test uses the core's real threads instead. Retries follow the fake clock, while waits for a
// peer take real time.
std::string SerialHouse(const std::string& device) {
    return R"({ "ports": { "COM1": ")" + device + R"(" },
  "links": [ { "name": "Bus", "interface": 77, "serial": { "port": "COM1", "baud": 19200 } } ],
  "components": [ { "name": "Amp", "type": 90001, "link": "Bus" } ] })";
}

std::string TcpHouse(int port) {
    return R"({ "links": [ { "name": "Net", "interface": 78, "tcp": { "host": "127.0.0.1", "port": )" +
           std::to_string(port) + R"( } } ],
  "components": [ { "name": "Amp", "type": 90001, "link": "Net" } ] })";
}

// What a peer sent on a socket, up to the first CR, within realMs.
std::string ReadLine(int socket, std::uint32_t realMs) {
    std::string line;
    char c;
    // The CR stays in the result. On a timeout the part read so far is returned, perhaps empty, so
    // the caller's comparison fails and shows it. The limit applies to each wait, not to the whole
    // line.
    while (line.empty() || line.back() != '\r') {
        if (platform::SocketRecv(socket, &c, 1) == 1) {
            line.push_back(c);
            continue;
        }
        if (!platform::WaitReadableReal(socket, realMs)) break;
    }
    return line;
}

class SerialLink : public CoreTest {
protected:
    // The pseudo-terminal is opened first because its path goes into the house text.
    void SetUp() override {
        ASSERT_TRUE(device.Open());
        ASSERT_TRUE(Build(SerialHouse(device.DevicePath())));
        ASSERT_NE(Controller(), nullptr);
        zone = Controller()->Zone(0);
    }
    // The call log's text for a volume that the driver reported for this zone.
    std::string Registered(int volume) {
        return "RegisterVolume(" + std::to_string(zone->ID()) + ", " + std::to_string(volume) + ")";
    }

    platform::PseudoTerminal device;
    CAudioZone* zone = nullptr;
};

TEST_F(SerialLink, CommandReachesTheDeviceAndTheAnswerComesBackOnTheCommThread) {
    system->StartStepping();
    ASSERT_TRUE(Controller()->SetZoneVolume(zone, 40));
    // One pass both connects and sends the command that was queued before there was a connection.
    system->CommPass();
    EXPECT_EQ(CCallLog::Count("TestLink.Connecting()"), 1);
    EXPECT_TRUE(CCallLog::Contains("TestLink.Connected(1)"));
    EXPECT_FALSE(CCallLog::Contains("TestLink.ConnectionError()"));
    EXPECT_EQ(device.ReadUntil("\r", 2000), "VOL1,40\r");
    // The device answers 38, not the 40 it was sent, so the registered volume can come only from
    // the answer.
    device.Write("VOL1,38\r");
    ASSERT_TRUE(CommUntil([&] { return CCallLog::Contains(Registered(38)); }));
    EXPECT_TRUE(CCallLog::Contains("TestLink.Received(VOL1,38, comm thread 1)"));
    EXPECT_EQ(zone->RegisteredVolume(), 38);
    CBridge::Statistics stats = system->LinkByName("Bus")->CommThread()->GetStatistics();
    EXPECT_EQ(stats.nSends, 1);
    // "VOL1,40\r" is eight characters, and so is the answer.
    EXPECT_EQ(stats.nBytesSent, 8);
    // A serial line may deliver the answer in pieces, so the number of receives has only a lower
    // bound; the byte count is exact.
    EXPECT_GE(stats.nReceives, 1);
    EXPECT_EQ(stats.nBytesReceived, 8);
}

TEST_F(SerialLink, TraceShowsTextAndBinaryFramesAsSentAndReceived) {
    system->StartStepping();
    Controller()->SetZoneVolume(zone, 12);
    Controller()->ZoneCommand(zone, CAudioZoneCtlr::kCmdZoneOn, 0, 0);
    // Two commands are waiting, hence two passes.
    system->CommPass();
    system->CommPass();
    device.Write("VOL1,12\r");
    // The log is read only after the answer has been handled, or the RECV line might still be
    // missing.
    ASSERT_TRUE(CommUntil([&] { return CCallLog::Contains(Registered(12)); }));
    const std::string log = TraceLog();
    // A text frame is traced without its CR, a binary one as hex bytes.
    EXPECT_NE(log.find("Test Serial Link: SEND: VOL1,12\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Test Serial Link: SEND: 02 4F 4E 01 03\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Test Serial Link: RECV: VOL1,12\n"), std::string::npos) << log;
}

TEST_F(SerialLink, RealThreadsCarryCommandsFromOtherThreads) {
    system->Start();
    std::thread client([&] { Controller()->SetZoneVolume(zone, 55); });
    // The join returns although the device has not answered yet, so setting a volume does not wait
    // for the device.
    client.join();
    EXPECT_EQ(device.ReadUntil("\r", 5000), "VOL1,55\r");
    device.Write("VOL1,55\r");
    EXPECT_TRUE(WaitFor([&] { return CCallLog::Contains("TestLink.Received(VOL1,55, comm thread 1)"); }));
    // The zone is changed by another thread than this one, so the test polls for it instead of
    // checking once.
    EXPECT_TRUE(WaitFor([&] { return zone->RegisteredVolume() == 55; }));
    system->Stop();
}

TEST_F(CoreTest, MissingSerialDeviceIsReportedAndTriedAgainLater) {
    ASSERT_TRUE(Build(SerialHouse("/nonexistent/tty")));
    system->StartStepping();
    system->CommPass();
    EXPECT_NE(TraceLog().find("/nonexistent/tty"), std::string::npos);
    CBridge* bridge = system->LinkByName("Bus")->CommThread();
    // No time has passed on the fake clock, so this pass must not try again; the next try comes
    // after the 5 seconds advanced below.
    system->CommPass();
    EXPECT_EQ(bridge->GetStatistics().nConnectionAttempts, 1);  // not before 5 s
    clock.Advance(5000);
    system->CommPass();
    EXPECT_EQ(bridge->GetStatistics().nConnectionAttempts, 2);
    EXPECT_EQ(bridge->GetStatistics().nConnectionFailures, 2);
    EXPECT_EQ(CCallLog::Count("TestLink.Connecting()"), 2);
    EXPECT_EQ(CCallLog::Count("TestLink.ConnectionError()"), 2);
    EXPECT_FALSE(CCallLog::Contains("TestLink.Connected("));
}

// A driver's timed read tells a failed port from silence, so that it stops waiting.
TEST_F(CoreTest, TimedReadsOfALineWhosePeerHungUpAreNegative) {
    // Held by pointer so that the test can close the device's end halfway through.
    auto device = std::make_unique<platform::PseudoTerminal>();
    ASSERT_TRUE(device->Open());
    ASSERT_TRUE(Build(SerialHouse(device->DevicePath())));
    system->StartStepping();
    system->CommPass();
    CDeviceInterface* link = system->LinkByName("Bus");
    std::uint8_t byte = 0;
    // Zero means that 100 ms passed in silence on a working line; a negative result means that the
    // port has failed.
    EXPECT_EQ(link->ReadByte(&byte, 100), 0);
    device.reset();
    EXPECT_LT(link->ReadByte(&byte, 100), 0);
    EXPECT_LT(link->Read(&byte, 1, 100), 0);
}

TEST_F(CoreTest, TcpLinkReachesALoopbackListenerThroughConnectTCP) {
    platform::TcpListener listener;
    ASSERT_TRUE(listener.Listen());
    // The listener picks the port, so it has to listen before the house text can be made.
    ASSERT_TRUE(Build(TcpHouse(listener.Port())));
    CAudioZone* zone = Controller()->Zone(1);
    system->StartStepping();
    system->CommPass();  // Run connects
    int peer = listener.Accept(2000);
    ASSERT_GE(peer, 0);
    EXPECT_TRUE(CCallLog::Contains("TestLink.Connected(1)"));
    Controller()->SetZoneVolume(zone, 7);
    system->CommPass();
    // Zone(1) is the second zone: the core counts from 0, the device's text from 1.
    EXPECT_EQ(ReadLine(peer, 2000), "VOL2,7\r");
    // "VOL2,9\r" is seven bytes; all of them must go out in one call.
    ASSERT_EQ(platform::SocketSend(peer, "VOL2,9\r", 7), 7);
    const std::string registered = "RegisterVolume(" + std::to_string(zone->ID()) + ", 9)";
    ASSERT_TRUE(CommUntil([&] { return CCallLog::Contains(registered); }));
    EXPECT_EQ(system->LinkByName("Net")->LinkKind(), 2);
    platform::SocketClose(peer);
    system->Stop();
}

TEST_F(CoreTest, TcpLinkConnectsAgainAfterThePeerDropsIt) {
    platform::TcpListener listener;
    ASSERT_TRUE(listener.Listen());
    ASSERT_TRUE(Build(TcpHouse(listener.Port())));
    system->StartStepping();
    system->CommPass();
    int first = listener.Accept(2000);
    ASSERT_GE(first, 0);
    platform::SocketClose(first);
    // The listener is still open, so the new connection succeeds before anyone accepts it: the
    // system completes it and holds it until the Accept below.
    ASSERT_TRUE(CommUntil([&] { return CCallLog::Count("TestLink.Connected(1)") == 2; }));
    EXPECT_EQ(CCallLog::Count("TestLink.ConnectionError()"), 1);  // the lost peer
    EXPECT_EQ(CCallLog::Count("TestLink.Connected(0)"), 1);
    EXPECT_EQ(CCallLog::Count("TestLink.Connecting()"), 2);
    int second = listener.Accept(2000);
    EXPECT_GE(second, 0);
    platform::SocketClose(second);
    system->Stop();
}

TEST_F(CoreTest, RefusedTcpConnectionIsReportedToTheLink) {
    int port;
    {
        // The listener closes at the end of this block, which leaves a port number where nobody
        // listens, so the connection is refused at once.
        platform::TcpListener listener;
        ASSERT_TRUE(listener.Listen());
        port = listener.Port();
    }
    ASSERT_TRUE(Build(TcpHouse(port)));
    system->StartStepping();
    system->CommPass();
    EXPECT_EQ(CCallLog::Count("TestLink.Connecting()"), 1);
    EXPECT_EQ(CCallLog::Count("TestLink.ConnectionError()"), 1);
    // A link that was never up gets the error but no Connected call, not even the Connected(0)
    // that a lost connection brings.
    EXPECT_FALSE(CCallLog::Contains("TestLink.Connected("));
    system->Stop();
}

}  // namespace
