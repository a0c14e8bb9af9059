#include "brevant/pages/email/messagelist.h"

#include "brevant/graphics/colorfunctions.h"
#include "brevant/graphics/tests/pixelcheck.h"
#include "brevant/pages/email/tests/emailfixture.h"

using namespace emailtest;

namespace {

const CQMRect kPlace{10, 20, 600, 300};

class MessageListTest : public EmailTest {
protected:
    void TearDown() override {
        if (panel) {
            host->RemoveChild(panel);
            delete panel;
        }
        if (owner) {
            host->RemoveChild(owner);
            delete owner;
        }
        EmailTest::TearDown();
    }
    // The list in a stand-alone panel, with its count window.
    CMessageList* MakePanel() {
        panel = new CMessageListPanel(host.get(), kPlace, nullptr, kMailbox, CEmailPage::kStandAlone);
        host->AddChild(panel);
        return Style(panel->GetList());
    }
    // A bare list on a window that notes its commands.
    CMessageList* MakeList() {
        owner = new CommandLog(host.get(), kPlace);
        host->AddChild(owner);
        auto* list = new CMessageList(owner, {0, 0, kPlace.width, kPlace.height}, 1004, kMailbox, nullptr);
        list->SetSecondTapCommand(1005);
        owner->AddChild(list);
        return Style(list);
    }
    CMessageList* Style(CMessageList* list) {
        list->SetFontSize(kFont);
        list->SetTextColor(textlisttest::kText);
        list->SetFaceColor(RGB(0, 0, 64));
        return list;
    }
    std::vector<int> ItemIds(CMessageList* list) {
        std::vector<int> ids;
        for (int i = 0; i < list->GetCount(); ++i) ids.push_back(list->GetMessageAt(i)->GetItemId());
        return ids;
    }
    std::vector<std::string> Subjects(CMessageList* list) {
        std::vector<std::string> s;
        for (int i = 0; i < list->GetCount(); ++i) s.push_back(Text(list->GetMessageAt(i)->GetSubject()));
        return s;
    }
    std::pair<std::string, std::string> Counts() {
        CMessageCountWnd* counts = panel->GetCountWnd();
        return {LabelText(counts->GetFirstCount()), LabelText(counts->GetSecondCount())};
    }

    CMessageListPanel* panel = nullptr;
    CommandLog* owner = nullptr;
};

TEST_F(MessageListTest, AsksAtConstructionAndAgainWhenItsOwnMailboxChanges) {
    const std::size_t from = Mark();
    CMessageList* list = MakeList();
    ASSERT_TRUE(Arrived(CMessageList::kMsgListRequest, from));
    const qmtest::WireRecord expected = Ints(list->ID(), CMessageList::kMsgListRequest, {kMailbox});
    EXPECT_EQ(Sent(CMessageList::kMsgListRequest, from)[0].Bytes(), expected.Bytes());

    // Another mailbox's change is no business of this list; its own brings the same request.
    Deliver(Ints(kBroadcastSender, CMessageList::kMsgMailboxChanged, {kOtherMailbox}));
    Deliver(Ints(kBroadcastSender, CMessageList::kMsgMailboxChanged, {kMailbox}));
    ASSERT_TRUE(Arrived(CMessageList::kMsgListRequest, from, 2));
    std::vector<qmtest::WireRecord> requests;
    for (const qmtest::WireRecord& r : SentAfter(from))
        if (r.messageId == CMessageList::kMsgListRequest) requests.push_back(r);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].Bytes(), expected.Bytes());
}

TEST_F(MessageListTest, AReplyReplacesTheRowsNewestRecordOnTopAndUpdatesTheCounts) {
    CMessageList* list = MakePanel();
    Fill(list, {{0, "ann", "first"}, {1, "bob", "second", 12, 31, 9, 7}, {2, "cy", "third"}});
    EXPECT_EQ(Subjects(list), (std::vector<std::string>{"third", "second", "first"}));
    EXPECT_EQ(ItemIds(list), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Text(list->GetMessageAt(1)->GetDateText()), "12/31 9:07 AM");
    EXPECT_EQ(Text(list->GetMessageAt(2)->GetDateText()), "3/14 1:05 PM");
    EXPECT_EQ(list->GetUnreadCount(), 1);
    EXPECT_EQ(Counts(), (std::pair<std::string, std::string>{"1", "2"}));

    // The next reply replaces them all.
    Fill(list, {{0, "dee", "only"}});
    EXPECT_EQ(ItemIds(list), (std::vector<int>{0}));
    EXPECT_EQ(Counts(), (std::pair<std::string, std::string>{"1", "0"}));

    // An empty mailbox.
    Fill(list, {});
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_EQ(Counts(), (std::pair<std::string, std::string>{"0", "0"}));
}

TEST_F(MessageListTest, EveryRefillSendsTheSecondTapCommandUp) {
    CMessageList* list = MakeList();
    Fill(list, {{0, "ann", "first"}});
    Fill(list, {});
    EXPECT_EQ(owner->ids, (std::vector<int>{1005, 1005}));
}

TEST_F(MessageListTest, AListCutShortShowsTheRecordsReadCompletely) {
    CMessageList* list = MakePanel();
    const std::vector<Row> rows = {{0, "ann", "first"}, {1, "bob", "second"}, {1, "cy", "third"}};
    const std::size_t whole = ListReply(0, rows).data.size();
    // Cut inside the third record's subject: two rows, with the ids the controller gave them.
    Deliver(ListReply(list->ID(), rows, -1, static_cast<int>(whole) - 6));
    EXPECT_EQ(Subjects(list), (std::vector<std::string>{"second", "first"}));
    EXPECT_EQ(ItemIds(list), (std::vector<int>{1, 2}));
    EXPECT_EQ(Counts(), (std::pair<std::string, std::string>{"1", "1"}));

    // A count far beyond the record: the rows there are, and no more.
    Deliver(ListReply(list->ID(), {{0, "dee", "alone"}}, 0x7FFFFFFF));
    EXPECT_EQ(Subjects(list), (std::vector<std::string>{"alone"}));
}

TEST_F(MessageListTest, AnEmptyMailboxShowsNoMessages) {
    theme.SetMetric(4, kFont);
    CMessageList* list = MakePanel();
    Fill(list, {{0, "ann", "first"}});
    Fill(list, {});
    PaintAll();
    const int inked = Count(list, {0, 0, list->GetWidth(), list->GetHeight()}, ToRGB565(textlisttest::kText));
    // What the test font has of "No Messages": the lower-case letters and the blank.
    EXPECT_EQ(inked, 9 * 10 * kFont);
}

TEST_F(MessageListTest, TheSenderColumnIsAtMostAThirdOfTheWidth) {
    CMessageList* list = MakePanel();
    Fill(list, {{1, "ann", "a"}});
    EXPECT_EQ(list->GetSenderColumnWidth(), 30);
    Fill(list, {{1, std::string(40, 'w'), "a"}, {1, "bob", "b"}});
    EXPECT_EQ(list->GetSenderColumnWidth(), kPlace.width / 3);
}

// A refill keeps the selection only on the same message: Read, Mark and Delete must never name
// another one to the controller.
TEST_F(MessageListTest, ARefillKeepsTheSelectionOnlyOnTheSameMessage) {
    CMessageList* list = MakePanel();
    const std::vector<Row> rows = {{0, "ann", "first"}, {1, "bob", "second"}, {1, "cy", "third"}};
    Fill(list, rows);
    list->SelectIndex(1, 0);
    Fill(list, rows);
    ASSERT_NE(list->GetSelectedMessage(), nullptr);
    EXPECT_EQ(Text(list->GetSelectedMessage()->GetSubject()), "second");
    EXPECT_TRUE(panel->GetDeleteButton()->IsEnabled());

    // A new message came in: "first" now sits at index 1.
    Fill(list, {{0, "ann", "first"}, {1, "cy", "third"}});
    Fill(list, {{0, "ann", "first"}, {1, "bob", "second"}});
    EXPECT_EQ(list->GetSelectedMessage(), nullptr);
    EXPECT_EQ(list->GetSelectedIndex(), -1);
    EXPECT_FALSE(panel->GetDeleteButton()->IsEnabled());
    EXPECT_FALSE(panel->GetReadButton()->IsEnabled());
}

TEST_F(MessageListTest, RowsOnPixels) {
    theme.SetMetric(38, 0);
    CMessageList* list = MakePanel();
    ASSERT_TRUE(PumpUntil([] { return g_pIconCache->GetIcon(CQMString(CMessageList::kUnreadIcon), 0)->GetState() ==
                                       CIcon::kLoaded; }));
    Fill(list, {{1, "bob", "a subject long enough to wrap into two lines of the column"}, {0, "ann", "hi"}});
    list->SelectIndex(1, 0);
    PaintAll();
    const std::uint16_t green = ToRGB565(textlisttest::kText);
    const std::uint16_t red = ToRGB565(hosttest::kRed);
    const std::uint16_t fill = ToRGB565(BlendColorPercent(RGB(0, 0, 64), CMessageList::kRowGrey, 20));
    // Row 0: unread, not selected. Row 1: read, selected.
    const CQMRect row0 = list->GetItemRectAt(0);
    const CQMRect row1 = list->GetItemRectAt(1);
    // The unselected fill inside the row's frame, beside the icon; the frame's rim, half as bright
    // along the bottom, is added to it.
    EXPECT_EQ(At(list, 30, row0.y + 11), fill);
    const int rimY = row0.y + 2 + (row0.height - 4) - 1;
    EXPECT_EQ(At(list, 30, rimY - 1), fill);
    const std::uint16_t rim = At(list, 30, rimY);
    EXPECT_GT(rim >> 11, fill >> 11);
    EXPECT_GT((rim >> 5) & 63, (fill >> 5) & 63);
    EXPECT_GT(rim & 31, fill & 31);
    // The icon square: at most 32 x 32 in a column of 125 % of the inner height, centred.
    const int inner = row0.height - 4 - 16;
    const int iconLeft = 10 + (inner * 125 / 100) / 2 - 16;
    EXPECT_EQ(At(list, iconLeft + 16, row0.y + row0.height / 2), red);
    // The read row has no icon, and its backdrop is not the plain fill.
    EXPECT_NE(At(list, iconLeft + 16, row1.y + row1.height / 2), red);
    EXPECT_NE(At(list, 30, row1.y + 11), fill);
    // Sender at the left of the rest, the date at the right end, the subject between in two lines.
    const int textLeft = 10 + inner * 125 / 100;
    EXPECT_GT(Count(list, {textLeft, row0.y, 30, row0.height}, green), 0);
    const int dateLeft = list->GetWidth() - 10 - (list->GetDateColumnWidth() + 10);
    EXPECT_GT(Count(list, {dateLeft, row0.y, list->GetDateColumnWidth() + 10, row0.height}, green), 0);
    const int subjectLeft = textLeft + list->GetSenderColumnWidth() + 10;
    // Solid glyphs: two lines are one green band of twice the font's height.
    int greenRows = 0;
    for (int y = row1.y; y < row1.y + row1.height; ++y) greenRows += Count(list, {subjectLeft, y, 100, 1}, green) > 0;
    EXPECT_EQ(greenRows, 2 * kFont);
}

}  // namespace
