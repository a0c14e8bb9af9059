// The zone keypad menu: the unit's menu lines built into zone 1's keypad page, and the page's
// buttons back to the unit.
#include <gtest/gtest.h>

#include "gxr2fixture.h"
#include "varkel/audio/audioserver.h"
#include "varkel/house/controldef.h"
#include "varkel/runtime/narrowtext.h"

namespace {

using qmtest::GXR2Unit;

constexpr int kEnter = 1040;
constexpr int kClear = 1041;

// Inputs 1-5 carry an AM/FM tuner, an HD tuner, Sirius, a Niles audio source and a network
// audio source; zone 1 is on a panel.
class GXR2KeypadTest : public GXR2Test {
protected:
    void SetUp() override {
        unit.sources[0].type = 4;
        unit.sources[1].type = 7;
        unit.sources[2].type = 1;
        unit.sources[3].type = 3;
        unit.sources[4] = {4, 5, "Audio"};
        CAudioServer* server = CAudioServer::Instance();
        server->AddInterface(76, "Niles IM-Audio Navigate").LayoutByFormat(0)->AddPage().AddControl(
            new CControlDef(CQ8WRect(0, 0, 50, 50), 169, 554, "Up", 0, 1));
        server->AddInterface(77, "Niles IM-Audio Control").LayoutByFormat(0)->AddPage().AddControl(
            new CControlDef(CQ8WRect(0, 0, 50, 50), 169, 555, "Pause", 0, 1));
        Start();
        Watch(0);
    }
    // Zone 1 current on the input, as the unit reports it.
    void Listen(int input) {
        Report(GXR2Unit::Status({"2", "1", std::to_string(input), "30", "0", "0", "0", "0", "0"}));
    }
    void Press(int code) {
        gxr2->DoCustomCommand(Zone(0), code);
        Settle();
    }
    void Type(const std::string& digits) {
        for (char digit : digits) Press(1030 + (digit - '0'));
    }
    const CWndLayout& Page() { return Zone(0)->KeypadControlList(); }
    const CControlDef* Find(int type, const std::string& caption) {
        for (int i = 0; i < Page().NControls(); ++i)
            if (Page().Control(i).m_type == type && Page().Control(i).m_caption == caption.c_str()) return &Page().Control(i);
        return nullptr;
    }
    // The buttons of the page as code:caption, in order.
    Lines Buttons() {
        Lines buttons;
        for (int i = 0; i < Page().NControls(); ++i)
            if (Page().Control(i).m_type == 169)
                buttons.push_back(std::to_string(Page().Control(i).m_id) + ":" +
                                  NarrowText(Page().Control(i).m_caption));
        return buttons;
    }
};

TEST_F(GXR2KeypadTest, NumericEntryFollowsEachSourceTypesRules) {
    struct Case {
        int input;
        std::string display;  // a display line first: the tuner's band
        std::string digits;
        std::string shown;
        bool enter;
        std::string sent;  // empty: nothing
    };
    const Case cases[] = {
        {1, "", "981", "98.1", true, "src,11,4,98.1"},
        {2, "", "981", "98.1-", true, "src,11,5,98.1-"},
        {2, "", "9812", "98.1-2", true, "src,11,6,98.1-2"},
        {1, "", "982", "98.", false, ""},  // the last frequency digit must be odd
        {1, "USC,4,1,11,2,AM\r", "18", "1", false, ""},
        {1, "", "531", "53", false, ""},  // AM frequencies end in 0
        {1, "", "530", "530", true, "src,11,3,530"},
        {2, "USC,4,1,3,7,KQED AM\r", "530", "530", true, "src,11,4,530-"},
        {3, "", "125", "125", false, "src,11,3,125"},  // a complete channel goes at once
        {3, "", "7", "7", true, "src,11,2,07"},
    };
    for (const Case& c : cases) {
        Listen(c.input);
        if (!c.display.empty()) Report(c.display);
        Press(1013);
        const std::size_t mark = Sent().size();
        const int invalidations = Zone(0)->KeypadInvalidations();
        Type(c.digits);
        EXPECT_NE(Find(100, c.shown), nullptr) << c.input << " " << c.digits;
        EXPECT_GT(Zone(0)->KeypadInvalidations(), invalidations);
        if (c.enter) Press(kEnter);
        if (!c.sent.empty()) {
            EXPECT_TRUE(PassUntil([&] { return !SentSince(mark).empty(); }));
        }
        const Lines sent = SentSince(mark);
        EXPECT_EQ(sent, c.sent.empty() ? Lines{} : Lines{c.sent}) << c.input << " " << c.digits;
    }
    // The keypad of the entry: 1-9 row by row, then Clear, 0, Enter.
    const Lines buttons = Buttons();
    ASSERT_GE(buttons.size(), 12u);
    EXPECT_EQ(Lines(buttons.end() - 3, buttons.end()), (Lines{"1041:Clear", "1030:0", "1040:Enter"}));
    EXPECT_NE(Find(100, "Sirius"), nullptr);
}

TEST_F(GXR2KeypadTest, LetterSearchSendsTheTypedLetters) {
    Listen(4);
    Press(1014);
    EXPECT_EQ(Buttons().size(), 2u + 3u + 28u);  // PREV, NEXT, soft keys, 26 letters, Clear, Enter
    for (int code : {1051, 1052, kClear, 1053, 1054, 1076}) Press(code);
    EXPECT_NE(Find(100, "CDZ"), nullptr);
    const std::size_t mark = Sent().size();
    Press(kEnter);
    ASSERT_TRUE(PassUntil([&] { return !SentSince(mark).empty(); }));
    EXPECT_EQ(SentSince(mark), Lines{"src,14,3,CDZ"});
}

TEST_F(GXR2KeypadTest, SoftKeysListsAndTheirLooks) {
    Listen(1);
    Report("USC,9,3,1,5,0,2,\x80P,1,6,0,3,Cat,1,7,0,3,\x84x\x85\r");
    EXPECT_EQ(Buttons(), (Lines{"1001:PREV", "1002:NEXT", "1010:Page Up", "1011:Catagories", "1012:"}));
    const CControlDef& play = Page().Control(4);
    EXPECT_EQ(play.m_style2, 3);
    EXPECT_EQ(play.m_faceColor, 0xFF00u);
    Report("USC,3,0,0,0,0,0,1,5\r");  // the menu's source mode: the other look
    EXPECT_EQ(Page().Control(4).m_style2, 1);
    EXPECT_EQ(Page().Control(4).m_faceColor, 0xFFFFu);

    Report("USC,11,5,Genre,2,2,1,1,4,Rock,1,2,4,Ja\x01z\r");
    const Lines buttons = Buttons();
    ASSERT_EQ(buttons.size(), 2u + 4u + 5u);
    EXPECT_EQ(buttons[4], "1014:ABC...");
    EXPECT_NE(Find(100, "Genre"), nullptr);
    const CControlDef* jazz = Find(100, "Ja z");
    ASSERT_NE(jazz, nullptr);
    EXPECT_EQ(jazz->m_id, 1021);
    EXPECT_EQ(jazz->m_textFormat, 17);
    EXPECT_TRUE(Page().Control(Page().NControls() - 1).m_text2 == "TRANSPORT\\ICON32RIGHT");
    EXPECT_EQ(Page().Control(Page().NControls() - 1).m_id, 1024);
}

TEST_F(GXR2KeypadTest, AMenuThatDoesNotComeIsReportedThenLeft) {
    Listen(1);
    gxr2->ClientActivatedZone(Zone(0));
    ASSERT_TRUE(SentNow("znc,4,1"));
    wire.SetAnswering(false);
    const std::size_t mark = Sent().size();
    Press(1011);
    ASSERT_TRUE(PassUntil([&] { return SentSince(mark).size() == 1; }));
    EXPECT_EQ(SentSince(mark), Lines{"src,7,1,0"});
    clock.Advance(701);
    Settle();
    EXPECT_NE(Find(100, "Menu is Unavailable"), nullptr);
    clock.Advance(1799);
    Settle();
    EXPECT_EQ(SentSince(mark).size(), 1u);
    clock.Advance(1);
    ASSERT_TRUE(PassUntil([&] { return SentSince(mark).size() == 2; }));
    EXPECT_EQ(SentSince(mark).back(), "src,15");
}

TEST_F(GXR2KeypadTest, NetworkAudioShowsTheCoresInterfacePages) {
    Listen(5);
    Report("USC,9,3,1,5,0,4,Favs,1,6,0,4,Play,1,7,0,4,List\r");
    EXPECT_EQ(Buttons(), (Lines{"1001:PREV", "1002:NEXT", "1015:Navigate", "1016:Control", "1012:Favorites", "554:Up"}));
    Press(1016);
    EXPECT_NE(Find(169, "Pause"), nullptr);
    EXPECT_EQ(Find(169, "Up"), nullptr);
}

}  // namespace
