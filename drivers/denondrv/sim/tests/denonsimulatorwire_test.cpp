// The simulator on its two wires, spoken to with raw bytes as a driver would.
#include <gtest/gtest.h>

#include <string>

#include "drivers/denondrv/sim/denonserialsimulator.h"
#include "drivers/denondrv/sim/denontcpsimulator.h"
#include "platform/fdwait.h"
#include "platform/serialport.h"
#include "platform/tcpsocket.h"

namespace qmtest {
namespace {

// Upper bound for each blocking wait, so a simulator that stays silent fails the test instead of
// hanging it.
constexpr std::uint32_t kRealWaitMs = 2000;

// Bytes from a socket until the text ends with the expected answer's length.
std::string ReadSocket(int socket, std::size_t count) {
    std::string text;
    char buffer[256];
    // The time limit applies to each chunk, not to the whole answer. A chunk is appended whole, so
    // the text can come out longer than count, and surplus bytes then show up as a mismatch in the
    // caller's comparison.
    while (text.size() < count && platform::WaitReadableReal(socket, kRealWaitMs)) {
        const int n = platform::SocketRecv(socket, buffer, sizeof buffer);
        // Zero means the peer closed the connection and a negative result is an error. Either way
        // the bytes read so far are returned, which is an empty string after a drop.
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    return text;
}

TEST(DenonSimulatorWire, AnswersOnAPseudoTerminal) {
    DenonSerialSimulator simulator;
    ASSERT_TRUE(simulator.IsOpen());
    platform::SerialPort port;
    std::string error;
    ASSERT_TRUE(port.Open(simulator.DevicePath(), platform::SerialSettings{}, &error)) << error;
    // The second command is cut after "MV4" and completed by the next write, so the simulator has
    // to keep a partial line until its carriage return arrives.
    const std::string sent = "ZMON\rMV4";
    ASSERT_EQ(port.Write(sent.data(), static_cast<int>(sent.size())), static_cast<int>(sent.size()));
    ASSERT_EQ(port.Write("5\r", 2), 2);
    const std::string expected = "PWON\rZMON\rMV45\r";
    std::string answer(expected.size(), '\0');
    // Two commands produce three lines, because ZMON is answered with PWON as well as ZMON.
    ASSERT_TRUE(simulator.WaitForCommands(2, kRealWaitMs));
    EXPECT_EQ(port.Read(answer.data(), static_cast<int>(answer.size()), kRealWaitMs), static_cast<int>(expected.size()));
    EXPECT_EQ(answer, expected);
}

TEST(DenonSimulatorWire, AnswersOnTcpAndTakesANewConnectionAfterDroppingOne) {
    DenonTcpSimulator simulator;
    ASSERT_TRUE(simulator.IsOpen());
    int socket = platform::TcpConnect("127.0.0.1", simulator.Port(), kRealWaitMs);
    ASSERT_GE(socket, 0);
    ASSERT_EQ(platform::SocketSend(socket, "PW?\r", 4), 4);
    EXPECT_EQ(ReadSocket(socket, 10), "PWSTANDBY\r");
    simulator.DropConnection();
    EXPECT_EQ(ReadSocket(socket, 1), "");  // the receiver hung up
    platform::SocketClose(socket);
    socket = platform::TcpConnect("127.0.0.1", simulator.Port(), kRealWaitMs);
    ASSERT_GE(socket, 0);
    // The count includes the dropped connection, so 2 means the new one has been accepted.
    ASSERT_TRUE(simulator.WaitForConnections(2, kRealWaitMs));
    ASSERT_EQ(platform::SocketSend(socket, "ZM?\r", 4), 4);
    EXPECT_EQ(ReadSocket(socket, 6), "ZMOFF\r");
    platform::SocketClose(socket);
}

}  // namespace
}  // namespace qmtest
