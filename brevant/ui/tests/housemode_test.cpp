/*
 * Runs the house mode controls against a scripted controller: the list of mode names, the buttons
 * that select a mode and the banner that names the current one. HouseModes serves the list, sends
 * broadcasts and makes controls through the factory, and Banners builds on it with three loaded
 * modes and a banner. Controls ask for the current mode when they are made, and afterwards follow
 * the records the controller sends. Those records arrive over the connection, so a test sends one
 * and then pumps until the control shows its effect.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "brevant/core/tests/controldefrecord.h"
#include "brevant/ui/controlfactory.h"
#include "brevant/ui/housemodebanner.h"
#include "brevant/ui/housemodebutton.h"
#include "brevant/ui/housemodelist.h"
#include "brevant/ui/housemoderecord.h"
#include "brevant/ui/layoutwnd.h"
#include "brevant/ui/tests/buttonfixture.h"
#include "common/qmmsg.h"
#include "common/queryitem.h"
#include "common/stringlib.h"
#include "common/widetext.h"

namespace {

using qmtest::WireRecord;

struct Mode {
    const char* name;
    const char* icon;
};

class HouseModes : public buttontest::ButtonTest {
protected:
    void SetUp() override {
        // Set ahead of the base SetUp, so that the choice is in place before the fixture's own
        // setup runs.
        glyphs = u"HouseinMdAwayERO ";
        ButtonTest::SetUp();
    }
    void TearDown() override {
        // The dictionary is a process-wide instance. Without this, translations loaded by one test
        // would still apply in the next.
        CStringLib::DestroyInstance();
        ButtonTest::TearDown();
    }
    // The controller answers 8228 with this count and these entries.
    void ServeModes(int count, std::vector<Mode> modes) {
        // The handler runs long after ServeModes has returned, so it captures the count and the
        // entries by value.
        controller.OnRequest(CHouseModeList::kMsgModeList, [count, modes](const WireRecord& request) {
            CQMMSG reply(request.senderId, CHouseModeList::kMsgModeList + 1);
            // The count is sent as given and not taken from the entries, which lets a test
            // announce five modes and send two.
            reply.PutInt(count);
            for (const Mode& m : modes) {
                reply.PutString(CQMString(m.name));
                reply.PutString(CQMString(m.icon));
            }
            return std::vector<WireRecord>{WireRecord::From(reply)};
        });
    }
    std::vector<std::u16string> Names(const CHouseModeList& list) {
        std::vector<std::u16string> names;
        for (int i = 0; i < list.GetCount(); ++i) names.push_back(WideText(*list.GetName(i)));
        return names;
    }
    void Broadcast(std::int16_t id, std::initializer_list<int> values) {
        WireRecord record = IntRecord(id, values);
        // The broadcast sender takes the place of a window's ID, so the record is not the answer
        // to one control's own request.
        record.senderId = kBroadcastSender;
        controller.SendNow(qmtest::Frame({record}));
    }
    // Made by the factory as a layout would, owned by the owner.
    template <class T>
    T* Make(int type, CQMRect rect = {0, 0, 100, 40}, std::int8_t format = 0) {
        CControlDef def;
        def.m_type = type;
        // Each control gets this caption, whatever its mode. A button shows it, while a new banner
        // is expected to stay empty.
        def.m_caption = CQMString("Away");
        def.m_fontSize = buttontest::kFontSize;
        def.m_textFormat = format;
        def.m_textColor = RGB(255, 255, 255);
        CQMWindow* window = CreateControl(nullptr, owner, rect, def, 0, nullptr, 0);
        owner->AddChild(window);
        // Null when the factory made something other than a T. The window has been handed to the
        // owner by then, so callers do not delete the result.
        return dynamic_cast<T*>(window);
    }
    CHouseModeButton* Button(int type, int y = 0) { return Make<CHouseModeButton>(type, {0, y, 100, 40}); }
    std::u16string TextOf(CQMWindow* window) { return WideText(window->GetText()); }
};

TEST_F(HouseModes, TheListHoldsTheEntriesReadWhole) {
    struct Case {
        int count;
        std::vector<Mode> sent;
        std::vector<std::u16string> kept;
    };
    const std::vector<Case> cases = {
        {2, {{"Home", "I_HOME"}, {"Party", "I_PARTY"}}, {u"Home", u"Party"}},
        // A count larger than the record: the entries it holds, no empty ones.
        {5, {{"Home", "I_HOME"}, {"Party", "I_PARTY"}}, {u"Home", u"Party"}},
        {0, {{"Home", "I_HOME"}}, {}},
        {-3, {{"Home", "I_HOME"}}, {}},
    };
    LogInToController();
    for (const Case& c : cases) {
        ServeModes(c.count, c.sent);
        CHouseModeList list;
        // Load reports that an answer came, not that it held modes: the counts 0 and -3 also give
        // 1, with an empty list.
        EXPECT_EQ(list.Load(), 1) << c.count;
        EXPECT_EQ(Names(list), c.kept) << c.count;
        if (!c.kept.empty()) {
            EXPECT_EQ(WideText(list.GetAt(1)->m_strIconName), u"I_PARTY");
        }
        // Both ends of the range are checked: -1 and the count itself give no name, and
        // GetNameOrError turns that into a text that can be shown.
        EXPECT_EQ(list.GetName(-1), nullptr);
        EXPECT_EQ(list.GetName(list.GetCount()), nullptr);
        EXPECT_EQ(WideText(list.GetNameOrError(list.GetCount())), u"ERROR");
    }
    // A reload replaces what was there.
    ServeModes(1, {{"Away", "I_AWAY"}});
    CHouseModeList list;
    list.Load();
    // The second Load is the point here: if it appended, the list would hold "Away" twice.
    list.Load();
    EXPECT_EQ(Names(list), std::vector<std::u16string>{u"Away"});
    const WireRecord asked = Received(CHouseModeList::kMsgModeList);
    EXPECT_TRUE(asked.data.empty());
}

TEST_F(HouseModes, WithoutAReplyTheListIsEmpty) {
    LogInToController();
    CHouseModeList list;
    {
        // The ticker keeps the test clock moving while Load waits for an answer that never comes.
        // Its scope ends with that wait.
        servertest::ClockTicker ticker(clock, 500);
        EXPECT_EQ(list.Load(), 0);
    }
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(WideText(list.GetNameOrError(0)), u"ERROR");
}

TEST_F(HouseModes, AClientThatIsNotStandardGetsTheBuiltInModesAndAsksNothing) {
    // The controller would offer "Party", so finding the built-in names below shows that its list
    // was not used.
    ServeModes(1, {{"Party", "I_PARTY"}});
    LogInToController();
    CQMMSG themeReply(0, CTheme::kMsgThemeRequest + 1);
    // The value 3 is what makes this client a non-standard one; the assertion below confirms it
    // before the list is loaded.
    themeReply.PutInt(3);
    themeReply.ResetRead();
    theme.ParseReply(&themeReply);
    ASSERT_FALSE(theme.IsStandardClient());
    CHouseModeList list;
    EXPECT_EQ(list.Load(), 1);
    EXPECT_EQ(Names(list), (std::vector<std::u16string>{u"Home", u"Away", u"Vacation"}));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(WideText(list.GetAt(i)->m_strIconName), u"I_LOGO");
    // The next request the controller hears is a later one.
    Button(101);
    ASSERT_TRUE(controller.WaitForRecord(housemode::kMsgModeRequest));
    // That nothing was asked can only be seen once something later has arrived. Had Load sent a
    // request, its id would stand in this list too.
    EXPECT_EQ(IdsAfterLogin({CTheme::kMsgThemeRequest}), std::vector<std::int16_t>{housemode::kMsgModeRequest});
}

TEST_F(HouseModes, TheFactoryMakesEachModesButtonAndTheBanner) {
    LogInToController();
    struct Case {
        int type;
        int mode;
    };
    // In the low range the mode is the type minus 101, so 103 gives 2. In the high range it is the
    // type minus 130, so 135 gives 5 and 139 gives 9.
    for (const Case& c : {Case{101, 0}, Case{103, 2}, Case{133, 3}, Case{135, 5}, Case{139, 9}}) {
        CHouseModeButton* button = Button(c.type);
        ASSERT_NE(button, nullptr) << c.type;
        EXPECT_EQ(button->GetMode(), c.mode);
        EXPECT_EQ(button->GetCommandId(), c.mode);
        EXPECT_EQ(TextOf(button), u"Away");
        const WireRecord asked = Received(housemode::kMsgModeRequest);
        EXPECT_EQ(asked.senderId, button->ID()) << c.type;
        EXPECT_TRUE(asked.data.empty());
    }
    // The text format is the definition's alignment, centred (2) when it has none.
    EXPECT_EQ(Make<CHouseModeButton>(102, {0, 0, 100, 40}, 0x11)->GetTextFormat(), 0x11);
    // Bit 8 is dropped, 0x10 is kept and the 2 for centred is added, which gives 0x12. The 0x11
    // above already has an alignment and stays as it is.
    EXPECT_EQ(Make<CHouseModeButton>(102, {0, 0, 100, 40}, 0x18)->GetTextFormat(), 0x12);
    // The two buttons just made have each sent a request. Both are taken here, so that the next
    // one received is the banner's.
    Received(housemode::kMsgModeRequest);
    Received(housemode::kMsgModeRequest);
    auto* banner = Make<CHouseModeBanner>(104);
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(TextOf(banner).empty());
    EXPECT_EQ(Received(housemode::kMsgModeRequest).senderId, banner->ID());
    // The types next to the known ones: 105 follows the banner's 104, and 132 and 140 enclose the
    // high range of buttons.
    for (int type : {100 + 5, 132, 140}) EXPECT_EQ(dynamic_cast<CHouseModeButton*>(Make<CQMWindow>(type)), nullptr);
}

TEST_F(HouseModes, ButtonsFollowTheControllersMode) {
    LogInToController();
    CHouseModeButton* home = Button(101);
    CHouseModeButton* away = Button(102, 50);
    CHouseModeButton* vacation = Button(103, 100);
    auto state = [&] {
        std::vector<int> s;
        // Packs a button's state into one number: 2 for selected, 1 for blinking, 0 for neither.
        // One comparison then covers all three buttons, including those that must not react.
        for (CHouseModeButton* b : {home, away, vacation}) s.push_back(b->IsSelected() * 2 + b->IsBlinking());
        return s;
    };
    // The reply to a button's own request counts like a change.
    controller.SendNow(qmtest::Frame({WireRecord{away->ID(), housemode::kMsgModeReply, IntRecord(0, {1, 0}).data}}));
    ASSERT_TRUE(PumpUntil([&] { return state() == std::vector<int>{0, 2, 0}; }));
    // The second value says whether the mode blinks. A blinking mode is not selected yet, so its
    // button shows 1 and not 3, and the button selected before is released.
    Broadcast(housemode::kMsgModeChanged, {2, 1});
    ASSERT_TRUE(PumpUntil([&] { return state() == std::vector<int>{0, 0, 1}; }));
    Broadcast(housemode::kMsgModeChanged, {2, 0});
    ASSERT_TRUE(PumpUntil([&] { return state() == std::vector<int>{0, 0, 2}; }));
    // Lets the selection animation finish, so that the level measured after the next broadcast
    // belongs to the deselection alone.
    Run(CQMPushButton::kSelectionMs + 20);
    // The deselection is animated.
    Broadcast(housemode::kMsgModeChanged, {0, 0});
    ASSERT_TRUE(PumpUntil([&] { return state() == std::vector<int>{2, 0, 0}; }));
    // The state changes at once, but the level falls over kSelectionMs. It is still above 0 here
    // and reaches 0 only after the run below.
    EXPECT_GT(vacation->GetSelectionLevel(), 0);
    Run(CQMPushButton::kSelectionMs + 20);
    EXPECT_EQ(vacation->GetSelectionLevel(), 0);
    // A mode no button stands for leaves them all deselected.
    Broadcast(housemode::kMsgModeChanged, {7, 0});
    ASSERT_TRUE(PumpUntil([&] { return state() == std::vector<int>{0, 0, 0}; }));
}

TEST_F(HouseModes, AShortRecordIsReportedAndLaterOnesAreFollowed) {
    ServeModes(0, {});
    LogInToController();
    CHouseModeButton* away = Button(102);
    auto* banner = Make<CHouseModeBanner>(104, {0, 50, 300, 40});
    host->houseModes.Load();  // no modes: every name is an error
    // A whole record holds two values, the mode and the blink flag. This one lacks the second and
    // the next lacks both.
    Broadcast(housemode::kMsgModeChanged, {1});
    Broadcast(housemode::kMsgModeReply, {});
    Broadcast(housemode::kMsgModeChanged, {1, 0});
    // Records are handled in the order they were sent, so once the whole one has taken effect the
    // two short ones have been dealt with as well.
    ASSERT_TRUE(PumpUntil([&] { return away->IsSelected() != 0; }));
    EXPECT_TRUE(debug.Contains(u"housemoderecord"));
    EXPECT_EQ(TextOf(banner), u"House is in ERROR Mode");
}

TEST_F(HouseModes, APressAsksForTheModeAndWaitsForTheController) {
    LogInToController();
    CHouseModeButton* away = Button(102);
    // The first pass taps a deselected button, the second one that is already selected. The pass
    // number is therefore also the selection expected before the controller answers: 0, then 1.
    for (int pass = 0; pass < 2; ++pass) {
        Tap(away);
        const WireRecord command = Received(housemode::kMsgSetMode);
        EXPECT_EQ(command.senderId, 0);
        // The mode travels as a 32-bit number with its low byte first, here 1 for type 102.
        EXPECT_EQ(command.data, (std::vector<std::uint8_t>{1, 0, 0, 0}));
        // The button sends its own mode to the controller itself, so the owner hears nothing of
        // the tap.
        EXPECT_EQ(owner->sent, std::vector<int>{});
        // Only the controller's answer changes the selection, even when it is already this mode.
        EXPECT_EQ(away->IsSelected(), pass);
        Broadcast(housemode::kMsgModeChanged, {1, 0});
        ASSERT_TRUE(PumpUntil([&] { return away->IsSelected() != 0; }));
    }
    // Other commands go to the owner as every button's do.
    away->SendCommand(44);
    EXPECT_EQ(owner->sent, std::vector<int>{44});
}

class Banners : public HouseModes {
protected:
    void SetUp() override {
        HouseModes::SetUp();
        // The third name is longer than the second, so its sentence puts more ink on the screen.
        // The repaint test tells the two texts apart by that.
        ServeModes(3, {{"Home", "I_HOME"}, {"Away", "I_AWAY"}, {"Away Home", "I_AWAY"}});
        LogInToController();
        // The banner takes its names from the host's list. Without this Load it would have no name
        // to show for a mode.
        host->houseModes.Load();
        // Set before the banner is made, so that the banner's back colour can be checked against
        // it.
        owner->SetFaceColor(RGB(0, 0, 128));
        banner = Make<CHouseModeBanner>(104, {0, 100, 320, 40});
        banner->SetTextFormat(0x10);  // left, top
    }
    // Pixels of the banner's place on the screen that are not its back colour.
    int InkOnScreen() {
        // Make gives its controls white text, so this counts the white pixels in the 320 x 40
        // strip at y = 100 where the banner lies.
        int ink = 0;
        for (int y = 100; y < 140; ++y)
            for (int x = 0; x < 320; ++x) ink += ScreenAt(x, y) == ToRGB565(RGB(255, 255, 255));
        return ink;
    }
    CHouseModeBanner* banner = nullptr;
};

TEST_F(Banners, TheBannerNamesTheModeOnItsParentsFace) {
    EXPECT_EQ(banner->GetBackColor(), RGB(0, 0, 128));
    Broadcast(housemode::kMsgModeChanged, {1, 0});
    ASSERT_TRUE(PumpUntil([&] { return TextOf(banner) == u"House is in Away Mode"; }));
    // Only the modes 0 to 2 are in the list, so 4 falls back to the error text and the sentence
    // around it stays.
    Broadcast(housemode::kMsgModeChanged, {4, 0});
    ASSERT_TRUE(PumpUntil([&] { return TextOf(banner) == u"House is in ERROR Mode"; }));
    // A blinking mode names it too.
    Broadcast(housemode::kMsgModeChanged, {0, 1});
    ASSERT_TRUE(PumpUntil([&] { return TextOf(banner) == u"House is in Home Mode"; }));
}

TEST_F(Banners, ADrawnBannerIsRedrawnAtOnceUnlessTheWindowIsBlocked) {
    // Tells whether the banner was invalidated since the last call. Clearing the list each time
    // keeps an earlier request from being counted again.
    auto invalidated = [&] {
        const bool was = std::find(host->invalidated.begin(), host->invalidated.end(), banner) != host->invalidated.end();
        host->invalidated.clear();
        return was;
    };
    // Never drawn: the text waits for the first paint.
    invalidated();
    Broadcast(housemode::kMsgModeChanged, {1, 0});
    ASSERT_TRUE(PumpUntil([&] { return !TextOf(banner).empty(); }));
    // The text has changed, but a banner that was never painted does not ask for a repaint, and
    // the screen stays without ink until PaintAll.
    EXPECT_FALSE(invalidated());
    EXPECT_EQ(InkOnScreen(), 0);
    PaintAll();
    const int away = InkOnScreen();
    EXPECT_GT(away, 0);
    // Drawn: the banner asks for its repaint at once.
    Broadcast(housemode::kMsgModeChanged, {2, 0});
    ASSERT_TRUE(PumpUntil([&] { return TextOf(banner) == u"House is in Away Home Mode"; }));
    EXPECT_TRUE(invalidated());
    PaintAll();
    const int awayHome = InkOnScreen();
    EXPECT_GT(awayHome, away);
    // Blocked by a modal window: the new text shows at the next paint.
    host->blocked = 1;
    Broadcast(housemode::kMsgModeChanged, {1, 0});
    ASSERT_TRUE(PumpUntil([&] { return TextOf(banner) == u"House is in Away Mode"; }));
    EXPECT_FALSE(invalidated());
    host->blocked = 0;
    PaintAll();
    // The same ink as for the first "Away" shows that the longer text was wiped and not just drawn
    // over.
    EXPECT_EQ(InkOnScreen(), away);
}

TEST_F(Banners, TheFormatIsTheDictionarysCheckedText) {
    struct Case {
        const char* translation;
        std::u16string shown;
    };
    const std::vector<Case> cases = {
        {"Haus im Modus %s", u"Haus im Modus Away"},
        // Asking for other arguments than the key's: the key stands.
        {"Haus %s im Modus %s", u"House is in Away Mode"},
        {"Haus %d %n", u"House is in Away Mode"},
    };
    for (const Case& c : cases) {
        // The table is laid out as the dictionary reads it: code page, number of entries, then
        // key, context and translation of the one entry.
        CQMMSG table(0, 0);
        table.PutInt(CStringLib::kDefaultCodePage);
        table.PutInt(1);
        table.PutString(CQMString("House is in %s Mode"));
        table.PutString(CQMString("House Mode"));
        table.PutString(CQMString(c.translation));
        table.ResetRead();
        CStringLib::CreateInstance()->Load(table);
        // The last two cases expect the same sentence. Without emptying the banner first, the wait
        // below could end on the text left by the case before.
        banner->SetText(CQMString(""), 0, 0);
        Broadcast(housemode::kMsgModeChanged, {1, 0});
        EXPECT_TRUE(PumpUntil([&] { return TextOf(banner) == c.shown; })) << c.translation;
    }
}

TEST_F(HouseModes, ALayoutsModeButtonAndBannerWorkOnTheirPage) {
    // Six entries are needed because the button of type 135 stands for mode 5, the last of them.
    ServeModes(6, {{"Home", "I"}, {"Away", "I"}, {"Vacation", "I"}, {"Day", "I"}, {"Night", "I"}, {"Away", "I"}});
    deftest::Def button;
    button.type = 135;
    button.caption = "Away";
    button.x = 0, button.y = 0, button.width = 127, button.height = 255;
    button.style[0] = buttontest::kFontSize;
    deftest::Def banner = button;
    banner.type = 104;
    // Starts to the right of the button, which takes 0 to 127, so the two do not overlap.
    banner.x = 128;
    controller.OnRequest(CLayoutWnd::kMsgLayoutRequest, [&](const WireRecord& request) {
        return std::vector<WireRecord>{{request.senderId, CLayoutWnd::kMsgLayoutRequest + 1,
                                        deftest::LayoutData({button, banner})}};
    });
    QueryListCreate();
    LogInToController();
    host->houseModes.Load();
    auto* layout = new CLayoutWnd(owner, {0, 0, 300, 100}, CQMWindow::kKindPlain, 30, 0, 0, 0);
    owner->AddChild(layout);
    // The controls are read right after construction, so the layout must have fetched its
    // definitions and built them by then. They come in the order of the definitions.
    ASSERT_EQ(layout->GetControls().size(), 2u);
    auto* mode = dynamic_cast<CHouseModeButton*>(layout->GetControls()[0]);
    auto* line = dynamic_cast<CHouseModeBanner*>(layout->GetControls()[1]);
    ASSERT_NE(mode, nullptr);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(mode->GetMode(), 5);
    Broadcast(housemode::kMsgModeChanged, {5, 0});
    ASSERT_TRUE(PumpUntil([&] { return mode->IsSelected() && TextOf(line) == u"House is in Away Mode"; }));
    Tap(mode);
    EXPECT_EQ(Received(housemode::kMsgSetMode).data, IntRecord(0, {5}).data);
    // Torn down in the reverse order of the setup: the layout goes while the query list it was
    // made under still exists.
    delete layout;
    QueryListDestroy();
}

}  // namespace
