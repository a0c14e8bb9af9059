// Two SliMP3 players on their simulators, each on its own loopback address, in a core of the
// test's own (step mode, fake clock), and a zone controller of the test's whose zone listens to
// the first player.
#pragma once
#include <memory>
#include <string>

#include "drivers/logitechdrv/sim/slimp3player.h"
#include "drivers/logitechdrv/slimp3.h"
#include "tests/support/loopback.h"
#include "tests/support/plugincoretest.h"
#include "varkel/audio/audiosource.h"
#include "varkel/audio/audiozonectlr.h"

namespace qmtest {

class SliMP3Test : public PluginCoreTest {
protected:
    // A zone of a controller of the test's own.
    class OneZone : public CAudioZoneCtlr {
    public:
        OneZone() : CAudioZoneCtlr(nullptr) {
            AddZone(new CAudioZone(this));
            AddSource(new CAudioSource);
        }
    };

    void SetUp() override {
        port = qmtest::FreeLoopbackPort();
        kitchenSim = std::make_unique<SliMP3Player>(0, port, 7);
        denSim = std::make_unique<SliMP3Player>(1, port, 9);
        ASSERT_TRUE(kitchenSim->IsOpen() && denSim->IsOpen());
        ASSERT_TRUE(LoadHouse(QM_LOGITECHDRV_PLUGIN, House()));
        kitchen = Component<CSliMP3>("Kitchen");
        den = Component<CSliMP3>("Den");
        ASSERT_TRUE(kitchen && den);
    }

    virtual std::string House() const {
        const std::string p = std::to_string(port);
        return R"({"address": "127.0.0.1", "components": [
            {"name": "Kitchen", "type": 5002, "tcp": {"host": "127.0.0.2", "port": )" + p + R"(}},
            {"name": "Den", "type": 5002, "tcp": {"host": "127.0.0.3", "port": )" + p + R"(}}]})";
    }

    // The zone controller, its zone listening to the player.
    CAudioZone* ListenTo(CSliMP3* player) {
        auto* controller = new OneZone;
        system->AddComponent(controller, 0);
        controller->Install();
        controller->Source(0)->SetSysCompID(player->ID());
        controller->Zone(0)->RegisterSourceIsOn(controller->Source(0)->ID());
        return controller->Zone(0);
    }

    // The comm threads run to their first pause: their hello timers start now.
    void StartPumps() {
        system->StartStepping();
        system->CommPass();
    }
    // Starts the pumps and brings both players to their idle state: a second without a hello
    // from them, the hello requests, the players' hellos and the decoders' acknowledgements.
    void ConnectBoth() {
        StartPumps();
        Advance(1001);
        ASSERT_TRUE(CommUntil([&] { return kitchen->State() == CSliMP3::kIdle && den->State() == CSliMP3::kIdle; }));
        ASSERT_TRUE(CommUntil([&] { return TraceCount("MASInit() OK") >= 2; }));
    }

    // Comm passes with the clock moving ms at each, until done.
    bool RunUntil(const std::function<bool()>& done, std::uint32_t ms = 0) {
        for (int i = 0; i < 3000; ++i) {
            system->CommPass();
            system->IdlePass();
            if (done()) return true;
            Advance(ms);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }

    // MP3-like bytes that show where each lands: byte i is (i * 7 + i / 251) mod 256.
    static std::vector<std::uint8_t> Pattern(int n) {
        std::vector<std::uint8_t> bytes(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i * 7 + i / 251);
        return bytes;
    }
    void Feed(CSliMP3* player, const std::vector<std::uint8_t>& bytes) {
        player->ProcessMP3Frame(CMP3FrameInfo{}, bytes.data(), static_cast<int>(bytes.size()), 0, 0);
    }

    std::uint16_t port = 0;
    std::unique_ptr<SliMP3Player> kitchenSim, denSim;
    CSliMP3* kitchen = nullptr;
    CSliMP3* den = nullptr;
};

}  // namespace qmtest
