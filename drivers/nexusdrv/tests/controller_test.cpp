// The C-6 controller: the lines its zone operations send, its polls, and its replies as zone state.
#include "nexusfixture.h"

#include "varkel/house/eventserver.h"

namespace {

class NexusController : public NexusTest {
protected:
    void SetUp() override { Build(10039, ""); }
    CAudioZone* Zone(int number) { return controller->Zone(number - 1); }
    // A reply line as if the controller had sent it, handed to the zones on the idle pass.
    void Reply(const std::string& line) {
        Feed(line + "\r\n");
        system->IdlePass();
    }
};

TEST_F(NexusController, RepliesRegisterPowerInputAndVolume) {
    Passes(1);
    Reply("V0312");
    EXPECT_EQ(Zone(3)->RegisteredVolume(), Percent(12));
    Reply("S02T");
    EXPECT_EQ(Zone(2)->ActiveSourceID(), controller->Source(0)->ID());
    Reply("S025");
    EXPECT_EQ(Zone(2)->ActiveSourceID(), controller->Source(5)->ID());
    Reply("Z181");
    EXPECT_TRUE(Zone(18)->IsOn());
    Reply("Z180");
    EXPECT_FALSE(Zone(18)->IsOn());
}

TEST_F(NexusController, LinesForMissingZonesInputsOrWithoutNumbersChangeNothing) {
    Passes(1);
    CCallLog::Clear();
    for (const char* line : {"Z191", "Z001", "S026", "S02X", "V03", "V03x2", "Z01", "Zab1", "Q011", "S", ""})
        Reply(line);
    for (const std::string& entry : CCallLog::Entries()) EXPECT_EQ(entry.rfind("Register", 0), std::string::npos) << entry;
}

TEST_F(NexusController, ZoneOperationsSendTheirLines) {
    struct Case {
        std::function<void()> act;
        std::string line;
    };
    const Case cases[] = {
        {[&] { controller->SetZoneVolume(Zone(1), 0); }, "V01" + TwoDigits(Attenuation(0))},
        {[&] { controller->SetZoneVolume(Zone(7), 37); }, "V07" + TwoDigits(Attenuation(37))},
        {[&] { controller->SetZoneVolume(Zone(18), 100); }, "V1800"},
        {[&] { controller->ZoneCommand(Zone(2), 5004, 0, 0); }, "F02RW"},
        {[&] { controller->ZoneCommand(Zone(2), 5011, 0, 0); }, "F02FF"},
        {[&] { controller->SystemCommand(Zone(3), 1466); }, "F03UP"},
        {[&] { controller->SystemCommand(Zone(3), 1572); }, "F03IN"},
        {[&] { controller->ZoneCommand(Zone(4), CAudioZoneCtlr::kCmdZoneOff, 0, 0); }, "Z040"},
    };
    Passes(1);
    for (const Case& c : cases) {
        c.act();
        clock.Advance(501);  // past a power line's hold
        EXPECT_TRUE(Took(c.line)) << c.line;
    }
    EXPECT_EQ(Attenuation(0), 79);
    EXPECT_FALSE(Zone(4)->IsOn());
}

TEST_F(NexusController, ZonesOfferTheirEventsCommandsAndCondition) {
    const int id = Zone(18)->ID();
    EXPECT_TRUE(Zone(18)->Name() == "Zone 18");
    EXPECT_TRUE(controller->Source(0)->ConfigName() == "Source 1");
    for (int event : {2240, 2244}) EXPECT_TRUE(CEventServer::IsRegistered(CEventServer::kEvent, id, event)) << event;
    for (int command : {1320, 1336, 1605, 1333}) EXPECT_TRUE(CEventServer::IsRegistered(CEventServer::kCommand, id, command)) << command;
    EXPECT_FALSE(CEventServer::IsRegistered(CEventServer::kCommand, id, 1321));
    EXPECT_TRUE(CEventServer::IsRegistered(CEventServer::kCondition, id, 3701));
}

TEST_F(NexusController, DigitKeysSendNothing) {
    Passes(1);
    controller->SystemCommand(Zone(1), 1455);
    controller->SystemCommand(Zone(1), 1462);
    ASSERT_TRUE(Took("F01OK"));
    EXPECT_EQ(Lines(), 1);
}

TEST_F(NexusController, ASourceForAZoneThatIsOffPowersItOnFirst) {
    Passes(1);
    ASSERT_EQ(controller->SetActiveSource(Zone(5), controller->Source(0)), 1);
    EXPECT_TRUE(Zone(5)->IsOn());
    ASSERT_TRUE(Took("Z051"));
    clock.Advance(1001);
    ASSERT_TRUE(Took("S05T"));
    EXPECT_EQ(controller->SetActiveSource(Zone(5), nullptr), 0);
}

TEST_F(NexusController, VolumesArePolledEveryTenSecondsAndInputsEveryMinute) {
    ASSERT_NO_FATAL_FAILURE(SettleFirstPass());
    EXPECT_EQ(CountOf("Z18?"), 1);
    for (int i = 0; i < 6; ++i) {
        clock.Advance(10001);
        ASSERT_TRUE(Took("V18?", i + 2));
    }
    ASSERT_TRUE(Took("S18?", 2));
    EXPECT_EQ(CountOf("S18?"), 2);
    EXPECT_EQ(CountOf("Z18?"), 1);  // power only on the first pass
}

}  // namespace
