// A SlimProto network music player, the whole road through real processes: our gateway with a
// house whose Denon receiver (on its simulator's serial line) has the graphic player (5010) as
// its source "CD", the player on the slimproto-simulator program's loopback address playing an
// MP3 file of the root. The player finds the gateway's music server, connects and is adopted; on
// the panel's side the zone model on its own connection picks the source and plays, pauses,
// resumes and stops it, and the player's screen says what plays.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "brevant/app/tests/playerroad.h"
#include "tests/support/loopback.h"
#include "tests/support/mp3tone.h"
#include "tests/support/waituntil.h"

namespace {

// The last number the program printed after "received MARK".
long Printed(const std::string& log, const std::string& mark) {
    const std::size_t at = log.rfind("received " + mark);
    return at == std::string::npos ? -1 : std::atol(log.c_str() + at + 9 + mark.size());
}

class SqueezeBoxRoad : public roadtest::PlayerRoad {
protected:
    void SetUp() override {
        ASSERT_TRUE(StartSimulators(QM_SLIMPROTO_SIMULATOR, {"--server", "0", "--host", "3"})) << denon->Output() << players->Output();
        const std::string output = players->Output();
        ASSERT_EQ(output.rfind("server ", 0), 0u) << output;
        const std::string port = std::to_string(std::atoi(output.c_str() + 7));
        // A minute of tone: more than the player is sent while the test looks.
        root.WriteFile("MUSIC/tone.mp3", qmtest::Tone(60));
        const std::string settings = R"({"serverPort": ")" + port + R"(", "playerPort": ")" + port + R"(", "jsonPort": ")" +
                                     std::to_string(qmtest::FreeLoopbackPort()) + R"(", "streamPort": ")" +
                                     std::to_string(qmtest::FreeLoopbackPort()) + R"("})";
        ASSERT_NO_FATAL_FAILURE(StartGateway("Lounge player", R"({ "name": "Lounge player", "type": 5010, "play": "Music/tone.mp3",
      "tcp": { "host": "127.0.0.3", "port": )" + port + R"( }, "settings": )" + settings + " }"));
    }

    // Whether the player's screen reads one of the texts, as the player itself tells it: it is
    // asked whenever it printed that more pictures came.
    bool ScreenShows(const std::vector<std::string>& texts) {
        const long pictures = Printed(players->Output(), "pictures 0 ");
        if (pictures == lastShown) return false;
        lastShown = pictures;
        for (const std::string& text : texts) {
            const std::string yesLine = "received reads 0 yes " + text + "\n", noLine = "received reads 0 no " + text + "\n";
            const int yes = Occurrences(yesLine), no = Occurrences(noLine);
            if (!players->Remote("reads 0 " + text) ||
                !qmtest::WaitUntil([&] { return Occurrences(yesLine) > yes || Occurrences(noLine) > no; }))
                return false;
            if (Occurrences(yesLine) > yes) return true;
        }
        return false;
    }
    long AudioBytes() const { return Printed(players->Output(), "audio 0 "); }
    // The zone command reaches the player as one more stream command of that letter.
    bool Command(int code, const std::string& letter) {
        const int before = Count("strm 0 " + letter);
        zone->SendZoneCommand(code, 0, 0);
        return qmtest::WaitUntil([&] { return Count("strm 0 " + letter) > before; }, 20000);
    }
    int Count(const std::string& line) const { return Occurrences("received " + line + "\n"); }
    int Occurrences(const std::string& text) const {
        const std::string log = players->Output();
        int n = 0;
        for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
        return n;
    }

    long lastShown = -1;
};

TEST_F(SqueezeBoxRoad, ThePanelPlaysPausesResumesAndStopsThePlayerWhoseScreenShowsTheTrack) {
    // The player finds the server, connects and is adopted; its screen plays the greeting.
    ASSERT_TRUE(qmtest::WaitUntil([&] { return players->Received("connected 0"); }, 20000)) << players->Output() << gateway.Trace();
    EXPECT_TRUE(qmtest::WaitUntil([&] { return gateway.Traced("adopted the player 00:04:20:00:00:03 at 127.0.0.3"); }, 20000))
        << gateway.Trace();
    EXPECT_TRUE(qmtest::WaitUntil([&] { return Printed(players->Output(), "pictures 0 ") >= 51; }, 20000)) << players->Output();

    ASSERT_NO_FATAL_FAILURE(PickThePlayer());

    // Play: the player is told to stream, connects back and decodes the file's tone; its screen
    // shows the track.
    ASSERT_TRUE(Command(5008, "s")) << players->Output() << gateway.Trace();
    ASSERT_TRUE(qmtest::WaitUntil([&] { return AudioBytes() > 50000; }, 20000)) << players->Output();
    const std::string log = players->Output();
    const std::size_t audio = log.rfind("received audio 0 ");
    EXPECT_GT(std::atol(log.c_str() + log.find(' ', audio + 17)), 44100) << "decoded samples";
    EXPECT_TRUE(qmtest::WaitUntil([&] { return ScreenShows({"Playing: tone.mp3", "tone.mp3"}); }, 20000)) << players->Output();

    // Pause holds it and says so; play resumes it.
    ASSERT_TRUE(Command(5007, "p")) << players->Output();
    EXPECT_TRUE(qmtest::WaitUntil([&] { return ScreenShows({"Paused"}); }, 20000)) << players->Output();
    // Printed with the paused picture's count: what came before the pause.
    const long paused = AudioBytes();
    ASSERT_TRUE(Command(5008, "u")) << players->Output();
    EXPECT_TRUE(qmtest::WaitUntil([&] { return AudioBytes() > paused; }, 20000)) << players->Output();

    // Stop; a message of no known kind stops neither the player nor the gateway, and play starts
    // the stream again.
    ASSERT_TRUE(Command(5006, "q")) << players->Output();
    ASSERT_TRUE(players->Remote("garbage 0"));
    EXPECT_TRUE(qmtest::WaitUntil([&] { return gateway.Traced("RECV: an unknown message \"ZZZZ\""); }, 20000)) << gateway.Trace();
    const int starts = gateway.TraceCount("Headers sent player should be playing");
    zone->SendZoneCommand(5008, 0, 0);
    EXPECT_TRUE(qmtest::WaitUntil([&] { return gateway.TraceCount("Headers sent player should be playing") > starts; }, 20000))
        << gateway.Trace();
    EXPECT_TRUE(players->Received("connected 0"));
    EXPECT_FALSE(players->Received("disconnected 0"));
    EXPECT_TRUE(gateway.Running());
}

}  // namespace
