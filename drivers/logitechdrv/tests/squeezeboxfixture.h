// Two SlimProto players in a core of the test's own (step mode, fake clock): the graphic model
// "Lounge" (5010) placed at 127.0.0.2 and playing the MP3 fixture, and the text model "Study"
// (5009) at 127.0.0.3, both with MACs still zero; their simulators beside them. The server's
// ports are free ones of the test's.
#pragma once
#include <memory>
#include <string>

#include "drivers/logitechdrv/sim/slimprotoplayer.h"
#include "drivers/logitechdrv/squeezebox.h"
#include "drivers/logitechdrv/squeezeboxserver.h"
#include "tests/support/loopback.h"
#include "tests/support/mp3tone.h"
#include "tests/support/plugincoretest.h"
#include "tests/support/waituntil.h"
#include "varkel/audio/audiosource.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/runtime/narrowtext.h"

namespace qmtest {

class SqueezeBoxTest : public PluginCoreTest {
protected:
    class OneZone : public CAudioZoneCtlr {
    public:
        OneZone() : CAudioZoneCtlr(nullptr) {
            AddZone(new CAudioZone(this));
            AddSource(new CAudioSource);
        }
    };

    static constexpr std::array<std::uint8_t, 6> kLoungeMAC = {0x00, 0x04, 0x20, 0x12, 0x34, 0x56};
    static constexpr std::array<std::uint8_t, 6> kStudyMAC = {0x00, 0x04, 0x20, 0xAB, 0xCD, 0xEF};

    void SetUp() override {
        root.WriteFile("MUSIC/song.mp3", Tone(30));
        serverPort = qmtest::FreeLoopbackPort();
        jsonPort = qmtest::FreeLoopbackPort();
        streamPort = qmtest::FreeLoopbackPort();
        playerPort = qmtest::FreeLoopbackPort();
        loungeSim = std::make_unique<SlimProtoPlayer>(0, serverPort, playerPort, 4, kLoungeMAC);
        studySim = std::make_unique<SlimProtoPlayer>(1, serverPort, playerPort, 2, kStudyMAC);
        ASSERT_TRUE(loungeSim->IsOpen() && studySim->IsOpen());
        ASSERT_TRUE(LoadHouse(QM_LOGITECHDRV_PLUGIN, House()));
        lounge = Component<CSqueezeBox>("Lounge");
        study = Component<CSqueezeBox>("Study");
        ASSERT_TRUE(lounge && study);
    }

    std::string Settings() const {
        return R"("settings": {"serverPort": ")" + std::to_string(serverPort) + R"(", "jsonPort": ")" + std::to_string(jsonPort) +
               R"(", "streamPort": ")" + std::to_string(streamPort) + R"(", "playerPort": ")" + std::to_string(playerPort) + R"("})";
    }
    virtual std::string House() const {
        const std::string p = std::to_string(serverPort);
        return R"({"address": "127.0.0.1", "components": [
            {"name": "Lounge", "type": 5010, "play": "Music\\song.mp3", "tcp": {"host": "127.0.0.2", "port": )" + p + "}, " + Settings() + R"(},
            {"name": "Study", "type": 5009, "tcp": {"host": "127.0.0.3", "port": )" + p + "}, " + Settings() + "}]}";
    }

    CAudioZone* ListenTo(CSqueezeBox* player) {
        auto* controller = new OneZone;
        system->AddComponent(controller, 0);
        controller->Install();
        controller->Source(0)->SetSysCompID(player->ID());
        controller->Zone(0)->RegisterSourceIsOn(controller->Source(0)->ID());
        return controller->Zone(0);
    }

    // The core runs; the server opens its sockets on its next pass.
    void Start() {
        system->StartStepping();
        ASSERT_TRUE(PassUntil([&] { return lounge->Server()->ControlPort() == serverPort; }));
    }
    // Both simulators find the server and connect; both players take their connections.
    void ConnectBoth() {
        ASSERT_NO_FATAL_FAILURE(Start());
        ASSERT_EQ(loungeSim->Discover('d').substr(0, 1), "D");
        ASSERT_TRUE(loungeSim->Connect() && studySim->Connect());
        ASSERT_TRUE(PassUntil([&] { return lounge->HasControl() && study->HasControl(); }));
    }
    // Passes with the clock moving ms at each.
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

    std::uint16_t serverPort = 0, jsonPort = 0, streamPort = 0, playerPort = 0;
    std::unique_ptr<SlimProtoPlayer> loungeSim, studySim;
    CSqueezeBox* lounge = nullptr;
    CSqueezeBox* study = nullptr;
};

}  // namespace qmtest
