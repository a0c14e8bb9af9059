// The receiver's start and its recovery from a lost link, against the simulated device: the
// first queries wait for the link, every reconnection asks for the state again, and a receiver
// that stays away is tried ever more slowly without flooding the trace.
#include "integrafixture.h"

#include "varkel/audio/audiosource.h"
#include "varkel/links/bridge.h"
#include "varkel/links/deviceinterface.h"

namespace {

using Transport = qmtest::IscpSimulator::Transport;

class IntegraRecovery : public IntegraTest, public testing::WithParamInterface<Transport> {
protected:
    CAudioZoneCtlr* Receiver() { return Component<CAudioZoneCtlr>("Receiver"); }
    CAudioZone* MainZone() { return Receiver()->Zone(0); }
    CDeviceInterface* Link() { return system->LinkByName("Integra"); }
    int SourceCode(CAudioZone* zone) {
        CAudioSource* source = Receiver()->SourceByID(zone->ActiveSourceID());
        return source ? source->InputID() : -1;
    }
    // Idle passes with the fake clock moving, while the link runs on its own thread.
    bool RunUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 3000; ++i) {
            system->IdlePass();
            if (done()) return true;
            Advance(10);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    // The receiver's main zone is on, playing the CD input.
    static void PlayingCd(qmtest::IscpDevice& device) {
        device.receiver.zones[0].power = true;
        device.receiver.zones[0].source = 0x23;
    }
};

// As the gateway starts: the link's thread opens the port or connects while the idle loop
// already runs. Whichever comes first, every start asks the receiver for its state.
TEST_P(IntegraRecovery, EveryStartAsksTheReceiverForItsState) {
    for (int start = 1; start <= 20; ++start) {
        ASSERT_NO_FATAL_FAILURE(LoadParts(GetParam(), {{"Receiver", 10154}}));
        system->Start();
        system->IdlePass();
        ASSERT_TRUE(RunUntil([&] { return Received("!1PWRQSTN") && Received("!1SLIQSTN"); })) << "start " << start;
        StopCore();
    }
}

// The same race taken apart: the first idle pass before the line is up.
TEST_P(IntegraRecovery, AnIdlePassBeforeTheLinkIsUpLosesNoQuery) {
    ASSERT_NO_FATAL_FAILURE(LoadParts(GetParam(), {{"Receiver", 10154}}));
    system->StartStepping();
    system->IdlePass();
    system->CommPass();
    Advance(1001);
    EXPECT_TRUE(SettleSent("!1PWRQSTN"));
}

// A receiver that answers its start-up queries at once is believed: no selection of ours is
// young enough to doubt it.
TEST_P(IntegraRecovery, TheStartUpAnswersRegisterTheZone) {
    Build(GetParam(), {{"Receiver", 10154}}, "1", PlayingCd);
    Advance(1001);
    EXPECT_TRUE(PassUntil([&] { return MainZone()->IsOn() && SourceCode(MainZone()) == 0x23; }));
}

// Switched on at its own front panel while the link was down: the link that comes back up asks
// again, and the zone follows.
TEST_P(IntegraRecovery, AChangeMadeDuringAnOutageIsFoundOnReconnection) {
    Build(GetParam(), {{"Receiver", 10154}});
    ASSERT_TRUE(SettleStartUp("!1VL4QSTN"));
    ASSERT_FALSE(MainZone()->IsOn());
    sim->WithDevice(PlayingCd);
    if (GetParam() == Transport::kTcp) {
        sim->DropConnection();
        ASSERT_TRUE(PassUntil([&] { return sim->WaitForConnections(2, 0); }));
    } else {
        // The core reports the serial port closed and opened again.
        Link()->Connected(0);
        Link()->Connected(1);
    }
    EXPECT_TRUE(PassUntil([&] { return MainZone()->IsOn() && SourceCode(MainZone()) == 0x23; }));
}

INSTANTIATE_TEST_SUITE_P(Transports, IntegraRecovery, testing::Values(Transport::kSerial, Transport::kTcp),
                         TransportName);

// The receiver switched off for long: attempts every 50 ms at first, twice as far apart after
// each failure up to 5 s, and one trace line at the start and then once a minute. Once it is
// back, the next loss is tried again at once.
class IntegraAbsentReceiver : public IntegraRecovery {};

TEST_P(IntegraAbsentReceiver, IsTriedEverMoreSlowlyAndTracedOnceAMinute) {
    Build(Transport::kTcp, {{"Receiver", 10154}});
    const int port = sim->Port();
    sim.reset();
    auto attempts = [&] { return Link()->CommThread()->GetStatistics().nConnectionAttempts; };
    auto run = [&](std::uint32_t ms) {
        for (std::uint32_t t = 0; t < ms; t += 50) {
            system->CommPass();
            Advance(50);
        }
    };
    const int before = attempts();
    run(10000);
    // Tried at 0, 50, 150, 350, 750, 1550, 3150 and 6350 ms.
    EXPECT_EQ(attempts() - before, 8);
    EXPECT_EQ(TraceCount("> try to connect"), 2);  // the first connection and the outage
    run(60000);
    EXPECT_EQ(attempts() - before, 8 + 12);
    EXPECT_EQ(TraceCount("> try to connect"), 3);

    ASSERT_NO_FATAL_FAILURE(StartSimulator(Transport::kTcp, "1", port));
    run(5000);
    ASSERT_TRUE(sim->WaitForConnections(1));
    const int connected = attempts();
    sim->DropConnection();
    ASSERT_TRUE(PassUntil([&] { return sim->WaitForConnections(2, 0); }));
    EXPECT_EQ(attempts(), connected + 1);
}

INSTANTIATE_TEST_SUITE_P(Tcp, IntegraAbsentReceiver, testing::Values(Transport::kTcp), TransportName);

}  // namespace
