// The emulated music server against the player simulators: discovery, the hello read and its
// failures, the hand-over to the players, and its sockets following the core's running state.
#include <gtest/gtest.h>

#include "drivers/logitechdrv/tests/squeezeboxfixture.h"
#include "platform/networkadapters.h"

namespace {

using qmtest::SqueezeBoxTest;

std::string Hello(std::uint32_t length, std::string body) {
    std::string hello = "HELO";
    for (int shift = 24; shift >= 0; shift -= 8) hello += static_cast<char>(length >> shift);
    return hello + body;
}

TEST_F(SqueezeBoxTest, ServerOpensOnlyWhileTheCoreRunsAndAnswersDiscovery) {
    EXPECT_TRUE(loungeSim->Discover('d', 200).empty());
    EXPECT_EQ(lounge->StreamPort(), streamPort);
    EXPECT_EQ(study->StreamPort(), streamPort + 1);
    EXPECT_EQ(lounge->Server(), study->Server());
    ASSERT_NO_FATAL_FAILURE(Start());
    const std::string reply = loungeSim->Discover('d');
    ASSERT_EQ(reply.size(), 18u);
    const std::string name = NarrowText(CSystem::SystemName()).substr(0, 16);
    EXPECT_EQ(reply.substr(1, name.size()), name);
    EXPECT_EQ(reply.substr(1 + name.size()), std::string(17 - name.size(), '\0'));
    // The JSON reply's four items, its port the JSON listener's.
    const std::string json = loungeSim->Discover('e');
    ASSERT_FALSE(json.empty());
    EXPECT_EQ(json[0], 'E');
    const std::string port = std::to_string(jsonPort);
    EXPECT_NE(json.find("JSON" + std::string(1, static_cast<char>(port.size())) + port), std::string::npos);
    EXPECT_NE(json.find(std::string("VERS\x05") + "7.5.1"), std::string::npos);
    EXPECT_NE(json.find("UUID"), std::string::npos);
    // Any other first byte: nothing.
    EXPECT_TRUE(loungeSim->Discover('x', 200).empty());
    // The core stops: the sockets close.
    system->Stop();
    ASSERT_TRUE(qmtest::WaitUntil([&] { return lounge->Server()->ControlPort() == 0; }, 5000));
    EXPECT_TRUE(loungeSim->Discover('d', 200).empty());
}

TEST_F(SqueezeBoxTest, TheServersUUIDNamesTheFirstAdaptersAddress) {
    platform::FakeNetworkAdapters adapters(std::vector<platform::NetworkAdapter>{{"eth0", {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E}, {}, false}});
    CSqueezeBoxServer server;
    EXPECT_EQ(server.UUID(), "fafafafa-baba-cbcb-dede-001a2b3c4d5e");
    platform::FakeNetworkAdapters none(std::nullopt);
    EXPECT_EQ(CSqueezeBoxServer().UUID(), "");
}

TEST_F(SqueezeBoxTest, HellosInPiecesAreTakenAndBadOnesRefused) {
    ASSERT_NO_FATAL_FAILURE(Start());
    loungeSim->helloInPieces = true;
    ASSERT_TRUE(loungeSim->Connect());
    ASSERT_TRUE(PassUntil([&] { return lounge->HasControl(); }));
    EXPECT_TRUE(Traced("Player Connnected"));
    EXPECT_EQ(lounge->MAC(), kLoungeMAC);

    // A length above 512, another opcode, a body without a MAC: each closed, the listener stays.
    struct Case {
        std::string bytes;
        const char* trace;
    };
    for (const Case& c : {Case{Hello(513, ""), "Wrong Size in HELO"}, Case{"HELX" + std::string("\0\0\0\x02", 4) + "ab", "Unrecognized HELO on inbound TCP"},
                          Case{Hello(3, "abc"), "holds no MAC address"}}) {
        ASSERT_TRUE(studySim->ConnectSilently());
        studySim->SendRaw(std::vector<std::uint8_t>(c.bytes.begin(), c.bytes.end()));
        EXPECT_TRUE(qmtest::WaitUntil([&] { return studySim->ControlClosedByServer(); }, 5000)) << c.trace;
        EXPECT_TRUE(Traced(c.trace)) << c.trace;
    }
    EXPECT_FALSE(study->HasControl());

    // A hello that is not whole at 1000 ms is closed at 2500 ms.
    ASSERT_TRUE(studySim->ConnectSilently());
    studySim->SendRaw({'H', 'E', 'L'});
    ASSERT_TRUE(qmtest::WaitUntil([&] { return Traced("Inbound TCP From: 127.0.0.3"); }, 5000));
    Advance(1001);
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(studySim->ControlClosedByServer());
    // The server's timer may have started after the first step: the clock moves on until it closes.
    EXPECT_TRUE(qmtest::WaitUntil([&] {
        Advance(50);
        return studySim->ControlClosedByServer();
    }, 5000));
    EXPECT_TRUE(Traced("Timeout while waiting for HELO"));
}

TEST_F(SqueezeBoxTest, AnUnknownPlayerIsRefusedOnceEveryPlayerHasItsMAC) {
    ConnectBoth();
    EXPECT_EQ(study->MAC(), kStudyMAC);
    // A third player, at the lounge's address, with a MAC of its own.
    qmtest::SlimProtoPlayer stranger(0, serverPort, 0, 4, {0x00, 0x04, 0x20, 0x99, 0x99, 0x99});
    ASSERT_TRUE(stranger.Connect());
    ASSERT_TRUE(qmtest::WaitUntil([&] { return stranger.ControlClosedByServer(); }, 5000));
    EXPECT_TRUE(Traced("Unregistered Player?"));
    EXPECT_EQ(lounge->MAC(), kLoungeMAC);
}

TEST_F(SqueezeBoxTest, APlayerPlacedAtAnAddressAdoptsOnlyAHelloFromThere) {
    ASSERT_NO_FATAL_FAILURE(Start());
    // The study's player says hello from the lounge's address: neither player takes it.
    qmtest::SlimProtoPlayer elsewhere(2, serverPort, 0, 2, kStudyMAC);
    ASSERT_TRUE(elsewhere.Connect());
    ASSERT_TRUE(qmtest::WaitUntil([&] { return elsewhere.ControlClosedByServer(); }, 5000));
    EXPECT_TRUE(Traced("Unregistered Player?"));
    EXPECT_EQ(study->MAC(), (std::array<std::uint8_t, 6>{}));
    EXPECT_EQ(lounge->MAC(), (std::array<std::uint8_t, 6>{}));
}

TEST_F(SqueezeBoxTest, TheServerEndsWithTheLastPlayer) {
    ASSERT_NO_FATAL_FAILURE(Start());
    CSqueezeBoxServer* server = lounge->Server();
    ASSERT_TRUE(server->IsThreadRunning());
    StopCore();
    // The core and its players are gone; the next house makes a server of its own.
    ASSERT_TRUE(LoadHouse(QM_LOGITECHDRV_PLUGIN, House()));
    EXPECT_EQ(Component<CSqueezeBox>("Lounge")->StreamPort(), streamPort);
}

}  // namespace
