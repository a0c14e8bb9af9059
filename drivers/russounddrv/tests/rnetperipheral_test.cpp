// The RNET peripheral's display texts, from the simulated bus to a panel that watches it, and the
// whole plug-in in one house.
#include <gtest/gtest.h>

#include "common/qmmsg.h"
#include "rnetfixture.h"
#include "varkel/audio/audiokeypad.h"
#include "varkel/audio/audiosource.h"
#include "varkel/runtime/serverclient.h"
#include "varkel/runtime/serverhost.h"

namespace {

using qmtest::RNETBus;

class RNETPeripheralTest : public RNETTest {
protected:
    void SetUp() override {
        Start(std::string(kController) + R"(,
              { "name": "Tuner", "type": 11001, "link": "RNET", "address": 1 },
              { "name": "Periph", "type": 13001, "link": "RNET", "address": 2 })");
        peripheral = dynamic_cast<CAudioKeypad*>(system->ComponentByName("Periph"));
        ASSERT_NE(peripheral, nullptr);
        CServerHost::AddClient(&panel);
        peripheral->AddSink(&panel, 12);
    }
    void TearDown() override {
        RNETTest::TearDown();
        CServerHost::RemoveClient(&panel);
    }
    // The now-playing messages the panel got: fields 6, 2, 4, 1, the changed flag and field 44.
    struct NowPlaying {
        std::string texts[4];
        int changed = 0;
        std::string last;
    };
    std::vector<NowPlaying> Got() {
        std::vector<NowPlaying> got;
        for (const auto& record : panel.Received()) {
            CQMMSG msg(reinterpret_cast<const QMT_HEADER*>(record.data()));
            if (msg.MessageID() != 4725) continue;
            NowPlaying n;
            EXPECT_EQ(msg.X_GetInt(), 0);
            for (std::string& text : n.texts) text = msg.GetString().operator const char*();
            n.changed = msg.X_GetInt();
            n.last = msg.GetString().operator const char*();
            got.push_back(n);
        }
        return got;
    }

    CServerClient panel{3};
    CAudioKeypad* peripheral = nullptr;
};

TEST_F(RNETPeripheralTest, EachChangedTextReachesThePanelOnce) {
    Report(RNETBus::PeripheralText(2, 2, "Blue Train"));
    Report(RNETBus::PeripheralText(2, 2, "Blue Train"));
    auto got = Got();
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].texts[1], "Blue Train");
    EXPECT_EQ(got[0].changed, 1);
    EXPECT_EQ(TraceCount("TEXT(2): Blue Train"), 2);
    // Field 44 is reported every time it comes.
    Report(RNETBus::PeripheralText(2, 44, "3:12"));
    Report(RNETBus::PeripheralText(2, 44, "3:12"));
    Report(RNETBus::PeripheralText(2, 6, "Coltrane"));
    got = Got();
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[3].texts[0], "Coltrane");
    EXPECT_EQ(got[3].texts[1], "Blue Train");
    EXPECT_EQ(got[3].last, "3:12");
    // Another RNET id's texts, impossible lengths and fields it does not keep change nothing.
    Report(RNETBus::PeripheralText(3, 2, "Other"));
    Report(RNETBus::PeripheralText(2, 2, "Short", 4));
    Report(RNETBus::PeripheralText(2, 2, "Long", 40));
    Report(RNETBus::PeripheralText(2, 9, "Nine"));
    EXPECT_EQ(Got().size(), 4u);
    EXPECT_EQ(TraceCount(" HANDLED(Periph)"), 6);
}

TEST_F(RNETPeripheralTest, TheHouseRunsEndToEnd) {
    // The tuner feeds source 3 of the controller.
    CAudioTuner* tuner = Tuner("Tuner");
    controller->Source(2)->SetSysCompID(tuner->ID());
    // A zone's volume and source from the core reach the bus, and its replies register. The core
    // notes the zone's new volume and source, busy, before it asks the controller.
    Zone(0)->RegisterVolume(60);
    ASSERT_EQ(controller->SetZoneVolume(Zone(0), 60), 1);
    Zone(0)->RegisterCurrentSource(controller->Source(2)->ID());
    Zone(0)->SourceChangeBusy(1);
    CCallLog::Clear();
    ASSERT_EQ(controller->SetActiveSource(Zone(0), controller->Source(2)), 1);
    Drain(40);
    EXPECT_EQ(BusZone(0).power, 1);
    EXPECT_EQ(BusZone(0).source, 2);
    EXPECT_EQ(BusZone(0).volume, 30);
    EXPECT_EQ(Zone(0)->SourceChangeBusy(0), 0);
    // The next poll's replies register, while the bus keeps the link up.
    for (int i = 0; i < 4; ++i) {
        clock.Advance(15001);
        Report(std::string(1, '\0'));
    }
    Drain(6);
    EXPECT_TRUE(Logged(Call("RegisterVolume", Zone(0)->ID(), 60)));
    EXPECT_EQ(Zone(0)->ActiveTuner(), tuner);
    // A tuning is keyed into the tuner.
    ASSERT_EQ(tuner->TunerOn(), 1);
    ASSERT_EQ(tuner->TuneTo(1035, 0, Zone(0)), 1);
    Drain(12);
    EXPECT_EQ(Bus([&] { return bus.tuners[0].entry; }), "1035");
    // The peripheral's text reaches the panel.
    Bus([&] { return bus.split = true; });
    Report(RNETBus::PeripheralText(2, 1, "Now Playing"));
    Settle();
    ASSERT_EQ(Got().size(), 1u);
    EXPECT_EQ(Got()[0].texts[3], "Now Playing");
    EXPECT_EQ(Bus([&] { return bus.badChecksums; }), 0);
}

}  // namespace
