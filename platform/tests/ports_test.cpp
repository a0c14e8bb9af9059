// Serial lines on pseudo-terminals, loopback TCP and named mutexes.
#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <memory>

#include "platform/clock.h"
#include "platform/fdwait.h"
#include "platform/modemlines.h"
#include "platform/namedmutex.h"
#include "platform/pseudoterminal.h"
#include "platform/serialport.h"
#include "platform/tcpsocket.h"
#include "tests/support/temproot.h"

namespace {

TEST(SerialPort, ReadsWhatThePeerWroteAndTimesOutOnTheProcessClock) {
    platform::PseudoTerminal peer;
    ASSERT_TRUE(peer.Open());
    platform::SerialPort port;
    std::string error;
    ASSERT_TRUE(port.Open(peer.DevicePath(), {0, 19200, 0, 2, 7, 2}, &error)) << error;
    EXPECT_EQ(port.Write("ping\r", 5), 5);
    EXPECT_EQ(peer.ReadUntil("\r", 2000), "ping\r");
    peer.Write("pong");
    char buffer[8] = {};
    EXPECT_EQ(port.Read(buffer, 4, 2000), 4);
    EXPECT_EQ(std::string(buffer, 4), "pong");

    platform::FakeClock clock;
    const std::uint32_t start = clock.TickCount();
    EXPECT_EQ(port.Read(buffer, 1, 500), 0);  // silence: the time-out passes in fake time
    EXPECT_GE(clock.TickCount() - start, 500u);
}

// Every framing a device line may have opens on a pseudo-terminal that was a plain 8N1 line just
// before, as a device's simulator stands in for it whatever its parity.
TEST(SerialPort, APseudoTerminalOpensWithEveryFraming) {
    platform::PseudoTerminal peer;
    ASSERT_TRUE(peer.Open());
    for (int parity : {0, 1, 2})
        for (int dataBits : {8, 7})
            for (int stopBits : {1, 2}) {
                platform::SerialPort port;
                std::string error;
                ASSERT_TRUE(port.Open(peer.DevicePath(), {0, 9600, 0, 0, 8, 1}, &error)) << error;
                EXPECT_TRUE(port.Open(peer.DevicePath(), {0, 9600, 0, parity, dataBits, stopBits}, &error))
                    << parity << dataBits << stopBits << ": " << error;
            }
}

// A pseudo-terminal has no RS-485 mode: the port opens as a plain line.
TEST(SerialPort, TheRs485PortModesOpenAPseudoTerminalAsAPlainLine) {
    for (int mode : {1, 2}) {
        platform::PseudoTerminal peer;
        ASSERT_TRUE(peer.Open());
        platform::SerialPort port;
        std::string error;
        ASSERT_TRUE(port.Open(peer.DevicePath(), {mode, 9600, 0, 0, 8, 1}, &error)) << mode << ": " << error;
        EXPECT_EQ(port.Write("\x01\x00", 2), 2);
        EXPECT_EQ(peer.ReadUntil(std::string(1, '\0'), 2000), std::string("\x01\x00", 2)) << mode;
    }
}

TEST(SerialPort, RefusesWhatItCannotOpen) {
    platform::SerialPort port;
    std::string error;
    EXPECT_FALSE(port.Open("/nonexistent/tty", {}, &error));
    EXPECT_NE(error.find("/nonexistent/tty"), std::string::npos);
    platform::PseudoTerminal peer;
    ASSERT_TRUE(peer.Open());
    EXPECT_FALSE(port.Open(peer.DevicePath(), {0, 12345, 0, 0, 8, 1}, &error));
    EXPECT_NE(error.find("baud"), std::string::npos);
    EXPECT_EQ(port.Write("x", 1), -1);
}

TEST(SerialPort, APeerThatHangsUpFailsTheLine) {
    platform::SerialPort port;
    std::string error;
    {
        platform::PseudoTerminal peer;
        ASSERT_TRUE(peer.Open());
        ASSERT_TRUE(port.Open(peer.DevicePath(), {}, &error)) << error;
    }
    char byte;
    EXPECT_EQ(port.ReadAvailable(&byte, 1), -1);
    // The timed read answers the failure too, not a silence to wait through again.
    EXPECT_EQ(port.Read(&byte, 1, 500), -1);
}

// A pseudo-terminal has no modem lines: those registered for its path stand in, from the open on.
TEST(SerialPort, APseudoTerminalUsesTheModemLinesRegisteredForItsPath) {
    platform::PseudoTerminal peer;
    ASSERT_TRUE(peer.Open());
    auto lines = std::make_shared<platform::SimulatedModemLines>();
    platform::RegisterModemLines(peer.DevicePath(), lines);
    platform::SerialPort port;
    bool cts = true;
    EXPECT_FALSE(port.GetCts(&cts));
    EXPECT_FALSE(port.SetRts(true));
    std::string error;
    ASSERT_TRUE(port.Open(peer.DevicePath(), {0, 9600, 0, 2, 8, 1}, &error)) << error;
    EXPECT_TRUE(port.GetCts(&cts));
    EXPECT_FALSE(cts);
    lines->SetCts(true);
    EXPECT_TRUE(port.GetCts(&cts));
    EXPECT_TRUE(cts);
    EXPECT_TRUE(port.SetRts(true));
    EXPECT_TRUE(lines->Rts());
    EXPECT_TRUE(port.SetRts(false));
    EXPECT_FALSE(lines->Rts());
    platform::UnregisterModemLines(peer.DevicePath());
    EXPECT_EQ(platform::RegisteredModemLines(peer.DevicePath()), nullptr);
}

// A device simulated in another process shares its lines in a file of the root folder, found by
// the pseudo-terminal's number: each side's line reaches the other, and the file goes with the
// device's lines. A link planted in the file's place is not followed.
TEST(SerialPort, APseudoTerminalUsesTheModemLinesAnotherProcessShares) {
    qmtest::TempRoot root;
    platform::PseudoTerminal peer;
    ASSERT_TRUE(peer.Open());
    auto device = std::make_unique<platform::SimulatedModemLines>();
    device->SetCts(true);
    ASSERT_TRUE(device->Share(peer.DevicePath()));
    EXPECT_FALSE(device->Share(peer.DevicePath()));
    platform::SerialPort port;
    std::string error;
    ASSERT_TRUE(port.Open(peer.DevicePath(), {0, 9600, 0, 2, 8, 1}, &error)) << error;
    bool cts = false;
    EXPECT_TRUE(port.GetCts(&cts));
    EXPECT_TRUE(cts);
    device->SetCts(false);
    EXPECT_TRUE(port.GetCts(&cts));
    EXPECT_FALSE(cts);
    EXPECT_TRUE(port.SetRts(true));
    EXPECT_TRUE(device->Rts());
    EXPECT_TRUE(port.SetRts(false));
    EXPECT_FALSE(device->Rts());
    port.Close();

    const std::filesystem::path folder = root.Path() / "modemlines";
    ASSERT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
    const std::filesystem::path file = std::filesystem::directory_iterator(folder)->path();
    device.reset();
    EXPECT_FALSE(std::filesystem::exists(file));
    root.WriteFile("elsewhere", "11");
    std::filesystem::create_symlink(root.Path() / "elsewhere", file);
    ASSERT_TRUE(port.Open(peer.DevicePath(), {0, 9600, 0, 2, 8, 1}, &error)) << error;
    EXPECT_FALSE(port.GetCts(&cts) && cts);
    EXPECT_EQ(root.ReadFile("elsewhere"), "11");
}

TEST(TcpSocket, ConnectsSendsAndSeesThePeerClose) {
    platform::TcpListener listener;
    ASSERT_TRUE(listener.Listen());
    int s = platform::TcpConnect("127.0.0.1", listener.Port(), 2000);
    ASSERT_GE(s, 0);
    int peer = listener.Accept(2000);
    ASSERT_GE(peer, 0);
    char byte;
    EXPECT_EQ(platform::SocketPeek(s, &byte, 1), -1);  // nothing yet
    EXPECT_EQ(platform::SocketSend(peer, "abc", 3), 3);
    for (int i = 0; i < 1000 && platform::SocketBytesWaiting(s) < 3; ++i) platform::WaitReadableReal(s, 10);
    EXPECT_EQ(platform::SocketBytesWaiting(s), 3);
    char buffer[4] = {};
    EXPECT_EQ(platform::SocketRecv(s, buffer, 3), 3);
    platform::SocketClose(peer);
    for (int i = 0; i < 1000 && platform::SocketPeek(s, &byte, 1) != 0; ++i) platform::WaitReadableReal(s, 10);
    EXPECT_EQ(platform::SocketPeek(s, &byte, 1), 0);
    platform::SocketClose(s);
    EXPECT_EQ(platform::TcpConnect("127.0.0.1", 0, 100), -1);
}

TEST(NamedMutex, OneHolderAtATimeUntilReleased) {
    qmtest::TempRoot root;
    platform::FakeClock clock;
    platform::NamedMutex first("GatewayMutex");
    platform::NamedMutex second("GatewayMutex");
    ASSERT_TRUE(first.Lock(100));
    EXPECT_FALSE(second.Lock(100));
    first.Unlock();
    EXPECT_TRUE(second.Lock(100));
    EXPECT_TRUE(std::filesystem::exists(root.Path() / "run" / "GatewayMutex.lock"));
    platform::NamedMutex sneaky("../escape");
    EXPECT_TRUE(sneaky.Lock(0));
    EXPECT_FALSE(std::filesystem::exists(root.Path() / "escape.lock"));
}

}  // namespace
