/*
 * Runs the whole simulator over a real pseudo-terminal or loopback TCP connection, with small peer
 * classes playing the controller. The simulator serves on its own thread, so tests wait for a
 * command or connection before relying on it. Reads are bounded in real time and return what
 * arrived, so a missing answer shows up as a failed comparison.
 */
#include "drivers/integradrv/sim/iscpsimulator.h"

#include <gtest/gtest.h>

#include "drivers/integradrv/sim/iscppacketreader.h"
#include "platform/fdwait.h"
#include "platform/serialport.h"
#include "platform/tcpsocket.h"

namespace qmtest {
namespace {

// Limits each single wait for input, not a whole read.
constexpr std::uint32_t kReadMs = 2000;

// The controller's end of the serial line.
class SerialPeer {
public:
    // EXPECT is used because GoogleTest's ASSERT macros return from the function, which a
    // constructor doesn't allow.
    explicit SerialPeer(const std::string& device) {
        std::string error;
        EXPECT_TRUE(m_port.Open(device, platform::SerialSettings{}, &error)) << error;
    }
    void Write(const std::string& bytes) {
        ASSERT_EQ(m_port.Write(bytes.data(), static_cast<int>(bytes.size())), static_cast<int>(bytes.size()));
    }
    // Reads until the text ends with end or the real time runs out.
    std::string ReadUntil(const std::string& end) {
        std::string text;
        char c;
        // The length test comes first, since the subtraction would wrap round on a shorter text.
        while (text.size() < end.size() || text.compare(text.size() - end.size(), end.size(), end) != 0) {
            // Taking one byte at a time leaves whatever follows the end mark for the next call.
            if (m_port.ReadAvailable(&c, 1) == 1) text.push_back(c);
            else if (!m_port.WaitInput(kReadMs)) break;
        }
        return text;
    }

private:
    platform::SerialPort m_port;
};

IscpSimulator::Options Serial(std::string units) {
    IscpSimulator::Options options;
    options.units = std::move(units);
    return options;
}

IscpSimulator::Options Tcp(std::string units) {
    IscpSimulator::Options options;
    options.transport = IscpSimulator::Transport::kTcp;
    options.units = std::move(units);
    // A free port lets tests run beside each other or beside a device on the default port.
    options.tcpPort = 0;
    return options;
}

TEST(IscpSimulatorSerial, AnswersCommandsWithEofFramedReports) {
    IscpSimulator sim(Serial("1"));
    ASSERT_TRUE(sim.IsOpen());
    SerialPeer peer(sim.DevicePath());
    // The two noise bytes count as one dropped piece, checked at the end.
    peer.Write("xx!1PWR01\r");
    EXPECT_EQ(peer.ReadUntil("\x1A"), "!1PWR01\x1A");
    peer.Write("!1MVL2A\r");
    EXPECT_EQ(peer.ReadUntil("\x1A"), "!1MVL2A\x1A");
    ASSERT_TRUE(sim.WaitForCommands(2));
    EXPECT_EQ(sim.Received(), (std::vector<std::string>{"!1PWR01", "!1MVL2A"}));
    EXPECT_EQ(sim.Dropped(), 1);
}

TEST(IscpSimulatorSerial, OverLongAndForeignCommandsGoUnansweredAndTheLineGoesOn) {
    IscpSimulator::Options options = Serial("6");
    // Overrides the serial default of EOF alone.
    options.endMark = IscpEndMark::kEofCrLf;
    IscpSimulator sim(options);
    ASSERT_TRUE(sim.IsOpen());
    SerialPeer peer(sim.DevicePath());
    // Three commands in one write: the first is over-long and dropped, the second is for a unit
    // not on this line, so it is recorded without an answer. The first bytes to come back must
    // therefore be unit 6's report.
    peer.Write("!6" + std::string(300, 'Z') + "\r!1PWR01\r!6PWR01\r");
    EXPECT_EQ(peer.ReadUntil("\r\n"), "!6PWR01\x1A\r\n");
    ASSERT_TRUE(sim.WaitForCommand("!6PWR01"));
    EXPECT_EQ(sim.Received(), (std::vector<std::string>{"!1PWR01", "!6PWR01"}));
    EXPECT_EQ(sim.Dropped(), 1);
}

TEST(IscpSimulatorSerial, SilentDeviceTakesCommandsAndSendsWhatTheTestSays) {
    IscpSimulator sim(Serial("1"));
    ASSERT_TRUE(sim.IsOpen());
    SerialPeer peer(sim.DevicePath());
    sim.SetSilent(true);
    peer.Write("!1PWRQSTN\r");
    // Once the command is recorded, the silent device has dealt with it. The exact match below
    // then shows that no power report came before the scripted message.
    ASSERT_TRUE(sim.WaitForCommand("!1PWRQSTN"));
    ASSERT_TRUE(sim.Send("!1MVL30"));
    EXPECT_EQ(peer.ReadUntil("\x1A"), "!1MVL30\x1A");
}

// The controller's end of the TCP link.
class TcpPeer {
public:
    explicit TcpPeer(int port) : m_socket(platform::TcpConnect("127.0.0.1", port, kReadMs)) {
        EXPECT_GE(m_socket, 0);
    }
    // The peer owns its socket, so the connection lasts as long as the object.
    ~TcpPeer() { platform::SocketClose(m_socket); }
    void Write(const std::string& bytes) {
        ASSERT_EQ(platform::SocketSend(m_socket, bytes.data(), static_cast<int>(bytes.size())),
                  static_cast<int>(bytes.size()));
    }
    // The next whole packet's bytes, or what arrived before the real time ran out.
    std::string ReadPacket() {
        std::string bytes;
        char buffer[256];
        for (;;) {
            if (bytes.size() >= IscpPacketReader::kHeaderSize) {
                // Only the low byte of the data size is read, enough for data under 256 bytes.
                // "!1PWR01" with EOF CR LF is 10 bytes, so the packet is 26.
                std::size_t size = IscpPacketReader::kHeaderSize + static_cast<std::uint8_t>(bytes[11]);
                // Bytes that arrived behind the packet are returned with it, so read one answer
                // before causing the next.
                if (bytes.size() >= size) return bytes;
            }
            int n = platform::SocketRecv(m_socket, buffer, sizeof buffer);
            if (n > 0) bytes.append(buffer, static_cast<std::size_t>(n));
            else if (n == 0 || !platform::WaitReadableReal(m_socket, kReadMs)) return bytes;
        }
    }
    // True when the device closed the connection.
    bool Closed() {
        char c;
        // Readable with zero bytes received is how a closed connection shows. A timeout or a data
        // byte gives false.
        return platform::WaitReadableReal(m_socket, kReadMs) && platform::SocketRecv(m_socket, &c, 1) == 0;
    }

private:
    int m_socket;
};

TEST(IscpSimulatorTcp, AnswersPacketsWithPacketsEndingInEofCrLf) {
    IscpSimulator sim(Tcp("1"));
    ASSERT_TRUE(sim.IsOpen());
    EXPECT_NE(sim.Port(), IscpSimulator::kDefaultTcpPort);
    TcpPeer peer(sim.Port());
    peer.Write(MakeIscpPacket("!1PWR01\r"));
    EXPECT_EQ(peer.ReadPacket(), MakeIscpPacket("!1PWR01\x1A\r\n"));
}

TEST(IscpSimulatorTcp, MalformedPacketsAreDroppedAndTheNextIsAnswered) {
    IscpSimulator sim(Tcp("1"));
    ASSERT_TRUE(sim.IsOpen());
    TcpPeer peer(sim.Port());
    std::string badVersion = MakeIscpPacket("!1PWR01\r");
    // Byte 12 is the version.
    badVersion[12] = 2;
    std::string hugeSize = MakeIscpPacket("!1PWR01\r");
    // The highest byte of the data size, which makes it 0x7F000008.
    hugeSize[8] = 0x7f;
    // The mute command is well formed even without an end mark, so it is recorded, but the main
    // zone is off and stays quiet. The last command has no packet around it and counts as noise.
    peer.Write("noise" + badVersion + hugeSize + MakeIscpPacket("!1AMT01") + "!1PWR01\r");
    peer.Write(MakeIscpPacket("!1PWRQSTN\r"));
    // Also shows that none of the dropped power-on commands took effect.
    EXPECT_EQ(peer.ReadPacket(), MakeIscpPacket("!1PWR00\x1A\r\n"));
    ASSERT_TRUE(sim.WaitForCommand("!1PWRQSTN"));
    EXPECT_EQ(sim.Received(), (std::vector<std::string>{"!1AMT01", "!1PWRQSTN"}));
    // The noise, the wrong version, the huge size's signature and the rest of its packet, and
    // the bare command.
    EXPECT_EQ(sim.Dropped(), 5);
}

TEST(IscpSimulatorTcp, DroppedConnectionIsFollowedByTheNext) {
    IscpSimulator::Options options = Tcp("6");
    options.endMark = IscpEndMark::kEof;
    IscpSimulator sim(options);
    ASSERT_TRUE(sim.IsOpen());
    {
        TcpPeer first(sim.Port());
        // The connection must be accepted first, since Send returns false without one.
        ASSERT_TRUE(sim.WaitForConnections(1));
        EXPECT_TRUE(sim.Send("!6PWR01"));
        EXPECT_EQ(first.ReadPacket(), MakeIscpPacket("!6PWR01\x1A"));
        sim.DropConnection();
        EXPECT_TRUE(first.Closed());
        // The peer has seen the close, and no new connection exists yet.
        EXPECT_FALSE(sim.Send("!6PWR01"));
    }
    TcpPeer second(sim.Port());
    // The count covers all connections so far, so the second makes it 2 although the first is
    // gone.
    ASSERT_TRUE(sim.WaitForConnections(2));
    second.Write(MakeIscpPacket("!6PWRQSTN\r"));
    // Still off: the power message sent earlier was only written to the line and never changed the
    // unit's state.
    EXPECT_EQ(second.ReadPacket(), MakeIscpPacket("!6PWR00\x1A"));
}

}  // namespace
}  // namespace qmtest
