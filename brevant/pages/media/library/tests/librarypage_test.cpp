/*
 * Checks library pages by what they draw as well as by what they return: the content is a window
 * of one solid colour, so pixels read back from the screen tell which page or level is showing.
 * The fixture puts a counting backdrop window under the pages and moves a fake clock by hand,
 * which makes header height changes and slides repeatable. SolidPage records the commands that
 * reach it, and SolidLibrary hands such pages to the real menu page, so stacking, the shared
 * header and command routing can be seen from outside. Zone state is pushed by a responder and has
 * to be pumped in before a test relies on it.
 */
#include "brevant/pages/media/kit/librarypage.h"

#include "brevant/pages/media/kit/drillimage.h"
#include "brevant/pages/media/kit/drilllevelwnd.h"
#include "brevant/pages/media/kit/drillwnd.h"
#include "brevant/pages/media/library/mylibrarypage.h"
#include "brevant/pages/media/kit/tests/libraryareafixture.h"
#include "brevant/ui/dividerwnd.h"
#include "brevant/ui/menulistwnd.h"
#include "common/qmmsg.h"

namespace {

using libraryarea::Solid;

constexpr COLORREF kOld = RGB(200, 0, 0);
constexpr COLORREF kNew = RGB(0, 0, 200);
constexpr COLORREF kParentFace = RGB(40, 40, 40);
// The offset from the parent's corner makes page and screen coordinates differ, so a missing
// conversion shows up. The page ends at 650 by 420, inside the 800 by 480 parent, which leaves
// backdrop visible around it.
const CQMRect kPageRect(50, 20, 600, 400);

// Rewinds the record before reading, so it does not matter where the read position stood. Reading
// stops at the first GetInt that fails, and the position is left there; a caller who reads the
// record again has to rewind it.
std::vector<std::int32_t> IntsOf(CQMMSG& record) {
    std::vector<std::int32_t> ints;
    record.ResetRead();
    std::int32_t v = 0;
    while (record.GetInt(&v)) ints.push_back(v);
    return ints;
}

// A library page whose content is one solid window.
class SolidPage : public CLibraryPage {
public:
    SolidPage(CQMWindow* parent, CAudioZoneData* zone, const CQMRect& rect, CLibraryPage* previous, COLORREF colour)
        : CLibraryPage(parent, zone, rect, previous) {
        // The base constructor has finished here, so the content rectangle already leaves out
        // header and divider: a page of its own at kPageRect gives (0, 49, 600, 351).
        content = new Solid(this, GetContentRect(), colour);
        AddChild(content);
    }
    void Layout() override {
        CLibraryPage::Layout();
        // The content has to follow the header: at a header height of 48 its top is 49, at 64 it
        // is 65. Without this line a height change would leave the solid window where it was.
        if (content) content->SetRect(GetContentRect());
    }
    CQMWindow* SendCommand(int id) override {
        // Noted before the base class sees it, so the record holds whatever the base does with the
        // command.
        commands.push_back(id);
        return CLibraryPage::SendCommand(id);
    }
    Solid* content = nullptr;
    std::vector<int> commands;
};

// "My Library" whose views all have solid pages.
class SolidLibrary : public CMyLibraryPage {
public:
    using CMyLibraryPage::CMyLibraryPage;
    CLibraryPage* CreateViewPage(int view) override {
        // Returns before SetLevel, so a refused view leaves the header with its root level alone.
        if (view == 32) return nullptr;  // a view without a page
        // The library is passed both as parent and as previous page. The latter makes the new page
        // a stacked one, which uses the library's header instead of its own.
        made = new SolidPage(this, GetZone(), GetClientRect(), this, kNew);
        GetHeader()->SetLevel(1, view, CQMString("View"), CQMString(), nullptr, nullptr, nullptr, 0);
        return made;
    }
    // The page made last. It is not cleared when the library drops the view, so use it while
    // GetViewPage returns the same pointer.
    SolidPage* made = nullptr;
};

class LibraryPageTest : public libraryarea::LibraryAreaTest {
protected:
    void SetUp() override {
        LibraryAreaTest::SetUp();
        // Needs the base SetUp to have run, because page comes from there. The parent's draws
        // counter later tells how often the backdrop was painted.
        parent = new Solid(page, {0, 0, 800, 480}, kParentFace);
        page->AddChild(parent);
    }
    void TearDown() override {
        // The mask is static and outlives the test. The menu test ends with a mask of 0, which
        // would leave the following tests without these views.
        CAudioZoneData::SetLibraryViewMask(0x1F);
        LibraryAreaTest::TearDown();
    }
    template <class Page>
    Page* Add(Page* p) {
        parent->AddChild(p);
        return p;
    }
    // Runs the page's header height change to its end on the fake clock, checking the screen
    // against the tree after every step.
    std::vector<int> RunHeightChange(CLibraryPage* p) {
        std::vector<int> heights;
        // The limit of 20 rounds ends the loop even if a change never finishes; the heights
        // returned then show the failure.
        for (int i = 0; i < 20 && p->IsHeightChanging(); ++i) {
            p->OnIdle(0);
            heights.push_back(p->GetHeaderHeight());
            // Drawing the tree for the comparison may paint the parent too. Putting the counter
            // back keeps the count to the draws that the height change itself caused.
            const int draws = parent->draws;
            std::unique_ptr<CDIBDC> tree = TreeAt(p->GetScreenRect());
            parent->draws = draws;
            ExpectScreen("height step " + std::to_string(i), p->GetScreenRect(), *tree);
            // Half the duration per round: a caller who has already let the first half pass gets
            // two heights, the middle one and the final one.
            clock.Advance(CLibraryPage::kHeightChangeMs / 2);
        }
        return heights;
    }
    Solid* parent = nullptr;
};

TEST_F(LibraryPageTest, PlayAndAddRequestsCarryTheZoneAndItsSourceAndAddIsLeftOutWhereTheSourceCannotQueue) {
    SolidPage* p = Add(new SolidPage(parent, zone.get(), kPageRect, nullptr, kOld));
    std::unique_ptr<CQMMSG> play = p->BuildLibraryQuery(2, 100, 200, 4, 1);
    std::unique_ptr<CQMMSG> add = p->BuildLibraryQuery(2, 100, 200, 4, 0);
    ASSERT_NE(play, nullptr);
    ASSERT_NE(add, nullptr);
    EXPECT_EQ(play->MessageID(), 4318);
    EXPECT_EQ(play->SenderID(), 0);
    // The zone id 3 comes first, then the five arguments in their order, then the zone's source.
    // Play and add differ in the sixth number, 1 or 0.
    EXPECT_EQ(IntsOf(*play), (std::vector<std::int32_t>{3, 2, 100, 200, 4, 1, librarytest::kSource}));
    EXPECT_EQ(IntsOf(*add), (std::vector<std::int32_t>{3, 2, 100, 200, 4, 0, librarytest::kSource}));
    responder.Push(zonerecords::ZoneState(0, librarytest::kSource, 3000 | CLibraryPage::kCannotQueue, 0, {}, 4004));
    // The pushed state reaches the zone through the message loop, so the queries below must wait
    // until its flags have changed.
    ASSERT_TRUE(PumpUntil([&] { return zone->GetSourceFlags() != 0; }));
    EXPECT_NE(p->BuildLibraryQuery(1, 5, 0, 0, 1), nullptr);
    // With kCannotQueue set, the add request is null while the same call for playing still gives a
    // record; callers have to expect null.
    EXPECT_EQ(p->BuildLibraryQuery(1, 5, 0, 0, 0), nullptr);
    // A page without a zone has nowhere to send a request, so both kinds come back null.
    SolidPage* alone = Add(new SolidPage(parent, nullptr, kPageRect, nullptr, kOld));
    EXPECT_EQ(alone->BuildLibraryQuery(1, 5, 0, 0, 1), nullptr);
    EXPECT_EQ(alone->BuildLibraryQuery(1, 5, 0, 0, 0), nullptr);
}

TEST_F(LibraryPageTest, TheHeaderAndDividerSitAtTheTopAndAShortMainWindowMakesThePageCompact) {
    SolidPage* p = Add(new SolidPage(parent, zone.get(), kPageRect, nullptr, kOld));
    EXPECT_EQ(p->GetLevel(), 0x7FFF);
    EXPECT_EQ(p->GetHeaderHeight(), 48);
    // Header and divider stop short of the right edge by these two theme metrics, while the
    // content keeps the full width. The header also gives up a pixel on either side, hence the
    // further 2 in its width.
    const int cut = CTheme::CurrentMetric(9) + CTheme::CurrentMetric(39);
    EXPECT_EQ(p->GetHeader()->GetLeft(), 1);
    EXPECT_EQ(p->GetHeader()->GetWidth(), kPageRect.width - 2 - cut);
    EXPECT_EQ(p->GetHeader()->GetHeight(), 48);
    EXPECT_EQ(p->GetDivider()->GetTop(), 48);
    EXPECT_EQ(p->GetDivider()->GetWidth(), kPageRect.width - cut);
    // 48 pixels of header and 1 of divider put the content at 49, leaving 351 of the 400.
    EXPECT_EQ(p->GetContentRect(), CQMRect(0, 49, kPageRect.width, kPageRect.height - 49));
    EXPECT_EQ(p->GetHeader()->GetCommandId(), 9000);
    EXPECT_FALSE(p->IsStacked());
    EXPECT_TRUE(p->IsCompact());  // 480 pixels high
    // The limit is tested from both sides: a main window 600 high is not compact, one of 599 is.
    wnd->SetRect({0, 0, 800, 600});
    EXPECT_FALSE(p->IsCompact());
    wnd->SetRect({0, 0, 800, 599});
    EXPECT_TRUE(p->IsCompact());
    wnd->SetRect({0, 0, 800, 480});
}

TEST_F(LibraryPageTest, TheHeaderGrowsAndShrinksOverAQuarterSecondDrawingTheBackdropOnce) {
    SolidPage* p = Add(new SolidPage(parent, zone.get(), kPageRect, nullptr, kOld));
    ShowTree();
    parent->draws = 0;
    p->SetHeaderHeight(false);  // already short
    EXPECT_FALSE(p->IsHeightChanging());
    p->SetHeaderHeight(true);
    EXPECT_TRUE(p->IsHeightChanging());
    p->OnIdle(0);  // the motion's clock starts
    clock.Advance(CLibraryPage::kHeightChangeMs / 2);
    // Asking again for the height already being moved to must not restart the motion. If it did,
    // the first height below would not be the halfway one.
    p->SetHeaderHeight(true);  // the running change goes on
    // Half the time gives 48 + 16 / 2 = 56, the full time 64.
    EXPECT_EQ(RunHeightChange(p), (std::vector<int>{56, 64}));
    EXPECT_EQ(parent->draws, 1);
    EXPECT_EQ(p->GetDivider()->GetTop(), 64);
    EXPECT_EQ(p->GetContentRect().y, 65);
    EXPECT_EQ(p->content->GetTop(), 65);
    parent->draws = 0;
    p->SetHeaderHeight(false);
    p->OnIdle(0);
    clock.Advance(CLibraryPage::kHeightChangeMs / 2);
    EXPECT_EQ(RunHeightChange(p), (std::vector<int>{56, 48}));
    EXPECT_EQ(parent->draws, 1);
    // Off the screen the page only takes its shape.
    p->Show(0, 1);
    p->SetHeaderHeight(true);
    p->OnIdle(0);
    // Time counts from the first OnIdle after the request, so the clock moves between the two
    // calls; the second finds the whole duration gone.
    clock.Advance(CLibraryPage::kHeightChangeMs);
    p->OnIdle(0);
    EXPECT_FALSE(p->IsHeightChanging());
    EXPECT_EQ(p->GetHeaderHeight(), 64);
}

TEST_F(LibraryPageTest, ASlideMovesTheOldContentOutAndTheNewInByTheContentWidthAndMendsTheEdges) {
    for (int transition : {CLibraryPage::kDeeper, CLibraryPage::kBack}) {
        SCOPED_TRACE(transition);
        SolidPage* p = Add(new SolidPage(parent, zone.get(), kPageRect, nullptr, kOld));
        ShowTree();
        // Taken while the content still has the old colour. The colour is then changed in place,
        // so the snapshot is the one source of the old picture during the slide.
        std::unique_ptr<CDIBDC> snapshot = p->TakeSnapshot();
        ASSERT_NE(snapshot, nullptr);
        const CQMRect content = p->GetContentRect();
        const int top = p->ToScreenY(content.y + content.height / 2);
        const int left = p->ToScreenX(0);
        const int right = p->ToScreenX(content.width - 1);
        p->content->colour = kNew;
        // The screen's edge strips beside the header are stale, as a slide leaves them.
        CQMDC screen(wnd);
        screen.FillRect(RGB(0, 255, 0), left, p->ToScreenY(0), 2, 10);
        // Set when one frame shows the old colour at one side and the new at the other. A plain
        // swap of the two pictures would never do that.
        bool halfWay = false;
        Animated([&] { p->SlideFrom(std::move(snapshot), transition); }, 25, [&] {
            const std::uint16_t l = ScreenAt(left + 1, top);
            const std::uint16_t r = ScreenAt(right - 1, top);
            // Deeper: the new content comes in from the right; back: from the left.
            if (transition == CLibraryPage::kDeeper && l == ToRGB565(kOld) && r == ToRGB565(kNew)) halfWay = true;
            if (transition == CLibraryPage::kBack && l == ToRGB565(kNew) && r == ToRGB565(kOld)) halfWay = true;
        });
        EXPECT_TRUE(halfWay);
        std::unique_ptr<CDIBDC> tree = TreeAt(p->GetScreenRect());
        ExpectScreen("after the slide", p->GetScreenRect(), *tree);
        // Taken out of the parent before it is deleted, so that the second transition starts
        // without a page from the first underneath.
        parent->RemoveChild(p);
        delete p;
    }
}

TEST_F(LibraryPageTest, MyLibraryListsTheOfferedViewsUnderItsRootLevel) {
    const struct {
        int mask;
        std::vector<std::u16string> rows;
    } cases[] = {
        {2 | 16, {u"Albums", u"Playlists"}},
        {0x1F, {u"Artists", u"Albums", u"Tracks", u"Playlists"}},  // genres come with the source word
        {0, {}},
    };
    for (const auto& c : cases) {
        // Set before the page is built, since the menu is read straight after construction. For
        // example 2 | 16 gives Albums and Playlists, and 0 gives an empty menu that still has its
        // root level in the header.
        CAudioZoneData::SetLibraryViewMask(c.mask);
        auto* library = Add(new CMyLibraryPage(parent, kPageRect, zone.get()));
        CMenuListWnd* menu = library->GetMenuList();
        ASSERT_EQ(menu->GetParent(), library);
        std::vector<std::u16string> rows;
        for (int i = 0; i < menu->GetCount(); ++i) {
            CQMString text = static_cast<CListTextItem*>(menu->GetItemAt(i))->GetText();
            rows.emplace_back(static_cast<const char16_t*>(text));
        }
        EXPECT_EQ(rows, c.rows);
        EXPECT_EQ(menu->GetTop(), library->GetContentRect().y);
        CDrillWnd* header = library->GetHeader();
        ASSERT_EQ(header->GetLevelCount(), 1);
        EXPECT_EQ(header->GetLevel(0)->GetLevelId(), 0x7FFF);
        EXPECT_TRUE(header->GetLevel(0)->GetName() == "My Library");
        parent->RemoveChild(library);
        delete library;
    }
}

TEST_F(LibraryPageTest, AChosenViewIsStackedUnderTheSharedHeaderAndBackToTheRootShowsTheMenuAgain) {
    // Bit 26 of the source flags makes the zone offer view 32, the genres. That is why the menu
    // has five rows here and four with the full mask alone.
    responder.Push(zonerecords::ZoneState(0, librarytest::kSource, 3000 | (1 << 26), 0, {}, 4004));
    ASSERT_TRUE(PumpUntil([&] { return zone->HasLibraryView(32); }));
    auto* library = Add(new SolidLibrary(parent, kPageRect, zone.get()));
    CMenuListWnd* menu = library->GetMenuList();
    ASSERT_EQ(menu->GetCount(), 6 - 1);  // every view, genres included
    ShowTree();
    menu->SelectIndex(menu->GetCount() - 1, 0);  // genres: no page
    library->SendCommand(CMyLibraryPage::kMenuCommand);
    EXPECT_EQ(library->GetViewPage(), nullptr);
    EXPECT_EQ(menu->GetParent(), library);

    menu->SelectIndex(1, 0);
    Animated([&] { library->SendCommand(CMyLibraryPage::kMenuCommand); });
    SolidPage* view = library->made;
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(library->GetViewPage(), view);
    EXPECT_TRUE(view->IsStacked());
    EXPECT_EQ(view->GetHeader(), library->GetHeader());
    EXPECT_EQ(library->GetFirstChild(), view);  // the header paints over it
    EXPECT_EQ(library->GetHeader()->GetLevelCount(), 2);
    // The menu leaves the child list while a view is shown but is not destroyed: the same pointer
    // is used again after the return to the root.
    bool menuIsChild = false;
    for (CQMWindow* c = library->GetFirstChild(); c; c = c->GetNextSibling()) menuIsChild |= c == menu;
    EXPECT_FALSE(menuIsChild);
    const CQMRect content = library->GetContentRect();
    EXPECT_EQ(ScreenAt(library->ToScreenX(content.width / 2), library->ToScreenY(content.y + 10)), ToRGB565(kNew));

    // A stacked page's header height is the outer page's.
    view->SetHeaderHeight(true);
    EXPECT_FALSE(view->IsHeightChanging());
    EXPECT_TRUE(library->IsHeightChanging());
    // The outer page owns the shared header, so it is the one that needs idle time. The view
    // follows: height 64, content from 65.
    library->OnIdle(0);
    clock.Advance(CLibraryPage::kHeightChangeMs);
    library->OnIdle(0);
    EXPECT_EQ(view->GetHeaderHeight(), 64);
    EXPECT_EQ(view->content->GetTop(), 65);

    // Commands other than Back to the root go to the view page; what it passes up again stops.
    library->GetHeader()->SetLevel(2, 77, CQMString("Deeper"), CQMString(), nullptr, nullptr, nullptr, 0);
    // With a third level in the header, Back leads to the view's own first level and not to the
    // menu. The view therefore gets 9000, the header's command id, and stays open.
    library->GetHeader()->SendCommand(CDrillWnd::kBackCommand);
    EXPECT_EQ(view->commands, std::vector<int>{9000});
    library->SendCommand(4242);
    EXPECT_EQ(view->commands, (std::vector<int>{9000, 4242}));
    EXPECT_TRUE(page->commands.empty());
    EXPECT_NE(library->GetViewPage(), nullptr);

    Animated([&] { library->OnReselect(); });
    EXPECT_EQ(library->GetViewPage(), nullptr);
    EXPECT_EQ(menu->GetParent(), library);
    EXPECT_EQ(menu->GetSelectedItem(), nullptr);
    EXPECT_EQ(library->GetHeader()->GetLevelCount(), 1);
    // Twenty rounds of 50 ms cover a whole second, ample for the quarter-second change.
    for (int i = 0; i < 20 && library->IsHeightChanging(); ++i) {
        library->OnIdle(0);
        clock.Advance(50);
    }
    EXPECT_EQ(library->GetHeaderHeight(), 48);  // back to the short header
    // The content rectangle was measured with the short header, so this comparison is right only
    // after the height is back at 48.
    const CQMRect area(library->ToScreenX(0), library->ToScreenY(content.y), content.width, content.height);
    std::unique_ptr<CDIBDC> tree = TreeAt(area);
    ExpectScreen("menu again", area, *tree);
}

}  // namespace
