// The Veo camera's hard reset over its UDP set-up protocol, with the camera's set-up service on
// loopback: before the first connection and after a failed recovery, the search, the address
// set-up and the ping; the camera adopted from a search; and new network settings.
#include "veocamfixture.h"

namespace qmtest {
namespace {

TEST_F(VeoCamTest, TheHardResetGivesTheCameraItsAddressBeforeTheFirstConnection) {
    ASSERT_NO_FATAL_FAILURE(StartSetUpPeer());
    ASSERT_NO_FATAL_FAILURE(Start(true));
    RecordingViewer* viewer = Attach();
    ASSERT_TRUE(PassUntil([&] { return viewer->NFrames() >= 1; })) << TraceLog();
    for (const char* line : {"Starting Hard Reset", "Response From 127.0.0.1", "Sending Config...", "Send Config OK, waiting for ping",
                             "Got Ping OK, reset complete"})
        EXPECT_TRUE(Traced(line)) << line;
    const std::vector<VeoSetupPeer::SetUp> setUps = peer->SetUps();
    ASSERT_EQ(setUps.size(), 1u);
    EXPECT_EQ(setUps[0].address, "127.0.0.1");
    EXPECT_EQ(setUps[0].mask, "255.255.255.0");
    EXPECT_EQ(setUps[0].port, sim->Port());
    EXPECT_EQ(setUps[0].user, "admin");
    EXPECT_EQ(setUps[0].password, "quenlorb");
    EXPECT_FALSE(Traced("quenlorb"));
}

struct FailedReset {
    VeoSetupPeer::Behaviour behaviour;
    const char* traced;
    const char* notTraced;
    std::size_t setUps;
};
class VeoFailedResetTest : public VeoCamTest, public testing::WithParamInterface<FailedReset> {};

// Whatever goes wrong in the reset, the camera is connected to all the same.
TEST_P(VeoFailedResetTest, IsTracedAndTheCameraConnectsAnyway) {
    ASSERT_NO_FATAL_FAILURE(StartSetUpPeer());
    peer->SetBehaviour(GetParam().behaviour);
    ASSERT_NO_FATAL_FAILURE(Start(true));
    Attach();
    ASSERT_TRUE(PassUntil([&] { return sim->Count(1) >= 1; })) << TraceLog();
    EXPECT_TRUE(Traced("Starting Hard Reset"));
    EXPECT_TRUE(Traced(GetParam().traced));
    EXPECT_FALSE(Traced(GetParam().notTraced));
    EXPECT_EQ(peer->SetUps().size(), GetParam().setUps);
}
INSTANTIATE_TEST_SUITE_P(Veo, VeoFailedResetTest,
                         testing::Values(FailedReset{VeoSetupPeer::Behaviour::kBadSearchAnswer, "Starting Hard Reset", "Response From", 0},
                                         FailedReset{VeoSetupPeer::Behaviour::kSilent, "Starting Hard Reset", "Sending Config...", 0},
                                         FailedReset{VeoSetupPeer::Behaviour::kBadSetUpAnswer, "Error in SendConfig()", "waiting for ping", 1},
                                         FailedReset{VeoSetupPeer::Behaviour::kNoPing, "Error Timeout waiting for ping", "Got Ping OK", 1}));

// A camera entered at the network's own address takes the camera that answers the search.
TEST_F(VeoCamTest, ACameraAtTheNetworksAddressAdoptsTheCameraThatAnswers) {
    ASSERT_NO_FATAL_FAILURE(StartSetUpPeer());
    ASSERT_NO_FATAL_FAILURE(Start(true, true, "127.0.0.0"));
    RecordingViewer* viewer = Attach();
    ASSERT_TRUE(PassUntil([&] { return viewer->NFrames() >= 1; })) << TraceLog();
    EXPECT_EQ(camera->Host(), "127.0.0.1");
    EXPECT_EQ(camera->Port(), sim->Port());
    ASSERT_EQ(peer->SetUps().size(), 1u);
    EXPECT_EQ(peer->SetUps()[0].address, "127.0.0.1");
}

// After 5000 ms of silence the camera is reset again before the next connection.
TEST_F(VeoCamTest, ACameraGoneSilentIsHardResetBeforeTheNextConnection) {
    ASSERT_NO_FATAL_FAILURE(StartSetUpPeer());
    ASSERT_NO_FATAL_FAILURE(Start(true));
    RecordingViewer* viewer = Attach();
    ASSERT_TRUE(PassUntil([&] { return viewer->NFrames() >= 1; }));
    ASSERT_EQ(peer->SetUps().size(), 1u);
    sim->GoSilent(true);
    ASSERT_TRUE(PassUntil([&] {
        Advance(CVeoCamera::kSilenceMs + 1);
        return Traced("ERROR: Idle too long while streaming, disconnecting");
    }));
    sim->GoSilent(false);
    ASSERT_TRUE(PassUntil([&] {
        if (sim->Count(1) < 2) Advance(CVeoCamera::kReconnectMs);
        return sim->Count(1) >= 2;
    }));
    EXPECT_EQ(peer->SetUps().size(), 2u);
}

TEST_F(VeoCamTest, NewNetworkSettingsRestartTheWorkerOnTheNewAddress) {
    ASSERT_NO_FATAL_FAILURE(Start(true));
    RecordingViewer* viewer = Attach();
    ASSERT_TRUE(PassUntil([&] { return viewer->NFrames() >= 1; }));
    VeoCameraSimulator other;
    ASSERT_TRUE(other.Listening());
    EXPECT_EQ(camera->SetNetConfig("127.0.0.1", other.Port()), 1);
    EXPECT_EQ(camera->ThreadName(), "VeoCam");
    EXPECT_TRUE(camera->WorkerRunning());
    EXPECT_EQ(camera->Port(), other.Port());
    ASSERT_TRUE(PassUntil([&] {
        Advance(CVeoCamera::kReconnectMs);
        return other.Count(1) >= 1;
    })) << TraceLog();
    EXPECT_EQ(camera->SetNetConfig("", 1600), 0);
}

}  // namespace
}  // namespace qmtest
