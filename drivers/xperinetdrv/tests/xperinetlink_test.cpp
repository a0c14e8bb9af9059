// The link on the simulated device: the login, the send rule, the framing of the device's
// messages and what the link keeps of them, the server's share.
#include <gtest/gtest.h>

#include <string>

#include "drivers/xperinetdrv/tests/xperinetfixture.h"
#include "drivers/xperinetdrv/xperinetshare.h"
#include "varkel/audio/audioserver.h"

namespace {

using qmtest::XperinetDevice;

// The fixture's SetUp only checks that the wire and web server are open. Each test calls Load
// itself, so it can change the simulated device before the link first connects.
class XperinetLinkTest : public qmtest::XperinetFixture {};

TEST_F(XperinetLinkTest, LogsInThenSetsEachUnitToRemoteControlOnce) {
    // Two players share Device ID 1, so three players make two units. The line list below then
    // holds one pair of commands for *01 and one for *02.
    ASSERT_TRUE(Load(CXperinetInterface::kClientId, {1, 1, 2}));
    ASSERT_TRUE(Settled());
    EXPECT_TRUE(Traced("Experinet Connected OK"));
    EXPECT_TRUE(Traced(". Logged In"));
    const std::vector<std::string> lines = Device([&] { return device.lines; });
    EXPECT_EQ(lines, (std::vector<std::string>{"MIRV", kPassword, "enable auto update", "*01/set mode remote control",
                                               "*01/report status", "*02/set mode remote control", "*02/report status"}));
    // The password goes out, but the trace shows asterisks.
    EXPECT_FALSE(Traced(std::string("SEND: ") + kPassword));
    // The password has two characters, and the trace must show exactly two asterisks: the first
    // check needs at least two, the second rules out a third.
    EXPECT_TRUE(Traced("SEND: **"));
    EXPECT_FALSE(Traced("SEND: ***"));
    EXPECT_EQ(link->ControlMode(), CXperinetInterface::kModeRemote);
    EXPECT_TRUE(Traced(". Control Mode: Remote"));
    // A client link makes no share, and -1 stands for none.
    EXPECT_EQ(link->ShareID(), -1);
}

TEST_F(XperinetLinkTest, ARefusedLoginTimesOutAndTheQueueGoesOn) {
    // Set before Load, so that the very first login already meets the other password.
    Device([&] { return device.password = "other"; });
    ASSERT_TRUE(Load());
    ASSERT_TRUE(DeviceGot(kPassword));
    Passes();
    // The password has arrived but was not accepted, so the next command must still be held back.
    // It goes out only once the clock has moved past the wait, and the link stays logged out.
    EXPECT_FALSE(Device([&] { return device.Count("enable auto update"); }));
    Advance(2600);
    ASSERT_TRUE(DeviceGot("enable auto update"));
    EXPECT_TRUE(Traced("Command timed out"));
    EXPECT_FALSE(link->IsLoggedIn());
}

TEST_F(XperinetLinkTest, ABannerAfterTheLoginWindowDoesNotLogIn) {
    wire.SetAnswering(false);
    ASSERT_TRUE(Load());
    // The connection has to stand before the clock moves, so that the 6000 ms count against this
    // login and the banner comes after its window.
    ASSERT_TRUE(CommUntil([&] { return wire.Connections() == 1; }));
    Passes();
    Advance(6000);
    ASSERT_TRUE(Sends("Xperinet Version 3.2\r\n"));
    Passes();
    EXPECT_FALSE(link->IsLoggedIn());
    EXPECT_FALSE(Traced(". Logged In"));
}

TEST_F(XperinetLinkTest, FramesMessagesFromTheFirstStarAcrossReads) {
    ASSERT_TRUE(Load());
    ASSERT_TRUE(Settled());
    // The two bytes before the star must be dropped. The hex escape ends at q because q is no hex
    // digit; a letter from a to f there would become part of the byte.
    ASSERT_TRUE(Sends("\x01q*01:06:01\r\n"));
    ASSERT_TRUE(CommUntil([&] { return link->PlaybackState() == 1002; }));
    EXPECT_TRUE(Traced("receive Xperinet MSG: *01:06:01"));
    // Two in one read, and a third cut in two.
    ASSERT_TRUE(Sends(XperinetDevice::Message(1, 5, "01") + XperinetDevice::Message(3, 38, "02") + "*01:06:"));
    // The mode came from unit 3, which no player here has: the link keeps one mode, whichever unit
    // reports it. The cut message has no line end yet, so the state below is still 1002 and turns
    // 1004 only when "03" completes it.
    ASSERT_TRUE(CommUntil([&] { return link->ControlMode() == CXperinetInterface::kModePanel; }));
    EXPECT_EQ(link->PlayingKind(), CXperinetInterface::kPlayingVideo);
    EXPECT_EQ(link->PlaybackState(), 1002);
    ASSERT_TRUE(Sends("03\r\n"));
    ASSERT_TRUE(CommUntil([&] { return link->PlaybackState() == 1004; }));
    // Too short for its digit: nothing changes.
    ASSERT_TRUE(Sends("*01:05\r\n*01:06:0\r\n" + XperinetDevice::Message(1, 5, "00")));
    // The complete message was sent last, so once its effect shows, the two short ones ahead of it
    // have been read as well.
    ASSERT_TRUE(CommUntil([&] { return link->PlayingKind() == CXperinetInterface::kPlayingNothing; }));
    EXPECT_EQ(link->PlaybackState(), 1001);
}

TEST_F(XperinetLinkTest, AnOverrunIsDroppedAndTheNextMessageRead) {
    ASSERT_TRUE(Load());
    ASSERT_TRUE(Settled());
    ASSERT_TRUE(Sends("*" + std::string(3000, 'x')));
    ASSERT_TRUE(CommUntil([&] { return Traced("Error: Buffer Overrun"); }));
    Passes();
    // The line end closes what is left of the overlong message; without it the new message would
    // follow straight on the x bytes.
    ASSERT_TRUE(Sends("\r\n" + XperinetDevice::Message(1, 38, "02")));
    EXPECT_TRUE(CommUntil([&] { return link->ControlMode() == CXperinetInterface::kModePanel; }));
}

TEST_F(XperinetLinkTest, AnyUnitsAwaitedCodeReleasesTheWaitAndSilenceTimesOut) {
    Device([&] { return device.unanswered.insert("set mode remote control"); });
    ASSERT_TRUE(Load(CXperinetInterface::kClientId, {1, 2}));
    ASSERT_TRUE(DeviceGot("*01/set mode remote control"));
    Passes();
    EXPECT_EQ(Device([&] { return device.Count("*01/report status"); }), 0);
    // Unit 7 has no player and was sent nothing, yet its code 38 ends the wait for unit 1's
    // answer.
    ASSERT_TRUE(Sends(XperinetDevice::Message(7, 38, "01")));
    ASSERT_TRUE(DeviceGot("*01/report status"));
    EXPECT_TRUE(Traced(". > CTS"));
    ASSERT_TRUE(DeviceGot("*02/set mode remote control"));
    Passes();
    EXPECT_EQ(Device([&] { return device.Count("*02/report status"); }), 0);
    // Nobody answers for unit 2, so here only the clock can release the queue.
    Advance(801);
    ASSERT_TRUE(DeviceGot("*02/report status"));
    EXPECT_TRUE(Traced("Command timed out"));
}

TEST_F(XperinetLinkTest, AGapHoldsTheNextCommandAndAUnitsCommandsCanBeTakenBack) {
    ASSERT_TRUE(Load());
    ASSERT_TRUE(Settled());
    auto paced = CXperinetCommand::Unit(1, "music pause");
    paced->SetGap(2000);
    link->QueueCommand(std::move(paced));
    link->QueueCommand(CXperinetCommand::Unit(1, "music resume"));
    link->QueueCommand(CXperinetCommand::Unit(2, "music stop"));
    link->QueueCommand(CXperinetCommand::Unit(2, "Escape"));
    ASSERT_TRUE(DeviceGot("*01/music pause"));
    // This must come while the pause's gap still holds the queue: both of unit 2's commands are
    // then waiting behind unit 1's resume, which has to stay.
    link->RemoveQueuedForUnit(2);
    Passes();
    EXPECT_EQ(Device([&] { return device.Count("*01/music resume"); }), 0);
    Advance(2000);
    ASSERT_TRUE(DeviceGot("*01/music resume"));
    Passes();
    EXPECT_EQ(Device([&] { return device.Count("*02/music stop") + device.Count("*02/Escape"); }), 0);
}

TEST_F(XperinetLinkTest, TheServerMakesItsShareOnceAndLogsInAgainAfterADrop) {
    ASSERT_TRUE(Load());
    ASSERT_TRUE(Settled());
    ASSERT_GT(link->ShareID(), 0);
    CAudioServer* audio = CAudioServer::Instance();
    ASSERT_EQ(audio->NShareNames(), 1);
    EXPECT_EQ(audio->X_GetShare(0)->Name(), "Xperinet 127.0.0.1");
    EXPECT_EQ(audio->X_GetShare(0)->Kind(), CXperinetInterface::kShareKind);
    EXPECT_TRUE(Traced("Created Xperinet Share"));

    // Queued with no pass before the drop, so it is still waiting when the connection goes. The
    // count of 0 below shows that it is not sent on the new connection.
    link->QueueCommand(CXperinetCommand::Unit(1, "music stop"));
    wire.DropConnection();
    ASSERT_TRUE(CommUntil([&] { return wire.Connections() == 2 && Traced("Experinet Disconnected"); }));
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Device([&] { return device.Count("*01/music stop"); }), 0);
    EXPECT_EQ(Device([&] { return device.Count("MIRV"); }), 2);
    // The second login uses the share already there instead of adding another.
    EXPECT_EQ(audio->NShareNames(), 1);

    // Uninstalling takes the share out of the audio server, unlike a restart, after which the
    // saved share is found again.
    link->UnInstall();
    EXPECT_EQ(audio->NShareNames(), 0);
    EXPECT_EQ(link->ShareID(), -1);
}

TEST_F(XperinetLinkTest, TheSavedShareIsFoundAgainAfterARestart) {
    ASSERT_TRUE(Load());
    ASSERT_TRUE(Settled());
    const int bridge = link->BridgeID();
    ASSERT_TRUE(RestartHouse());
    // The pointer Load stored belongs to the core before the restart, so the link is looked up
    // anew. The fixture's player and movies are not, and must not be used from here on.
    link = dynamic_cast<CXperinetInterface*>(system->LinkByName("Xperinet"));
    ASSERT_NE(link, nullptr);
    ASSERT_TRUE(CommUntil([&] { return Traced("Found Xperinet Share") && link->ShareID() > 0; }));
    CAudioServer* audio = CAudioServer::Instance();
    ASSERT_EQ(audio->NShareNames(), 1);
    auto* share = dynamic_cast<CAudioShareXperinet*>(audio->X_GetShare(0));
    ASSERT_NE(share, nullptr);
    // The bridge ID, noted before the restart, shows that the saved share still belongs to this
    // link.
    EXPECT_EQ(share->BridgeID(), bridge);
    EXPECT_EQ(share->IsAvailable(), 1);
}

TEST(XperinetCommandTest, WordsThatDoNotFitTheRecordMakeNoRecord) {
    const std::string fits(CXperinetCommand::kMaxWords, 'g');
    auto command = CXperinetCommand::Unit(7, fits.c_str());
    ASSERT_NE(command, nullptr);
    // The unit is padded to two digits, and length counts the address and the line end as well as
    // the words.
    EXPECT_EQ(std::string(command->text, command->length), "*07/" + fits + "\r\n");
    EXPECT_EQ(command->unit, 7);
    EXPECT_EQ(CXperinetCommand::Unit(7, (fits + "g").c_str()), nullptr);
    // 100 does not fit the two digits of the address, so even short words give no record.
    EXPECT_EQ(CXperinetCommand::Unit(100, "Up"), nullptr);
    auto login = CXperinetCommand::Login("MIRV");
    EXPECT_EQ(std::string(login->text, login->length), "MIRV\r\n");
    EXPECT_EQ(login->unit, 0);
    // A login line has no address, but its line end counts: 62 characters and CR LF make 64 bytes,
    // which is too long.
    EXPECT_EQ(CXperinetCommand::Login(std::string(62, 'p').c_str()), nullptr);
}

}  // namespace
