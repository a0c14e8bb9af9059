// The remote's hard keys as they reach the core and its pages: the key table, the key events on
// the idle pass, navigation, the identification screen, long presses and repeat time-outs, the
// on-screen display's translation, and the idle return.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "drivers/pk7drv/tests/pk7devicefixture.h"
#include "varkel/audio/audioserver.h"
#include "varkel/house/controldef.h"
#include "varkel/runtime/calllog.h"
#include "varkel/system/tabletserver.h"

namespace {

using pk7test::RecordingPage;
using pk7test::Sim;

std::string KeyEvent(int code, int pressed, int zone = 0x7fff) {
    return "NotifyOSDIR(" + std::to_string(code) + ", " + std::to_string(pressed) + ", " + std::to_string(zone) + ", {0, 60})";
}

class PK7DeviceKeys : public pk7test::RemoteFixture {
protected:
    bool Press(int key) { return Say(Sim::Button(Sim::kButtonDown, static_cast<std::uint8_t>(key))); }
    bool Release(int key) { return Say(Sim::Button(Sim::kButtonUp, static_cast<std::uint8_t>(key))); }
    void Idle() { system->IdlePass(); }
};

TEST_F(PK7DeviceKeys, KeysBecomeTheCoresRemoteKeysOnTheIdlePass) {
    ASSERT_TRUE(Load());
    ASSERT_TRUE(PowerUp());
    struct Case {
        int key, code;
    };
    for (const Case& c : {Case{41, 2100}, Case{0, 2130}, Case{15, 2126}, Case{55, 2128}, Case{75, 2134}}) {
        CCallLog::Clear();
        ASSERT_TRUE(Press(c.key));
        EXPECT_FALSE(CCallLog::Contains(KeyEvent(c.code, 1))) << "before the idle pass";
        Idle();
        EXPECT_TRUE(CCallLog::Contains(KeyEvent(c.code, 1))) << c.key;
        ASSERT_TRUE(Release(c.key));
        Idle();
        EXPECT_TRUE(CCallLog::Contains(KeyEvent(c.code, 0))) << c.key;
        EXPECT_EQ(device->HeldKey(), -1);
    }
    // A key the table lacks is nothing, and a key the page consumes goes no further.
    CCallLog::Clear();
    ASSERT_TRUE(Press(99));
    RecordingPage::consumes = 2101;
    ASSERT_TRUE(Press(21));
    Idle();
    EXPECT_TRUE(Logged("button 2101 down"));
    EXPECT_EQ(CCallLog::Count("NotifyOSDIR("), 0);
}

TEST_F(PK7DeviceKeys, AKeyEventCarriesTheCurrentZone) {
    ASSERT_TRUE(Load(1));
    Configure(0, CPK7Device::kNone, {{}, {ZoneID(0)}});
    ASSERT_TRUE(PowerUp());
    ASSERT_TRUE(Press(42));
    Idle();
    EXPECT_TRUE(CCallLog::Contains(KeyEvent(2118, 1, ZoneID(0))));
}

TEST_F(PK7DeviceKeys, HoldingFiftyTwoAndPressingFiftyShowsTheIdentificationScreenInstead) {
    ASSERT_TRUE(Load());
    ASSERT_TRUE(PowerUp());
    ASSERT_TRUE(Until([&] { return HasCommand(8) && Quiet(); }, 50));
    const std::size_t before = remote.commands.size();
    ASSERT_TRUE(Press(52));
    ASSERT_TRUE(Press(50));
    Idle();
    EXPECT_FALSE(CCallLog::Contains(KeyEvent(2129, 1)));
    ASSERT_TRUE(Until([&] { return remote.commands.size() >= before + 2 && Quiet(); }, 50));
    const Sim::Command& direct = remote.commands[before];
    EXPECT_EQ(direct.opcode, 1);
    EXPECT_EQ(direct.U8(0), 0);
    EXPECT_EQ(remote.commands[before + 1].opcode, 3);
    EXPECT_EQ(remote.commands[before + 1].U16(4), 239);
    EXPECT_EQ(remote.commands[before + 1].U16(6), 319);
}

TEST_F(PK7DeviceKeys, NavigationKeysChangeThePage) {
    ASSERT_TRUE(Load(1));
    Configure(0, CPK7Device::kNone, {{}, {ZoneID(0)}}, {LinkToRemotePages()});
    ASSERT_TRUE(PowerUp());
    device->ShowPage(1);
    ASSERT_EQ(device->CurrentPage()->PageID(), 5);  // the zone is off
    ASSERT_TRUE(Press(60));                          // home: the main menu, replacing page 5
    EXPECT_EQ(device->CurrentPage()->PageID(), 10);
    EXPECT_TRUE(Logged("page 10 5"));
    ASSERT_TRUE(Release(60));
    // The menu key's release shows the source page; a short press, no long one.
    ASSERT_TRUE(Press(61));
    ASSERT_TRUE(Release(61));
    EXPECT_EQ(device->CurrentPage()->PageID(), 5);
    // The power key of a zone that is off shows the source page; of one that is on it is a key.
    ASSERT_TRUE(Press(126));
    ASSERT_TRUE(Release(126));
    EXPECT_TRUE(Logged("page 5 5"));
    controller->Zone(0)->RegisterIsOn(1, 0);
    ASSERT_TRUE(Press(126));
    ASSERT_TRUE(Release(126));
    Idle();
    EXPECT_TRUE(CCallLog::Contains(KeyEvent(2125, 1, ZoneID(0))));
    EXPECT_TRUE(CCallLog::Contains(KeyEvent(2125, 0, ZoneID(0))));
    // The media key shows the media page; pages get the navigation keys too.
    ASSERT_TRUE(Press(62));
    EXPECT_EQ(device->CurrentPage()->PageID(), 1);
    EXPECT_TRUE(Logged("keydown 3004"));
}

TEST_F(PK7DeviceKeys, LongPressesOfTheMenuAndPowerKeys) {
    ASSERT_TRUE(Load(1));
    Configure(0, CPK7Device::kNone, {{}, {ZoneID(0)}}, {LinkToRemotePages()});
    ASSERT_TRUE(PowerUp());
    // The menu key held for 600 ms, with a keep-alive within each 750 ms: the zone page.
    ASSERT_TRUE(Press(61));
    Advance(400);
    ASSERT_TRUE(Say(Sim::Bare(Sim::kButtonKeepAlive)));
    Advance(200);
    Turns(2);
    EXPECT_EQ(device->CurrentPage()->PageID(), 7);
    ASSERT_TRUE(Release(61));
    EXPECT_EQ(device->CurrentPage()->PageID(), 7);  // its release does nothing more
    // The power key held: the all-zones-off page, once, which its release gives back.
    ASSERT_TRUE(Press(126));
    Advance(600);
    Turns(2);
    EXPECT_EQ(device->CurrentPage()->PageID(), 6);
    EXPECT_TRUE(Logged("page 6 7"));
    ASSERT_TRUE(Say(Sim::Bare(Sim::kButtonKeepAlive)));
    Advance(600);
    Turns(2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "page 6 7"), 1);
    ASSERT_TRUE(Release(126));
    EXPECT_EQ(device->CurrentPage()->PageID(), 7);
}

TEST_F(PK7DeviceKeys, AHeldKeyWithoutKeepAlivesIsReleasedAfterItsTimeOut) {
    ASSERT_TRUE(Load());
    ASSERT_TRUE(PowerUp());
    struct Case {
        int key, code;
        std::uint32_t kept, lost;
    };
    for (const Case& c : {Case{41, 2100, 700, 800}, Case{22, 2119, 200, 300}, Case{42, 2118, 200, 300}}) {
        ASSERT_TRUE(Press(c.key));
        Advance(c.kept);
        Turns(1);
        EXPECT_EQ(device->HeldKey(), c.code) << c.key;
        Advance(c.lost - c.kept);
        Turns(1);
        EXPECT_EQ(device->HeldKey(), -1) << c.key;
        Idle();
        EXPECT_TRUE(CCallLog::Contains(KeyEvent(c.code, 0))) << c.key;
    }
    EXPECT_EQ(TraceCount("WARNING: Button Repeat Timeout"), 3);
}

TEST_F(PK7DeviceKeys, AButtonUpWhileAsleepInsertsTheMissedDown) {
    ASSERT_TRUE(Load());
    ASSERT_TRUE(Release(41));
    Idle();
    EXPECT_TRUE(Traced("WARNING: Missed button Down, inserting..."));
    EXPECT_TRUE(CCallLog::Contains(KeyEvent(2100, 1)));
    EXPECT_TRUE(CCallLog::Contains(KeyEvent(2100, 0)));
}

TEST_F(PK7DeviceKeys, WhileTheZonesOnScreenDisplayShowsTheKeysAreTranslatedAndTheMainMenuStays) {
    ASSERT_TRUE(Load(1));
    Configure(0, CPK7Device::kNone, {{}, {ZoneID(0)}});
    CTablet tablet(ZoneID(0), 1);
    CTabletServer::AddTablet(&tablet);
    ASSERT_TRUE(PowerUp());
    EXPECT_EQ(device->OSDMode(), 2);
    // The housekeeping turn puts the main menu up, and no other page is made meanwhile.
    Advance(5001);
    Turns(1);
    EXPECT_EQ(device->CurrentPage()->PageID(), 10);
    device->ShowPage(1);
    EXPECT_EQ(device->CurrentPage()->PageID(), 10);
    ASSERT_TRUE(Press(62));  // as key 1
    Idle();
    EXPECT_TRUE(CCallLog::Contains(KeyEvent(2132, 1, ZoneID(0))));
    tablet.SetStateWord(0);
    EXPECT_EQ(device->OSDMode(), 1);
    CTabletServer::RemoveTablet(&tablet);
    EXPECT_EQ(device->OSDMode(), 0);
}

TEST_F(PK7DeviceKeys, TheIdleReturnTimeComesFromTheOptionsAndBringsTheMediaPageBack) {
    ASSERT_TRUE(Load(1));
    struct Case {
        std::uint32_t options, ms;
    };
    for (const Case& c : {Case{0, 0}, Case{1u << 7, 10000}, Case{1u << 8, 30000}, Case{1u << 9, 60000}, Case{1u << 10, 120000},
                          Case{1u << 7 | 1u << 9, 60000}}) {
        device->SetOptions(c.options);
        device->ShowPage(0);
        EXPECT_EQ(device->IdleReturnMs(), c.ms) << c.options;
    }
    controller->Zone(0)->RegisterIsOn(1, 0);
    Configure(1u << 8, CPK7Device::kNone, {{}, {ZoneID(0)}}, {LinkToRemotePages()});
    ASSERT_TRUE(PowerUp());
    device->ShowPage(0);
    Advance(29000);
    Turns(1);
    EXPECT_EQ(device->CurrentPage()->PageID(), 0);
    Advance(1001);
    Turns(1);
    EXPECT_EQ(device->CurrentPage()->PageID(), 1);
    EXPECT_EQ(device->IdleReturnMs(), 0u);  // the media page disarms it
}

}  // namespace
