// Keypad hooks: virtual zones claimed for panels, the menu page drawn into the real zone's
// keypad list, its keys, and the release.
#include <gtest/gtest.h>

#include <algorithm>

#include "nuvofixture.h"
#include "varkel/house/controldef.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/house/wndlayout.h"

namespace {

class NuvoKeypadTest : public NuvoTest {
protected:
    // The ids of the real zone's keypad controls of a type.
    std::vector<int> Ids(int zone, int type) {
        std::vector<int> ids;
        const CWndLayout& list = ZoneAt(zone)->KeypadControlList();
        for (int i = 0; i < list.NControls(); ++i)
            if (list.Control(i).m_type == type) ids.push_back(list.Control(i).m_id);
        return ids;
    }
    bool HasId(int zone, int id) {
        const CWndLayout& list = ZoneAt(zone)->KeypadControlList();
        for (int i = 0; i < list.NControls(); ++i)
            if (list.Control(i).m_id == id) return true;
        return false;
    }
    std::string Caption(int zone, int id, int type) {
        const CWndLayout& list = ZoneAt(zone)->KeypadControlList();
        for (int i = 0; i < list.NControls(); ++i)
            if (list.Control(i).m_id == id && list.Control(i).m_type == type)
                return NarrowText(const_cast<CControlDef&>(list.Control(i)).m_caption);
        return "?";
    }
};

TEST_F(NuvoKeypadTest, AWatchedZoneClaimsAVirtualZoneAndGetsTheMenuPage) {
    Start(CNuvo::kGC16);
    SettleStart();
    Watch(2);
    ASSERT_TRUE(Took("*Z19MENUREQ,0xFFFFFFFF,0,0,0"));
    for (const char* line : {"*ZCFG19ENABLE1", "*ZCFG19SLAVETO3", "*Z19SERIAL1"}) EXPECT_EQ(Count(line), 1) << line;
    ASSERT_TRUE(PassUntil([&] { return HasId(2, 1011); }));
    EXPECT_EQ(Caption(2, 0, 100), "Music");
    EXPECT_EQ(Caption(2, 1000, 100), "Album 1");
    EXPECT_EQ(Caption(2, 1200, 169), "Menu");
    EXPECT_FALSE(HasId(2, 1204));  // first page
    EXPECT_FALSE(HasId(2, 1205));  // all twelve on it
    EXPECT_TRUE(Sim([](auto& s) { return s.ZoneAt(19).enabled == 1 && s.ZoneAt(19).slaveTo == 3; }));

    // Item keys go to the virtual zone; the transport keys to the real one.
    EXPECT_EQ(nuvo->DoCustomCommand(ZoneAt(2), 1003), 1);
    EXPECT_TRUE(Took("*Z19BUTTON1,0,0x00000100,0x0203,3"));
    EXPECT_EQ(nuvo->DoCustomCommand(ZoneAt(2), 1012), 0);  // no such item
    nuvo->DoCustomCommand(ZoneAt(2), 1203);
    EXPECT_TRUE(Took("*Z3PLAYPAUSE"));
    nuvo->DoCustomCommand(ZoneAt(5), 1202);  // no hook needed
    EXPECT_TRUE(Took("*Z6NEXT"));
    EXPECT_EQ(nuvo->DoCustomCommand(ZoneAt(5), 1200), 0);
    nuvo->DoCustomCommand(ZoneAt(2), 1200);
    EXPECT_TRUE(Took("*Z19MENUREQ,0x00000100,1,0,0"));

    // The clients leave: the virtual zone is freed with a command, not a reply.
    Unwatch(2);
    ASSERT_TRUE(Took("*ZCFG19ENABLE0"));
    EXPECT_EQ(Count("#ZCFG19ENABLE0"), 0);
    EXPECT_EQ(Count("*ZCFG19SLAVETO0"), 1);
    EXPECT_EQ(Count("*Z19SERIAL0"), 1);
    EXPECT_TRUE(Sim([](auto& s) { return s.ZoneAt(19).enabled == 0; }));
}

TEST_F(NuvoKeypadTest, ASixteenZoneControllerHasThreeVirtualZones) {
    Start(CNuvo::kGC16);
    SettleStart();
    for (int zone : {0, 1, 2, 3}) Watch(zone);
    ASSERT_TRUE(Took("*Z17SERIAL1"));
    Passes(40);
    EXPECT_EQ(Count("*ZCFG19SLAVETO1"), 1);
    EXPECT_EQ(Count("*ZCFG18SLAVETO2"), 1);
    EXPECT_EQ(Count("*ZCFG17SLAVETO3"), 1);
    EXPECT_EQ(Count("*ZCFG16SLAVETO4"), 0);
    // A freed virtual zone goes to the next zone that asks.
    Unwatch(1);
    ZoneAt(0)->KeypadClients().push_back(&panel);
    ZoneAt(2)->KeypadClients().push_back(&panel);
    ZoneAt(3)->KeypadClients().push_back(&panel);
    nuvo->NotifyClientsChanged();
    EXPECT_TRUE(Took("*ZCFG18SLAVETO4"));
}

TEST_F(NuvoKeypadTest, PagesAreDrawnOnceCompleteAndNextPageReachesTheLastItem) {
    Start(CNuvo::kGC8);
    Sim([](auto& s) {
        s.menuItems.resize(21, qmtest::NuvoController::Item{"0x0300", "More", 2});
        return 0;
    });
    SettleStart();
    // A source display line for a zone with no items held.
    Watch(0);
    ASSERT_TRUE(Took("*Z19MENUREQ,0xFFFFFFFF,0,0,0"));
    ASSERT_TRUE(PassUntil([&] { return HasId(0, 1019); }));
    EXPECT_FALSE(HasId(0, 1020));
    EXPECT_TRUE(HasId(0, 1205));  // one item remains past the page of twenty
    EXPECT_TRUE(HasId(0, 2019));  // a second action button for its flag
    nuvo->DoCustomCommand(ZoneAt(0), 1205);
    ASSERT_TRUE(Took("*Z19MENUREQ,0x00000100,0,2,20"));
    ASSERT_TRUE(PassUntil([&] { return HasId(0, 1204); }));
    EXPECT_EQ(Caption(0, 1000, 100), "More");
    EXPECT_FALSE(HasId(0, 1205));
    EXPECT_FALSE(HasId(0, 1001));

    // A "MENU" line clears the items, and the page waits for all of them.
    const int before = ZoneAt(0)->KeypadInvalidations();
    Feed("#Z19MENU,0x7,0,0,3,0,0,3,\"Short\"\r#Z19MENUITEM,0x1,0,0,\"One\"\r");
    EXPECT_EQ(ZoneAt(0)->KeypadInvalidations(), before);
    Feed("#Z19MENUITEM,0x2,4,0,\"Two\"\r#Z19MENUITEM,0x3,0,0,\"" + std::string(200, 'L') + "\"\r");
    EXPECT_EQ(ZoneAt(0)->KeypadInvalidations(), before + 1);
    EXPECT_EQ(Caption(0, 0, 100), "Short");
    EXPECT_FALSE(HasId(0, 1205));
    EXPECT_EQ(Ids(0, 169), (std::vector<int>{1200, 1201, 1202, 1203, 1000, 1002}));  // item 2 has no button
    EXPECT_LE(Caption(0, 1002, 100).size(), 64u);

    // Without items: the display lines; a tone line sets the real zone's tone.
    Feed("#Z19MENU,0x8,0,0,0,0,0,0,\"\"\r#Z19DISPLINE2,\"Now playing\"\r");
    EXPECT_EQ(Caption(0, 0, 126), "");
    EXPECT_TRUE(HasId(0, 1203));
    Feed("#ZCFG19,BASS+18,TREB-18\r");
    EXPECT_EQ(ZoneAt(0)->SoundAttrib(0), 100);
    EXPECT_EQ(ZoneAt(0)->SoundAttrib(1), 0);
    // Malformed menu lines are taken as far as they go.
    Feed("#Z19MENUITEM\r#Z19MENU\r#Z19,,,,\r#Z19DISPLINE9,\"x\"\r#Z19\"\r");
}

TEST_F(NuvoKeypadTest, TheTwoDigitFamilyHasNoHooks) {
    Start(CNuvo::kConcerto);
    SettleStart();
    const std::size_t mark = Sent().size();
    Watch(0);
    Passes(30);
    EXPECT_TRUE(SentSince(mark).empty());
}

}  // namespace
