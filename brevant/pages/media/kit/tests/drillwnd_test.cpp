/*
 * Checks the holder that decodes and scales pictures, and the header that shows the deepest level
 * of a path with its Back, Play and Add buttons. The picture tests stand alone; the others put a
 * header on the fixture's page, change its path with SetLevel or TrimTo, and look at its mode,
 * children, sent commands and records. Animations run only as the tests call OnIdle and advance
 * the fake clock, so a frame half way can be compared with one composed by hand.
 */
#include "brevant/pages/media/kit/drillwnd.h"

#include "brevant/graphics/alphadibdc.h"
#include "brevant/pages/media/kit/drillimage.h"
#include "brevant/pages/media/kit/drilllevelwnd.h"
#include "brevant/pages/media/kit/tests/libraryareafixture.h"
#include "brevant/ui/animationset.h"
#include "brevant/ui/qm3dbutton.h"
#include "brevant/ui/textlabel.h"
#include "common/qmmsg.h"

namespace {

using libraryarea::BorderedPng;
using libraryarea::kLibraryQuery;

constexpr int kHeaderCommand = 9000;
// The width of 400 makes a quarter-width slide 100 pixels, so a picture half way is 50 pixels off
// its place.
const CQMRect kHeaderRect(100, 50, 400, 48);

// Goes through a real JPEG, which is lossy, so the tests look only at the top bits of a colour and
// not at exact values.
std::unique_ptr<CDrillImage> Picture(int w, int h, Rgb8 colour) {
    const std::vector<std::uint8_t> jpeg = MakeJpeg(w, h, [=](int, int) { return colour; });
    return std::make_unique<CDrillImage>(jpeg.data(), static_cast<int>(jpeg.size()), CDrillImage::kTypeJpeg);
}

TEST(DrillImage, PicturesDecodeByTypeAndFitInsideTheirBoxWithTheirAspect) {
    std::unique_ptr<CDrillImage> wide = Picture(200, 100, {250, 0, 0});
    ASSERT_NE(wide->GetSource(), nullptr);
    EXPECT_EQ(wide->GetSource()->m_width, 200);
    EXPECT_EQ(wide->WidthForHeight(50), 100);
    // The source is twice as wide as high. A 100 x 100 box is limited by its width and gives 100 x
    // 50; 300 x 100 is limited by its height and gives 200 x 100. A box 1 wide would need half a
    // row, for which FitTo returns null.
    const struct {
        int w, h, fitW, fitH;
    } fits[] = {{100, 100, 100, 50}, {300, 100, 200, 100}, {200, 100, 200, 100}, {1, 100, 1, 0}};
    for (const auto& f : fits) {
        SCOPED_TRACE(testing::Message() << f.w << "x" << f.h);
        CDIBDC* fitted = wide->FitTo(f.w, f.h);
        if (f.fitH == 0) {
            EXPECT_EQ(fitted, nullptr);  // rounds to no rows at all
            continue;
        }
        ASSERT_NE(fitted, nullptr);
        EXPECT_EQ(fitted->m_width, f.fitW);
        EXPECT_EQ(fitted->m_height, f.fitH);
        // The mask keeps the five red bits of a 16-bit pixel. Red from 248 to 255 sets them all,
        // so 250 passes even when the JPEG loses a level or two.
        EXPECT_EQ(*fitted->GetPixelAddress(f.fitW / 2, f.fitH / 2) & 0xF800, 0xF800);
    }
    // The scaled copy stays while the size does.
    CDIBDC* first = wide->FitTo(100, 100);
    // The width limits both boxes to 100 x 50, so the second call has to return the very same
    // bitmap.
    EXPECT_EQ(wide->FitTo(100, 120), first);
    EXPECT_NE(wide->FitTo(50, 50), nullptr);

    // A transparent border is cut off on decoding: 40 x 30 with 5 pixels on each side leaves 30 x
    // 20, and the first pixel is already the blue inside.
    const std::vector<std::uint8_t> png = BorderedPng(40, 30, 5, {0, 0, 255});
    CDrillImage logo(png.data(), static_cast<int>(png.size()), CDrillImage::kTypePng);
    ASSERT_NE(logo.GetSource(), nullptr);
    EXPECT_EQ(logo.GetSource()->m_width, 30);
    EXPECT_EQ(logo.GetSource()->m_height, 20);
    EXPECT_EQ(*logo.GetSource()->GetPixelAddress(0, 0), 0x001F);

    // A copy has a bitmap of its own, so the two holders do not depend on each other's lifetime.
    std::unique_ptr<CDrillImage> copy = CDrillImage::Copy(logo);
    ASSERT_NE(copy->GetSource(), nullptr);
    EXPECT_NE(copy->GetSource(), logo.GetSource());
    EXPECT_EQ(copy->GetSource()->m_width, 30);
    CDrillImage drawn(wide->GetSource());
    ASSERT_NE(drawn.GetSource(), nullptr);
    EXPECT_EQ(drawn.GetSource()->m_height, 100);
}

TEST(DrillImage, WhatDoesNotDecodeGivesAnEmptyHolder) {
    const std::vector<std::uint8_t> jpeg = MakeJpeg(20, 10, [](int, int) { return Rgb8{9, 9, 9}; });
    const std::vector<std::uint8_t> png = BorderedPng(8, 8, 0, {9, 9, 9});
    // Half the bytes still start like a JPEG, but the picture data ends early; the holder must be
    // empty rather than keep a partial picture.
    const std::vector<std::uint8_t> cut(jpeg.begin(), jpeg.begin() + static_cast<long>(jpeg.size() / 2));
    const std::vector<std::uint8_t> garbage(64, 0x5A);
    // With a border of 4 on 8 x 8 no pixel counts as inside, since x >= 4 and x < 4 cannot both
    // hold.
    const std::vector<std::uint8_t> clear = BorderedPng(8, 8, 4, {9, 9, 9});  // nothing visible: kept whole
    // The type passed in decides the decoder and the bytes are not sniffed, so a good picture
    // under the wrong type gives an empty holder too.
    const struct {
        const char* name;
        const std::vector<std::uint8_t>* data;
        int type;
        bool empty;
    } cases[] = {
        {"jpeg as type 3", &jpeg, 3, true}, {"png as jpeg", &png, 2, true},  {"jpeg as png", &jpeg, 5, true},
        {"cut jpeg", &cut, 2, true},        {"garbage", &garbage, 2, true}, {"no bytes", &garbage, 5, true},
        {"invisible png", &clear, 5, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // This case passes a valid pointer with size 0, so the size alone has to stop the
        // decoding.
        const int size = std::string(c.name) == "no bytes" ? 0 : static_cast<int>(c.data->size());
        CDrillImage holder(c.data->data(), size, c.type);
        EXPECT_EQ(holder.GetSource() == nullptr, c.empty);
        if (!c.empty) continue;
        // An empty holder still answers its calls, with null and width 0, so a caller can lay out
        // a level without testing for a picture first.
        EXPECT_EQ(holder.FitTo(50, 50), nullptr);
        EXPECT_EQ(holder.WidthForHeight(50), 0);
    }
    // A null source is allowed, and copying an empty holder gives another empty holder, not a null
    // pointer.
    EXPECT_EQ(CDrillImage(nullptr).GetSource(), nullptr);
    EXPECT_EQ(CDrillImage::Copy(CDrillImage(nullptr))->GetSource(), nullptr);
}

// Adds a header to the fixture's page; the page, as its parent, collects the commands the header
// sends up in its commands list.
class DrillWndTest : public libraryarea::LibraryAreaTest {
protected:
    void SetUp() override {
        LibraryAreaTest::SetUp();
        header = new CDrillWnd(page, kHeaderRect, kHeaderCommand);
        page->AddChild(header);
    }
    void Set(int index, int id, const char* name, bool play = false, bool add = false,
             std::unique_ptr<CDrillImage> image = nullptr) {
        // The two requests differ only in their last value, 1 for play and 0 for add, and stay
        // null unless asked for. The final argument marks the root, index 0.
        header->SetLevel(index, id, CQMString(name), CQMString(), std::move(image),
                         play ? zone->MakeLibraryQuery(2, id, 0, index, 1) : nullptr,
                         add ? zone->MakeLibraryQuery(2, id, 0, index, 0) : nullptr, index == 0);
    }
    // Three levels on a header that shows them, no animation left.
    void ThreeLevels() {
        Set(0, 10, "Root");
        // The root has to be drawn before the next level is set, because a first level on an
        // undrawn header shows without an animation.
        ShowTree();
        Set(1, 11, "Albums");
        Set(2, 12, "One");
        Finish();
        ShowTree();
    }
    // Steps the header's animation to its end on the fake clock.
    void Finish() {
        // The steps are bounded: the 20th OnIdle comes 475 ms after the first, and an animation
        // still running then fails the check below instead of hanging the test.
        for (int i = 0; i < 20 && header->GetMode() != CDrillWnd::kIdle; ++i) {
            header->OnIdle(0);
            clock.Advance(25);
        }
        EXPECT_EQ(header->GetMode(), CDrillWnd::kIdle);
    }
    // The buttons can be fetched even while they are not shown, so the tests ask whether a button
    // is in the header's child list.
    bool IsChild(CQMWindow* w) {
        for (CQMWindow* c = header->GetFirstChild(); c; c = c->GetNextSibling())
            if (c == w) return true;
        return false;
    }
    CDrillWnd* header = nullptr;
};

TEST_F(DrillWndTest, AFirstLevelOnAHeaderNeverDrawnShowsAtOnceAndTheButtonsFollowTheDeepestLevel) {
    Set(0, 10, "Root");
    EXPECT_EQ(header->GetMode(), CDrillWnd::kIdle);
    ASSERT_EQ(header->GetLevelCount(), 1);
    EXPECT_TRUE(header->GetLevel(0)->IsVisible());
    EXPECT_FALSE(IsChild(header->GetBackButton()));
    EXPECT_FALSE(IsChild(header->GetPlayButton()));
    // 0x7FFF is the target as long as no Back has chosen a level.
    EXPECT_EQ(header->GetTargetLevel(), 0x7FFF);
    ShowTree();
    Set(1, 11, "Albums", true, false);
    // Reaching the second level has a mode of its own because Back appears with it; from the third
    // level on Back is already there and stays still.
    EXPECT_EQ(header->GetMode(), CDrillWnd::kPushShort);
    EXPECT_TRUE(IsChild(header->GetBackButton()));
    EXPECT_TRUE(IsChild(header->GetPlayButton()));
    EXPECT_FALSE(IsChild(header->GetAddButton()));
    // Visibility switches as soon as the level is set, while the animation is still to run.
    EXPECT_FALSE(header->GetLevel(0)->IsVisible());
    EXPECT_TRUE(header->GetLevel(1)->IsVisible());
    // Play alone takes the right edge; Back the left.
    EXPECT_EQ(header->GetPlayButton()->GetRight(), kHeaderRect.width - 2);
    EXPECT_EQ(header->GetBackButton()->GetLeft(), 1);
    // This comes while the first push is still running; the new push takes over its mode.
    Set(2, 12, "One", true, true);
    EXPECT_EQ(header->GetMode(), CDrillWnd::kPush);
    EXPECT_EQ(header->GetAddButton()->GetRight(), kHeaderRect.width - 2);
    EXPECT_EQ(header->GetPlayButton()->GetRight(), header->GetAddButton()->GetLeft() - 3);
    // The title keeps clear of the buttons.
    const CQMWindow* title = header->GetLevel(2)->GetTitleLabel();
    // The title belongs to the level and the buttons to the header, so their positions compare
    // only in screen coordinates.
    EXPECT_LT(title->ToScreenX(title->GetWidth()), header->GetPlayButton()->ToScreenX(0));
    EXPECT_GT(title->ToScreenX(0), header->GetBackButton()->ToScreenX(CDrillWnd::kButtonWidth));
    Finish();
    // Trimming pops to the root, where Back and the requests' buttons go.
    header->TrimTo(1);
    EXPECT_EQ(header->GetMode(), CDrillWnd::kPopToRoot);
    EXPECT_EQ(header->GetLevelCount(), 1);
    EXPECT_TRUE(header->GetLevel(0)->IsVisible());
    EXPECT_FALSE(IsChild(header->GetBackButton()));
    EXPECT_FALSE(IsChild(header->GetPlayButton()));
    EXPECT_FALSE(IsChild(header->GetAddButton()));
}

TEST_F(DrillWndTest, EachChangeOfThePathSlidesOrFadesTheTitleAQuarterWidthWithBackStillOrMoving) {
    const int w = kHeaderRect.width;
    // With w = 400 a push has the old picture at -50 and the new one at 50 half way, and a pop
    // mirrors that. The strip is one button wide where Back is shown both before and after the
    // change, and 0 where it comes, goes or is absent. Replacing the root only fades.
    const struct Case {
        const char* name;
        int mode;
        int oldX, newX, strip;  // where the old and new pictures are half way, and the still strip
    } cases[] = {
        {"push to two", CDrillWnd::kPushShort, -w / 8, w / 8, 0},
        {"push to three", CDrillWnd::kPush, -w / 8, w / 8, CDrillWnd::kButtonWidth},
        {"pop to two", CDrillWnd::kPop, w / 8, -w / 8, CDrillWnd::kButtonWidth},
        {"pop to the root", CDrillWnd::kPopToRoot, w / 8, -w / 8, 0},
        {"root replaced", CDrillWnd::kReplaceRoot, 0, 0, 0},
    };
    Set(0, 10, "Root");
    ShowTree();
    // The cases are a chain: each starts from the path the one before left, from the root to two
    // levels, three, two, one, and then another root. Reordering them would change the modes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CDIBDC> before = TreeAt(kHeaderRect);
        switch (c.mode) {
            case CDrillWnd::kPushShort: Set(1, 11, "Albums", true, true); break;
            case CDrillWnd::kPush: Set(2, 12, "Album One", true, false); break;
            case CDrillWnd::kPop: header->TrimTo(2); break;
            case CDrillWnd::kPopToRoot: header->TrimTo(1); break;
            default: Set(0, 20, "Other Root"); break;
        }
        ASSERT_EQ(header->GetMode(), c.mode);
        // The levels and buttons have already switched, so the tree gives the final picture before
        // the first frame has run.
        std::unique_ptr<CDIBDC> after = TreeAt(kHeaderRect);
        // With the shown flag cleared the tree is painted without the header, which gives the
        // backdrop its frames are blended on.
        header->SetShownFlag(0);
        std::unique_ptr<CDIBDC> behind = TreeAt(kHeaderRect);
        header->SetShownFlag(1);
        // The fake clock has not moved since the path changed, so the frame after the advance is
        // exactly half way, however long the rendering above took.
        header->OnIdle(0);
        clock.Advance(CDrillWnd::kAnimationMs / 2);
        header->OnIdle(0);
        CDIBDC expected(w, kHeaderRect.height);
        // The order matters: the new picture is blended over the old one, which is blended over
        // the backdrop, and swapping them would change the pixels where they overlap.
        expected.BltFrom(0, 0, behind.get(), 0, 0, w, kHeaderRect.height, 0);
        expected.BltBlend(before.get(), 0, 0, c.oldX, 0, w, kHeaderRect.height, 50);
        expected.BltBlend(after.get(), 0, 0, c.newX, 0, w, kHeaderRect.height, 50);
        // The still strip keeps what the screen showed before.
        if (c.strip) expected.BltFrom(0, 0, before.get(), 0, 0, c.strip, kHeaderRect.height, 0);
        ExpectScreen(std::string("drill half way, ") + c.name, kHeaderRect, expected);
        Finish();
        // The screen must end at the picture taken before the first frame, so the last frame may
        // leave no offset or blending behind.
        ExpectScreen(std::string("drill at the end, ") + c.name, kHeaderRect, *after);
    }
}

TEST_F(DrillWndTest, TheSamePathAgainChangesNothingAndAMiddleLevelIsReplacedUnseen) {
    ThreeLevels();
    CDrillLevelWnd* deepest = header->GetLevel(2);
    // Id and name together identify a level. When both match, SetLevel keeps the existing window,
    // and the requests and picture passed with the third call do not reach it.
    Set(0, 10, "Root");
    Set(1, 11, "Albums");
    Set(2, 12, "One", true, true, Picture(40, 40, {0, 200, 0}));  // given up and released
    EXPECT_EQ(header->GetLevel(2), deepest);
    EXPECT_EQ(header->GetMode(), CDrillWnd::kIdle);
    EXPECT_EQ(deepest->GetPlayRequest(), nullptr);
    // Only the deepest level is on show, so a replaced middle level needs no animation, stays
    // hidden and leaves the levels after it in place.
    Set(1, 31, "Genres");
    EXPECT_EQ(header->GetMode(), CDrillWnd::kIdle);
    ASSERT_EQ(header->GetLevelCount(), 3);
    EXPECT_EQ(header->GetLevel(1)->GetLevelId(), 31);
    EXPECT_FALSE(header->GetLevel(1)->IsVisible());
    EXPECT_EQ(header->GetLevel(2), deepest);
    EXPECT_TRUE(deepest->IsVisible());
    // The same id under another name is another level.
    Set(2, 12, "Two");
    EXPECT_NE(header->GetLevel(2), deepest);
    EXPECT_EQ(header->GetMode(), CDrillWnd::kPush);
}

TEST_F(DrillWndTest, TrimmingToNoLevelOrBeyondThePathIsReportedAndChangesNothing) {
    platform::DebugCapture debug;
    header->TrimTo(1);  // an empty header
    EXPECT_TRUE(Asserted(debug, u"drillwnd"));
    ThreeLevels();
    // With three levels the valid counts are 1 to 3; these lie just outside on both sides, plus a
    // negative one.
    for (int count : {0, -1, 4}) {
        SCOPED_TRACE(count);
        // Clearing in each round makes sure the report found belongs to this count and not to the
        // one before.
        debug.Clear();
        header->TrimTo(count);
        EXPECT_TRUE(Asserted(debug, u"drillwnd"));
        EXPECT_EQ(header->GetLevelCount(), 3);
        EXPECT_EQ(header->GetMode(), CDrillWnd::kIdle);
    }
    debug.Clear();
    // A count equal to the path's length is valid and simply has nothing to remove.
    header->TrimTo(3);
    EXPECT_FALSE(Asserted(debug, u"drillwnd"));
    EXPECT_EQ(header->GetMode(), CDrillWnd::kIdle);
}

TEST_F(DrillWndTest, BackSendsTheHeadersCommandWithTheLevelBeforeTheDeepestAndPlaySendsTheSameRecordEachTime) {
    Set(0, 10, "Root");
    // At the root there is nothing to go back to, so neither call may send the command or set a
    // target.
    header->SendCommand(CDrillWnd::kBackCommand);
    header->BackToRoot();
    EXPECT_TRUE(page->commands.empty());
    EXPECT_EQ(header->GetTargetLevel(), 0x7FFF);
    ThreeLevels();
    header->SendCommand(CDrillWnd::kBackCommand);
    EXPECT_EQ(page->commands, std::vector<int>{kHeaderCommand});
    // The path is 10, 11, 12, so Back names 11, while BackToRoot below names 10. Both send the
    // same command, and the owner tells them apart by reading the target.
    EXPECT_EQ(header->GetTargetLevel(), 11);
    header->BackToRoot();
    EXPECT_EQ(page->commands, (std::vector<int>{kHeaderCommand, kHeaderCommand}));
    EXPECT_EQ(header->GetTargetLevel(), 10);
    EXPECT_EQ(header->GetLevelCount(), 3);  // the owner trims

    // A level without requests sends nothing; with them each press sends its record.
    std::size_t mark = Mark();
    header->SendCommand(CDrillWnd::kPlayCommand);
    header->SendCommand(CDrillWnd::kAddCommand);
    // That nothing was sent can be told only after the fence has arrived, as an earlier record
    // would have come before it.
    Settle();
    EXPECT_TRUE(Received(kLibraryQuery, mark).empty());
    // A new id and name are needed here: the same level again would be kept without these
    // requests.
    Set(2, 13, "Two", true, true);
    Finish();
    mark = Mark();
    // The second click shows that sending does not use up the request held by the level.
    for (int i = 0; i < 2; ++i) header->GetPlayButton()->Click();
    header->GetAddButton()->Click();
    Settle();
    // After the leading 3 come the values Set passed: 2, id 13, 0, index 2, then 1 for play or 0
    // for add, and last the source.
    const std::vector<std::int32_t> play{3, 2, 13, 0, 2, 1, librarytest::kSource};
    const std::vector<std::int32_t> add{3, 2, 13, 0, 2, 0, librarytest::kSource};
    EXPECT_EQ(Received(kLibraryQuery, mark), (std::vector<std::vector<std::int32_t>>{play, play, add}));
    EXPECT_EQ(page->commands.size(), 2u);  // nothing of the buttons goes further up
}

TEST_F(DrillWndTest, ARunningAnimationJoinsThePagesTransitionAndEndsThere) {
    Set(0, 10, "Root");
    ShowTree();
    header->JoinTransition(nullptr);
    CAnimationSet idle(kHeaderRect, nullptr, nullptr, kHeaderRect, 0);
    header->JoinTransition(&idle);  // nothing runs: nothing joins
    EXPECT_TRUE(idle.GetAnimations().empty());
    Set(1, 11, "Albums");
    CAnimationSet set(kHeaderRect, nullptr, nullptr, kHeaderRect, 0);
    header->JoinTransition(&set);
    // Joining hands the running animation to the set and leaves the header idle at once, so its
    // own OnIdle no longer drives it.
    EXPECT_EQ(header->GetMode(), CDrillWnd::kIdle);
    EXPECT_EQ(set.GetAnimations().size(), 1u);
    Animated([&] { set.Run(); });
    std::unique_ptr<CDIBDC> tree = TreeAt(kHeaderRect);
    ExpectScreen("joined drill", kHeaderRect, *tree);
}

TEST_F(DrillWndTest, ALevelsCoverPictureSitsLeftOfItsTitle) {
    Set(0, 10, "Root");
    Set(1, 11, "Cover", false, false, Picture(80, 80, {250, 0, 0}));
    EXPECT_TRUE(header->LastHasImage());
    ShowTree();
    CDrillLevelWnd* level = header->GetLevel(1);
    const int labelX = level->GetTitleLabel()->ToScreenX(0);
    const int y = level->ToScreenY(level->GetHeight() / 2);
    // The picture is fitted to the level's height and ends 8 pixels before the title.
    EXPECT_EQ(ScreenAt(labelX - 9, y) & 0xF800, 0xF800);
    // The picture is square, so once fitted it is as wide as the level's height H and covers
    // labelX - 8 - H to labelX - 9. The four checks take its last and first columns and the pixel
    // just beyond each.
    EXPECT_EQ(ScreenAt(labelX - 8 - level->GetHeight(), y) & 0xF800, 0xF800);
    EXPECT_NE(ScreenAt(labelX - 8, y) & 0xF800, 0xF800);
    EXPECT_NE(ScreenAt(labelX - 9 - level->GetHeight(), y) & 0xF800, 0xF800);
    // The answer follows the level now deepest, so replacing the one with a picture by one without
    // turns it off.
    Set(1, 12, "Plain");
    EXPECT_FALSE(header->LastHasImage());
}

}  // namespace
