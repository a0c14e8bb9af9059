// Both Sony devices in one house, each on its own line: a play command and a panel source
// selection go through to the devices and their reports become state, while the other line is
// silent or babbles.
#include "sonyfixture.h"

namespace {

using Mode = qmtest::Sony400Simulator::Mode;

class SonyHouseTest : public SonyTest {
protected:
    void PlayAndSelect() {
        const std::string playing = "BroadcastStatus(" + std::to_string(changer->ID()) + ", 42, 1002)";
        ASSERT_EQ(changer->ExecuteCommand(1849, 42), 1);
        CAudioZone* zone = receiver->Zone(2);
        receiver->Source(4)->SetInputConfigured(1);
        ASSERT_EQ(receiver->SetActiveSource(zone, receiver->Source(4)), 1);
        const std::string selected = Call("RegisterCurrentSource", zone->ID(), receiver->Source(4)->ID());
        ASSERT_TRUE(PassUntil([&] { return CCallLog::Contains(playing) && CCallLog::Contains(selected); }));
        EXPECT_EQ(changer->m_nCurrentDisc, 42);
        EXPECT_EQ(Changer([](auto& sim) { return sim.currentDisc; }), 42);
        EXPECT_EQ(Receiver([](auto& sim) { return sim.zones[2].input; }), 5);
    }
};

TEST_F(SonyHouseTest, PlayAndSourceSelectionReachTheDevicesAndComeBackAsState) {
    Changer([](auto& sim) {
        sim.slots[41].loaded = true;
        return 0;
    });
    Start();
    PlayAndSelect();
}

TEST_F(SonyHouseTest, ASilentOrBabblingDeviceStopsNeither) {
    std::string babble;
    for (int i = 0; i < 2000; ++i) babble.push_back(static_cast<char>((i * 37) & 0xFF));
    Changer([](auto& sim) {
        sim.slots[41].loaded = true;
        return 0;
    });
    Receiver([](auto& sim) { return sim.answering = false; });
    Start();
    ASSERT_TRUE(receiverWire->Send(babble));
    receiver->ZoneCommand(receiver->Zone(0), 5015, 0, 0);  // frames the receiver never answers
    const std::string playing = "BroadcastStatus(" + std::to_string(changer->ID()) + ", 42, 1002)";
    ASSERT_EQ(changer->ExecuteCommand(1849, 42), 1);
    ASSERT_TRUE(PassUntil([&] { return CCallLog::Contains(playing); }));

    Receiver([](auto& sim) { return sim.answering = true; });
    Changer([](auto& sim) { return sim.mode = Mode::kSilent; });
    Start();  // the house again, now with a silent, babbling changer
    ASSERT_TRUE(changerWire->Send(babble));
    changer->ExecuteCommand(1852, 0);
    CAudioZone* zone = receiver->Zone(1);
    receiver->Source(0)->SetInputConfigured(1);
    receiver->SetActiveSource(zone, receiver->Source(0));
    const std::string selected = Call("RegisterCurrentSource", zone->ID(), receiver->Source(0)->ID());
    ASSERT_TRUE(PassUntil([&] { return CCallLog::Contains(selected); }));
}

}  // namespace
