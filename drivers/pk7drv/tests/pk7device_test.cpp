// The remote's device component against the simulated remote through the real server: its
// messages, the hash, firmware and resource requests, the command stream and the drawing.
#include <gtest/gtest.h>

#include <string>

#include "brevant/graphics/tests/pngmaker.h"
#include "drivers/pk7drv/pk7resourcefile.h"
#include "drivers/pk7drv/tests/pk7devicefixture.h"

namespace {

using pk7test::Bytes;
using pk7test::RecordingPage;
using pk7test::Sim;

// An opaque picture whose red value rises by one with each column.
Bytes Png(int width, int height) {
    return RgbaPng(width, height, [](int x, int) { return std::array<std::uint8_t, 4>{static_cast<std::uint8_t>(x), 0, 255, 255}; });
}

// Copies as many bytes as a digest holds from a bare pointer, so the caller must make sure that at
// least that many are there.
Sim::Digest DigestOf(const std::uint8_t* bytes) {
    Sim::Digest digest{};
    std::copy(bytes, bytes + digest.size(), digest.begin());
    return digest;
}

class PK7Device : public pk7test::RemoteFixture {};

TEST_F(PK7Device, PowerUpSendsTheHashThenDrawsThePageWholeAndTheRemoteReportsIt) {
    ASSERT_TRUE(Load());
    EXPECT_FALSE(device->IsAwake());
    ASSERT_TRUE(PowerUp());
    EXPECT_TRUE(device->IsAwake());
    // The hash has to be the first command of all, ahead of any drawing; the digest stands at the
    // start of its body.
    ASSERT_EQ(remote.commands.front().opcode, 12);
    EXPECT_EQ(DigestOf(remote.commands.front().body.data()), Sim::Digest(device->ConfigHash()));
    EXPECT_TRUE(Traced("TX HASH "));
    // Without zones the start page is the home page; drawn whole once the hash is out.
    ASSERT_TRUE(Until([&] { return HasCommand(8); }, 50));
    EXPECT_TRUE(Logged("page 0 0"));
    // Opcode 8 closes the drawing, and it was waited for above, so the two commands after the
    // opening one have arrived and may be read. The recording page draws nothing of its own, which
    // is why 1, 3 and 8 follow each other directly.
    const auto drawing = std::find_if(remote.commands.begin(), remote.commands.end(), [](const Sim::Command& c) { return c.opcode == 1; });
    ASSERT_NE(drawing, remote.commands.end());
    EXPECT_EQ(drawing->U8(0), 1);
    EXPECT_EQ((drawing + 1)->opcode, 3);
    EXPECT_EQ((drawing + 2)->opcode, 8);
    EXPECT_EQ(std::vector<std::string>(log.end() - 2, log.end()), (std::vector<std::string>{"erase", "paint"}));
    EXPECT_EQ(device->StateFlags() & (CPK7Device::kRedraw | CPK7Device::kEndMarker), 0);
    // The remote reports the drawing it shows.
    ASSERT_TRUE(Until([&] { return Traced("ScreenDraw 1 waiting for 1"); }));
    // The lag is back to zero only when the remote has reported the number of the last drawing
    // sent, here 1.
    EXPECT_EQ(device->DrawLag(), 0);
}

TEST_F(PK7Device, APageThatIsNotReadyIsDrawnOnlyOnceItIs) {
    // The device creates the page itself, so the tests steer it through static switches, set
    // before Load where the first drawing depends on them.
    RecordingPage::ready = false;
    ASSERT_TRUE(Load());
    ASSERT_TRUE(PowerUp());
    Turns(20, 20);
    EXPECT_FALSE(HasCommand(1));
    RecordingPage::ready = true;
    ASSERT_TRUE(Until([&] { return HasCommand(8); }, 20));
}

TEST_F(PK7Device, TheHashRequestIsAnsweredOnTheRemotesDownloadStreamAndAHashCheckThatDiffersMakesItDue) {
    ASSERT_TRUE(Load());
    ASSERT_TRUE(PowerUp());
    // The remote picks the stream number, and the answer has to come back on that same stream. It
    // travels as a download and not as a command, so it does not add to the count of opcode 12.
    ASSERT_TRUE(Say(Sim::Ask(5, Sim::kConfigHash)));
    Bytes hash;
    ASSERT_TRUE(Until([&] { return remote.Download(5, hash); }, 100)) << TraceLog();
    const auto expected = device->ConfigHash();
    EXPECT_EQ(hash, Bytes(expected.begin(), expected.end()));
    EXPECT_TRUE(Traced("Sending Config HASH"));
    EXPECT_TRUE(Traced("CONFIG HASH MD5 = "));
    ASSERT_TRUE(Until([&] { return Traced("CLOSING STREAM: 5"); }, 100));
    EXPECT_EQ(device->FindStream(5), nullptr);

    ASSERT_TRUE(Say(Sim::HashCheck(Sim::Digest(device->ConfigHash()))));
    // A matching digest leaves nothing to send. Only the differing one below marks the hash as
    // due, and the count of 2 is that one plus the hash from power-up.
    EXPECT_EQ(device->StateFlags() & CPK7Device::kHashDue, 0);
    Sim::Digest other{};
    other[0] = 1;
    ASSERT_TRUE(Say(Sim::HashCheck(other)));
    ASSERT_TRUE(Until([&] { return CommandCount(12) == 2; }, 50));
}

TEST_F(PK7Device, AResourceBlockArrivesWithTheRequestedDigestAsItsMD5AndABadDigestIsRefused) {
    // The icon must be written before Load, because the weather file is packed from the pictures
    // found then and the test needs it to hold data.
    WriteIcon("WEATHER/SUN.PNG", Png(40, 40));
    ASSERT_TRUE(Load());
    ASSERT_TRUE(PowerUp());
    const CPK7ResourceFile* weather = server->WeatherFile(false);
    ASSERT_TRUE(weather && weather->DataSize() > 0);
    const Sim::Digest digest = DigestOf(weather->Digest());
    ASSERT_TRUE(Say(Sim::Ask(7, Sim::kResourceBlock, digest)));
    // Asking for a block puts the remote to sleep: no drawing while it loads.
    EXPECT_FALSE(device->IsAwake());
    EXPECT_EQ(device->CommandStream(true), nullptr);
    Bytes block;
    ASSERT_TRUE(Until([&] { return remote.Download(7, block); }, 100));
    // The digest is both the name by which the remote asks for the block and the check on its
    // content, so the bytes sent must be exactly those that were hashed.
    EXPECT_EQ(Sim::MD5(block), digest);
    EXPECT_TRUE(Traced("Starting Download Stream ID 7 npack"));
    EXPECT_TRUE(Traced("Sending Resource Block ID "));

    Sim::Digest unknown{};
    unknown.fill(0xAB);
    ASSERT_TRUE(Say(Sim::Ask(8, Sim::kResourceBlock, unknown)));
    EXPECT_TRUE(Traced("ERROR:Bad MD5 in request"));
    // The refused request leaves no stream behind that would hold the drawing back.
    ASSERT_TRUE(Until([&] { return device->FindStream(8) == nullptr; }, 50));
}

TEST_F(PK7Device, AnOlderFirmwareGetsTheOfferAndNoDrawingUntilTheRemoteAsksForTheFirmware) {
    // The version is read from the file name, a byte from each pair of digits: 01_02_03_05 becomes
    // 0x01020305, one newer than the 0x01020304 the remote reports.
    WriteRemoteFile("PK7_CODE_01_02_03_05.BIN", std::string(3000, 'F'));
    ASSERT_TRUE(Load());
    ASSERT_EQ(server->NewestFirmware(), 0x01020305u);
    ASSERT_TRUE(Say(Sim::WakeUp(0x01020304)));
    EXPECT_EQ(device->FirmwareVersion(), 0x01020304u);
    EXPECT_FALSE(device->IsAwake());
    ASSERT_TRUE(Until([&] { return HasCommand(0); }, 100));
    const Sim::Command& offer = remote.commands.front();
    // The offer carries just the four version bytes, highest first. The image itself waits until
    // the remote asks for it.
    EXPECT_EQ(offer.body, (Bytes{1, 2, 3, 5}));
    // The turns give the device ample time to send something; neither a drawing nor the hash may
    // go out while the offer stands.
    Turns(20, 20);
    EXPECT_FALSE(HasCommand(1));
    EXPECT_FALSE(HasCommand(12));

    ASSERT_TRUE(Say(Sim::Ask(3, Sim::kFirmware)));
    EXPECT_TRUE(Traced("Sending FIRMWARE"));
    Bytes image;
    ASSERT_TRUE(Until([&] { return remote.Download(3, image); }, 100));
    EXPECT_EQ(image, Bytes(3000, 'F'));
}

TEST_F(PK7Device, ACurrentFirmwareWakesToTheHashAndThePage) {
    // The version equals the remote's, so there is nothing to offer and the wake-up leads straight
    // to the hash and the page.
    WriteRemoteFile("PK7_CODE_01_02_03_04.BIN", "F");
    ASSERT_TRUE(Load());
    ASSERT_TRUE(Say(Sim::WakeUp(0x01020304)));
    EXPECT_TRUE(device->IsAwake());
    ASSERT_TRUE(Until([&] { return HasCommand(12) && HasCommand(8); }, 100));
    EXPECT_FALSE(HasCommand(0));
    // A second wake-up while awake was not expected: the hash goes again.
    ASSERT_TRUE(Say(Sim::WakeUp(0x01020304)));
    EXPECT_TRUE(Traced("Unexpected Wake Up"));
    ASSERT_TRUE(Until([&] { return CommandCount(12) == 2; }, 100));
}

// The argument tells the cases apart. During a measurement or with the hash due, false gets null
// but true still gets the stream; asleep or with a download running, even true gets null.
TEST_F(PK7Device, TheCommandStreamIsHandedOutOnlyWhenTheRemoteCanTakeDrawing) {
    ASSERT_TRUE(Load());
    EXPECT_EQ(device->CommandStream(true), nullptr);  // asleep
    ASSERT_TRUE(PowerUp());
    ASSERT_NE(device->CommandStream(false), nullptr);
    // Messages go straight to OnMessage here, so each state is looked at before a service turn can
    // change it. The temporary message lives until the call has returned, which is as long as its
    // pointer is used.
    device->OnMessage(Sim::Bare(Sim::kMeasureStart).data(), 2);
    EXPECT_EQ(device->CommandStream(false), nullptr);
    EXPECT_NE(device->CommandStream(true), nullptr);
    device->OnMessage(Sim::Bare(Sim::kMeasureStop).data(), 2);
    const Bytes hashCheck = Sim::HashCheck({});
    device->OnMessage(hashCheck.data(), static_cast<int>(hashCheck.size()));
    EXPECT_EQ(device->CommandStream(false), nullptr);  // the hash is due
    EXPECT_NE(device->CommandStream(true), nullptr);
    // The hash must be out and the line quiet first, so that the null after the next request can
    // only come from the download.
    ASSERT_TRUE(Until([&] { return Quiet() && !(device->StateFlags() & CPK7Device::kHashDue); }, 50));
    const Bytes ask = Sim::Ask(9, Sim::kConfigHash);
    device->OnMessage(ask.data(), static_cast<int>(ask.size()));
    EXPECT_EQ(device->CommandStream(true), nullptr);  // a download runs
    device->OnMessage(Sim::Bare(Sim::kSleep).data(), 2);
    EXPECT_FALSE(device->IsAwake());
}

TEST_F(PK7Device, AFailedDownloadIsAbortedAndAFailedCommandStreamStartsAgainWithTheHash) {
    ASSERT_TRUE(Load());
    ASSERT_TRUE(PowerUp());
    // From here on the remote leaves data unanswered, which makes every stream with something to
    // send run into its failure handling.
    remote.answerData = false;
    ASSERT_TRUE(Say(Sim::Ask(5, Sim::kConfigHash)));
    ASSERT_TRUE(Until([&] { return Traced("ABORTING STREAM: 5"); }, 100));
    EXPECT_EQ(device->FindStream(5), nullptr);
    // The count is taken before the reset, so that a higher one later can only mean that the
    // restarted command stream began with the hash again.
    const int hashes = CommandCount(12);
    // Showing a page gives the command stream something to send; without traffic its failure would
    // not be noticed.
    device->ShowPage(0);
    ASSERT_TRUE(Until([&] { return Traced("WARNING: Resetting Command Stream"); }, 100));
    remote.answerData = true;
    ASSERT_TRUE(Until([&] { return CommandCount(12) > hashes && Quiet(); }, 100));
}

TEST_F(PK7Device, ALinkMeasurementQueuesMeasurementPacketsForFiveSeconds) {
    ASSERT_TRUE(Load());
    ASSERT_TRUE(PowerUp());
    ASSERT_TRUE(Say(Sim::Bare(Sim::kMeasureStart)));
    ASSERT_TRUE(Until([&] { return CommandCount(13) >= 3; }, 10));
    // One millisecond past the five seconds. The CommPass lets the device notice the time before
    // the count is taken, so only packets already queued can still arrive.
    Advance(5001);
    system->CommPass();
    const int sent = CommandCount(13);
    Turns(20, 20);
    EXPECT_LE(CommandCount(13), sent + 2);  // at most what was queued already
}

TEST_F(PK7Device, MessagesThatDoNotFitAreTracedAndSkipped) {
    ASSERT_TRUE(Load());
    ASSERT_TRUE(PowerUp());
    struct Case {
        Bytes message;
        const char* trace;
    };
    // The first byte is the message number, which the trace repeats in hex together with the whole
    // length. The first case names stream 5 and a resource block but brings only three bytes of
    // digest.
    const Case cases[] = {
        {{9, 0, 5, 2, 1, 2, 3}, "WARNING: Short Message: 0x09, 7 bytes"},  // a request without its digest
        {{11, 0, 0, 0, 1}, "WARNING: Short Message: 0x0B, 5 bytes"},        // a status without its level
        {{8, 0, 1}, "WARNING: Short Message: 0x08, 3 bytes"},               // a drawing report without its number
        {{3, 0, 1}, "WARNING: Short Message: 0x03, 3 bytes"},
        {{42}, "WARNING: Unhandled Message: 0x2A"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Say(c.message));
        EXPECT_TRUE(Traced(c.trace)) << c.trace;
    }
    // This request is answered by an assertion and not by a short-message trace, and it must not
    // leave stream 5 open.
    ASSERT_TRUE(Say({9, 0, 5, 7}));
    EXPECT_TRUE(Asserted("pk7device", 1733));
    EXPECT_EQ(device->FindStream(5), nullptr);
    // The remote goes on.
    ASSERT_TRUE(Say(Sim::Ask(6, Sim::kConfigHash)));
    Bytes hash;
    EXPECT_TRUE(Until([&] { return remote.Download(6, hash); }, 100));
}

TEST_F(PK7Device, TouchesReachThePageInScreenPixelsAndACodePadHidesWhereTheyFell) {
    ASSERT_TRUE(Load());
    ASSERT_TRUE(PowerUp());
    // Touch values run from 0 to 62000 on both axes, and the vertical one counts from the bottom:
    // 31000 * 240 / 62000 = 120 across, and 320 - 31000 * 320 / 62000 = 160 down.
    ASSERT_TRUE(Say(Sim::Touch(Sim::kTouchDown, 31000, 31000)));
    ASSERT_TRUE(Say(Sim::Touch(Sim::kTouchMove, 0, 62000)));
    // The far corner comes out as 240,320, one past the last pixel, so code that takes these
    // positions must not use them as pixel indexes unchecked.
    ASSERT_TRUE(Say(Sim::Touch(Sim::kTouchUp, 62000, 0)));
    EXPECT_TRUE(Logged("down 120,160"));
    EXPECT_TRUE(Logged("move 0,0"));
    EXPECT_TRUE(Logged("up"));
    EXPECT_TRUE(Traced("MOUSE:Down 120,160"));
    EXPECT_TRUE(Traced("MOUSE:Up   240,320"));
    RecordingPage::codePad = true;
    ASSERT_TRUE(Say(Sim::Touch(Sim::kTouchDown, 6200, 6200)));
    // 6200 is a tenth of the range: 24 across and 320 - 32 = 288 down. The page still gets the
    // position, since it has to find the key; only the trace leaves it out.
    EXPECT_TRUE(Logged("down 24,288"));
    EXPECT_FALSE(Traced("24,288"));
    EXPECT_TRUE(Traced("MOUSE:Down\n"));
}

TEST_F(PK7Device, TheFirstStatusMovesTheRemoteToItsDefaultZoneAndLaterChangesReachThePage) {
    ASSERT_TRUE(Load(2));
    // The default is the second zone, so the move is visible: until the first status arrives the
    // remote stays on zone 0.
    Configure(0, ZoneID(1), {{0, 1, 2}, {ZoneID(0), ZoneID(1)}});
    ASSERT_TRUE(PowerUp());
    EXPECT_EQ(device->CurrentZone(), controller->Zone(0));
    ASSERT_TRUE(Say(Sim::Status(0, 80)));
    EXPECT_EQ(device->CurrentZone(), controller->Zone(1));
    // The zone is off: the media page gives way to the source page.
    EXPECT_EQ(device->CurrentPage()->PageID(), 5);
    EXPECT_EQ(device->PowerState(), 0);
    ASSERT_TRUE(Say(Sim::Status(2, 70)));
    EXPECT_EQ(device->PowerState(), 2);
    EXPECT_EQ(device->Level(), 70);
    EXPECT_TRUE(Logged("status"));
    // The log is emptied so that a repeated, unchanged status can be seen to leave the page alone.
    log.clear();
    ASSERT_TRUE(Say(Sim::Status(2, 70)));
    EXPECT_FALSE(Logged("status"));
}

TEST_F(PK7Device, TheCurrentZonesNewsReachesThePageInTheServiceTurn) {
    ASSERT_TRUE(Load(1));
    Configure(0, CPK7Device::kNone, {{}, {ZoneID(0)}});
    ASSERT_TRUE(PowerUp());
    CAudioZone* zone = controller->Zone(0);
    zone->RegisterIsOn(1, 0);
    // The zone's change is not handed to the page inside the Register call; a few turns have to
    // pass before the page's log can show it.
    Turns(3);
    EXPECT_TRUE(Logged("keydown 3004"));
    zone->RegisterCurrentSource(controller->Source(1)->ID());
    ASSERT_TRUE(Until([&] { return Logged("source " + std::to_string(controller->Source(1)->ID())); }));
    // The volume shows while a key is held.
    ASSERT_TRUE(Say(Sim::Button(Sim::kButtonDown, 41)));
    zone->RegisterVolume(33);
    EXPECT_TRUE(Traced("VOLUME NOW 33"));
    ASSERT_TRUE(Until([&] { return Logged("volume 33"); }, 50));
}

}  // namespace
