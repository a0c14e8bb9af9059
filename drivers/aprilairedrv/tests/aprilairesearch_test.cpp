// The search: three passes that find the thermostats on the network and add them to the house.
#include "drivers/aprilairedrv/tests/aprilairefixture.h"
#include "varkel/plugins/deviceinterfacedef.h"
#include "varkel/runtime/calllog.h"

namespace {

using qmtest::AprilaireTest;

class AprilaireSearchTest : public AprilaireTest {
protected:
    // The idle passes through the rest of the search, half a second at a time.
    void RunSearchOut() {
        for (int step = 0; step < 40 && bus->SearchPass() != 0; ++step) {
            Advance(CAprilaireInterface::kProgressMs + 1);
            system->IdlePass();
            system->CommPass();
        }
    }
    static std::string Progress(int percent, const std::string& text) { return "BroadcastConfigUpdate(" + std::to_string(percent) + ", " + text + ", 0)"; }
};

TEST_F(AprilaireSearchTest, ASearchAddsTheThermostatsThatAnswerByTheirModelAndARestartKeepsThem) {
    Start({{kHall, 8800}, {kDen, 8870}}, false, true);
    EXPECT_TRUE(Traced("Discover TStats....."));
    EXPECT_TRUE(CCallLog::Contains(Progress(33, "Searching: Pass 1/3")));
    ASSERT_TRUE(PassUntil([&] { return At(kHall) && At(kDen); }));
    // Each short answer was asked for its model.
    EXPECT_EQ(Count("SN3 ID?"), 1);
    EXPECT_EQ(Count("SN12 ID?"), 1);
    EXPECT_TRUE(CCallLog::Contains("AddNewComponent(4, 2016, Thermostat:ID3, 1)"));
    EXPECT_TRUE(CCallLog::Contains("AddNewComponent(4, 2001, Thermostat:ID12, 1)"));
    EXPECT_TRUE(CCallLog::Contains("NotifyLayoutChanged()"));
    EXPECT_EQ(Component<CAprilaire>("Thermostat:ID3"), At(kHall));
    EXPECT_NE(At(kHall)->ID(), At(kDen)->ID());
    // No poll while the search runs.
    Advance(CAprilaireInterface::kProgressMs + 1);
    system->IdlePass();
    EXPECT_TRUE(CCallLog::Contains(Progress(3, "Searching: Pass 1/3")));
    const int hallId = At(kHall)->ID();
    RunSearchOut();
    EXPECT_EQ(bus->SearchPass(), 0);
    EXPECT_TRUE(CCallLog::Contains(Progress(100, "")));
    EXPECT_TRUE(CCallLog::Contains(Progress(36, "Searching: Pass 2/3")) || CCallLog::Contains(Progress(37, "Searching: Pass 2/3")));
    EXPECT_EQ(Count("SN3 CR=NORMAL"), 0);
    // The system restarts once after the third pass: asked for in the link's step, carried out
    // by the idle loop's owner between passes.
    EXPECT_EQ(CCallLog::Count("OnSystemExit(0)"), 1);
    EXPECT_EQ(CCallLog::Count("OnSystemInit()"), 1);
    EXPECT_TRUE(system->RestartRequested());
    ASSERT_TRUE(PassUntil([&] { return Count("SN?") == 4; }));
    // Found again in later passes, they are not added twice.
    EXPECT_EQ(CCallLog::Count("AddNewComponent("), 2);

    // After the restart the house holds them, on their link at their addresses with their ids,
    // and polls them; the house file's search is not run again.
    ASSERT_TRUE(RestartHouse());
    EXPECT_FALSE(system->RestartRequested());
    bus = dynamic_cast<CAprilaireInterface*>(system->LinkByName("Aprilaire"));
    ASSERT_NE(bus, nullptr);
    EXPECT_EQ(bus->SearchPass(), 0);
    ASSERT_NE(At(kHall), nullptr);
    EXPECT_EQ(At(kHall)->ComponentType(), CAprilaire::k8800);
    EXPECT_EQ(At(kDen)->ComponentType(), CAprilaire::k8870);
    EXPECT_EQ(At(kHall)->ID(), hallId);
    EXPECT_EQ(system->ConfigVersion(), 2);
    ASSERT_TRUE(Drive([&] { return DataOK(kHall) && DataOK(kDen); }));
    EXPECT_TRUE(Traced("Aprilaire: #3 DataOK"));

    // And so after the next start of the gateway.
    StopCore();
    Load("", false);
    ASSERT_NE(At(kDen), nullptr);
    EXPECT_EQ(At(kDen)->ComponentType(), CAprilaire::k8870);
}

TEST_F(AprilaireSearchTest, ASearchThatFindsNothingStillEndsAfterThreePasses) {
    Start({{kHall, 8800}}, false, false);
    SetDevice(kHall, [](auto& t) { t.silent = true; });
    bus->Reset();
    RunSearchOut();
    EXPECT_EQ(bus->SearchPass(), 0);
    EXPECT_TRUE(CCallLog::Contains(Progress(100, "")));
    EXPECT_EQ(CCallLog::Count("AddNewComponent("), 0);
    EXPECT_FALSE(system->RestartRequested());
    EXPECT_FALSE(CCallLog::Contains("OnSystemExit("));
    ASSERT_TRUE(PassUntil([&] { return Count("SN?") == 4; }));
    // Short answers after the search are no thermostat's.
    Feed("SN3\r");
    EXPECT_EQ(At(kHall), nullptr);
}

// A core that serves no Aprilaire thermostat refuses what the search finds: the owner is warned
// once a search, however many thermostats answer.
TEST_F(AprilaireSearchTest, ARefusedCreationWarnsOncePerSearch) {
    system = std::make_unique<CSystem>();
    CDeviceInterfaceDef def(CAprilaireInterface::kInterfaceId, CQMString("Aprilaire RS485 Network"), 4, 4);
    CAprilaireInterface network(&def);
    const std::string warning = "BroadcastConfigPopup(WARNING: An Error Occurred while adding a thermostat\n"
                                "Please check the lock configuration and try again.)";
    const auto answer = [&](const std::string& bytes) {
        network.ProcessIncomingData(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
    };
    network.Reset();
    answer("SN3 ID=MODEL#8800\rSN12 ID=MODEL#8870\r");
    EXPECT_EQ(CCallLog::Count(warning), 1);
    EXPECT_EQ(CCallLog::Count("AddNewComponent("), 2);
    EXPECT_EQ(network.ThermostatByAddress(3), nullptr);
    network.Reset();
    answer("SN3 ID=MODEL#8800\r");
    EXPECT_EQ(CCallLog::Count(warning), 2);
}

}  // namespace
