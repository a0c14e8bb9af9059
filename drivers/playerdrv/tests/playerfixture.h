// An internal player in a core of the test's own (fake clock, null wave device), fed the streams
// of streamfixtures.h.
#pragma once
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "drivers/playerdrv/decoder.h"
#include "drivers/playerdrv/qmplayer.h"
#include "drivers/playerdrv/tests/streamfixtures.h"
#include "platform/nullwavehooks.h"
#include "tests/support/plugincoretest.h"

namespace qmtest {

class PlayerTest : public PluginCoreTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadHouse(QM_PLAYERDRV_PLUGIN, R"({"trace": true, "components": [{"name": "Player", "type": 5005}]})"));
        player = Component<CQMPlayer>("Player");
        ASSERT_NE(player, nullptr);
        player->SetTraceOn(1);
    }

    // Comm-thread steps on this thread, the clock moving ms after each, until done.
    bool StepUntil(const std::function<bool()>& done, std::uint32_t ms = 20, int steps = 4000) {
        for (int i = 0; i < steps; ++i) {
            player->ProcessCommands();
            if (done()) return true;
            Advance(ms);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return false;
    }
    void Steps(int n, std::uint32_t ms = 20) {
        StepUntil([] { return false; }, ms, n);
    }
    void Command(int code) {
        player->PlayerCommand(code);
        player->ProcessCommands();
    }
    // The bytes fed in packets as the core feeds them, each taken before the next is offered.
    void Feed(const Bytes& bytes, int type, int param = 0, int packet = 4096) {
        for (std::size_t at = 0; at < bytes.size(); at += static_cast<std::size_t>(packet)) {
            const int n = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(packet), bytes.size() - at));
            ASSERT_TRUE(StepUntil([&] { return player->ReadyMP3Frame() != 0; })) << "at " << at;
            player->ProcessMP3Frame(CMP3FrameInfo{}, bytes.data() + at, n, type, param);
            player->ProcessCommands();
        }
    }
    static Bytes Played() { return platform::NullWaveOutPlayedBytes(); }
    static platform::NullWaveOutLog Log() { return platform::NullWaveOutRecord(); }
    // Every played byte is the reference's at the same place.
    static void ExpectPrefixOf(const Bytes& played, const Bytes& reference) {
        ASSERT_LE(played.size(), reference.size());
        EXPECT_TRUE(std::equal(played.begin(), played.end(), reference.begin())) << "the played sound differs";
    }

    // The player goes with its device before the null device's hooks and record are reset.
    void TearDown() override { StopCore(); }

    platform::NullWaveHookReset hooks;
    CQMPlayer* player = nullptr;
};

}  // namespace qmtest
