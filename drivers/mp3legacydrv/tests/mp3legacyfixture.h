// An AudioTron "Den" on its simulator at 127.0.0.5 and a Barix "Patio" on its simulator at
// 127.0.0.6, in a core of the test's own (step mode, fake clock), the controller at 127.0.0.1
// with its stream listener on a free port of the test's.
#pragma once
#include <memory>
#include <string>

#include "common/qmregistry.h"
#include "drivers/mp3legacydrv/audiotron.h"
#include "drivers/mp3legacydrv/barix.h"
#include "drivers/mp3legacydrv/sim/audiotronsimulator.h"
#include "drivers/mp3legacydrv/sim/barixsimulator.h"
#include "tests/support/loopback.h"
#include "tests/support/plugincoretest.h"
#include "tests/support/waituntil.h"

namespace qmtest {

class Mp3LegacyTest : public PluginCoreTest {
protected:
    void SetUp() override {
        streamPort = FreeLoopbackPort();
        ASSERT_TRUE(CQMRegistry(CQMString("Audio")).WriteDWORD(CQMString("StreamPort"), streamPort));
        audiotronSim = std::make_unique<AudioTronSimulator>(5);
        // Ports free on 127.0.0.1 a moment ago may be another test's at 127.0.0.6: a few tries.
        for (int attempt = 0; attempt < 5 && !(barixSim && barixSim->IsOpen()); ++attempt) {
            commandPort = FreeLoopbackPort();
            barixPort = FreeLoopbackPort();
            barixSim = std::make_unique<BarixSimulator>(6, commandPort, barixPort);
        }
        ASSERT_TRUE(audiotronSim->IsOpen() && barixSim->IsOpen());
    }
    void TearDown() override {
        if (HasFailure()) std::cerr << "--- trace log\n" << TraceLog();
        StopCore();  // before the simulators it talks to
    }

    virtual std::string Plugins() const { return ""; }
    std::string House(const std::string& audiotronPort = "") const {
        return R"({"address": "127.0.0.1", "trace": true, "components": [
            {"name": "Den", "type": 5001, "tcp": {"host": "127.0.0.5", "port": )" +
               (audiotronPort.empty() ? std::to_string(audiotronSim->Port()) : audiotronPort) + R"(}},
            {"name": "Patio", "type": 5004, "tcp": {"host": "127.0.0.6", "port": )" + std::to_string(barixPort) +
               R"(}, "settings": {"CommandPort": ")" + std::to_string(commandPort) + R"("}}]})";
    }
    // The house built and stepping.
    void Start(const std::string& house) {
        ASSERT_TRUE(LoadHouse(QM_MP3LEGACYDRV_PLUGIN, house));
        den = Component<CAudioTron>("Den");
        patio = Component<CBarix>("Patio");
        ASSERT_TRUE(den && patio);
        den->SetTraceOn(1);
        patio->SetTraceOn(1);
        system->StartStepping();
        // The players' threads are in their first waits.
        Passes(5);
    }
    void Start() { Start(House()); }

    // Passes with the fake clock moving ms at each, until done.
    bool RunUntil(const std::function<bool()>& done, std::uint32_t ms = 1) {
        for (int i = 0; i < 4000; ++i) {
            system->CommPass();
            system->IdlePass();
            if (done()) return true;
            Advance(ms);
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return false;
    }
    // The next request line the AudioTron's simulator took, the passes running meanwhile.
    std::string NextLine() {
        std::string line;
        RunUntil([&] { return audiotronSim->WaitForLine(&line, 0); });
        return line;
    }
    std::string NextDatagram() {
        std::string datagram;
        RunUntil([&] { return barixSim->WaitForDatagram(&datagram, 0); });
        return datagram;
    }
    // The AudioTron's command has had its reply.
    bool Answered() {
        return RunUntil([&] { return den->CommandStackEmpty() && StateOf(den) != 1003; });
    }
    // The AudioTron's status poll comes once its interval has passed.
    void PollStatus() {
        // The last cycle has ended and the wait begun.
        Passes(3);
        Advance(5001);
        ASSERT_EQ(NextLine(), "GET apigetstatus.asp");
    }
    int StateOf(CAudioSystem* player, int* volume = nullptr) {
        int state = 0, level = 0;
        player->GetPlayerState(&state, &level);
        if (volume) *volume = level;
        return state;
    }

    std::uint16_t streamPort = 0, commandPort = 0, barixPort = 0;
    std::unique_ptr<AudioTronSimulator> audiotronSim;
    std::unique_ptr<BarixSimulator> barixSim;
    CAudioTron* den = nullptr;
    CBarix* patio = nullptr;
};

}  // namespace qmtest
