// The three-phase repeater end to end: the plug-in in a core of its own, the simulated repeater
// and its powerline on the pseudo-terminal, the fake clock moved by the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "drivers/pcsdrv/pcs3phase.h"
#include "drivers/pcsdrv/pcsdevice.h"
#include "drivers/pcsdrv/sim/repeatersimulator.h"
#include "drivers/pcsdrv/tests/pcsfixture.h"
#include "tests/support/plugincoretest.h"
#include "varkel/runtime/calllog.h"
#include "varkel/runtime/narrowtext.h"

namespace {

using qmtest::PimSimulator;
using qmtest::RepeaterSimulator;

constexpr const char* kTwoDimmers = R"({ "type": 8025, "name": "Hall", "address": "5" },
    { "type": 8025, "name": "Porch", "address": "6" })";

class PcsRepeater : public qmtest::PluginCoreTest {
protected:
    template <typename F>
    auto Seen(F read) {
        auto lock = sim.Lock();
        return read();
    }
    bool Start(const std::string& devices) {
        EXPECT_TRUE(sim.IsOpen());
        const std::string house = R"({ "ports": { "COM1": ")" + sim.DevicePath() + R"(" },
  "components": [ { "name": "PRR", "type": 3016, "address": 1, "trace": true, "serial": { "port": "COM1" },
                    "devices": [ )" + devices + " ] } ] }";
        if (!LoadHouse(QM_PCSDRV_PLUGIN, house)) return false;
        prr = dynamic_cast<CPCS3Phase*>(system->ComponentByName("PRR"));
        EXPECT_NE(prr, nullptr);
        system->StartStepping();
        // Connecting writes message mode, which turns the phases' reports on.
        return prr && CommUntil([&] { return Seen([&] { return sim.Reporting(); }); });
    }
    CPCSDevice* Device(const char* name) { return CPCSController::AsUPBDevice(prr->SubDeviceByName(CQMString(name))); }
    // Passes with the clock moving, so that the repeater's quiet times run out, until done().
    bool RunUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 3000; ++i) {
            system->CommPass();
            system->IdlePass();
            if (done()) return true;
            Advance(10);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    bool Finish() {
        return RunUntil([&] { return prr->CommandStackEmpty() && !prr->CPCSController::HasCommand(); });
    }
    std::size_t NPackets() {
        return Seen([&] { return sim.Pim().Transmitted().size(); });
    }
    // A unit on the powerline, on its phase.
    PimSimulator::Device& Unit(int unit, int phase) {
        sim.SetPhase(unit, phase);
        return sim.Pim().AddDevice(unit);
    }
    // Lines the repeater sends unasked; true once the idle pass has traced the last of them.
    bool Hear(const std::string& lines) {
        const std::string last = lines.substr(lines.rfind('\r', lines.size() - 2) + 1);
        const std::string traced = "RX: " + last.substr(0, last.size() - 1) + "\n";
        const int before = TraceCount(traced);
        return sim.Send(lines) && PassUntil([&] { return TraceCount(traced) > before; });
    }

    RepeaterSimulator sim;
    CPCS3Phase* prr = nullptr;
};

TEST_F(PcsRepeater, ConnectingWritesOneToTheModeRegisterAndEveryFrameIsTracedInHex) {
    ASSERT_TRUE(Start(""));
    EXPECT_EQ(Seen([&] { return sim.Pim().ModeRegister(); }), 0x01);
    EXPECT_EQ(Seen([&] { return sim.Pim().Frames(); }), (std::vector<std::string>{"70018F"}));
    EXPECT_EQ(TraceCount("TX: 17 37 30 30 31 38 46 0D"), 1);
}

TEST_F(PcsRepeater, AGotoIsConfirmedByTheRepeatersTransmissionAndTheNextWaitsItsQuietTime) {
    ASSERT_TRUE(Start(kTwoDimmers));
    Seen([&] {
        Unit(5, 0);
        return Unit(6, 1).level;
    });
    ASSERT_EQ(prr->DimDeviceTo(Device("Hall"), 40), 1);
    ASSERT_EQ(prr->DimDeviceTo(Device("Porch"), 60), 1);
    ASSERT_TRUE(PassUntil([&] { return NPackets() == 1 && prr->NQueued() == 1; }));
    // The idle pass heard the end of the transmission; the clock stands, so the line stays quiet.
    Passes(10);
    EXPECT_EQ(NPackets(), 1u);
    for (int phase = 0; phase < 3; ++phase) EXPECT_EQ(prr->Transmitting(phase), 0) << phase;
    EXPECT_EQ(prr->IsPortBusy(), 1);
    Advance(CPCS3Phase::kQuietMs);
    ASSERT_TRUE(PassUntil([&] { return NPackets() == 2; }));
    EXPECT_EQ(Seen([&] { return sim.Pim().DeviceAt(5)->level; }), 40);
    EXPECT_EQ(Seen([&] { return sim.Pim().DeviceAt(6)->level; }), 60);
}

TEST_F(PcsRepeater, ATransmissionWhoseEndNeverComesFreesTheLineAfterFiveHundredMs) {
    ASSERT_TRUE(Start(kTwoDimmers));
    Seen([&] {
        sim.SetTransmits(RepeaterSimulator::Transmits::kNeverEnded);
        return Unit(5, 0).level;
    });
    ASSERT_EQ(prr->DimDeviceTo(Device("Hall"), 40), 1);
    ASSERT_TRUE(PassUntil([&] { return NPackets() == 1 && prr->Transmitting(2) == 1; }));
    Passes(2);
    Advance(CPCS3Phase::kTransmitLimitMs - 1);
    EXPECT_EQ(prr->IsPortBusy(), 1);
    Advance(1);
    EXPECT_EQ(prr->IsPortBusy(), 0);
    EXPECT_EQ(TraceCount("WARNING: TX TIMEOUT"), 1);
    EXPECT_EQ(prr->Transmitting(0), 0);
}

TEST_F(PcsRepeater, ACommandTheRepeaterNeverTransmitsIsNotConfirmed) {
    ASSERT_TRUE(Start(kTwoDimmers));
    Seen([&] {
        sim.SetTransmits(RepeaterSimulator::Transmits::kUnreported);
        return Unit(5, 0).level;
    });
    ASSERT_EQ(prr->DimDeviceTo(Device("Hall"), 40), 1);
    EXPECT_EQ(prr->ProcessCommand(), 0);  // accepted ("PA"), but no phase showed it going out
    EXPECT_EQ(NPackets(), 1u);
}

TEST_F(PcsRepeater, APacketHeardOnOnePhaseIsHandledAsReceivedAndABadOneIsTraced) {
    ASSERT_TRUE(Start(kTwoDimmers));
    CPCSDevice* hall = Device("Hall");
    // Hall follows link 3 at 25 %; the keypad at unit 12 sits on phase 2.
    hall->Registers()[0x40] = 3;
    hall->Registers()[0x41] = 25;
    const std::string press = Seen([&] {
        sim.SetPhase(12, 2);
        return sim.PressButton(12, 3, 0x20);
    });
    ASSERT_TRUE(Hear(press));
    EXPECT_EQ(hall->QMState(), 25 + CLightingDevice::kDimmed);

    // Deactivate on phase 1 with its last byte spoiled: no packet, the state stays.
    const std::vector<std::uint8_t> bad{0x89, 0x04, 0x01, 0x03, 0x0C, 0x21, 0xFF, 0xFF, 0x00};
    ASSERT_TRUE(Hear(RepeaterSimulator::PacketLines(1, bad)));
    EXPECT_EQ(TraceCount("ERROR Bad Checksum"), 1);
    EXPECT_EQ(hall->QMState(), 25 + CLightingDevice::kDimmed);
}

TEST_F(PcsRepeater, DiscoveryAnswersAnIdOnlyOnceEveryPhaseReportedItsSlot) {
    {
        auto lock = sim.Lock();
        sim.SetLaggingPhases(true);
        qmtest::Identity(Unit(2, 0), 1, 1, "Porch");
        qmtest::Identity(Unit(7, 1), 2, 5, "Odd");
        qmtest::Identity(Unit(9, 2), 1, 10, "Hall");
    }
    ASSERT_TRUE(Start(""));
    prr->Reset();
    ASSERT_TRUE(Finish());

    for (int id : {2, 7, 9}) EXPECT_EQ(TraceCount("Found Device at ID " + std::to_string(id) + "\n"), 1);
    EXPECT_EQ(TraceCount("Found Device at ID"), 3);
    EXPECT_EQ(TraceCount("Progress 100: Enumerating Devices"), 1);
    // Every row of the table holds all three verdicts; a device's pulse only on its own phase.
    EXPECT_EQ(prr->PulseVerdict(7, 1), 1);
    EXPECT_EQ(prr->PulseVerdict(7, 0), 2);
    EXPECT_EQ(prr->PulseVerdict(255, 2), 2);

    std::vector<int> reads, expected(16, 2);
    expected.insert(expected.end(), 16, 7);
    expected.insert(expected.end(), 16, 9);
    for (const auto& packet : Seen([&] { return sim.Pim().Transmitted(); }))
        if (packet.mdid == 0x10) reads.push_back(packet.did);
    EXPECT_EQ(reads, expected);
    CPCSDevice* porch = Device("Porch");
    ASSERT_NE(porch, nullptr);
    EXPECT_EQ(porch->UnitId(), 2);
    EXPECT_EQ(porch->Signature(), Seen([&] { return sim.Pim().DeviceAt(2)->Signature(); }));
    EXPECT_NE(Device("Odd"), nullptr);
    EXPECT_NE(Device("Hall Ch2"), nullptr);
    // Register 0x70 written with 1 on connecting, then read and written with 1 for pulse mode
    // (bit 0x02 cleared) and for message mode again (a read of one register has the same text);
    // the repeater reports still.
    const auto frames = Seen([&] { return sim.Pim().Frames(); });
    EXPECT_EQ(std::count(frames.begin(), frames.end(), "70018F"), 5);
    EXPECT_TRUE(Seen([&] { return sim.Reporting(); }));
}

TEST_F(PcsRepeater, ADeviceInSetupModeIsHeardOnItsPhaseAndConfigured) {
    {
        auto lock = sim.Lock();
        qmtest::Identity(sim.Pim().AddSetupDevice(), 1, 1, "");
        sim.SetPhase(CPCSController::kSetupUnit, 1);
    }
    ASSERT_TRUE(Start(R"({ "type": 8025, "name": "Known", "address": "1" })"));
    prr->AutoAddSubDevice(5, 6, CQMString("Den"));
    ASSERT_TRUE(Finish());
    // Read back from its name register, blank-padded.
    CPCSDevice* den = Device((std::string("Den") + std::string(13, ' ')).c_str());
    ASSERT_NE(den, nullptr);
    EXPECT_TRUE(CCallLog::Contains("AddConfigMessage(5, 6, 1, Success, " + std::to_string(den->ID()) + ")"));
    EXPECT_EQ(den->UnitId(), 2);
    auto lock = sim.Lock();
    EXPECT_FALSE(sim.Pim().InSetupMode());
    ASSERT_NE(sim.Pim().DeviceAt(2), nullptr);
}

TEST_F(PcsRepeater, AStoreStateHeardOnAPhaseVerifiesTheDevicesOfThatLink) {
    {
        auto lock = sim.Lock();
        PimSimulator::Device& porch = Unit(2, 0);
        qmtest::Identity(porch, 1, 1, "Porch");
        porch.registers[0x40] = 12;  // the first receive record follows link 12
    }
    ASSERT_TRUE(Start(""));
    prr->Reset();
    ASSERT_TRUE(Finish());
    const auto signatureReads = [&] {
        int n = 0;
        for (const auto& packet : Seen([&] { return sim.Pim().Transmitted(); })) n += packet.mdid == 0x0F;
        return n;
    };
    const int before = signatureReads();
    ASSERT_TRUE(Hear(Seen([&] { return sim.PressButton(30, 12, 0x31); })));
    ASSERT_TRUE(Finish());
    EXPECT_EQ(signatureReads(), before + 1);
    EXPECT_EQ(TraceCount("Reading CheckSum 2"), 1);
}

TEST_F(PcsRepeater, AFullLineBufferInAWaitFailsTheRead) {
    ASSERT_TRUE(Start(kTwoDimmers));
    Seen([&] {
        sim.Babble(600);
        return Unit(5, 0).level;
    });
    ASSERT_EQ(prr->DimDeviceTo(Device("Hall"), 40), 1);
    EXPECT_EQ(prr->ProcessCommand(), 0);
    EXPECT_TRUE(Asserted("pcs3", 485));
    // The line goes on: the next command is answered.
    ASSERT_EQ(prr->DimDeviceTo(Device("Hall"), 50), 1);
    ASSERT_TRUE(Finish());
    EXPECT_EQ(Seen([&] { return sim.Pim().DeviceAt(5)->level; }), 50);
}

}  // namespace
