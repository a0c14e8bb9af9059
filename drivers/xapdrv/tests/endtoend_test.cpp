// The mixer as a house names it: two output controllers on its bus, set from the core and told of
// the mixer's own changes by the poll, and what they save read back.
#include "xapfixture.h"

namespace {

class XAPEndToEnd : public qmtest::XAPTest {
protected:
    void StartHouse() {
        ASSERT_NO_FATAL_FAILURE(Start(Entry("Lobby Gains", 0, Point("Lobby", 1)) + ", " + Entry("Output Mutes", 12, Point("Lobby Out", 1))));
    }
    COutputController* Outputs(const char* name) {
        for (int i = 0; i < system->NGenOutputs(); ++i)
            if (system->OutputController(i)->Name() == name) return system->OutputController(i);
        return nullptr;
    }
};

TEST_F(XAPEndToEnd, ALevelReachesTheMixerAndTheMixersGainComesBackAfterThePoll) {
    ASSERT_NO_FATAL_FAILURE(StartHouse());
    ASSERT_EQ(system->NGenOutputs(), 2);
    COutputController* gains = Outputs("Lobby Gains");
    ASSERT_NE(gains, nullptr);
    ASSERT_EQ(gains->SetOutput(gains->IOByDeviceID(1), 75), 1);
    ASSERT_TRUE(PassUntil([&] {
        auto lock = sim.Lock();
        return sim.Gain(1, 'I') == -1;
    }));

    ASSERT_TRUE(sim.Remote("gain 1 I -20"));
    ASSERT_TRUE(sim.Remote("mute 1 O 1"));
    Passes();
    EXPECT_EQ(At("Lobby Gains", "Lobby")->State(), 75);
    Advance(CXAP400_IO::kPollMs);
    EXPECT_TRUE(StateBecomes("Lobby Gains", "Lobby", 53));
    EXPECT_TRUE(StateBecomes("Output Mutes", "Lobby Out", 1));
}

TEST_F(XAPEndToEnd, TheClassOptionBitAndPointsAreKeptAcrossARestart) {
    ASSERT_NO_FATAL_FAILURE(Start(Entry("Phone", 13, Point("Line", 4) + ", " + Point("Fax", 6)) + ", " + Entry("Mutes", 11, Point("Mic", 2))));
    const int phoneId = IO("Phone")->ID();
    ASSERT_EQ(system->SaveData(), 1);
    StopCore();

    // The house no longer names their classes or points: they come from the saved data alone.
    ASSERT_NO_FATAL_FAILURE(Start(R"({ "name": "Phone", "type": 16007, "link": "XAP" }, { "name": "Mutes", "type": 16007, "link": "XAP" })"));
    EXPECT_FALSE(Traced("could not be read"));
    CXAP400_IO* phone = IO("Phone");
    ASSERT_NE(phone, nullptr);
    EXPECT_EQ(phone->ID(), phoneId);
    EXPECT_EQ(phone->OutputClass(), 13);
    EXPECT_EQ(phone->OptionWord(), 0x104000);
    ASSERT_EQ(phone->NPoints(), 2);
    EXPECT_TRUE(phone->Point(1)->Name() == "Fax");
    EXPECT_EQ(phone->Point(1)->DeviceID(), 6);
    EXPECT_EQ(IO("Mutes")->OutputClass(), 11);
    EXPECT_EQ(IO("Mutes")->OptionWord(), 0x4000);
    EXPECT_EQ(phone->SetOutput(phone->Point(0), 1), 1);
    EXPECT_TRUE(Took("#70 TE 4 1"));
}

}  // namespace
