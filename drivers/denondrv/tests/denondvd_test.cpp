// The Denon disc players on their own line, against the player simulator on a pseudo-terminal.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/qmfile.h"
#include "drivers/denondrv/sim/denondiscplayer.h"
#include "tests/support/devicewire.h"
#include "tests/support/plugincoretest.h"
#include "varkel/links/deviceinterface.h"
#include "varkel/audio/dvdplayer.h"
#include "varkel/links/serialbridge.h"

namespace {

using Frames = std::vector<std::string>;
using qmtest::DenonDiscPlayer;

// A frame as the player's protocol writes it: the seven bytes and the two checksum characters.
std::string Bytes(const char* text) { return std::string(text, 9); }

// Joins the driver to a simulated player. Commands given to player go out during comm passes,
// cross the wire and are recorded as frames by device. The simulator is shared with the wire, so
// the helpers touch it only while holding the wire's lock.
class DenonPlayerTest : public qmtest::PluginCoreTest {
protected:
    // The wire has to be open before the house is loaded, because its device path is written into
    // the house text. A failed ASSERT in here returns from Start only; the calling test carries
    // on.
    void Start(int type = 18002) {
        wire = std::make_unique<qmtest::DeviceWire>(device, qmtest::DeviceWire::Transport::kSerial);
        ASSERT_TRUE(wire->IsOpen());
        ASSERT_TRUE(LoadHouse(QM_DENONDRV_PLUGIN, R"({ "ports": { "COM1": ")" + wire->DevicePath() + R"(" },
  "components": [ { "name": "Player", "type": )" + std::to_string(type) +
                                                      R"(, "serial": { "port": "COM1" } } ] })"));
        player = dynamic_cast<CDVDPlayer*>(system->ComponentByName("Player"));
        ASSERT_NE(player, nullptr);
        system->StartStepping();
        system->CommPass();
    }
    void TearDown() override { StopCore(); }

    // Returns a copy taken under the lock, so the caller can compare it after the lock is
    // released.
    Frames Taken() {
        auto lock = wire->Lock();
        return device.Frames();
    }
    // Comm passes until the player has taken count frames.
    bool Took(std::size_t count) {
        return CommUntil([&] { return Taken().size() >= count; });
    }
    // Frames from the player's side handed straight to the port, one block each.
    void Receive(const std::string& block) {
        dynamic_cast<CDeviceInterface*>(player)->ProcessIncomingData(
            reinterpret_cast<const std::uint8_t*>(block.data()), static_cast<int>(block.size()));
    }
    // The short sleeps give bytes real time to cross the pseudo-terminal, while the test clock
    // moves only through clock.Advance.
    void Passes() {
        for (int i = 0; i < 30; ++i) {
            system->CommPass();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // Comm passes until the driver has read count status frames.
    bool ReadStatusFrames(int count) {
        // Counts matches over the whole trace log at every poll, so count is a running total and
        // not the number since the last call.
        return CommUntil([&] {
            const std::string log = TraceLog();
            int n = 0;
            for (std::size_t at = log.find(kStatusTrace); at != std::string::npos; at = log.find(kStatusTrace, at + 1)) ++n;
            return n >= count;
        });
    }
    static constexpr const char* kStatusTrace = "receive Denon MSG: RC 30, P0 20";
    void SetPlayerStatus(char status) {
        auto lock = wire->Lock();
        device.SetPlayStatus(status);
    }

    // Declared before wire, so it is destroyed after it; the wire is built on this object.
    DenonDiscPlayer device;
    std::unique_ptr<qmtest::DeviceWire> wire;
    CDVDPlayer* player = nullptr;
};

TEST_F(DenonPlayerTest, EachCommandGoesOutAsItsFrame) {
    Start();
    struct Case {
        int command;
        std::string frame;
    };
    // A frame is STX, five bytes, ETX and two hex digits: the low byte of the sum of everything
    // after STX, ETX included. For "L2008" that is 4C+32+30+30+38+03 = 119 hex, sent as "19". The
    // literals are split before the checksum because its digits would otherwise be read as part of
    // the \x03 escape.
    const std::vector<Case> cases = {
        {1850, Bytes("\x02\x20\0\0\0\0\x03" "23")}, {1854, Bytes("\x02\x43\x2B\0\0\0\x03" "71")},
        {1864, Bytes("\x02\x4D\x32\0\0\0\x03" "82")}, {1869, Bytes("\x02\x48\0\0\0\0\x03" "4B")},
        {1896, Bytes("\x02\x44\x2D\0\0\0\x03" "74")}, {1882, Bytes("\x02L2008\x03" "19")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(player->CommandValid(c.command), 1);
        ASSERT_EQ(player->ExecuteCommand(c.command, 0), 1);
    }
    ASSERT_TRUE(Took(cases.size()));  // every reply freed the line for the next frame at once
    for (std::size_t i = 0; i < cases.size(); ++i) EXPECT_EQ(Taken()[i], cases[i].frame) << cases[i].command;
    // 1849 and 1897 lie just outside the accepted codes tested above, which run from 1850 to 1896;
    // 1859 and 1871 are gaps between them.
    for (int refused : {1849, 1859, 1871, 1897}) {
        EXPECT_EQ(player->CommandValid(refused), 0);
        EXPECT_EQ(player->ExecuteCommand(refused, 0), 0);
    }
}

TEST_F(DenonPlayerTest, ScanAndSlowPlayStartFromPlayOrPauseAsTheStatusFramesTell) {
    Start();
    SetPlayerStatus(DenonDiscPlayer::kStopped);
    const std::string play = Bytes("\x02\x40\0\0\0\0\x03" "43");
    const std::string pause = Bytes("\x02\x42\0\0\0\0\x03" "45");
    const std::string scanForward = Bytes("\x02\x44\x2B\0\0\0\x03" "72");
    const std::string scanBack = Bytes("\x02\x44\x2D\0\0\0\x03" "74");
    player->ExecuteCommand(1856, 0);  // stopped: play first
    ASSERT_TRUE(Took(2));
    // The driver chooses its frames by the last status it has read. Without this wait it could
    // still take the player for stopped and send play again before the next scan.
    ASSERT_TRUE(ReadStatusFrames(2));  // playing, then scanning
    // The player is already scanning, so the change of direction takes one frame, not two.
    player->ExecuteCommand(1857, 0);
    ASSERT_TRUE(Took(3));
    // Slow play uses the same frames as scanning; the pause before them is what makes the
    // difference. The total therefore rises by two, from 3 to 5.
    player->ExecuteCommand(1890, 0);  // slow play: pause first
    ASSERT_TRUE(Took(5));
    ASSERT_TRUE(ReadStatusFrames(4));  // paused, then slow
    player->ExecuteCommand(1891, 0);
    ASSERT_TRUE(Took(6));
    EXPECT_EQ(Taken(), (Frames{play, scanForward, scanBack, pause, scanForward, scanBack}));
}

TEST_F(DenonPlayerTest, DigitKeysSendTheNumberWithTheTensOfPlusTenWithinFourSeconds) {
    Start();
    EXPECT_EQ(player->ExecuteCommand(1884, 0), 0);  // "+10": nothing sent yet
    // Key 1877 is digit 3, so with the pending ten it goes out as 13. That uses up the ten, and
    // key 1881 goes out as plain 7. The second "+10" is 4001 ms old when 3 is pressed, so it has
    // lapsed and 3 is sent alone.
    player->ExecuteCommand(1877, 0);
    player->ExecuteCommand(1881, 0);
    player->ExecuteCommand(1884, 0);
    clock.Advance(4001);
    player->ExecuteCommand(1877, 0);
    ASSERT_TRUE(Took(3));
    EXPECT_EQ(Taken(), (Frames{Bytes("\x02L2013\x03" "15"), Bytes("\x02L2007\x03" "18"), Bytes("\x02L2003\x03" "14")}));
}

TEST_F(DenonPlayerTest, ASilentPlayerHoldsTheLineASecondAndTheFrameIsGivenUpAfterTwo) {
    Start();
    wire->SetAnswering(false);
    player->ExecuteCommand(1852, 0);
    player->ExecuteCommand(1853, 0);
    ASSERT_TRUE(Took(1));
    // The steps reach 999, 1000 and 2000 ms after the first frame, and the second command is still
    // held back at each of them.
    for (std::uint32_t step : {999u, 1u, 1000u}) {
        clock.Advance(step);
        Passes();
        EXPECT_EQ(Taken().size(), 1u) << step;
    }
    // At 2001 ms the unanswered frame 40 is given up and 41 goes out.
    clock.Advance(1);
    ASSERT_TRUE(Took(2));
    EXPECT_NE(TraceLog().find("Command timed out 40"), std::string::npos);
    EXPECT_NE(TraceLog().find("send Denon MSG: 41 A"), std::string::npos);

    // The reply, in two blocks, frees the line for the next frame at once.
    player->ExecuteCommand(1850, 0);
    // The simulator is still silent, so the test supplies the reply to 41 itself. Its first four
    // bytes must not free the line; only the completed frame does.
    const std::string reply = DenonDiscPlayer::Frame(0x41, "0");
    Receive(reply.substr(0, 4));
    Passes();
    EXPECT_EQ(Taken().size(), 2u);
    Receive(reply.substr(4));
    EXPECT_TRUE(Took(3));
}

TEST_F(DenonPlayerTest, LineSettingsByModel) {
    for (int type : {18002, 18015}) {
        Start(type);
        auto* port = dynamic_cast<CDeviceInterface*>(player);
        auto* bridge = dynamic_cast<CSerialBridge*>(port->CommThread());
        ASSERT_NE(bridge, nullptr);
        const platform::SerialSettings settings = bridge->Settings();
        EXPECT_EQ(settings.baud, 9600);
        EXPECT_EQ(settings.dataBits, 8);
        EXPECT_EQ(settings.stopBits, 1);
        EXPECT_EQ(settings.flow, 0);
        // Parity is the one setting that differs between the two models.
        EXPECT_EQ(settings.parity, type == 18002 ? 2 : 0) << type;
    }
}

TEST_F(DenonPlayerTest, SavedDataReadsBackWithThePortSettingsByVersion) {
    Start();
    for (int version : {120, CSystem::kDataVersion}) {
        {
            // The inner block destroys the writing file object before the same path is opened for
            // reading.
            CQMFile file(u"\\player.dat");
            ASSERT_TRUE(file.Open(CQMFile::kWrite));
            ASSERT_TRUE(player->WriteData(&file, version));
        }
        CQMFile file(u"\\player.dat");
        ASSERT_TRUE(file.Open(CQMFile::kRead));
        EXPECT_TRUE(player->ReadData(&file, version)) << version;
        // A further byte must not be readable, which shows that the reader consumed exactly what
        // the writer produced for this version.
        std::uint8_t more;
        EXPECT_EQ(file.Read(&more, 1), 0) << "what was written is read whole";
    }
}

TEST_F(DenonPlayerTest, NoiseShortFramesAndOverlongBlocksAreReportedAndTheLineGoesOn) {
    Start();
    Receive("noise");
    Receive(std::string("\x02" "0 \x03" "00", 6));   // a status frame too short for the status
    Receive(std::string("\x02\x40\x00", 3));           // no ETX yet: kept for the rest
    Receive(std::string(64, 'x'));
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(denondvd, 429)"));
    // Two blocks, each shorter than the 64 bytes above, add up to 71 bytes without an ETX and end
    // in a different assertion.
    Receive("\x02" + std::string(40, 'y'));
    Receive(std::string(30, 'z'));
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(denondvd, 435)"));
    // After all the rejected input a complete frame must still be understood. The scan going out
    // without a play frame before it proves that the playing status was read.
    Receive(DenonDiscPlayer::StatusFrame(DenonDiscPlayer::kPlaying));
    player->ExecuteCommand(1856, 0);  // playing: the scan goes alone
    ASSERT_TRUE(Took(1));
    // Gives an unwanted extra frame time to appear before the exact comparison.
    Passes();
    EXPECT_EQ(Taken(), (Frames{Bytes("\x02\x44\x2B\0\0\0\x03" "72")}));
}

}  // namespace
