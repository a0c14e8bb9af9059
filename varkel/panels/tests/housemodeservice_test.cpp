// The house modes through the client server: two panels on loopback, the house file's modes and
// the state file across a restart.
#include "varkel/panels/tests/houseservicesfixture.h"

namespace clientservertest {
namespace {

// Drives the house modes from both sides, with records from raw panel clients and with direct
// calls to CHouseModes. SetUp starts the server with four modes; a test that needs a restart or
// another house calls Start again and logs in a new panel, since the old server is gone. Changes
// are seen as pushed 100 records, and Mode() asks for the mode in force. Night has no icon, so
// that the list shows the default I_LOGO.
constexpr const char* kFourModes = R"({ "houseModes": [ { "name": "Home", "icon": "I_HOME" }, { "name": "Away", "icon": "I_AWAY" },
  { "name": "Night" }, { "name": "Vacation", "icon": "I_VACATION" } ] })";

class HouseModeServiceTest : public HouseServicesTest {
protected:
    void SetUp() override {
        HouseServicesTest::SetUp();
        Start(kFourModes);
    }
    // Asks with 110 and waits for 111, which must come back under the asking sink; the mode is the
    // first of its two ints.
    static std::vector<std::int32_t> Mode(RawClient& panel, std::int16_t sink) {
        Send(panel, sink, 110);
        auto answer = panel.Next({111});
        EXPECT_TRUE(answer);
        if (!answer) return {};
        EXPECT_EQ(answer->senderId, sink);
        return qmtest::Int32s(*answer);
    }
};

TEST_F(HouseModeServiceTest, BothPanelsReadTheListAndHearEveryChange) {
    auto first = Panel(), second = Panel();
    for (RawClient* panel : {first.get(), second.get()})
        EXPECT_EQ(TextList(*panel, 8228, 2),
                  (std::vector<std::string>{"Home", "I_HOME", "Away", "I_AWAY", "Night", "I_LOGO", "Vacation", "I_VACATION"}));
    EXPECT_EQ(Mode(*first, 12), (std::vector<std::int32_t>{0, 0}));

    // The mode in force again is announced too: a pressed button waits on that word.
    for (int round = 0; round < 2; ++round) {
        Send(*first, 0, 112, {2});
        // Both panels get the push, the sender included, under 0x7fff instead of a sink of their
        // own.
        for (RawClient* panel : {first.get(), second.get()}) {
            auto changed = panel->Next({100});
            ASSERT_TRUE(changed) << round;
            EXPECT_EQ(changed->senderId, 0x7fff);
            EXPECT_EQ(qmtest::Int32s(*changed), (std::vector<std::int32_t>{2, 0}));
        }
    }
    EXPECT_EQ(Mode(*second, 13), (std::vector<std::int32_t>{2, 0}));
    EXPECT_EQ(CHouseModes::Current(), 2);
}

TEST_F(HouseModeServiceTest, AModeOutsideTheListOrNoModeChangesNothing) {
    auto panel = Panel();
    // Mode 1 is selected first, so that a bad record falling back to mode 0 would show.
    Send(*panel, 0, 112, {1});
    ASSERT_TRUE(panel->Next({100}));
    Send(*panel, 0, 112, {9});
    Send(*panel, 0, 112, {-1});
    Send(*panel, 0, 112);
    EXPECT_EQ(Mode(*panel, 5), (std::vector<std::int32_t>{1, 0}));  // and no 100 came before the 111
    EXPECT_TRUE(Traced("names a mode the house does not have (9)"));
    EXPECT_TRUE(Traced("has no mode"));
}

TEST_F(HouseModeServiceTest, AModeTheControllerSelectsIsHeardAndOutlivesARestart) {
    {
        auto panel = Panel();
        // As a remote's house-mode button selects it, past the panels' records.
        ASSERT_TRUE(CHouseModes::Select(2));
        auto changed = panel->Next({100});
        ASSERT_TRUE(changed);
        EXPECT_EQ(qmtest::Int32s(*changed), (std::vector<std::int32_t>{2, 0}));
        // Four modes are numbered 0 to 3, so 4 is the first number refused.
        EXPECT_FALSE(CHouseModes::Select(4));
    }
    Start(kFourModes);
    auto panel = Panel();
    EXPECT_EQ(Mode(*panel, 7), (std::vector<std::int32_t>{2, 0}));
}

TEST_F(HouseModeServiceTest, TheModeOutlivesARestartAndADamagedStateFileIsReported) {
    {
        auto panel = Panel();
        Send(*panel, 0, 112, {3});
        ASSERT_TRUE(panel->Next({100}));
    }
    Start(kFourModes);
    auto panel = Panel();
    EXPECT_EQ(Mode(*panel, 7), (std::vector<std::int32_t>{3, 0}));

    // A house that lost modes since: the saved one is no longer one of them.
    Start(R"({ "houseModes": [ { "name": "Home" }, { "name": "Away" } ] })");
    panel = Panel();
    // Mode 3 was saved, but two modes leave only 0 and 1, so the house starts in mode 0.
    EXPECT_EQ(Mode(*panel, 7), (std::vector<std::int32_t>{0, 0}));

    // The text breaks off after a readable mode 1; the answer below must be 0, so nothing is taken
    // from the broken file.
    root.WriteFile("house-state.json", "{ \"houseMode\": 1, ");
    Start(kFourModes);
    panel = Panel();
    EXPECT_EQ(Mode(*panel, 7), (std::vector<std::int32_t>{0, 0}));
    EXPECT_TRUE(Traced("house-state.json is damaged"));
}

TEST_F(HouseModeServiceTest, WithoutHouseModesTheHouseHasTheThreeBuiltInOnes) {
    // Replaces the four modes SetUp started with.
    Start("{}");
    auto panel = Panel();
    EXPECT_EQ(TextList(*panel, 8228, 2), (std::vector<std::string>{"Home", "I_LOGO", "Away", "I_LOGO", "Vacation", "I_LOGO"}));
}

}  // namespace
}  // namespace clientservertest
