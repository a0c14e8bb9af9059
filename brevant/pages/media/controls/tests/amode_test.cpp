/*
 * Checks CAudioModeWnd, which asks for its mode names and current level when made and builds a
 * grid of buttons at its first paint. A test seeds the simulated controller through SetOptions and
 * SetLevels, makes the window and then looks at buttons, records and pixels. The seeding has to
 * come before the first paint, because a window left without names does not ask again. A mode key
 * and its level number differ by 2 throughout: key 5 goes with level 7.
 */
#include "brevant/pages/media/controls/amode.h"

#include "brevant/pages/media/controls/tests/layoutfixture.h"
#include "brevant/ui/qmpushbutton.h"

namespace {

using layouttest::Ints;

constexpr int kControl = 12;
constexpr int kKey = 5;
const CQMRect kPlace{100, 100, 400, 200};
const std::vector<std::string> kModes{"Stereo", "Multi Channel Stereo", "Movie", "Music", "Direct"};

class AudioModeTest : public layouttest::LayoutTest {
protected:
    // The font size travels in style byte 0 and the mode key in byte 7. Both are signed, so a key
    // above 127 has to be given as its negative counterpart, as -1 for 255.
    CAudioModeWnd* MakeMode(int key = kKey, int fontSize = layouttest::kFontSize) {
        layouttest::Definition d;
        d.type = 152;
        d.id = kControl;
        d.caption = "Mode";
        d.style[0] = static_cast<std::int8_t>(fontSize);
        d.style[7] = static_cast<std::int8_t>(key);
        return Make<CAudioModeWnd>(d, kPlace);
    }
    // Which buttons are selected, in option order.
    static std::vector<int> Selection(const CAudioModeWnd* w) {
        std::vector<int> selected;
        for (int i = 0; i < w->GetOptionCount(); ++i) selected.push_back(w->GetOption(i)->IsSelected());
        return selected;
    }
    static qmtest::WireRecord LevelList(std::int16_t messageId, Ints values) {
        // The record carries 0x7FFF and not the window's ID, so the object number in the values
        // must decide whom it concerns.
        return zonerecords::Ints(0x7FFF, messageId, values);
    }
};

TEST_F(AudioModeTest, TheFirstPaintWaitsForTheNamesAndTheLevelAndBuildsACentredGrid) {
    SetOptions(kControl, kKey, kModes);
    // Level 1 with value 40 is there to be passed over; level 7 with value 3 picks the fourth
    // button.
    SetLevels(kControl, {{1, 40}, {kKey + 2, 3}});
    const std::size_t from = Mark();
    CAudioModeWnd* w = MakeMode();
    // Both requests are already out before any paint, yet no button exists at this point.
    EXPECT_EQ(SentInts(CAudioModeWnd::kMsgOptionsRequest, from), (std::vector<Ints>{{kControl, kKey}}));
    EXPECT_EQ(SentInts(CAudioModeWnd::kMsgLevelRequest, from), (std::vector<Ints>{{kControl}}));
    EXPECT_EQ(w->GetOptionCount(), 0);

    PaintAll();
    ASSERT_EQ(w->GetOptionCount(), 5);
    // Tiles 150 x 40 in two columns and three rows, the 300 x 120 block centred in 400 x 200.
    for (int i = 0; i < 5; ++i) {
        const CQMPushButton* b = w->GetOption(i);
        // The block starts at (400 - 300) / 2 = 50 and (200 - 120) / 2 = 40. Option 3 sits in
        // column 1 and row 1, so its button is at 50 + 150 + 2 = 202 and 40 + 40 + 2 = 82. The 2
        // pixels left free on each side turn a 150 x 40 tile into a 146 x 36 button.
        EXPECT_EQ(CQMRect(b->GetLeft(), b->GetTop(), b->GetWidth(), b->GetHeight()),
                  CQMRect(50 + (i % 2) * 150 + 2, 40 + (i / 2) * 40 + 2, 146, 36))
            << i;
        EXPECT_EQ(b->GetCommandId(), 1000 + i);
    }
    EXPECT_EQ(Str(w->GetOption(0)->GetText()), "Stereo");
    EXPECT_NE(Str(w->GetOption(1)->GetText()).find('\n'), std::string::npos) << "a long name is wrapped";
    EXPECT_EQ(Selection(w), (std::vector<int>{0, 0, 0, 1, 0}));

    // The space around the block shows the window's background only.
    const std::uint16_t back = ToRGB565(w->GetBackColor());
    // The block ends at 40 + 120 = 160, which leaves strips of 40 rows above and below it.
    for (const CQMRect& margin : {CQMRect{kPlace.x, kPlace.y, 400, 40}, CQMRect{kPlace.x, kPlace.y + 160, 400, 40}})
        EXPECT_EQ(CountColour(margin, w->GetBackColor()), margin.width * margin.height) << back;
}

TEST_F(AudioModeTest, ATouchSendsTheIndexAsTheModesLevelAndSelectsItEvenWhenSelected) {
    SetOptions(kControl, kKey, kModes);
    CAudioModeWnd* w = MakeMode();
    PaintAll();
    ASSERT_EQ(w->GetOptionCount(), 5);
    const CQMRect second = w->GetOption(1)->GetScreenRect();
    // The look of option 1 while unselected, kept for the comparisons at the end.
    const std::vector<std::uint16_t> plain = Pixels(second);

    const std::size_t from = Mark();
    Tap(w->GetOption(1));
    // The second tap hits a button that is already selected and must still send its record.
    Tap(w->GetOption(1));
    Tap(w->GetOption(4));
    const std::vector<qmtest::WireRecord> sent = Sent(CAudioModeWnd::kMsgSetLevel, from);
    ASSERT_EQ(sent.size(), 3u);
    for (const qmtest::WireRecord& r : sent) EXPECT_EQ(r.senderId, w->ID());
    EXPECT_EQ(layouttest::IntsOf(sent[0]), (Ints{kControl, kKey + 2, 1}));
    EXPECT_EQ(layouttest::IntsOf(sent[1]), (Ints{kControl, kKey + 2, 1}));
    EXPECT_EQ(layouttest::IntsOf(sent[2]), (Ints{kControl, kKey + 2, 4}));
    EXPECT_EQ(Selection(w), (std::vector<int>{0, 0, 0, 0, 1}));

    // Option 4 holds the selection now, so this tap selects option 1 anew. Its rectangle must look
    // different from before, and must return to the first picture once option 0 takes over.
    Tap(w->GetOption(1));
    Run(300);
    PaintAll();
    const std::vector<std::uint16_t> selected = Pixels(second);
    EXPECT_NE(selected, plain);
    Tap(w->GetOption(0));
    Run(300);
    PaintAll();
    EXPECT_EQ(Pixels(second), plain);
}

TEST_F(AudioModeTest, LevelListsOfTheObjectMoveTheSelection) {
    SetOptions(kControl, kKey, kModes);
    CAudioModeWnd* w = MakeMode();
    PaintAll();
    ASSERT_EQ(w->GetOptionCount(), 5);
    // Level 7, the one that belongs to mode key 5.
    const int key = kKey + 2;
    // The values are the object, a count and then pairs of level and value. In the first case the
    // pairs are (1, 9) and (7, 2), so button 2 is selected.
    struct Case {
        std::int16_t messageId;
        Ints values;
        std::vector<int> selection;
    } cases[] = {
        {4120, {kControl, 2, 1, 9, key, 2}, {0, 0, 1, 0, 0}},
        {4016, {kControl, 1, key, 0}, {1, 0, 0, 0, 0}},
        {4120, {kControl + 1, 1, key, 3}, {1, 0, 0, 0, 0}},  // another object's
        {4120, {kControl, 1, key + 1, 3}, {1, 0, 0, 0, 0}},  // another level
        {4120, {kControl, 3, key, 4, key}, {0, 0, 0, 0, 1}}, // short: the whole pair counts
        {4120, {kControl, 2, 1, 5, key}, {0, 0, 0, 0, 1}},   // short before the pair
        {4120, {kControl, 0, key, 1}, {0, 0, 0, 0, 1}},      // no count
        {4120, {kControl, 1, key, 7}, {0, 0, 0, 0, 0}},      // no such button
    };
    // All cases run on one window in order, so a record that must be ignored is expected to leave
    // the selection of the case before it. A value past the last button is not ignored: it clears
    // the selection.
    for (const Case& c : cases) {
        Push(LevelList(c.messageId, c.values));
        EXPECT_EQ(Selection(w), c.selection) << c.messageId << " " << ::testing::PrintToString(c.values);
    }
}

TEST_F(AudioModeTest, AModeKeyByteOfMinusOneGoesOutAs255And257) {
    // The byte -1 must be read as 255 before 2 is added. Kept signed, the window would ask for key
    // -1 and set level 1 instead of 257.
    SetOptions(kControl, 255, {"A", "B"});
    const std::size_t from = Mark();
    CAudioModeWnd* w = MakeMode(-1);
    PaintAll();
    ASSERT_EQ(w->GetOptionCount(), 2);
    Tap(w->GetOption(1));
    EXPECT_EQ(SentInts(CAudioModeWnd::kMsgOptionsRequest, from), (std::vector<Ints>{{kControl, 255}}));
    EXPECT_EQ(SentInts(CAudioModeWnd::kMsgSetLevel, from), (std::vector<Ints>{{kControl, 257, 1}}));
}

TEST_F(AudioModeTest, ASmallFontStillGivesTilesFortyPixelsHigh) {
    SetOptions(kControl, kKey, {"A", "B", "C"});
    CAudioModeWnd* w = MakeMode(kKey, 10);
    PaintAll();
    ASSERT_EQ(w->GetOptionCount(), 3);
    // The tile does not shrink below 40 with font size 10; less 2 pixels above and below, the
    // button is 36 high.
    EXPECT_EQ(w->GetOption(0)->GetHeight(), 36);
}

TEST_F(AudioModeTest, ASecondWindowOfTheSameModeTakesTheNamesFromTheReplyCache) {
    SetOptions(kControl, kKey, kModes);
    const std::size_t from = Mark();
    CAudioModeWnd* first = MakeMode();
    PaintAll();
    // The first window is gone before the second is made, so the names must come from the cache
    // and not from a living window.
    Drop(first);
    CAudioModeWnd* second = MakeMode();
    PaintAll();
    EXPECT_EQ(second->GetOptionCount(), 5);
    EXPECT_EQ(Sent(CAudioModeWnd::kMsgOptionsRequest, from).size(), 1u);
    EXPECT_EQ(Sent(CAudioModeWnd::kMsgLevelRequest, from).size(), 2u) << "levels are never cached";
}

TEST_F(AudioModeTest, WithoutNamesWithinTheTimeOutTheWindowStaysEmptyAndDoesNotAskAgain) {
    const std::size_t from = Mark();
    CAudioModeWnd* w = MakeMode();
    {
        // The paint waits for names that do not come, so the clock has to move while it runs. The
        // ticker lives for this one paint; afterwards Run moves the time.
        servertest::ClockTicker ticker(clock, 500);
        PaintAll();
    }
    PaintAll();
    Run(1000);
    PaintAll();
    EXPECT_EQ(w->GetOptionCount(), 0);
    // Three paints and a further second have passed, and the request made at the start is still
    // the only one.
    EXPECT_EQ(Sent(CAudioModeWnd::kMsgOptionsRequest, from).size(), 1u);
    EXPECT_EQ(CountColour(kPlace, w->GetBackColor()), kPlace.width * kPlace.height);
}

// Names of another object or mode build nothing; a count past the names builds what is there.
TEST_F(AudioModeTest, OnlyAnOptionListOfItsOwnBuildsAndOnlyTheNamesItHolds) {
    // The head holds the object, the mode key and the number of names; the last case lacks the
    // number altogether. A count of 1000000 with two names must end after the second, and a count
    // of 0 builds nothing although names follow.
    struct Case {
        Ints head;
        int names;
        int buttons;
    } cases[] = {
        {{kControl + 1, kKey, 2}, 2, 0},
        {{kControl, kKey + 1, 2}, 2, 0},
        {{kControl, kKey, 1000000}, 2, 2},
        {{kControl, kKey, 0}, 2, 0},
        {{kControl, kKey}, 0, 0},
    };
    for (const Case& c : cases) {
        // Each window asks for the same object and mode, so without this a reply cached in an
        // earlier case could answer a later one.
        QueryListClear();
        controller.OnRequest(4123, [&c](const qmtest::WireRecord& r) {
            CQMMSG reply(r.senderId, 4124);
            for (std::int32_t v : c.head) reply.PutInt(v);
            for (int i = 0; i < c.names; ++i) reply.PutString(CQMString("Name"));
            return std::vector<qmtest::WireRecord>{qmtest::WireRecord::From(reply)};
        });
        CAudioModeWnd* w = MakeMode();
        PaintAll();
        EXPECT_EQ(w->GetOptionCount(), c.buttons) << ::testing::PrintToString(c.head);
        Drop(w);
    }
}

}  // namespace
