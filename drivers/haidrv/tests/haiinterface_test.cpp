// The Omni network link against the simulated controller: the start-up with its login, model,
// polls and uploads, the login's refusals, and the faults of the line.
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "haifixture.h"
#include "varkel/links/bridge.h"

namespace {

using qmtest::HAIOmniSimulator;

class HAIInterface : public qmtest::HAITest {
protected:
    bool Took(const std::string& line) {
        const std::vector<std::string> lines = Lines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // The link waits for the reply to its event request, which the silent controller leaves to us.
    // The controller answers everything but the event poll until the link waits for it, then falls
    // silent: which poll comes first after a load depends on how long the load took.
    bool AwaitEvents() {
        {
            auto lock = sim.Lock();
            sim.silentReply = kEventsReply;
        }
        const bool awaiting = Drive([&] {
            return link->AwaitingReply() && !link->PendingTypes().empty() && link->PendingTypes().front() == CHAIInterface::kRequestEvents;
        });
        auto lock = sim.Lock();
        sim.silent = true;
        sim.silentReply = 0;
        return awaiting;
    }
    static constexpr int kEventsReply = 35;
    int ReceiveErrors() { return link->CommThread()->GetStatistics().nReceiveErrors; }
};

TEST_F(HAIInterface, LogsInLearnsTheModelPollsAndUploadsNamesAndSetup) {
    SetUpController();
    Start();
    // Logout and login come first, then the system information.
    ASSERT_TRUE(Drive([&] {
        auto lock = sim.Lock();
        return sim.types.size() >= 3;
    }));
    {
        auto lock = sim.Lock();
        EXPECT_EQ(std::vector<int>(sim.types.begin(), sim.types.begin() + 3), (std::vector<int>{33, 32, 17}));
        EXPECT_EQ(sim.logins, (std::vector<std::vector<std::uint8_t>>{{7, 0, 6, 2}}));
    }
    ASSERT_TRUE(Drive([&] { return Traced("Setup Data Complete!") && Idle(); })) << TraceLog();
    const std::string log = TraceLog();
    std::size_t at = 0;
    for (const char* step : {"Logging In...", "Logout", "Login", "Success", "HAI Type HMS 1100 -> Omni Pro II", "Name Data End", "Setup Data Complete!"}) {
        at = log.find(step, at);
        EXPECT_NE(at, std::string::npos) << step;
    }
    // The login's frame and the code go into no trace.
    EXPECT_EQ(log.find("5A 05 20"), std::string::npos);
    EXPECT_EQ(log.find("7062"), std::string::npos);

    // Zones 1 to 176 in chunks of 32, then the status points.
    for (const char* request : {"21 1 32", "21 33 64", "21 65 96", "21 97 128", "21 129 160", "21 161 176", "21 177 215"})
        EXPECT_TRUE(Took(request)) << request;
    EXPECT_EQ(link->Model(), 16);

    // The names made the zones, the setup the areas, the zones' areas and the code table.
    ASSERT_EQ(alarm->NPartitions(), 2);
    ASSERT_NE(Area(2), nullptr);
    EXPECT_TRUE(Area(1)->Name() == "Partition 1");
    ASSERT_EQ(alarm->NZones(), 5);
    EXPECT_TRUE(ZoneNumber(2)->Name() == "Back Door");
    EXPECT_TRUE(ZoneNumber(2)->AlwaysBypassable());
    EXPECT_TRUE(ZoneNumber(2)->IsInPartitionExclusive(Area(1)->ID()));
    EXPECT_TRUE(ZoneNumber(3)->IsInPartitionExclusive(Area(2)->ID()));
    // Temperature and humidity zones belong to no area.
    EXPECT_TRUE(ZoneNumber(5)->Partitions().empty());
    EXPECT_EQ(link->FindUser("4321", 2), 3);
    EXPECT_EQ(link->FindUser("5678", 1), -1);
    ASSERT_EQ(alarm->Buttons().size(), 2u);
    EXPECT_EQ(alarm->Messages().size(), 1u);

    // The cache file, owner-only, without the codes.
    const std::filesystem::path cache = link->CachePath();
    EXPECT_EQ(cache.filename(), "HAI" + std::string(4 - std::to_string(link->BridgeID()).size(), '0') + std::to_string(link->BridgeID()) + ".DAT");
    EXPECT_TRUE(cache.string().find(root.Path().string()) == 0) << cache;
    struct stat info {};
    ASSERT_EQ(::stat(cache.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    const std::optional<HAICache> read = HAIReadCache(cache.string());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->model, 16);
    EXPECT_EQ(read->setup[383 + 14 * 2 + 3], 0x03);
    EXPECT_EQ(read->setup[383 + 14 * 2 + 1], 0);

    // Polls once settled: events every 3 s, status every 10 s, temperatures every 30 s.
    Taken();
    ASSERT_TRUE(Drive([&] { return Took("19"); }));
    EXPECT_TRUE(Took("34"));
}

TEST_F(HAIInterface, PollsOnlyWithASecurityComponentAndNothingPending) {
    ASSERT_TRUE(sim.IsOpen());
    ASSERT_TRUE(LoadHouse(QM_HAIDRV_PLUGIN, R"({ "ports": { "COM1": ")" + sim.DevicePath() + R"(" },
  "links": [ { "name": "Omni", "interface": 4, "serial": { "port": "COM1" } } ], "components": [] })"));
    link = dynamic_cast<CHAIInterface*>(system->LinkByName("Omni"));
    ASSERT_NE(link, nullptr);
    system->StartStepping();
    for (int i = 0; i < 20; ++i) {
        system->CommPass();
        system->IdlePass();
        Advance(1000);
    }
    EXPECT_TRUE(link->PendingTypes().empty());
    auto lock = sim.Lock();
    EXPECT_TRUE(sim.types.empty());
}

TEST_F(HAIInterface, ACommandGoesBeforeThePollsThatWait) {
    StartLearned();
    Taken();
    // The status poll's requests wait while a command is queued: the command goes first.
    Advance(CHAIInterface::kStatusPollMs + 1000);
    system->CommPass();
    ASSERT_GE(link->PendingTypes().size(), 2u);
    ASSERT_TRUE(alarm->BypassZone(Area(1), ZoneNumber(2)));
    ASSERT_TRUE(Settle());
    const std::vector<std::string> lines = Lines();
    const auto command = std::find(lines.begin(), lines.end(), "15 4 1 0 2");
    const auto status = std::find(lines.begin(), lines.end(), "19");
    ASSERT_NE(command, lines.end());
    EXPECT_LT(command, status);
}

TEST_F(HAIInterface, SilenceTimesOutDropsTheRequestAndLogsInAgain) {
    StartLearned();
    {
        auto lock = sim.Lock();
        sim.silent = true;
    }
    Taken();
    ASSERT_TRUE(Drive([&] { return link->AwaitingReply(); }));
    Advance(CHAIInterface::kReplyMs);
    system->IdlePass();
    EXPECT_TRUE(Traced("ERROR: Timeout waiting for response"));
    EXPECT_TRUE(Area(1)->HasState(CHAISecurity::kLinkLost));
    EXPECT_EQ(link->LoginState(), 0);
    EXPECT_GE(ReceiveErrors(), 1);
    {
        auto lock = sim.Lock();
        sim.silent = false;
    }
    ASSERT_TRUE(Drive([&] { return link->LoginState() == 1; }));
    EXPECT_FALSE(Area(1)->HasState(CHAISecurity::kLinkLost));
    EXPECT_TRUE(Took("33"));
}

TEST_F(HAIInterface, AWrongReplyIsRetriedAndTheSixthDropsTheRequestAndLogsInAgain) {
    StartLearned();
    {
        auto lock = sim.Lock();
        sim.wrongType = 24;
    }
    Taken();
    const std::uint32_t before = clock.TickCount();
    ASSERT_TRUE(Drive([&] { return Traced("Too many retries, killing message"); })) << TraceLog();
    EXPECT_TRUE(Traced("ERROR: Expected 0x"));
    EXPECT_TRUE(Traced("got 0x18 Attempt 5"));
    EXPECT_FALSE(Traced("Attempt 6"));
    EXPECT_GE(clock.TickCount() - before, 5 * CHAIInterface::kWrongReplyPauseMs);
    EXPECT_EQ(link->LoginState(), 0);
    {
        auto lock = sim.Lock();
        sim.wrongType = 0;
    }
    ASSERT_TRUE(Drive([&] { return link->LoginState() == 1; }));
}

TEST_F(HAIInterface, DropsNoiseBadFramesAndAStalledFrameAndParsesWhatFollows) {
    StartLearned();
    ASSERT_NE(ZoneNumber(2), nullptr);
    ASSERT_TRUE(AwaitEvents());
    std::string spoiled = HAIOmniSimulator::Frame(35, {0x06, 0x01});
    spoiled.back() = static_cast<char>(spoiled.back() ^ 1);
    // Noise, a frame with a bad CRC, a length of 0: dropped; the good reply after them counts.
    Feed(std::string("\x01\x02\x03", 3) + spoiled + std::string("\x5A\x00\x00\x00", 4) + HAIOmniSimulator::Frame(35, {0x06, 0x02}));
    EXPECT_TRUE(Traced("Bad Checksum"));
    EXPECT_TRUE(ZoneNumber(2)->Faulted());
    EXPECT_FALSE(ZoneNumber(1)->Faulted());
    // A frame whose rest never comes is dropped after 750 ms, and what comes after it is parsed:
    // here the name of a new zone.
    Feed(HAIOmniSimulator::Frame(35, {0x04, 0x02}).substr(0, 4));
    Advance(CHAIFrameBuffer::kInTransitMs + 1);
    link->HasCommand();
    EXPECT_TRUE(Traced("Error MSG In transit too long"));
    std::vector<std::uint8_t> name{1, 7, 'S', 'h', 'e', 'd'};
    name.resize(2 + 16, 0);
    Feed(HAIOmniSimulator::Frame(11, name));
    ASSERT_NE(ZoneNumber(7), nullptr);
    EXPECT_TRUE(ZoneNumber(7)->Name() == "Shed");
}

TEST_F(HAIInterface, NoAnswerToTheLoginWaitsASecondAndTriesAgain) {
    SetUpController();
    {
        auto lock = sim.Lock();
        sim.silent = true;
    }
    Start();
    ASSERT_TRUE(Drive([&] { return Traced("Login Failed - No Repsonse"); }));
    EXPECT_EQ(link->LoginState(), 0);
    const std::uint32_t before = clock.TickCount();
    {
        auto lock = sim.Lock();
        sim.silent = false;
    }
    ASSERT_TRUE(Drive([&] { return link->LoginState() == 1; }));
    EXPECT_GE(clock.TickCount() - before, 500u);
}

TEST_F(HAIInterface, ASecondRefusalLocksTheLoginOutForAnHourAndTheRefusedCodeStaysUntried) {
    SetUpController();
    Start(true, R"({ "loginPin": "1111" })");
    auto logins = [&] {
        auto lock = sim.Lock();
        return sim.logins.size();
    };
    ASSERT_TRUE(Drive([&] { return Traced("Login Failed - Actively Refused"); }));
    EXPECT_EQ(link->LoginState(), 2);
    // A new code is tried, and its refusal locks the login out.
    ASSERT_TRUE(alarm->SetSetting("loginPin", "2222"));
    ASSERT_TRUE(Drive([&] { return link->LoginState() == 3; }));
    const std::size_t tried = logins();
    EXPECT_EQ(tried, 2u);
    for (int i = 0; i < 10; ++i) {
        system->CommPass();
        Advance(60000);
    }
    EXPECT_EQ(logins(), tried);
    // After the hour the refused code is still not tried; another one is.
    Advance(CHAILoginState::kLockOutMs);
    for (int i = 0; i < 5; ++i) system->CommPass();
    EXPECT_EQ(logins(), tried);
    ASSERT_TRUE(alarm->SetSetting("loginPin", "7062"));
    ASSERT_TRUE(Drive([&] { return link->LoginState() == 1; }));
}

}  // namespace
