// Two Rain8net units on the simulated network: status requests and their zone bits, zone
// messages, the gap between messages, a unit that does not answer, the reset and bad bytes.
#include "irrigationfixture.h"

namespace {

class Rain8netTest : public qmtest::IrrigationTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(Start(UnitEntries()));
        north = Unit("North");
        south = Unit("South");
        ASSERT_TRUE(bus && north && south);
    }
    static std::string Id(const CIrrigationSystem* unit) { return std::to_string(unit->ID()); }
    // Status passes until both units asked and the answers taken.
    void Poll() {
        const int before = Messages("40-02-F0");
        ASSERT_TRUE(PassUntil([&] {
            Advance(300);
            return Messages("40-02-F0") > before;
        }));
        Passes();
    }
    void Feed(const std::string& bytes) {
        bus->ProcessIncomingData(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
    }

    CRain8net* north = nullptr;
    CRain8net* south = nullptr;
};

TEST_F(Rain8netTest, EveryUnitIsAskedForItsStatusAndItsZoneBitsAreRegistered) {
    {
        auto lock = rain8Sim.Lock();
        rain8Sim.SetRelays(1, 0x05);
    }
    ASSERT_NO_FATAL_FAILURE(Poll());
    ASSERT_TRUE(LogUntil("RegisterZoneState(" + Id(north) + ", 2, 1)"));
    EXPECT_TRUE(Logged("RegisterZoneState(" + Id(north) + ", 0, 1)"));
    EXPECT_TRUE(Logged("RegisterZoneState(" + Id(south) + ", 0, 0)"));
    EXPECT_EQ(Zone(north, "Beds")->Active(), 1);
    EXPECT_EQ(Zone(south, "Orchard")->Active(), 0);
    // The first answer brings the remembered state, Off.
    EXPECT_EQ(north->RunState(), 1);
    EXPECT_EQ(south->RunState(), 1);
    EXPECT_TRUE(Traced("SEND:40-01-F0"));
    EXPECT_TRUE(Traced("RECV:40-01-05"));
}

TEST_F(Rain8netTest, AZoneChangeSendsOnOrOffForEachZoneOfTheUnit) {
    Run(north, Zone(north, "Beds"), 300);
    ASSERT_TRUE(NetworkTook("40-01-33"));
    EXPECT_TRUE(NetworkTook("40-01-41"));
    EXPECT_EQ(Messages("40-02-41"), 0);
    {
        auto lock = rain8Sim.Lock();
        EXPECT_EQ(rain8Sim.Relays(1), 0x04);
    }
    north->SetZoneState(Zone(north, "Beds"), 0);
    EXPECT_TRUE(NetworkTook("40-01-43"));
    EXPECT_TRUE(NetworkTook("40-01-41", 2));

    // Zone number 8 is past the unit's relays.
    CIrrigationZone ninth(1, CQMString("Ninth"), 8);
    EXPECT_EQ(north->SetZoneState(&ninth, 1), 0);
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(rain8net"));
}

TEST_F(Rain8netTest, MessagesGoOut250MsApartAndOneAtATime) {
    ASSERT_NO_FATAL_FAILURE(Poll());
    Feed(std::string("\x40\x01\x00", 3));
    bus->Queue(Rain8netFrame::Command(1, Rain8netFrame::kStatus));
    Advance(CRain8netInterface::kGapMs - 1);
    EXPECT_EQ(bus->HasCommand(), 0);
    Advance(1);
    EXPECT_EQ(bus->HasCommand(), 1);
    EXPECT_EQ(bus->ProcessCommand(), 1);
    // Awaiting unit 1's answer: nothing more goes.
    bus->Queue(Rain8netFrame::Command(2, Rain8netFrame::kStatus));
    Advance(1000);
    EXPECT_EQ(bus->HasCommand(), 0);
    Feed(std::string("\x40\x01\x00", 3));
    Advance(CRain8netInterface::kGapMs);
    EXPECT_EQ(bus->HasCommand(), 1);
}

TEST_F(Rain8netTest, ASilentUnitShowsNotAnsweringUntilItAnswersAgain) {
    ASSERT_NO_FATAL_FAILURE(Poll());
    ASSERT_EQ(south->RunState(), 1);
    south->SetSystemAuto();
    {
        auto lock = rain8Sim.Lock();
        rain8Sim.SetSilent(2, true);
    }
    CCallLog::Clear();
    ASSERT_TRUE(PassUntil([&] {
        Advance(500);
        return south->RunState() == 0;
    }));
    EXPECT_EQ(north->RunState(), 1);
    EXPECT_EQ(south->RememberedRunState(), 2);
    {
        auto lock = rain8Sim.Lock();
        rain8Sim.SetSilent(2, false);
    }
    ASSERT_TRUE(PassUntil([&] {
        Advance(500);
        return south->RunState() == 2;
    }));
}

TEST_F(Rain8netTest, ResetSendsTheResetMessage) {
    north->Reset();
    ASSERT_TRUE(PassUntil([&] {
        Advance(300);
        auto lock = rain8Sim.Lock();
        return rain8Sim.Resets(1) == 1;
    }));
    EXPECT_EQ(Messages("80-01-FE"), 1);
}

TEST_F(Rain8netTest, BadFramesUnknownUnitsAndAnOverflowNeverStopTheNetwork) {
    Feed(std::string("\x13\x40\x09\x01\x80\x01\x02", 7));
    EXPECT_TRUE(Traced("RECV:40-09-01"));
    EXPECT_TRUE(Traced("ERROR"));
    EXPECT_TRUE(CCallLog::Contains("AssertWrap(rain8netinterface"));
    Feed(std::string(200, '\x40'));
    {
        auto lock = rain8Sim.Lock();
        rain8Sim.SetRelays(2, 0x01);
    }
    ASSERT_NO_FATAL_FAILURE(Poll());
    EXPECT_TRUE(LogUntil("RegisterZoneState(" + Id(south) + ", 0, 1)"));
}

}  // namespace
