// The procedures' synchronous reads on a loopback connection whose server side the test writes
// itself, on the fake clock: lines of other kinds dropped, play statuses skipped, refusals ending a
// wait at once and the time-outs counted in fake time.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "drivers/escientdrv/escientmp3.h"
#include "drivers/escientdrv/sim/fireballserver.h"
#include "platform/clock.h"
#include "platform/tcpsocket.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/runtime/calllog.h"

namespace {

using qmtest::FireballServer;

// Runs one CEscientProc directly on a socket pair, without a core: the test plays the server by
// writing raw lines to one end, and the procedure reads or sends on the other. DoProc() ties the
// procedure to the client socket and to the component that keeps its statistics, so it comes
// before the other calls. Bytes cross the loopback in real time while time-outs run on the fake
// clock, so the helpers wait for delivery before a read starts.
class EscientProcTest : public testing::Test {
protected:
    void SetUp() override {
        CCallLog::Enable(true);
        CCallLog::Clear();
        ASSERT_TRUE(listener.Listen());
        // One thread can do both ends because the listening socket queues the connection until
        // Accept() takes it.
        client = platform::TcpConnect("127.0.0.1", listener.Port(), 2000);
        server = listener.Accept(2000);
        ASSERT_GE(client, 0);
        ASSERT_GE(server, 0);
        music.SetTraceOn(1);
        ASSERT_TRUE(proc.DoProc(client, &music, nullptr));
    }
    void TearDown() override {
        platform::SocketClose(client);
        platform::SocketClose(server);
        CCallLog::Enable(false);
    }
    // The server's bytes, there before the read starts.
    void ServerSends(const std::string& bytes) {
        ASSERT_EQ(platform::SocketSend(server, bytes.data(), static_cast<int>(bytes.size())), static_cast<int>(bytes.size()));
        // A read moves the fake clock much faster than real time, so bytes still on their way
        // could arrive after its time-out.
        WaitForBytes(client, static_cast<int>(bytes.size()));
    }
    // Loopback delivers in real time: bounded, polled.
    static void WaitForBytes(int socket, int n) {
        for (int i = 0; i < 2000 && platform::SocketBytesWaiting(socket) < n; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    std::string ServerReads() {
        std::string got;
        char bytes[512];
        // Stops at the first receive that gives nothing, so call WaitForBytes() first or the
        // command may come back cut short.
        for (int n; (n = platform::SocketRecv(server, bytes, sizeof bytes)) > 0;) got.append(bytes, static_cast<std::size_t>(n));
        return got;
    }

    platform::FakeClock clock;
    platform::TcpListener listener;
    int client = -1;
    int server = -1;
    // Declared before music, which is built from its address; members are destroyed in reverse, so
    // def outlives music.
    CSystemComponentDef def{5011, CQMString("Escient Fireball E-120"), CQMString("Device ID"), 0, 0};
    CEscientMP3 music{&def};
    CEscientProc proc;
};

TEST_F(EscientProcTest, ReadMessageDropsLinesOfOtherKinds) {
    ServerSends("HELLO\rESCX0101000\r");
    CEscientBuffer buffer(128);
    ASSERT_TRUE(proc.ReadMessage(&buffer, 1000));
    EXPECT_EQ(std::string(buffer.Data(), static_cast<std::size_t>(buffer.Length())), "ESCX0101000\r");
    EXPECT_EQ(music.GetStatistics().nReceiveErrors, 1);
    // Dropped lines count too: 6 bytes of HELLO with its \r and 12 of the message make 18.
    EXPECT_EQ(music.GetStatistics().nBytesReceived, 18);
}

TEST_F(EscientProcTest, ReadMessageTimesOutOnTheFakeClock) {
    const std::uint32_t start = platform::TickCount();
    CEscientBuffer buffer(128);
    EXPECT_FALSE(proc.ReadMessage(&buffer, 1000));
    // Nothing in the test advances the clock, so the read's own waiting has to move it, by 1000 to
    // 1099 ms here.
    EXPECT_GE(platform::TickCount() - start, 1000u);
    EXPECT_LT(platform::TickCount() - start, 1100u);
    EXPECT_FALSE(proc.ReadMessage(nullptr, 1000));
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(escientproc, 192)"));
}

TEST_F(EscientProcTest, ReadMessageFailsWhenTheBufferFillsOrTheServerCloses) {
    ServerSends("ESCX2003002000212003abc\r");
    // The line is 24 bytes long and cannot fit in 8, so the read fails instead of giving back a
    // part.
    CEscientBuffer small(8);
    EXPECT_FALSE(proc.ReadMessage(&small, 1000));
    platform::SocketClose(server);
    // Keeps TearDown() from closing the same descriptor a second time.
    server = -1;
    CEscientBuffer buffer(128);
    const std::uint32_t start = platform::TickCount();
    EXPECT_FALSE(proc.ReadMessage(&buffer, 1000));
    // A closed connection ends the read before its 1000 ms are used up.
    EXPECT_LT(platform::TickCount() - start, 1000u);
}

TEST_F(EscientProcTest, ReadReplySkipsPlayStatuses) {
    ServerSends(FireballServer::PlayStatus(1, 1, "Abba", "Arrival", "Waterloo", 3) + FireballServer::Message(50, 2, {"4"}));
    CEscientBuffer buffer(256);
    ASSERT_TRUE(proc.ReadReply(&buffer, 1000));
    const CEscientParser reply = ParseReply(buffer);
    EXPECT_EQ(reply.MessageClass(), 50);
    EXPECT_EQ(reply.FieldNumber(0), 4);
}

TEST_F(EscientProcTest, WaitAckTakesTheAcknowledgementOrTheRefusal) {
    struct Case {
        std::string lines;
        int result;
        bool early;  // ends before the time-out
    };
    // A refusal and a time-out both give 0, so early tells them apart: codes 05 and 11 end the
    // wait at once, while a lone play status or silence lets it run its full 1000 ms.
    const Case cases[] = {
        {"ESCX0101000\r", 1, true},
        {"ESCX0105000\r", 0, true},
        {"ESCX0111000\r", 0, true},
        {"ESCX0112000\rESCX2001001000212\rESCX0101000\r", 1, true},  // others are waited past
        {FireballServer::PlayStatus(1, 1, "A", "B", "C", 1), 0, false},
        {"", 0, false},
    };
    for (const Case& c : cases) {
        if (!c.lines.empty()) ServerSends(c.lines);
        const std::uint32_t start = platform::TickCount();
        EXPECT_EQ(proc.WaitAck(1000), c.result) << c.lines;
        EXPECT_EQ(platform::TickCount() - start < 1000u, c.early) << c.lines;
        // Drops what a case left unread, so that it cannot answer the next one.
        ASSERT_TRUE(proc.FlushInput());
    }
}

TEST_F(EscientProcTest, SendTracesAndCountsTheCommand) {
    CEscientCommand greet(70, 2);
    greet.AddNumber2(10);
    ASSERT_TRUE(proc.Send(greet));
    EXPECT_EQ(music.GetStatistics().nSends, 1);
    // ESCX, class 70, code 02, field count 001, field length 0002, the field 10 and \r: 4 + 2 + 2
    // + 3 + 4 + 2 + 1 = 18.
    EXPECT_EQ(music.GetStatistics().nBytesSent, 18);
    WaitForBytes(server, 18);
    EXPECT_EQ(ServerReads(), "ESCX7002001000210\r");
}

TEST_F(EscientProcTest, FlushInputDropsWhatWaits) {
    // 312 bytes, in which a valid acknowledgement follows text with no line end; both have to go,
    // or a later WaitAck() could take the old acknowledgement for its own.
    ServerSends(std::string(300, 'x') + "ESCX0101000\r");
    ASSERT_TRUE(proc.FlushInput());
    EXPECT_EQ(platform::SocketBytesWaiting(client), 0);
}

}  // namespace
