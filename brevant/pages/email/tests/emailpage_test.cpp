#include "brevant/pages/email/emailpage.h"

#include "brevant/frame/topbar.h"
#include "brevant/pages/email/emailcontrols.h"
#include "brevant/pages/email/tests/emailfixture.h"
#include "brevant/ui/busyspinner.h"
#include "brevant/ui/controlfactory.h"
#include "brevant/ui/flatbutton.h"
#include "brevant/ui/flatlistwnd.h"
#include "brevant/ui/rregion.h"
#include "brevant/ui/scrollpanel.h"

using namespace emailtest;

namespace {

const CQMRect kPage{0, 40, 800, 440};
// Top to bottom: an unread, a read and a flagged message (ids 0, 1, 2).
const std::vector<Row> kRows = {{2, "cy", "third"}, {1, "bob", "second"}, {0, "ann", "first"}};

class EmailPageTest : public EmailTest {
protected:
    void SetUp() override {
        EmailTest::SetUp();
        // Every body asked for comes at once.
        controller.OnRequest(CMessageView::kMsgBodyRequest, [](const qmtest::WireRecord& request) {
            return std::vector<qmtest::WireRecord>{Body(1).Text({"the body"}).To(request.senderId)};
        });
    }
    void TearDown() override {
        if (page) {
            host->RemoveChild(page);
            delete page;
        }
        EmailTest::TearDown();
    }
    CEmailPage* MakePage(int layout) {
        page = new CEmailPage(host.get(), kPage, kFont, kMailbox, layout);
        host->AddChild(page);
        page->GetList()->SetFontSize(kFont);
        Fill(page->GetList(), kRows);
        return page;
    }
    // A tap on the row, as the user gives it.
    void Tap(int index) {
        CMessageList* list = page->GetList();
        const CQMRect r = list->GetItemRectAt(index);
        const int x = list->ToScreenX(r.x + r.width / 2), y = list->ToScreenY(r.y + r.height / 2);
        list->OnPenDown(x, y, 1);
        list->OnPenUp(x, y, 0);
        Run(300);  // the choice reaches the owner in an idle pass
        ASSERT_EQ(list->GetSelectedIndex(), index);
    }
    // The command, with the clock running under the transitions it plays.
    void Command(int id) {
        servertest::ClockTicker ticker(clock, 1);
        page->SendCommand(id);
    }
    using Requested = std::vector<std::pair<int, std::vector<std::int32_t>>>;
    // The 9966 and 9964 records sent from the mark on, as (id, values).
    Requested Requests(std::size_t from) {
        Requested found;
        for (const qmtest::WireRecord& r : SentAfter(from)) {
            if (r.messageId != CEmailPage::kMsgAction && r.messageId != CMessageView::kMsgBodyRequest) continue;
            if (r.messageId == CEmailPage::kMsgAction) {
                EXPECT_EQ(r.senderId, page->ID());
            }
            found.push_back({r.messageId, IntsOf(r)});
        }
        return found;
    }
    std::tuple<int, int, int> Enabled() {
        const CMessageListPanel* panel = page->GetListPanel();
        const bool inner = page->GetLayout() == CEmailPage::kInMessaging;
        CQMWindow* read = inner ? static_cast<CQMWindow*>(page->GetReadButton()) : panel->GetReadButton();
        CQMWindow* mark = inner ? page->GetMarkButton() : panel->GetMarkButton();
        CQMWindow* remove = inner ? page->GetDeleteButton() : panel->GetDeleteButton();
        return {read->IsEnabled(), mark->IsEnabled(), remove->IsEnabled()};
    }

    CEmailPage* page = nullptr;
};

TEST_F(EmailPageTest, StandAloneTheButtonsAndCountsSitInABandOverTheList) {
    theme.SetMetric(39, 6);
    MakePage(CEmailPage::kStandAlone);
    CRRegionWnd* container = page->GetContainer();
    ASSERT_NE(container, nullptr);
    EXPECT_EQ(container->GetScreenRect(), kPage);
    CMessageListPanel* panel = page->GetListPanel();
    EXPECT_EQ(panel->GetParent(), container);
    const CQMRect band = panel->GetScreenRect();
    // From the right: Read, Mark, Delete, each 100 wide with the gap; the counts take the rest.
    EXPECT_EQ(panel->GetReadButton()->GetScreenRect().Right(), band.Right());
    EXPECT_EQ(panel->GetMarkButton()->GetScreenRect().Right(), band.Right() - 100);
    EXPECT_EQ(panel->GetDeleteButton()->GetScreenRect().Right(), band.Right() - 200);
    EXPECT_EQ(panel->GetReadButton()->GetHeight(), 50);
    EXPECT_EQ(panel->GetCountWnd()->GetScreenRect(), CQMRect(band.x, band.y, band.width - 300, 70));
    EXPECT_EQ(panel->GetList()->GetScreenRect().y, band.y + 70);
    EXPECT_EQ(LabelText(panel->GetCountWnd()->GetFirstCount()), "1");
    EXPECT_EQ(LabelText(panel->GetCountWnd()->GetSecondCount()), "2");
    // A tap on Read never latches it.
    EXPECT_EQ(panel->GetReadButton()->GetSelectionMode(), 3u);
}

TEST_F(EmailPageTest, TheButtonsFollowTheSelectedRow) {
    for (int layout : {CEmailPage::kStandAlone, CEmailPage::kInMessaging}) {
        SCOPED_TRACE(layout);
        MakePage(layout);
        EXPECT_EQ(Enabled(), std::make_tuple(0, 0, 0));
        Tap(1);
        EXPECT_EQ(Enabled(), std::make_tuple(1, 1, 1));
        // Mark is off on an unread row.
        Tap(0);
        EXPECT_EQ(Enabled(), std::make_tuple(1, 0, 1));
        // The row went away in a refill: nothing is selected, nothing can be acted on.
        Fill(page->GetList(), {{0, "ann", "first"}, {1, "dee", "new"}});
        EXPECT_EQ(Enabled(), std::make_tuple(0, 0, 0));
        host->RemoveChild(page);
        delete page;
        page = nullptr;
    }
}

TEST_F(EmailPageTest, ReadingAnUnreadMessageMarksItReadBeforeTheViewOpens) {
    MakePage(CEmailPage::kStandAlone);
    Tap(0);
    std::size_t from = Mark();
    Command(CEmailPage::kCmdRead);
    CMessageView* view = page->GetMessageView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(Requests(from), (Requested{{CEmailPage::kMsgAction, {kMailbox, 0, 1}},
                                    {CMessageView::kMsgBodyRequest, {kMailbox, 0}}}));
    // The view took the list's place in the container; its Back button closes it.
    EXPECT_EQ(view->GetParent(), page->GetContainer());
    EXPECT_EQ(page->GetListPanel()->GetParent(), page->GetContainer());
    EXPECT_FALSE(page->GetListPanel()->IsShown());
    ASSERT_TRUE(PumpUntil([&] { return view->GetSpinner() == nullptr; }));
    {
        servertest::ClockTicker ticker(clock, 1);
        view->GetBackButton()->Click();
    }
    EXPECT_EQ(page->GetMessageView(), nullptr);
    EXPECT_TRUE(page->GetListPanel()->IsShown());

    // A read message opens without a word to the controller but the body request.
    Tap(1);
    from = Mark();
    Command(CEmailPage::kCmdRead);
    ASSERT_NE(page->GetMessageView(), nullptr);
    EXPECT_EQ(Requests(from), (Requested{{CMessageView::kMsgBodyRequest, {kMailbox, 1}}}));
    Command(CEmailPage::kCmdRead);
    EXPECT_EQ(page->GetMessageView(), nullptr);
}

TEST_F(EmailPageTest, MarkAndDeleteNameTheSelectedMessage) {
    MakePage(CEmailPage::kStandAlone);
    std::size_t from = Mark();
    // Nothing selected: nothing to say.
    Command(CEmailPage::kCmdMark);
    Command(CEmailPage::kCmdDelete);
    Command(CEmailPage::kCmdRead);
    EXPECT_TRUE(Requests(from).empty());
    EXPECT_EQ(page->GetMessageView(), nullptr);

    Tap(1);
    Command(CEmailPage::kCmdMark);  // flag 1: back to unread
    Tap(2);
    Command(CEmailPage::kCmdMark);  // any other flag: read
    Command(CEmailPage::kCmdDelete);
    EXPECT_EQ(Requests(from), (Requested{{CEmailPage::kMsgAction, {kMailbox, 1, 0}},
                                    {CEmailPage::kMsgAction, {kMailbox, 2, 1}},
                                    {CEmailPage::kMsgAction, {kMailbox, 2, 2}}}));
}

TEST_F(EmailPageTest, DeleteClosesTheOpenViewFirst) {
    MakePage(CEmailPage::kStandAlone);
    Tap(1);
    Command(CEmailPage::kCmdRead);
    ASSERT_NE(page->GetMessageView(), nullptr);
    const std::size_t from = Mark();
    Command(CEmailPage::kCmdDelete);
    EXPECT_EQ(page->GetMessageView(), nullptr);
    EXPECT_TRUE(page->GetListPanel()->IsShown());
    EXPECT_EQ(Requests(from), (Requested{{CEmailPage::kMsgAction, {kMailbox, 1, 2}}}));
}

TEST_F(EmailPageTest, InsideTheMessagingPageTheButtonsRunAlongTheBottom) {
    MakePage(CEmailPage::kInMessaging);
    CScrollPanel* bar = page->GetButtonPanel();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->GetScreenRect(),
              CQMRect(0, kPage.Bottom() + 1 - CTopBar::Height(), kPage.width, CTopBar::Height()));
    EXPECT_EQ(page->GetReadButton()->GetScreenRect().Right(), kPage.Right());
    EXPECT_EQ(page->GetMarkButton()->GetScreenRect().x, 0);
    EXPECT_EQ(page->GetDeleteButton()->GetScreenRect().x, 100);
    EXPECT_NE(dynamic_cast<CFlatButton*>(page->GetReadButton()), nullptr);
    EXPECT_EQ(page->GetListPanel()->GetScreenRect(),
              CQMRect(0, kPage.y, kPage.width, kPage.height - CTopBar::Height()));
    EXPECT_EQ(page->GetListPanel()->GetCountWnd(), nullptr);
    EXPECT_EQ(page->GetList()->GetCornerRadius(), 0);
    EXPECT_TRUE(page->GetList()->TestListStyle(0x1000000));
    EXPECT_FALSE(page->GetList()->TestListStyle(CListWnd::kFramed));

    // The messaging page places the count box: filled at once, then kept up by the list.
    CommandLog strip(host.get(), {0, 0, 800, 40});
    const CQMRect rest = page->PlaceCountBox(&strip, {10, 0, 500, 40});
    EXPECT_EQ(rest, CQMRect(10, 0, 350, 40));
    CMessageCountBox* box = page->GetCountBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetParent(), &strip);
    EXPECT_EQ(box->GetScreenRect(), CQMRect(360, 0, 150, 40));
    EXPECT_EQ(LabelText(box->GetFirstCount()), "1");
    EXPECT_EQ(LabelText(box->GetSecondCount()), "2");
    Fill(page->GetList(), {{0, "ann", "first"}, {0, "dee", "new"}});
    EXPECT_EQ(LabelText(box->GetFirstCount()), "2");
    EXPECT_EQ(LabelText(box->GetSecondCount()), "0");
    page->DetachCountBox();
    EXPECT_EQ(page->GetCountBox(), nullptr);
}

TEST_F(EmailPageTest, InsideTheMessagingPageReadZoomsTheViewOutOfTheRowAndBack) {
    MakePage(CEmailPage::kInMessaging);
    Tap(1);
    const CQMRect row = page->GetSelectedRowRect();
    EXPECT_EQ(row, page->GetList()->GetItemRectAt(1));
    const std::size_t from = Mark();
    {
        servertest::ClockTicker ticker(clock, 1);
        page->GetReadButton()->Click();
    }
    EXPECT_TRUE(page->GetReadButton()->IsSelected());
    CMessageView* view = page->GetMessageView();
    ASSERT_NE(view, nullptr);
    // The body came while the view waited for it, before it was shown.
    EXPECT_EQ(view->GetSpinner(), nullptr);
    EXPECT_TRUE(view->IsShown());
    EXPECT_EQ(view->GetParent(), page);
    EXPECT_EQ(page->GetListPanel()->GetParent(), page);
    EXPECT_EQ(view->GetScreenRect(), CQMRect(0, kPage.y, kPage.width, kPage.height - CTopBar::Height()));
    EXPECT_EQ(view->GetBackButton(), nullptr);
    EXPECT_EQ(Requests(from), (Requested{{CMessageView::kMsgBodyRequest, {kMailbox, 1}}}));
    // The screen shows the body's line where the list was.
    PaintAll();
    CQMWindow* line = view->GetBody()->GetFirstChild();
    ASSERT_NE(line, nullptr);
    const CQMRect place = line->GetScreenRect();
    int inked = 0;
    for (int y = place.y; y < place.y + place.height; ++y)
        for (int x = place.x; x < place.x + 80; ++x) inked += ScreenAt(x, y) == ToRGB565(line->GetTextColor());
    EXPECT_GT(inked, 0);

    {
        servertest::ClockTicker ticker(clock, 1);
        page->GetReadButton()->Click();
    }
    EXPECT_FALSE(page->GetReadButton()->IsSelected());
    EXPECT_EQ(page->GetMessageView(), nullptr);
    EXPECT_TRUE(page->GetListPanel()->IsShown());
    EXPECT_EQ(page->GetList()->GetSelectedIndex(), 1);
}

TEST_F(EmailPageTest, WithoutABodyTheViewSpinsUntilItIsClosed) {
    controller.OnRequest(CMessageView::kMsgBodyRequest, {});
    controller.Ignore(CMessageView::kMsgBodyRequest);
    MakePage(CEmailPage::kInMessaging);
    Tap(2);
    Command(CEmailPage::kCmdRead);
    ASSERT_NE(page->GetMessageView(), nullptr);
    EXPECT_NE(page->GetMessageView()->GetSpinner(), nullptr);
    const std::size_t from = Mark();
    page->GetReadButton()->SetSelected(1, 0, 0);
    Command(CEmailPage::kCmdDelete);
    EXPECT_FALSE(page->GetReadButton()->IsSelected());
    EXPECT_EQ(page->GetMessageView(), nullptr);
    EXPECT_EQ(Requests(from), (Requested{{CEmailPage::kMsgAction, {kMailbox, 2, 2}}}));
}

TEST_F(EmailPageTest, LayoutControls166And167MakeTheStandAlonePage) {
    RegisterEmailControls();
    for (int type : {166, 167}) {
        SCOPED_TRACE(type);
        CControlDef def;
        def.m_type = type;
        def.m_id = 12;
        CQMWindow* made = CreateControl(nullptr, host.get(), {0, 40, 640, 400}, def, 0, nullptr, 18);
        auto* email = dynamic_cast<CEmailPage*>(made);
        ASSERT_NE(email, nullptr);
        EXPECT_EQ(email->GetMailbox(), 12);
        EXPECT_EQ(email->GetLayout(), CEmailPage::kStandAlone);
        delete made;
    }
}

}  // namespace
