/*
 * Runs a paged container against a scripted controller and checks its tabs, its pages and the
 * records it sends back. ServePages registers the answer to the page-list query, Make places the
 * container, and Push sends it a page and waits until it is shown. ServePages has to come before
 * Make, because the query goes out while Make runs. Strip, Content, Page and Push go through the
 * container pointer, so they need Make first. The checks read the controller's record log with
 * Next and Sent, and the window tree through the panel's children.
 */
#include "brevant/frame/sidecontrols/pagedcontainer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "brevant/core/controldef.h"
#include "brevant/frame/sidecontrols/buttonpage.h"
#include "brevant/frame/sidecontrols/tests/sidecontrolfixture.h"
#include "brevant/ui/gridlayout.h"
#include "brevant/ui/qm3dbutton.h"
#include "brevant/ui/qmpushbutton.h"
#include "brevant/ui/rregion.h"
#include "brevant/ui/screenlayout.h"
#include "brevant/ui/scrollstrip.h"
#include "brevant/ui/tabstrippanel.h"
#include "common/qmassert.h"
#include "common/tests/serverfixture.h"

namespace {

using sidetest::Ints;
using sidetest::WireRecord;

// The control's id comes back in the data of the container's records: alone in the page-list
// query, and after the page id in a selection.
constexpr int kControl = 4401;
constexpr std::int16_t kMsgPageListReply = CPagedContainer::kMsgPageList + 1;

using Entries = std::vector<std::pair<int, std::string>>;
// The count a record carries when the test gives none: its entries'.
constexpr int kEntryCount = std::numeric_limits<int>::min();

// The page list the controller answers with: count, then {page id, name} per entry given.
WireRecord PageList(std::int16_t sink, const Entries& pages, int count = kEntryCount) {
    CQMMSG record(sink, kMsgPageListReply);
    // The default is a value no test passes, so any count a test does give goes out as it is, even
    // one that disagrees with the entries, such as 40 with two pages.
    record.PutInt(count == kEntryCount ? static_cast<int>(pages.size()) : count);
    for (const auto& [id, name] : pages) {
        record.PutInt(id);
        record.PutString(CQMString(name.c_str()));
    }
    return WireRecord::From(record);
}

// Ids count from firstId but names from 0: Numbered(3, 500) gives 500 "Page 0", 501 "Page 1" and
// 502 "Page 2".
Entries Numbered(int n, int firstId) {
    Entries pages;
    for (int i = 0; i < n; ++i) pages.emplace_back(firstId + i, "Page " + std::to_string(i));
    return pages;
}

// The conversion to char changes the string it is called on, so it works on a local copy, and the
// result is copied out before that local goes.
std::string Text(const CQMWindow* window) {
    CQMString text = window->GetText();
    text.ConvertTochar();
    return static_cast<const char*>(text);
}

class PagedContainerTest : public sidetest::SideControlTest {
protected:
    // Answers every page-list query with the pages while the switch is on.
    void ServePages(const Entries& pages, int count = kEntryCount) {
        // The handler keeps its own share of the switch, not a pointer to the fixture. Flipping
        // the flag later therefore still changes the answers of a handler that is already
        // registered.
        auto on = answering;
        // An empty vector means no reply, which leaves the query to time out. A reply goes to the
        // sink that asked, taken from the query's sender. The pages are captured by value since
        // callers pass temporaries.
        controller.OnRequest(CPagedContainer::kMsgPageList, [on, pages, count](const WireRecord& r) {
            return *on ? std::vector<WireRecord>{PageList(r.senderId, pages, count)} : std::vector<WireRecord>{};
        });
    }
    CPagedContainer* Make(int type = CPagedContainer::kTypeTop, int sizeValue = 0) {
        CControlDef def;
        def.m_type = type;
        def.m_id = kControl;
        // The size value travels in the signed byte of the variant, so only -128 to 127 would
        // survive the cast.
        def.m_variant = static_cast<std::int8_t>(sizeValue);
        def.m_flags = CControlDef::kThemeColours | CControlDef::kThemeTextColour | CControlDef::kThemeRadius |
                      CControlDef::kThemeFontSize;
        container = Place(new CPagedContainer(owner, {20, 10, 640, 380}, def));
        return container;
    }
    CScrollStrip* Strip() const { return container->GetTabPanel()->GetStrip(); }
    CRRegionWnd* Content() const { return container->GetTabPanel()->GetContentPanel(); }

    // A page of buttons {id, icon} for the container's sink, with the count given or the entries'.
    WireRecord Page(const Entries& buttons, int count = kEntryCount) const {
        // A page is addressed to the container's sink id, not to kControl. Each button takes an id
        // and two strings, of which the tests look only at the first, the icon.
        CQMMSG record(container->ID(), CPagedContainer::kMsgPage);
        record.PutInt(count == kEntryCount ? static_cast<int>(buttons.size()) : count);
        for (const auto& [id, icon] : buttons) {
            record.PutInt(id);
            record.PutString(CQMString(icon.c_str()));
            record.PutString(CQMString("not shown"));
        }
        return WireRecord::From(record);
    }
    // Sends the page and waits until the container has taken it.
    CButtonPage* Push(const WireRecord& page) {
        controller.SendNow(qmtest::Frame({page}));
        // Settle sends a marker behind the page and pumps until it arrives, so the page has been
        // delivered when the pointer is read. That pointer is good only until the next page
        // replaces this one.
        Settle();
        return container->GetCurrentPage();
    }
    // Gives the ids in child order, which is the order of the record. The cast is unchecked, so
    // every child of the page must be a CQM3DButton.
    static std::vector<int> ButtonIds(const CQMWindow* page) {
        std::vector<int> ids;
        for (CQMWindow* w = page->GetFirstChild(); w; w = w->GetNextSibling())
            ids.push_back(static_cast<CQM3DButton*>(w)->GetCommandId());
        return ids;
    }
    // Counts direct children only. On the content panel, 1 after a change of page means that the
    // old page has been removed.
    static int Children(const CQMWindow* window) {
        int n = 0;
        for (CQMWindow* w = window->GetFirstChild(); w; w = w->GetNextSibling()) ++n;
        return n;
    }

    // The container's records the controller got since the last call.
    std::vector<std::int16_t> Sent() {
        // Reading the log also sets a new fence, so a bare Sent() drops what earlier steps sent.
        // Button presses and assert reports are filtered out and cannot upset an exact comparison.
        std::vector<std::int16_t> ids = SentSinceFence();
        std::erase_if(ids, [](std::int16_t id) {
            return id != CPagedContainer::kMsgPageList && id != CPagedContainer::kMsgSelectPage;
        });
        return ids;
    }

    std::shared_ptr<std::atomic<bool>> answering = std::make_shared<std::atomic<bool>>(true);
    CPagedContainer* container = nullptr;
};

TEST_F(PagedContainerTest, ThePageListBecomesTabsAndTheFirstIsAskedFor) {
    ServePages({{71, "Lights"}, {72, "Shades"}, {73, "Scenes"}});
    Make();
    EXPECT_EQ(Next(CPagedContainer::kMsgPageList), Ints({kControl}));
    const WireRecord select = NextRecord(CPagedContainer::kMsgSelectPage);
    // The sender is the sink id, while the data holds the page id and then the control id.
    EXPECT_EQ(select.senderId, container->ID());
    EXPECT_EQ(select.data, Ints({71, kControl}));
    EXPECT_TRUE(container->IsLoaded());
    EXPECT_EQ(container->GetSelectedIndex(), 0);

    ASSERT_EQ(Strip()->GetButtonCount(), 3);
    // The list is served in mixed case, and the tabs show it in capitals.
    const char* names[] = {"LIGHTS", "SHADES", "SCENES"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Strip()->GetButton(i)->GetCommandId(), CPagedContainer::kFirstTabCommand + i);
        EXPECT_EQ(Text(Strip()->GetButton(i)), names[i]);
    }
    // Across the top: the strip spans the width, the content lies below it.
    EXPECT_EQ(Strip()->GetWidth(), container->GetWidth());
    EXPECT_GT(Content()->GetTop(), Strip()->GetBottom());
}

TEST_F(PagedContainerTest, TypeLeftStacksItsTabsDownAHundredPixelStrip) {
    ServePages({{71, "Lights"}, {72, "Shades"}});
    Make(CPagedContainer::kTypeLeft);
    EXPECT_EQ(Strip()->GetWidth(), CPagedContainer::kLeftStripWidth);
    EXPECT_EQ(Strip()->GetHeight(), container->GetHeight());
    EXPECT_GT(Content()->GetLeft(), Strip()->GetRight());
    ASSERT_EQ(Strip()->GetButtonCount(), 2);
    EXPECT_GT(Strip()->GetButton(1)->GetTop(), Strip()->GetButton(0)->GetTop());
    EXPECT_EQ(Strip()->GetButton(1)->GetLeft(), Strip()->GetButton(0)->GetLeft());
}

TEST_F(PagedContainerTest, WithoutAReplyATwoSecondTimerAsksAgainUntilOneComes) {
    *answering = false;
    ServePages({{80, "Only"}});
    // Sets the fence, so that the next Sent() covers just what Make sends.
    Sent();
    {
        // The unanswered query's time-out passes; the ticker may step a few times more before it
        // stops, so the checks below keep a margin of 500 ms.
        servertest::ClockTicker ticker(clock, 100);
        Make();
    }
    EXPECT_FALSE(container->IsLoaded());
    EXPECT_EQ(Strip()->GetButtonCount(), 0);
    EXPECT_EQ(Sent(), std::vector<std::int16_t>{CPagedContainer::kMsgPageList});

    *answering = true;
    // The timer may already have run up to 500 ms, so 1500 more stays within 2000. The 600 after
    // that brings the total to at least 2100, past the period.
    Run(1500);
    EXPECT_TRUE(Sent().empty()) << "asked again well before 2000 ms";
    Run(600);
    EXPECT_EQ(Sent(), (std::vector<std::int16_t>{CPagedContainer::kMsgPageList,
                                                          CPagedContainer::kMsgSelectPage}));
    EXPECT_TRUE(container->IsLoaded());
    EXPECT_EQ(Strip()->GetButtonCount(), 1);
    // Longer than two further periods, so a timer still running would have asked again.
    Run(4100);
    EXPECT_TRUE(Sent().empty()) << "the timer stops once the list came";
}

TEST_F(PagedContainerTest, ATabAsksForItsPageOnceAndOnlyTabsOfTheHundredSlotsCount) {
    ServePages(Numbered(3, 500));
    Make();
    container->SendCommand(1002);
    // Loading the list already selected the first page, so its record comes before the one for tab
    // 2.
    EXPECT_EQ(Next(CPagedContainer::kMsgSelectPage), Ints({500, kControl}));
    EXPECT_EQ(Next(CPagedContainer::kMsgSelectPage), Ints({502, kControl}));
    EXPECT_EQ(container->GetSelectedIndex(), 2);
    Sent();
    container->SendCommand(1002);
    EXPECT_TRUE(Sent().empty()) << "the selected tab again";

    // The tab's own button goes through the strip to the container.
    Strip()->GetButton(1)->Click();
    EXPECT_EQ(Next(CPagedContainer::kMsgSelectPage), Ints({501, kControl}));

    struct Case {
        int command;
        bool sends;
    };
    // The slots are commands 1000 to 1099, and 999 and 1100 lie just outside. 1099 counts by its
    // slot, not by a tab: it sends a record though only three pages were listed.
    for (const Case& c : {Case{999, false}, Case{1100, false}, Case{1099, true}, Case{5000, false}}) {
        Sent();
        container->SendCommand(c.command);
        EXPECT_EQ(Sent().size(), c.sends ? 1u : 0u) << c.command;
    }
}

TEST_F(PagedContainerTest, AListOfMoreThanAHundredPagesKeepsTheFirstHundredAndReportsTheRest) {
    ServePages(Numbered(103, 1));
    Make();
    EXPECT_TRUE(controller.WaitForRecord(kMsgAssertReport));
    EXPECT_EQ(Strip()->GetButtonCount(), CPagedContainer::kMaxPages);
    container->SendCommand(1099);
    // The selection made on loading comes first. Command 1099 is slot 99, which holds the last
    // page kept, id 100; pages 101 to 103 are dropped.
    EXPECT_EQ(Next(CPagedContainer::kMsgSelectPage), Ints({1, kControl}));
    EXPECT_EQ(Next(CPagedContainer::kMsgSelectPage), Ints({100, kControl}));
}

TEST_F(PagedContainerTest, AListWhoseCountPassesItsEntriesGivesTheEntriesThere) {
    // The record announces 40 pages but ends after two, so reading must stop at the end of the
    // data, not at the count.
    ServePages({{61, "One"}, {62, "Two"}}, 40);
    Make();
    EXPECT_EQ(Strip()->GetButtonCount(), 2);
    EXPECT_EQ(Next(CPagedContainer::kMsgSelectPage), Ints({61, kControl}));
}

TEST_F(PagedContainerTest, APageIsAGridOfIconButtonsSizedByTheSizeValueThatReportTheirIds) {
    struct Case {
        int sizeValue;
        int cellWidth;
        int cellHeight;
    };
    // Size value 0 gives cells of 48 by 36, and 2 gives cells twice as wide and high.
    for (const Case& c : {Case{0, 48, 36}, Case{2, 96, 72}}) {
        ServePages({{61, "One"}});
        Make(CPagedContainer::kTypeTop, c.sizeValue);
        container->Show(0, 1);  // no slide: the page is placed at once
        CButtonPage* page = Push(Page({{7, "LIGHTS\\ON"}, {8, "LIGHTS\\OFF"}, {9, "LIGHTS\\DIM"}}));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->GetParent(), Content());
        const CQMRect area = Content()->GetInnerRect();
        int columns = 0, rows = 0;
        // The expected grid is worked out from the panel's inner size, so the checks hold for
        // whatever number of columns fits.
        ComputeGridLayout(area.width, area.height, c.cellWidth, c.cellHeight, 3, &columns, &rows);
        EXPECT_EQ(page->GetWidth(), columns * c.cellWidth) << c.sizeValue;
        EXPECT_EQ(page->GetHeight(), rows * c.cellHeight) << c.sizeValue;
        EXPECT_EQ(ButtonIds(page), (std::vector<int>{7, 8, 9}));
        auto* second = static_cast<CQM3DButton*>(page->GetFirstChild()->GetNextSibling());
        // With more than one column the second button stands right of the first; with a single
        // column it stands one cell below.
        EXPECT_EQ(second->GetLeft(), columns > 1 ? c.cellWidth : 0);
        EXPECT_EQ(second->GetTop(), columns > 1 ? 0 : c.cellHeight);
        EXPECT_EQ(second->GetWidth(), c.cellWidth);
        // The font is 4 less than the cell height: 32 for the small cells, 68 for the large.
        EXPECT_EQ(second->GetFontSize(), c.cellHeight - 4);
        EXPECT_EQ(second->GetIconName(), CQMString("LIGHTS\\OFF"));
        EXPECT_EQ(second->GetLayoutCode(), CButtonPage::kIconLayout);

        second->Click();
        const WireRecord press = NextRecord(CButtonPage::kMsgPress);
        // Unlike the selections, a press goes out with sender 0 and names the control in its data,
        // before the button's id.
        EXPECT_EQ(press.senderId, 0);
        EXPECT_EQ(press.data, Ints({kControl, 8}));
        EXPECT_TRUE(owner->commands.empty()) << "nothing goes past the page";
        // Deletes the container, so this comes last in the pass; the next Make sets the pointer
        // anew.
        Remove(container);
    }
}

TEST_F(PagedContainerTest, ShortAndEmptyPagesShowWhatTheyHoldAndTheNextPageStillComes) {
    ServePages({{61, "One"}});
    Make();
    container->Show(0, 1);
    struct Case {
        WireRecord record;
        std::vector<int> ids;
    };
    // In turn: a count of 9 over two entries shows the two, a count of 0 shows none, a negative
    // count shows none though an entry follows, and two bytes are too short even for the count.
    // The last case proves that a good page is still taken after these. Page() needs the
    // container's id, so the table is built after Make.
    const std::vector<Case> cases = {
        {Page({{7, "A"}, {8, "B"}}, 9), {7, 8}},
        {Page({}), {}},
        {Page({{5, "A"}}, -7), {}},
        {WireRecord{container->ID(), CPagedContainer::kMsgPage, {1, 2}}, {}},
        {Page({{4, "C"}}), {4}},
    };
    for (const Case& c : cases) {
        CButtonPage* page = Push(c.record);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(ButtonIds(page), c.ids);
        EXPECT_EQ(Children(Content()), 1) << "the old page went";
    }
}

TEST_F(PagedContainerTest, OnScreenANewPageSlidesInAndOffScreenItOnlyReplacesTheOld) {
    ServePages(Numbered(2, 90));
    Make();
    PaintScreen();
    Push(Page({{1, "A"}}));  // the first page: drawn in the next repaint
    wnd->UpdateScreen();
    ExpectScreenShowsTree("first-page");

    container->SendCommand(1001);
    // The slide runs while the record is being delivered, so the pumping has to happen inside
    // Animated; Push would pump outside it.
    controller.SendNow(qmtest::Frame({Page({{2, "B"}, {3, "C"}})}));
    Animated([&] { Settle(); });
    EXPECT_EQ(ButtonIds(container->GetCurrentPage()), (std::vector<int>{2, 3}));
    EXPECT_EQ(Children(Content()), 1);
    EXPECT_EQ(container->GetShownIndex(), 1);
    // The slide ends on the new page, drawn as the tree draws it.
    CDIBDC tree(wnd->GetWidth(), wnd->GetHeight(), 0, 0, 0, 0u);
    wnd->Paint(&tree, 1);
    const CQMRect shownPage = container->GetCurrentPage()->GetScreenRect();
    // Only pixels inside the page are compared with the tree. Elsewhere the screen is compared
    // with itself, so nothing outside the page can fail here.
    pixeltest::ExpectPixels("slid-in", Screen(), [&](int x, int y) {
        return shownPage.IsPointInside(x, y) ? *tree.GetPixelAddress(x, y) : hosttest::PixelAt(Screen(), x, y);
    });

    // Hidden, the page changes and the screen is not touched.
    container->Show(0, 1);
    PaintScreen();
    std::vector<std::uint16_t> shown;
    // Row by row, so pixel (x, y) is found again at y * width + x.
    for (int y = 0; y < wnd->GetHeight(); ++y)
        for (int x = 0; x < wnd->GetWidth(); ++x) shown.push_back(hosttest::PixelAt(Screen(), x, y));
    container->SendCommand(1000);
    CButtonPage* page = Push(Page({{4, "D"}}));
    EXPECT_EQ(ButtonIds(page), std::vector<int>{4});
    EXPECT_EQ(Children(Content()), 1);
    EXPECT_EQ(container->GetShownIndex(), 0);
    pixeltest::ExpectPixels("hidden-untouched", Screen(),
                            [&](int x, int y) { return shown[static_cast<std::size_t>(y * wnd->GetWidth() + x)]; });
}

// The smallest panels exchange the pages in place instead of sliding pictures of them.
class SmallPanelContainerTest : public PagedContainerTest {
protected:
    // SetUp makes the panel from these sizes and runs after the constructor, so setting them here
    // is early enough.
    SmallPanelContainerTest() {
        screenWidth = 320;
        screenHeight = 240;
    }
};

TEST_F(SmallPanelContainerTest, ANewPageStepsInAndTheOldOneGoes) {
    ASSERT_EQ(GetScreenLayoutType(), 3);
    ServePages(Numbered(2, 90));
    CControlDef def;
    def.m_type = CPagedContainer::kTypeTop;
    def.m_id = kControl;
    def.m_flags = CControlDef::kThemeColours | CControlDef::kThemeRadius | CControlDef::kThemeFontSize;
    // Placed by hand because Make's rectangle of 640 by 380 is larger than this 320 by 240 screen.
    container = Place(new CPagedContainer(owner, {0, 0, 300, 180}, def));
    PaintScreen();
    Push(Page({{1, "A"}}));
    container->SendCommand(1001);
    controller.SendNow(qmtest::Frame({Page({{2, "B"}})}));
    Animated([&] { Settle(); });
    EXPECT_EQ(ButtonIds(container->GetCurrentPage()), std::vector<int>{2});
    EXPECT_EQ(Children(Content()), 1);
    // The new page must be left visible once the steps are over, not merely be the current one.
    EXPECT_TRUE(container->GetCurrentPage()->IsShown());
}

}  // namespace
