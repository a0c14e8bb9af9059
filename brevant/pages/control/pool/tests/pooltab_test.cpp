// The pool tab built by the frame from the controller's tab list, and the pool page it opens:
// subscriptions, the side bar, the views it shows and what the controller's records do there.
#include <gtest/gtest.h>

#include "brevant/frame/tabitem.h"
#include "brevant/ui/popupwnd.h"
#include "brevant/ui/sidebar.h"
#include "brevant/pages/control/pool/tests/poolfixture.h"

namespace {

using namespace pooltest;
using calendartest::Text;
using poolrecords::Status;

// MakePoolWindow gets the configuration here, so by the time it returns the tile already has its
// item and model. The five circuits are those of Backyard(), so a change there has to be carried
// over to this count.
TEST_F(PoolPageTest, ALoadedConfigurationGivesTheItemPool) {
    Configuration c = Backyard();
    CPoolTile* tile = MakePoolWindow(&c);
    ASSERT_NE(tile, nullptr);
    ASSERT_EQ(tile->GetItemCount(), 1);
    EXPECT_EQ(Text(tile->GetItem(0)->GetName()), "Pool");
    ASSERT_NE(tile->GetModel(), nullptr);
    EXPECT_EQ(tile->GetModel()->GetCircuitCount(), 5);
    const std::size_t mark = Mark();
    tile->OnViewIdle();  // loaded: nothing more to ask
    EXPECT_TRUE(SentSince(mark, pool::kMsgConfiguration).empty());
}

// With nullptr no configuration arrives, and the tile has to live without a model: no items, and
// CreateItemPage returns null instead of building a page on nothing.
TEST_F(PoolPageTest, WithoutAReplyTheIdleStepAsksAtMostEvery30Seconds) {
    CPoolTile* tile = MakePoolWindow(nullptr);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(tile->GetItemCount(), 0);
    EXPECT_EQ(tile->GetModel(), nullptr);
    EXPECT_EQ(tile->CreateItemPage(0, 0, wnd, nullptr, {0, 0, 10, 10}), nullptr);

    // Starting 10000 below the top, the tick passes zero 10001 ms later, and the end of the 30 s
    // span lands on 19999. Only an unsigned difference of ticks measures that span rightly;
    // comparing the tick with a stored deadline would ask too early or not at all.
    clock.SetTick(0xFFFFFFFFu - 10000);  // the 30 s span the counter's wrap
    std::size_t mark = Mark();
    tile->OnViewIdle();
    clock.Advance(29999);
    tile->OnViewIdle();
    std::vector<WireRecord> asked = SentSince(mark, pool::kMsgConfiguration);
    // Two idle steps gave one request: the first asks at once, the second comes at 29999 ms, one
    // short of the span.
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].senderId, tile->ID());
    EXPECT_EQ(IntsOf(asked[0]), (std::vector<std::int32_t>{0, 0}));
    EXPECT_TRUE(tile->IsRequestPending());

    // The answer is set up only now, so the first request stays pending until here. One more
    // millisecond completes the 30000, and the next idle step asks again, this time with a reply.
    ServeConfiguration(Backyard());
    clock.Advance(1);
    tile->OnViewIdle();
    ASSERT_TRUE(PumpUntil([&] { return tile->GetItemCount() == 1; }));
    EXPECT_FALSE(tile->IsRequestPending());
    EXPECT_EQ(Text(tile->GetItem(0)->GetName()), "Pool");
    // Counted from the same mark as before, so the two are the early request and the repeat after
    // 30 s; the reply caused no third.
    EXPECT_EQ(SentSince(mark, pool::kMsgConfiguration).size(), 2u);
    EXPECT_TRUE(SentSince(mark, kMsgAssertReport).empty()) << "the sink joined the connection once";
}

TEST_F(PoolPageTest, ThePageSubscribesAsksForTheStatusAndEndsItsSubscription) {
    Configuration c = Backyard();
    CPoolTile* tile = MakePoolWindow(&c);
    const std::size_t mark = Mark();
    CPoolTopPage* page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetPageTypeId(), 5010);
    // Copied because the checks at the end need the id after the tile has released the page.
    const std::int16_t sink = page->ID();
    std::vector<WireRecord> subscribe = SentSince(mark, pool::kMsgSubscribe);
    ASSERT_EQ(subscribe.size(), 1u);
    // The two requests name the page differently. The subscription is sent with sender 0 and
    // carries the page's id as its second value, while the status request has the page itself as
    // sender.
    EXPECT_EQ(subscribe[0].senderId, 0);
    EXPECT_EQ(IntsOf(subscribe[0]), (std::vector<std::int32_t>{0, sink}));
    std::vector<WireRecord> status = SentSince(mark, pool::kMsgStatusRequest);
    ASSERT_EQ(status.size(), 1u);
    EXPECT_EQ(status[0].senderId, sink);
    EXPECT_EQ(IntsOf(status[0]), (std::vector<std::int32_t>{0}));

    // A reconnection subscribes again.
    const std::size_t again = Mark();
    // Both calls lie behind one mark, so the loss and the return of the connection must together
    // send a single subscription and a single status request.
    page->OnConnectionChanged(0);
    page->OnConnectionChanged(1);
    EXPECT_EQ(SentSince(again, pool::kMsgSubscribe).size(), 1u);
    EXPECT_EQ(SentSince(again, pool::kMsgStatusRequest).size(), 1u);

    const std::size_t gone = Mark();
    // The window lets go of the page first and the tile releases it second; in the other order the
    // window would still show a released page.
    wnd->SetCurrentPage(nullptr, nullptr, nullptr);
    tile->ReleasePages(nullptr);
    std::vector<WireRecord> end = SentSince(gone, pool::kMsgUnsubscribe);
    ASSERT_EQ(end.size(), 1u);
    EXPECT_EQ(IntsOf(end[0]), (std::vector<std::int32_t>{0, sink}));
    // The page's id must be gone from the server object too, or later records would still be
    // directed to it.
    EXPECT_EQ(server.FindSink(sink), nullptr);
}

TEST_F(PoolPageTest, SideBarEntriesFollowPumpsAndOptions) {
    Configuration c = Backyard();
    MakePoolWindow(&c);
    // Each case pairs the equipment and option bits with the entries they give. Equipment 0x010
    // adds nothing while 0x030 brings Pumps; option 0x02 brings Settings and 0x20 History. 0x3E
    // contains both option bits, 0x41 neither. The order of the entries stays the same whichever
    // of them are left out.
    const struct {
        std::uint32_t equipment;
        int options;
        std::vector<std::pair<std::string, int>> entries;
    } cases[] = {
        {0x010, 0, {{"Main", 1000}}},
        {0x030, 0, {{"Main", 1000}, {"Pumps", 1001}}},
        {0x000, 0x20, {{"Main", 1000}, {"History", 1003}}},
        {0x840, 0x3E, {{"Main", 1000}, {"Pumps", 1001}, {"Settings", 1002}, {"History", 1003}}},
        {0x000, 0x02, {{"Main", 1000}, {"Settings", 1002}}},
        {0x000, 0x41, {{"Main", 1000}}},
    };
    for (const auto& k : cases) {
        Configuration kc = Backyard();
        kc.equipment = k.equipment;
        kc.options = k.options;
        std::unique_ptr<CPoolModel> model = Model(kc);
        // The page is built directly on its own model, with no tile between. Being declared after
        // the model, it is destroyed before it at the end of each round.
        CPoolTopPage page(wnd, wnd->GetPageRect(), nullptr, model.get());
        std::vector<CChoiceItem> entries;
        page.GetSideBarEntries(entries);
        std::vector<std::pair<std::string, int>> got;
        // The number kept with each text is the id of the view the entry opens, not its position
        // in the bar.
        for (const CChoiceItem& e : entries) got.emplace_back(Text(e.m_strText), e.m_nValue);
        EXPECT_EQ(got, k.entries) << k.equipment << " " << k.options;
        EXPECT_EQ(Text(entries[0].m_strSecondText), "MAIN\\128PT\\SYS\\POOL_SPA");
        EXPECT_EQ(entries[0].m_nFirst, 36);
    }
}

// The History entry is index 1 without pumps or settings: it opens view 1003.
TEST_F(PoolPageTest, TheSideBarShowsTheChosenViewOnTheScreen) {
    CPoolTopPage* page = OpenPageWithOptions(0x20);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(View(page), nullptr);
    EXPECT_EQ(View(page)->viewId, 1000);
    CSideBar* side = page->GetSideBar();
    ASSERT_NE(side, nullptr);
    EXPECT_EQ(side->GetButtonCount(), 2);
    EXPECT_EQ(side->GetWidth(), 180);
    const int inset = CTheme::CurrentMetric(CPoolTopPage::kViewInsetMetric);
    CQMRect expected = page->GetScreenRect();
    // The view is expected to fill the page's rectangle less the theme's inset on all four sides,
    // so the test follows the theme instead of naming pixels.
    expected.Inset(inset, inset);
    EXPECT_EQ(View(page)->GetScreenRect(), expected);
    PaintScreen();
    ExpectArea("pool-main-view", expected, ColourView::Colour(1000));

    // Select moves the highlight, and the command then makes the page act on it. The command
    // carries no index, so the page has to take the choice from the side bar, and Select must come
    // first.
    side->Select(1, 0);
    Animated([&] { page->SendCommand(CPoolTopPage::kCmdSideBar); });
    ASSERT_NE(View(page), nullptr);
    EXPECT_EQ(View(page)->viewId, 1003);
    EXPECT_EQ(page->GetCurrentIndex(), 1);
    ExpectArea("pool-history-view", expected, ColourView::Colour(1003));

    // 1001 is also the id of the Pumps view, but a view id sent as a command must not switch the
    // view.
    page->SendCommand(1001);  // other commands end at the page
    EXPECT_EQ(View(page)->viewId, 1003);
}

TEST_F(PoolPageTest, AnIdWithoutAViewKeepsTheIndex) {
    Configuration c = Backyard();
    c.options = 0x02;
    MakePoolWindow(&c);
    // Option 0x02 gives the entries Main and Settings, so index 1 leads to id 1002, which is left
    // here without anything to create its view. This has to be done before the page uses the id.
    RegisterPoolView(1002, nullptr);
    CPoolTopPage* page = OpenPage();
    ASSERT_NE(page, nullptr);
    page->GetSideBar()->Select(1, 0);
    page->SendCommand(CPoolTopPage::kCmdSideBar);
    // The old view is already gone when the new one turns out not to exist, so the page is left
    // with none. The index still says 0 because it moves only once a view has been made.
    EXPECT_EQ(page->GetView(), nullptr);
    EXPECT_EQ(page->GetCurrentIndex(), 0);
}

TEST_F(PoolPageTest, LosingTheControllerShowsTheConnectionViewUntilItIsReady) {
    CPoolTopPage* page = OpenPageWithOptions(0x3E);
    ASSERT_NE(page, nullptr);
    CSideBar* side = page->GetSideBar();
    // With these options the entries are Main, Settings and History, so index 2 is view 1003. A
    // choice other than the first is needed to show later that the page returns to it.
    side->Select(2, 0);
    Animated([&] { page->SendCommand(CPoolTopPage::kCmdSideBar); });
    ASSERT_EQ(View(page)->viewId, 1003);

    // Connection 1 is the ready state: the status is passed on to the view, which counts it.
    Status s;
    s.connection = 1;
    DeliverStatus(page, s);
    EXPECT_EQ(View(page)->statuses, 1);

    // Leaving the ready state puts view 1005 in place, stores index 2 as the remembered one, and
    // clears and disables the side bar so that nothing can be chosen meanwhile.
    s.connection = 2;
    Animated([&] { DeliverStatus(page, s); });
    ASSERT_NE(View(page), nullptr);
    EXPECT_EQ(View(page)->viewId, 1005);
    EXPECT_EQ(View(page)->statuses, 0) << "not ready: the view is not told";
    EXPECT_EQ(page->GetCurrentIndex(), -1);
    EXPECT_EQ(page->GetRememberedIndex(), 2);
    EXPECT_EQ(side->GetSelectedIndex(), -1);
    EXPECT_FALSE(side->IsEnabled());

    // A second status that is not ready must not store the index again: it is -1 by now and would
    // overwrite the remembered 2.
    s.connection = 3;  // still not ready: nothing moves
    DeliverStatus(page, s);
    EXPECT_EQ(View(page)->viewId, 1005);
    EXPECT_EQ(page->GetRememberedIndex(), 2);

    s.connection = 1;
    Animated([&] { DeliverStatus(page, s); });
    EXPECT_EQ(View(page)->viewId, 1003);
    EXPECT_EQ(page->GetCurrentIndex(), 2);
    EXPECT_EQ(side->GetSelectedIndex(), 2);
    EXPECT_TRUE(side->IsEnabled());
    ExpectScreenShowsTree("pool-back-from-connection");
}

TEST_F(PoolPageTest, APageOpenedWhileNotReadyStartsOnTheConnectionView) {
    Configuration c = Backyard();
    MakePoolWindow(&c);
    CPoolModel* model = dynamic_cast<CPoolTile*>(bar->FindTab(CPoolTile::kType))->GetModel();
    // The state is set in the tile's model before the page opens, because the page picks its first
    // view from it while opening.
    model->m_byConnectionState = 0;
    CPoolTopPage* page = OpenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(View(page)->viewId, 1005);
    EXPECT_EQ(page->GetCurrentIndex(), -1);
    EXPECT_FALSE(page->GetSideBar()->IsEnabled());
    // No entry was shown before, so there is no choice to return to and the page goes to Main. A
    // default Status counts as ready.
    Animated([&] { DeliverStatus(page, Status{}); });
    EXPECT_EQ(View(page)->viewId, 1000);
    EXPECT_TRUE(page->GetSideBar()->IsEnabled());
}

TEST_F(PoolPageTest, RunTimesAndNoticesFromTheController) {
    Configuration c = Backyard();
    CPoolTile* tile = MakePoolWindow(&c);
    CPoolTopPage* page = OpenPage();
    ASSERT_NE(page, nullptr);
    const std::size_t mark = Mark();
    // The record holds the circuit's id and its run time. The page writes the time into the model
    // that the tile owns, which is where the test reads it.
    CQMMSG runTime(page->ID(), pool::kMsgRunTimeChanged);
    runTime.PutInt(3);
    runTime.PutInt(45);
    Deliver(WireRecord::From(runTime));
    EXPECT_EQ(tile->GetModel()->FindCircuit(3)->m_wRunTime, 45);
    // An id that matches no circuit has to be passed over, since the lookup gives nothing to write
    // to.
    CQMMSG unknown(page->ID(), pool::kMsgRunTimeChanged);
    unknown.PutInt(99);
    unknown.PutInt(45);
    Deliver(WireRecord::From(unknown));
    EXPECT_TRUE(SentSince(mark, pool::kMsgSetRunTime).empty()) << "a record's run time is not sent back";

    CQMMSG notice(page->ID(), pool::kMsgNotice);
    // Three numbers come before the text in the record, and the view notes them as text first:
    // "Syncing 4 2 9".
    for (int v : {4, 2, 9}) notice.PutInt(v);
    notice.PutString(CQMString("Syncing"));
    Deliver(WireRecord::From(notice));
    ASSERT_NE(View(page), nullptr);
    EXPECT_EQ(View(page)->notices, (std::vector<std::string>{"Syncing 4 2 9"}));
    // Twelve bytes are just the three 4-byte numbers, so the record ends where the text should
    // begin.
    Deliver(poolrecords::Cut(WireRecord::From(notice), 12));  // no text: no notice
    EXPECT_EQ(View(page)->notices.size(), 1u);
}

TEST_F(PoolPageTest, AChoiceWhileAPopupIsOpenMovesTheHighlightBack) {
    CPoolTopPage* page = OpenPageWithOptions(0x20);
    ASSERT_NE(page, nullptr);
    CPopupWnd popup(wnd, {100, 100, 200, 100}, CQMString("Busy"));
    Animated([&] { wnd->OpenPopupWindow(&popup); });
    ASSERT_EQ(wnd->GetPopupContent(), &popup);
    // Select has already moved the highlight to 1 when the page refuses the command, so the page
    // must set it back to 0 to match the view still shown.
    page->GetSideBar()->Select(1, 0);
    page->SendCommand(CPoolTopPage::kCmdSideBar);
    EXPECT_EQ(View(page)->viewId, 1000);
    EXPECT_EQ(page->GetSideBar()->GetSelectedIndex(), 0);
    // The popup is a local object and the window outlives it, so it is closed before it goes out
    // of scope.
    wnd->ClosePopup(0);
}

}  // namespace
