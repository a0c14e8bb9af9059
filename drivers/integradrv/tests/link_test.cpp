// The Integra link against the simulated receiver: framing on both transports, the pacing of
// commands and queries, the reply wait, and bad input from the line.
#include "integrafixture.h"

#include "drivers/integradrv/sim/iscppacketreader.h"
#include "varkel/links/deviceinterface.h"

namespace {

using qmtest::MakeIscpPacket;
using Transport = qmtest::IscpSimulator::Transport;

// Sends receiver commands and raw bytes over the Integra link and checks framing, timing and
// recovery, on serial and TCP alike where the behaviour is shared. A test starts from a house with
// one receiver, and the fake clock is moved with Advance, so waits are tested to the millisecond.
// Input is judged by the main zone's volume or mute state, or by the trace. Tests for one
// transport use derived fixtures with their own instantiation. Bytes builds strings with zero
// bytes in them, at which a conversion from a plain literal would stop.
std::string Bytes(std::initializer_list<int> values) {
    std::string bytes;
    for (int v : values) bytes.push_back(static_cast<char>(v));
    return bytes;
}

class IntegraLink : public IntegraTest, public testing::WithParamInterface<Transport> {
protected:
    // A fatal failure inside Build makes gtest skip the test body.
    void SetUp() override { Build(GetParam(), {{"Receiver", 10154}}); }
    CAudioZoneCtlr* Receiver() { return Component<CAudioZoneCtlr>("Receiver"); }
    CAudioZone* MainZone() { return Receiver()->Zone(0); }
    // What the simulator sends, framed for the transport.
    std::string Framed(const std::string& message) { return sim->Frame(message); }
    bool Serial() const { return GetParam() == Transport::kSerial; }
};

TEST_P(IntegraLink, PowerOnGoesOutFramedForTheLine) {
    Receiver()->ZoneCommand(MainZone(), CAudioZoneCtlr::kCmdZoneOff, 0, 0);
    ASSERT_TRUE(SettleSent("!1PWR00"));
    // The gap after a power command runs out here, and clearing puts the next command at the start
    // of the raw bytes.
    Advance(1500);
    sim->ClearReceived();
    Receiver()->SetActiveSource(MainZone(), Receiver()->Source(0));
    ASSERT_TRUE(SettleSent("!1PWR01"));
    // The TCP form is a 16-byte header and the data: "ISCP", header size 0x10, data size 8,
    // version 1 and three zero bytes, then the 7 characters of !1PWR01 and a CR, which make the 8.
    const std::string expected =
        Serial() ? std::string("!1PWR01\r")
                 : Bytes({0x49, 0x53, 0x43, 0x50, 0x00, 0x00, 0x00, 0x10, 0x00, 0x00, 0x00, 0x08, 0x01,
                          0x00, 0x00, 0x00, 0x21, 0x31, 0x50, 0x57, 0x52, 0x30, 0x31, 0x0D});
    EXPECT_EQ(sim->RawReceived().substr(0, expected.size()), expected);
    EXPECT_TRUE(Traced(Serial() ? "SEND: !1PWR01" : "SEND> !1PWR01"));
}

TEST_P(IntegraLink, QueriesWaitUntilCommandsHavePausedForASecond) {
    Passes();  // the first poll's power query is held back
    EXPECT_FALSE(Received("!1PWRQSTN"));
    Receiver()->SetZoneVolume(MainZone(), 0x20);
    ASSERT_TRUE(SettleSent("!1MVL20"));
    // Exactly 1000 ms after the command the query is still held; it goes at 1001.
    Advance(1000);
    Passes();
    EXPECT_FALSE(Received("!1PWRQSTN"));
    Advance(1);
    EXPECT_TRUE(SettleSent("!1PWRQSTN"));
}

TEST_P(IntegraLink, AnAwaitedAnswerHoldsTheLineForASecondAtMost) {
    sim->SetSilent(true);
    // This runs out the pause that holds back queries, so that only the missing answer delays the
    // second query.
    Advance(1001);
    Receiver()->ClientActivatedZone(MainZone());  // power, source and volume queries
    ASSERT_TRUE(SettleSent("!1PWRQSTN"));
    Advance(1000);
    Passes();
    EXPECT_FALSE(Received("!1SLIQSTN"));
    Advance(1);
    EXPECT_TRUE(SettleSent("!1SLIQSTN"));
    EXPECT_TRUE(Traced("WARNING: Timeout waiting for response"));
}

TEST_P(IntegraLink, AnAnswerEndsTheWaitAndThePowerGapStillHolds) {
    Receiver()->ZoneCommand(MainZone(), CAudioZoneCtlr::kCmdZoneOff, 0, 0);
    Receiver()->SetZoneVolume(MainZone(), 0x10);
    ASSERT_TRUE(SettleSent("!1PWR00"));
    ASSERT_TRUE(PassUntil([&] { return Traced("RECV"); }));
    // The answer has ended the reply wait, so the volume is now held only by the 1500 ms gap after
    // a power command: 1499 is too early, and one more lets it go.
    Advance(1499);
    Passes();
    EXPECT_FALSE(Received("!1MVL10"));
    Advance(1);
    EXPECT_TRUE(SettleSent("!1MVL10"));
}

TEST_P(IntegraLink, MessagesAreCutFromNoiseSplitsAndEndMarks) {
    Advance(1000);  // volume reports count once the volume has settled
    const std::string volume = Framed("!1MVL30");
    // Six bytes are less than a whole message on either transport, so the driver must keep them
    // across passes until the rest arrives, with a second message right behind it.
    ASSERT_TRUE(sim->SendRaw("xx" + volume.substr(0, 6)));
    Passes(5);
    ASSERT_TRUE(sim->SendRaw(volume.substr(6) + Framed("!1AMT01")));
    // Mute is the later message, so once it has taken effect the volume before it has been handled
    // too.
    ASSERT_TRUE(PassUntil([&] { return MainZone()->MuteState() == 1; }));
    EXPECT_EQ(MainZone()->RegisteredVolume(), 0x30);
    const char* prefix = Serial() ? "RECV: " : "RECV>  ";
    EXPECT_TRUE(Traced(prefix + std::string("!1MVL30")));
    EXPECT_TRUE(Traced(prefix + std::string("!1AMT01")));
}

TEST_P(IntegraLink, ALinkAcceptsItsComponentTypes) {
    CDeviceInterface* link = system->LinkByName("Integra");
    for (int type : {10090, 10131, 10158, 10165, 11004, 11018, 11051, 11052, 18001}) EXPECT_TRUE(link->CanAccept(type)) << type;
    // These types are accepted on the serial link and refused on Ethernet.
    for (int type : {10003, 10031, 10094}) EXPECT_EQ(link->CanAccept(type), Serial() ? 1 : 0) << type;
    for (int type : {10004, 11049, 18007, 16100}) EXPECT_FALSE(link->CanAccept(type)) << type;
}

INSTANTIATE_TEST_SUITE_P(Transports, IntegraLink, testing::Values(Transport::kSerial, Transport::kTcp),
                         TransportName);

// A derived fixture takes over SetUp and the helpers but not the tests written for IntegraLink, so
// only its own tests run in its instantiation.
class IntegraSerialLink : public IntegraLink {};

TEST_P(IntegraSerialLink, BrokenAndOverLongInputIsDroppedAndTheLineGoesOn) {
    Advance(1000);
    // A new ! inside an unfinished message starts afresh: !1PW is dropped and !1MVL31 is read.
    ASSERT_TRUE(sim->SendRaw("!1PW!1MVL31\x1A"));
    ASSERT_TRUE(PassUntil([&] { return MainZone()->RegisteredVolume() == 0x31; }));
    EXPECT_FALSE(Traced("RECV: !1PW\n"));
    ASSERT_TRUE(sim->SendRaw("!1MVL" + std::string(1200, '3')));
    ASSERT_TRUE(PassUntil([&] { return Asserted("integrai", 547) || Asserted("integrai", 542); }));
    // The end mark closes the over-long run of 1205 bytes, and the noise after it must not spoil
    // the message that follows.
    ASSERT_TRUE(sim->SendRaw("\x1A" + std::string(50, 'z') + Framed("!1MVL32")));
    EXPECT_TRUE(PassUntil([&] { return MainZone()->RegisteredVolume() == 0x32; }));
}

INSTANTIATE_TEST_SUITE_P(Serial, IntegraSerialLink, testing::Values(Transport::kSerial), TransportName);

class IntegraTcpLink : public IntegraLink {};

TEST_P(IntegraTcpLink, PacketsWithoutAnEndMarkOrTooLongAreDroppedAndTheLinkGoesOn) {
    Advance(1000);
    // The first packet has CR and LF but no 0x1A and is dropped; the second has the mark and
    // counts, although a CR follows it.
    ASSERT_TRUE(sim->SendRaw(MakeIscpPacket("!1MVL31\r\n") + MakeIscpPacket("!1MVL32\x1A\r")));
    ASSERT_TRUE(PassUntil([&] { return MainZone()->RegisteredVolume() == 0x32; }));
    EXPECT_FALSE(Traced("RECV>  !1MVL31"));
    // The packet is properly framed, but its data is 5 + 980 + 1 = 986 bytes; the 1200 bytes after
    // it have no header at all.
    ASSERT_TRUE(sim->SendRaw(MakeIscpPacket("!1MVL" + std::string(980, '3') + "\x1A")));
    ASSERT_TRUE(sim->SendRaw(std::string(1200, 'z')));
    ASSERT_TRUE(PassUntil([&] { return Asserted("integrai", 766) || Asserted("integrai", 856); }));
    ASSERT_TRUE(sim->SendRaw(Framed("!1MVL33")));
    EXPECT_TRUE(PassUntil([&] { return MainZone()->RegisteredVolume() == 0x33; }));
    // A header cut short after noise waits for its rest.
    const std::string packet = Framed("!1MVL34");
    ASSERT_TRUE(sim->SendRaw(std::string(20, 'z') + packet.substr(0, 6)));
    Passes(5);
    ASSERT_TRUE(sim->SendRaw(packet.substr(6)));
    EXPECT_TRUE(PassUntil([&] { return MainZone()->RegisteredVolume() == 0x34; }));
}

TEST_P(IntegraTcpLink, ALostConnectionIsMadeAgainWithEmptyQueues) {
    sim->DropConnection();
    // The count includes the connection Build waited for, so 2 means one new connection. The link
    // is remade during passes, so they must go on while the test waits.
    ASSERT_TRUE(PassUntil([&] { return sim->WaitForConnections(2, 0); }));
    EXPECT_TRUE(Traced(". Integra Socket Closed"));
    Receiver()->SetZoneVolume(MainZone(), 0x11);
    EXPECT_TRUE(SettleSent("!1MVL11"));
}

INSTANTIATE_TEST_SUITE_P(Tcp, IntegraTcpLink, testing::Values(Transport::kTcp), TransportName);

}  // namespace
