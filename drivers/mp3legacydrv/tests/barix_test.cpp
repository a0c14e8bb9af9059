// The Barix component against its simulator: the command datagrams and the states they set, the
// stream connection's life, and the datagrams the devices send back.
#include <gtest/gtest.h>

#include "mp3legacyfixture.h"

namespace qmtest {
namespace {

// Works the Barix player from three sides. Commands go out as datagrams that the simulator
// records, Feed fills the player's buffer for the TCP stream, and SendFrom plays a device that
// talks back to the controller. Begin takes the two opening datagrams from the log, so a test that
// calls it starts with the next command.
class BarixPlayer : public Mp3LegacyTest {
protected:
    // The datagram carries a line end and a zero byte after the text. The length 3 keeps the zero,
    // which a plain C string would lose. A volume text brings its own line end, so it goes out
    // with two.
    static std::string Datagram(const std::string& text) { return text + std::string("\r\n\0", 3); }
    void Feed(int n, std::uint8_t fill = 0x55) {
        const std::vector<std::uint8_t> bytes(static_cast<std::size_t>(n), fill);
        // Each packet is given 26 ms of sound whatever its size, so the playing time in the buffer
        // depends on the number of packets, not on their bytes.
        patio->ProcessMP3Frame(CMP3FrameInfo{26.0}, bytes.data(), n, CMP3Source::kMP3Stream, 0);
    }
    // The stream begun: the volume and PLAY sent.
    void Begin() {
        Start();
        patio->PlayerCommand(2003);
        // No volume has been set yet, so the first one sent is 0.
        ASSERT_EQ(NextDatagram(), Datagram("v=0\r\n"));
        ASSERT_EQ(NextDatagram(), Datagram("c=1"));
    }
    // A datagram to the controller's command socket from a device at 127.0.0.x.
    void SendFrom(std::uint8_t lastByte, const std::string& bytes) {
        const platform::SocketHandle socket = platform::OpenDatagramSocket();
        // The source address is what marks the datagram as coming from that device, so the socket
        // is bound before sending; port 0 takes any free port.
        ASSERT_TRUE(platform::BindSocket(socket, platform::MakeSocketAddress(127, 0, 0, lastByte, 0)));
        platform::SendDatagram(socket, bytes.data(), static_cast<int>(bytes.size()), platform::MakeSocketAddress(127, 0, 0, 1, commandPort));
        platform::CloseSocketHandle(socket);
    }
};

TEST_F(BarixPlayer, TheVolumeIsAFifthOfThePercentAndMuteSendsZero) {
    Start();
    patio->SetVolume(50);
    // 50 / 5 = 10. The 9 bytes are the 4 of "v=10", its line end, the closing line end and the
    // zero.
    EXPECT_EQ(NextDatagram(), std::string("v=10\r\n\r\n\0", 9));
    int volume = 0;
    EXPECT_EQ(StateOf(patio, &volume), 1001);
    EXPECT_EQ(volume, 50);
    patio->SetMuted(1);
    patio->SetVolume(80);
    EXPECT_EQ(NextDatagram(), Datagram("v=0\r\n"));
    StateOf(patio, &volume);
    // While muted the player reports 0, not the 80 that was asked for.
    EXPECT_EQ(volume, 0);
    EXPECT_TRUE(Traced("Sending Volume Cmd :v=0"));
}

TEST_F(BarixPlayer, TheStreamStartsWithTheVolumeAndPlayAndItsBytesReachTheDevice) {
    Start();
    patio->PlayerCommand(2003);
    // Still changing, since neither datagram has gone out; 1002 follows once they have.
    EXPECT_EQ(StateOf(patio), 1003);
    EXPECT_EQ(NextDatagram(), Datagram("v=0\r\n"));
    EXPECT_EQ(NextDatagram(), Datagram("c=1"));
    ASSERT_TRUE(RunUntil([&] { return StateOf(patio) == 1002; }));
    ASSERT_TRUE(RunUntil([&] { return barixSim->Connected(); })) << "PLAY opens the stream connection";
    Feed(40000);
    // A different fill byte, so that the first and last bytes received show the order was kept.
    Feed(30000, 0x66);
    ASSERT_TRUE(RunUntil([&] { return barixSim->Audio().size() == 70000; }));
    const std::vector<std::uint8_t> audio = barixSim->Audio();
    EXPECT_EQ(audio.front(), 0x55);
    EXPECT_EQ(audio.back(), 0x66);
    EXPECT_TRUE(CCallLog::Contains(Call("SetPlayerReady", patio->ID(), 1))) << "past 65000 bytes";
    Feed(100);
    ASSERT_TRUE(RunUntil([&] { return barixSim->Audio().size() == 70100; }));
    // The later packet goes over the connection already open, with no second start.
    EXPECT_EQ(TraceCount("Starting MP3 Stream"), 1);
    EXPECT_EQ(barixSim->Connections(), 1);
}

TEST_F(BarixPlayer, TheBufferQuestions) {
    Start();
    EXPECT_TRUE(patio->MinBufferOK()) << "a packet was taken less than 3.5 s ago";
    Advance(3501);
    EXPECT_FALSE(patio->MinBufferOK());
    // 20 packets of 1625 bytes are 32500 bytes, half of the 65000 that count as 100 percent, and
    // 20 times 26 ms are 520 ms.
    for (int i = 0; i < 20; ++i) Feed(1625);
    EXPECT_EQ(patio->NormBufferPct(), 50) << "32500 bytes";
    EXPECT_TRUE(patio->MinBufferOK()) << "520 ms of sound";
    EXPECT_FALSE(patio->NormBufferOK());
    EXPECT_TRUE(patio->ReadyMP3Frame());
    // This brings the total to 65001, just past the mark: the buffer is now good and no further
    // packet is asked for, while the percentage still rounds down to 100.
    Feed(32501);
    EXPECT_TRUE(patio->NormBufferOK());
    EXPECT_FALSE(patio->ReadyMP3Frame());
    EXPECT_EQ(patio->NormBufferPct(), 100);
    Feed(65000);
    EXPECT_EQ(patio->NormBufferPct(), 200) << "not capped";
    patio->ClearMP3Stream();
    EXPECT_EQ(patio->NormBufferPct(), 0);
}

TEST_F(BarixPlayer, PauseAndResumeSendPauseThenPlayAgainAndAgain) {
    ASSERT_NO_FATAL_FAILURE(Begin());
    // The second round shows that a resume really ends the paused state; if it were left set, the
    // next pause and resume would start from the wrong state.
    for (int round = 0; round < 2; ++round) {
        patio->PlayerCommand(2001);
        EXPECT_EQ(NextDatagram(), Datagram("c=3")) << round;
        EXPECT_EQ(StateOf(patio), 1001);
        patio->PlayerCommand(2002);
        EXPECT_EQ(NextDatagram(), Datagram("c=1")) << round;
        EXPECT_EQ(StateOf(patio), 1002) << "playing again after the resume";
    }
    patio->PlayerCommand(2002);
    EXPECT_EQ(NextDatagram(), Datagram("c=3")) << "a resume while not paused is the device's pause key";
}

TEST_F(BarixPlayer, StopClosesTheStreamAndClearsTheBuffer) {
    ASSERT_NO_FATAL_FAILURE(Begin());
    ASSERT_TRUE(RunUntil([&] { return barixSim->Connected(); }));
    barixSim->Stall(true);
    Feed(1000);
    patio->PlayerCommand(2000);
    // Checked before any further pass is run: the stop empties the buffer within the call itself,
    // not when its datagram goes out.
    EXPECT_TRUE(patio->MP3Buffer().IsEmpty());
    EXPECT_EQ(NextDatagram(), Datagram("c=2&c=44"));
    // A stalled simulator reads nothing, so it has to read again before it can notice that the
    // connection has ended.
    barixSim->Stall(false);
    EXPECT_TRUE(RunUntil([&] { return !barixSim->Connected(); }));
    EXPECT_TRUE(Traced("Shutting Down Stream Socket for STOP"));
    EXPECT_EQ(StateOf(patio), 1001);
    patio->PlayerCommand(2004);
    patio->PlayerCommand(2999);
    EXPECT_TRUE(Asserted("barix", 265));
}

TEST_F(BarixPlayer, TheStreamClosesAfter10SecondsWithNothingToSend) {
    ASSERT_NO_FATAL_FAILURE(Begin());
    Feed(1000);
    ASSERT_TRUE(RunUntil([&] { return barixSim->Audio().size() == 1000; }));
    // 9000 ms stays under the limit with room for the few milliseconds RunUntil adds; the 1001 ms
    // after it bring the idle time past 10000.
    Advance(9000);
    Passes();
    EXPECT_TRUE(barixSim->Connected());
    Advance(1001);
    EXPECT_TRUE(RunUntil([&] { return !barixSim->Connected(); }));
    EXPECT_TRUE(Traced("Nothing to send, closing stream socket"));
    // Data that comes again opens a new one.
    Feed(500);
    // The simulator adds up the bytes of all its connections: 1000 from the first and 500 from the
    // second.
    EXPECT_TRUE(RunUntil([&] { return barixSim->Connections() == 2 && barixSim->Audio().size() == 1500; }));
}

TEST_F(BarixPlayer, ASendErrorClosesTheStreamWhichOpensAgainWhileDataWaits) {
    ASSERT_NO_FATAL_FAILURE(Begin());
    Feed(1000);
    ASSERT_TRUE(RunUntil([&] { return barixSim->Audio().size() == 1000; }));
    // Refusing comes before the close, so that the player cannot get a new connection before the
    // test has seen the failed one.
    barixSim->Refuse(true);
    barixSim->Close();
    ASSERT_TRUE(RunUntil([&] {
        // Only a send can reveal the closed connection, and a send needs data, so the buffer is
        // refilled whenever it runs empty. The loop below does the same because the stream opens
        // again only while data waits.
        if (patio->MP3Buffer().IsEmpty()) Feed(1000);
        return Traced("Closing TCP Socket");
    }));
    barixSim->Refuse(false);
    EXPECT_TRUE(RunUntil([&] {
        if (patio->MP3Buffer().IsEmpty()) Feed(1000);
        return barixSim->Connections() == 2 && barixSim->Connected();
    }));
}

TEST_F(BarixPlayer, DatagramsAreKeptForTheirOwnDeviceCutTo100BytesAndDroppedPast100) {
    Start();
    // The simulator answers to the address of the last datagram it received, so the player has to
    // send one first.
    patio->SetVolume(0);
    ASSERT_EQ(NextDatagram(), Datagram("v=0\r\n"));
    ASSERT_TRUE(barixSim->Answer(std::string(150, 'a')));
    ASSERT_TRUE(RunUntil([&] { return Traced("Received "); }));
    EXPECT_TRUE(Traced("Received " + std::string(100, 'a') + "\n"));
    EXPECT_FALSE(Traced(std::string(101, 'a')));
    // Another device's datagrams wait for its own component; garbage is only traced.
    SendFrom(7, "not ours");
    ASSERT_TRUE(barixSim->Answer(std::string("\x01\xFF", 2)));
    ASSERT_TRUE(RunUntil([&] { return Traced("Received .."); }));
    // The one left is the datagram from 127.0.0.7. The player takes out only those from its own
    // device, so the others add up.
    EXPECT_EQ(patio->NDatagrams(), 1);
    // Together with the one already kept these come to 102, which takes the pile past its limit of
    // 100.
    for (int i = 0; i < 101; ++i) SendFrom(7, "more");
    ASSERT_TRUE(RunUntil([&] { return patio->NDatagrams() >= 101; }));
    SendFrom(7, "last");
    EXPECT_TRUE(RunUntil([&] { return patio->NDatagrams() == 1; })) << "the pile was dropped";
}

TEST_F(BarixPlayer, AFailedSendClosesTheSharedSocketWhichOpensAgain) {
    std::string house = House();
    // The 20 characters replaced are the opening brace, the key and the old address. The new one
    // is the broadcast address, to which a socket not set up for broadcasting cannot send, so the
    // send itself fails.
    house.replace(house.find(R"({"host": "127.0.0.6")"), 20, R"({"host": "255.255.255.255")");
    Start(house);
    patio->SetVolume(40);
    ASSERT_TRUE(RunUntil([&] { return Traced("ERROR Sending command, shutting down UDP socket"); }));
    EXPECT_TRUE(Traced("ERROR Sending Command"));
    // Two openings: the first one and the one after the failure.
    EXPECT_TRUE(RunUntil([&] { return TraceCount("Connecting UDP socket") == 2 && patio->CommandSocketOpen(); }));
    EXPECT_TRUE(patio->CommandStackEmpty()) << "the failed command is not sent again";
}

}  // namespace
}  // namespace qmtest
