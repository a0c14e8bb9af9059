// A network music player, the whole road through real processes: our gateway with a house whose
// Denon receiver (on its simulator's serial line) has the SliMP3 player as its source "CD",
// the player on the slimp3-simulator program's loopback address playing an MP3 file of the root;
// on the panel's side the zone model on its own connection picks the source and plays, pauses,
// resumes and stops it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "brevant/app/tests/playerroad.h"
#include "tests/support/waituntil.h"

namespace {

// MPEG-1 layer III frames of 417 bytes (128 kbit/s, 44.1 kHz): the player plays what it is sent.
std::string Frames(int count) {
    std::string frame("\xFF\xFB\x90\x00", 4);
    frame.resize(417, '\x55');
    std::string frames;
    for (int i = 0; i < count; ++i) frames += frame;
    return frames;
}

class SliMP3Road : public roadtest::PlayerRoad {
protected:
    void SetUp() override {
        ASSERT_TRUE(StartSimulators(QM_SLIMP3_SIMULATOR, {"--udp", "0"})) << denon->Output() << players->Output();
        const std::string output = players->Output();
        ASSERT_EQ(output.rfind("udp ", 0), 0u) << output;
        const int port = std::atoi(output.c_str() + 4);
        // A minute of frames: more than the player holds, so that it plays on while the test looks.
        root.WriteFile("MUSIC/tone.mp3", Frames(2300));
        ASSERT_NO_FATAL_FAILURE(StartGateway("Kitchen player", R"({ "name": "Kitchen player", "type": 5002, "play": "Music/tone.mp3",
      "tcp": { "host": "127.0.0.2", "port": )" + std::to_string(port) + " } }"));
    }

    // The player's screen as the simulator last printed it, "LINE1|LINE2".
    std::string Screen() const {
        const std::string log = players->Output(), mark = "received screen 0 ";
        const std::size_t at = log.rfind(mark);
        return at == std::string::npos ? std::string() : log.substr(at + mark.size(), log.find('\n', at) - at - mark.size());
    }
    // The audio bytes the player was last printed to have been sent.
    int AudioBytes() const {
        const std::string log = players->Output(), mark = "received audio 0 ";
        const std::size_t at = log.rfind(mark);
        return at == std::string::npos ? 0 : std::atoi(log.c_str() + at + mark.size());
    }
    bool ShowsClock() const {
        const std::string screen = Screen();
        return screen.find(" AM") != std::string::npos || screen.find(" PM") != std::string::npos;
    }
};

TEST_F(SliMP3Road, ThePanelPlaysPausesAndStopsThePlayerItsZoneListensTo) {
    // The player is found and shows its clock.
    ASSERT_TRUE(qmtest::WaitUntil([&] { return ShowsClock(); }, 20000)) << players->Output() << gateway.Trace();

    ASSERT_NO_FATAL_FAILURE(PickThePlayer());

    // Play: the file's frames reach the player, which shows what plays.
    zone->SendZoneCommand(5008, 0, 0);
    ASSERT_TRUE(qmtest::WaitUntil([&] { return AudioBytes() > 50000; }, 20000)) << players->Output() << gateway.Trace();
    EXPECT_TRUE(qmtest::WaitUntil([&] { return Screen() == "|tone.mp3"; }, 20000)) << players->Output();

    // Pause holds it and says so; play resumes it.
    zone->SendZoneCommand(5007, 0, 0);
    ASSERT_TRUE(qmtest::WaitUntil([&] { return Screen() == "Paused|"; }, 20000)) << players->Output();
    const int paused = AudioBytes();
    zone->SendZoneCommand(5008, 0, 0);
    EXPECT_TRUE(qmtest::WaitUntil([&] { return AudioBytes() > paused; }, 20000)) << players->Output();

    // Stop: the player goes back to its clock. Garbage and a restart stop neither it nor the gateway.
    zone->SendZoneCommand(5006, 0, 0);
    EXPECT_TRUE(qmtest::WaitUntil([&] { return ShowsClock(); }, 20000)) << players->Output();
    ASSERT_TRUE(players->Remote("garbage 0") && players->Remote("restart 0"));
    EXPECT_TRUE(qmtest::WaitUntil([&] { return gateway.Traced("is no player packet"); }, 20000)) << gateway.Trace();
    const int stopped = AudioBytes();
    zone->SendZoneCommand(5008, 0, 0);
    EXPECT_TRUE(qmtest::WaitUntil([&] { return AudioBytes() > stopped; }, 20000)) << players->Output();
    EXPECT_TRUE(gateway.Running());
}

}  // namespace
