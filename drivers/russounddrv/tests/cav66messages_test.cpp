// What the CAV6.6 reads from the bus: replies, all-zone information, status reports, keypad keys
// and the keypad menus it draws on the zones' pages.
#include <gtest/gtest.h>

#include "rnetfixture.h"
#include "varkel/audio/audiosource.h"
#include "varkel/house/controldef.h"

namespace {

using qmtest::RNETBus;

class CAV66MessagesTest : public RNETTest {
protected:
    void SetUp() override { Start(); }
    const CWndLayout& Page(int zone) { return Zone(zone)->KeypadControlList(); }
    std::vector<int> Ids(int zone) {
        std::vector<int> ids;
        for (int i = 0; i < Page(zone).NControls(); ++i) ids.push_back(Page(zone).Control(i).m_id);
        return ids;
    }
};

TEST_F(CAV66MessagesTest, RepliesRegisterPowerSourceAndVolume) {
    const int id = Zone(1)->ID();
    Report(RNETBus::ZoneValue(0, 1, 0x01, 50));
    EXPECT_TRUE(Logged(Call("RegisterVolume", id, 100)));
    Report(RNETBus::ZoneValue(0, 1, 0x01, 25));
    EXPECT_TRUE(Logged(Call("RegisterVolume", id, 50)));
    Report(RNETBus::ZoneValue(0, 1, 0x06, 1));
    EXPECT_TRUE(Logged("RegisterIsOn(" + std::to_string(id) + ", 1, 1)"));
    Report(RNETBus::ZoneValue(0, 1, 0x02, 4));
    EXPECT_TRUE(Logged(Call("RegisterCurrentSource", id, controller->Source(4)->ID())));
    // Another controller's replies, and sources or zones it lacks, change nothing.
    CCallLog::Clear();
    Report(RNETBus::ZoneValue(1, 1, 0x01, 10));
    Report(RNETBus::ZoneValue(0, 1, 0x02, 9));
    Report(RNETBus::ZoneValue(0, 9, 0x01, 9));
    EXPECT_FALSE(Logged(Call("RegisterVolume", id, 20)));
    EXPECT_EQ(TraceCount(" UNHANDLED"), 3);
}

TEST_F(CAV66MessagesTest, AllZoneInformationIsAcknowledgedAheadOfEverything) {
    Bus([&] {
        RNETBus::Zone& zone = bus.ZoneAt(0, 0);
        zone.power = 1;
        zone.source = 3;
        zone.volume = 30;
        zone.bass = 14;
        zone.treble = 20;
        return 0;
    });
    // The source select holds the queue for 5 s, with the volume and the queries behind it.
    const std::size_t mark = Mark();
    ASSERT_EQ(controller->SetActiveSource(Zone(2), controller->Source(1)), 1);
    Settle();
    clock.Advance(1001);
    Report(Bus([&] { return bus.AllZone(0, 0, 0); }));
    // With no wait after it: the volume behind it follows at once.
    const auto sent = Since(mark);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(Inner(sent[1]), (Bytes{0x00, 0x00, 0x7F, 0x00, 0x00, 0x70, 0x02, 0x09}));
    EXPECT_EQ(sent[2][12], 0xDE);
    const int id = Zone(0)->ID();
    EXPECT_TRUE(Logged("RegisterIsOn(" + std::to_string(id) + ", 1, 0)"));
    EXPECT_TRUE(Logged(Call("RegisterCurrentSource", id, controller->Source(3)->ID())));
    EXPECT_TRUE(Logged(Call("RegisterVolume", id, 60)));
    EXPECT_TRUE(Logged("SoundAttrib(" + std::to_string(id) + ", 0, 70)"));
    // A treble of 20 matches the 10 the zone starts with as its last report: not broadcast.
    EXPECT_FALSE(Logged("SoundAttrib(" + std::to_string(id) + ", 1, 100)"));
    EXPECT_TRUE(Logged("SoundAttrib(" + std::to_string(id) + ", 2, 1)"));
    // The same tone again is not broadcast again.
    CCallLog::Clear();
    Report(Bus([&] { return bus.AllZone(0, 0, 0); }));
    EXPECT_FALSE(Logged("SoundAttrib(" + std::to_string(id) + ", 0, 70)"));
    EXPECT_TRUE(Logged("SoundAttrib(" + std::to_string(id) + ", 2, 1)"));
}

TEST_F(CAV66MessagesTest, VolumeReportsMuteAtZeroAndEchoesOfALocalSetAreIgnored) {
    const int id = Zone(2)->ID();
    clock.Advance(1001);
    Report(RNETBus::StatusVolume(0, 2, 0));
    EXPECT_TRUE(Logged(Call("RegisterMute", id, 1)));
    ASSERT_EQ(controller->SetZoneVolume(Zone(2), 30), 1);
    Settle();
    CCallLog::Clear();
    Report(RNETBus::StatusVolume(0, 2, 10));
    EXPECT_FALSE(Logged(Call("RegisterVolume", id, 20)));
    clock.Advance(1001);
    Report(RNETBus::StatusVolume(0, 2, 10));
    EXPECT_TRUE(Logged(Call("RegisterVolume", id, 20)));
    EXPECT_TRUE(Logged(Call("RegisterMute", id, 0)));
}

TEST_F(CAV66MessagesTest, ASourceReportRightAfterARequestForAnotherIsIgnored) {
    Zone(0)->RegisterIsOn(1, 1);
    const int id = Zone(0)->ID();
    ASSERT_EQ(controller->SetActiveSource(Zone(0), controller->Source(3)), 1);
    Settle();
    CCallLog::Clear();
    Report(RNETBus::StatusSource(0, 0, 1));
    EXPECT_FALSE(Logged(Call("RegisterCurrentSource", id, controller->Source(1)->ID())));
    EXPECT_EQ(TraceCount(".   ignore"), 1);
    Report(RNETBus::StatusSource(0, 0, 3));
    EXPECT_TRUE(Logged(Call("RegisterCurrentSource", id, controller->Source(3)->ID())));
    clock.Advance(1000);
    Report(RNETBus::StatusSource(0, 0, 1));
    EXPECT_TRUE(Logged(Call("RegisterCurrentSource", id, controller->Source(1)->ID())));
}

TEST_F(CAV66MessagesTest, MenuChangesRebuildTheZonesKeypadPage) {
    Report(RNETBus::MenuChange(0, 0, 31));
    EXPECT_EQ(Ids(0), (std::vector<int>{0, 106, 105, 90, 90, 91, 91, 92, 92, 93, 93, 94, 94, 18}));
    EXPECT_EQ(Page(0).Control(0).m_caption, "Request");
    EXPECT_EQ(Page(0).Control(0).m_type, 100);
    EXPECT_EQ(Page(0).Control(1).m_type, 169);
    EXPECT_EQ(Page(0).Control(13).m_caption, "Back");
    // Rows lie inside the page, below the title and beside the arrows.
    const CQ8WRect row = Page(0).Control(3).m_rect;
    EXPECT_GE(row.y, Page(0).Control(0).m_rect.y + Page(0).Control(0).m_rect.height);
    EXPECT_GE(row.x, Page(0).Control(1).m_rect.x + Page(0).Control(1).m_rect.width);
    EXPECT_LE(Page(0).Control(4).m_rect.x + Page(0).Control(4).m_rect.width, 10000);

    // The device's row texts fill the rows, and the page is redrawn.
    const int redraws = Zone(0)->KeypadInvalidations();
    Report(RNETBus::MenuText(0, 0, 92, 31, "Jazz"));
    EXPECT_EQ(Page(0).Control(7).m_caption, "Jazz");
    EXPECT_EQ(Zone(0)->KeypadInvalidations(), redraws + 1);

    // The second code scheme, and the main menu without "Back".
    Report(RNETBus::MenuChange(0, 1, 34));
    EXPECT_EQ(Ids(1), (std::vector<int>{0, 106, 105, 94, 94, 90, 90, 91, 91, 92, 92, 93, 93, 18}));
    Report(RNETBus::MenuChange(0, 1, 30));
    EXPECT_EQ(Ids(1), (std::vector<int>{0, 90, 90}));
    EXPECT_EQ(Page(1).Control(1).m_caption, "Music");

    // A layout the controller lacks leaves the page as it is.
    Report(RNETBus::MenuChange(0, 1, 0x2A));
    EXPECT_EQ(TraceCount("0x2A"), 1);
    EXPECT_EQ(Ids(1), (std::vector<int>{0, 90, 90}));
}

TEST_F(CAV66MessagesTest, MenuTextsThatDoNotFitAreDropped) {
    Report(RNETBus::MenuChange(0, 0, 31));
    std::string text = RNETBus::MenuText(0, 0, 90, 31, "Rock");
    // The data length claims more than the message holds.
    text[18] = 60;
    text[text.size() - 2] = 0;
    Report(text);
    EXPECT_EQ(Page(0).Control(3).m_caption, "");
    EXPECT_EQ(TraceCount(" UNHANDLED"), 1);
}

TEST_F(CAV66MessagesTest, RoomKeypadKeysBecomeZoneActions) {
    const int id = Zone(2)->ID();
    Report(RNETBus::KeypadKey(0, 2, 0x6C));
    EXPECT_TRUE(Logged("OnOffPressed(" + std::to_string(id) + ")"));
    Report(RNETBus::KeypadKey(0, 2, 0x73));
    EXPECT_TRUE(Logged(Call("PlayPressed", id, 0)));
    Report(RNETBus::SourceKeypadKey(0, 2, 0x70, 21));
    EXPECT_TRUE(Logged(Call("PlusPressed", id, 0)));
    // The source key steps through the wired sources; while the keypad is in local use it only
    // counts down.
    for (int i = 0; i < 3; ++i) controller->Source(i)->SetInputConfigured(1);
    Zone(2)->RegisterSourceIsOn(controller->Source(2)->ID());
    Report(RNETBus::KeypadKey(0, 2, 0x6B));
    EXPECT_EQ(Zone(2)->ActiveSourceID(), controller->Source(0)->ID());
    Report(RNETBus::KeypadKey(0, 2, 0x9D));
    EXPECT_EQ(Zone(2)->m_nLocalKeys, 2);
    Report(RNETBus::KeypadKey(0, 2, 0x6B));
    EXPECT_EQ(Zone(2)->m_nLocalKeys, 1);
    EXPECT_EQ(Zone(2)->ActiveSourceID(), controller->Source(0)->ID());
    Report(RNETBus::SourceKeypadKey(0, 2, 0x70, 32));
    EXPECT_EQ(Page(2).NControls(), 3);
}

}  // namespace
