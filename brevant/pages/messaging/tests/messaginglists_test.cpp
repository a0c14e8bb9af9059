// The call log page and the voice message list of a mailbox against the fake controller.
#include <memory>
#include <string>

#include "brevant/graphics/colorfunctions.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/pages/messaging/calllogitem.h"
#include "brevant/pages/messaging/callloglist.h"
#include "brevant/pages/messaging/calllogpage.h"
#include "brevant/pages/messaging/tests/messagingfixture.h"
#include "brevant/pages/messaging/voicemessagelist.h"

namespace {

using messagingtest::At;
using messagingtest::Message;
using messagingtest::MessageRun;
using messagingtest::Messages;
using messagingtest::Text;
using messagingtest::WireRecord;

// One call as CallLog writes it to the wire. A list row shows second ahead of first, so
// "555-0101", "Ann" becomes "Ann|555-0101".
struct Call {
    std::int32_t id;
    CQMTime time;
    const char* first;
    const char* second;
};

// The count is written as given and is not taken from calls.size(), so a test can announce more or
// fewer calls than follow.
CQMMSG CallLog(std::int16_t sender, std::int32_t count, const std::vector<Call>& calls) {
    CQMMSG reply(sender, CCallLogPage::kMsgCallLog);
    reply.PutInt(count);
    for (const Call& c : calls) {
        reply.PutInt(c.id);
        reply.PutTime(c.time);
        reply.PutTimeSpan(CQMTimeSpan(0, 0, 1, 5, 0));
        reply.PutString(CQMString(c.first));
        reply.PutString(CQMString(c.second));
        // No row shows these two ints. They are the last 8 bytes of a call, which the cut cases
        // below rely on when they trim the end of a reply.
        reply.PutInt(8);
        reply.PutInt(9);
    }
    return reply;
}

// A parent that notes the commands its children send.
class Parent : public CQMWindow {
public:
    using CQMWindow::CQMWindow;
    // Ids are kept in arrival order and repeats stay in, so a growing size tells Load that a new
    // command came even when it has the same id as the last one.
    CQMWindow* SendCommand(int id) override {
        commands.push_back(id);
        return this;
    }
    std::vector<int> commands;
};

// The window tree is host, then parent, then the page or list under test. The tests hold raw
// pointers into that tree and delete none of them, so no such pointer may be used after TearDown
// resets the host.
class MessagingLists : public messagingtest::MessagingTest {
protected:
    void SetUp() override {
        MessagingTest::SetUp();
        // The metric is set before the first window is made, so a window that reads it while being
        // built finds this value.
        theme.SetMetric(2, 20);
        MakeHost(800, 480);
        parent = new Parent(host.get(), {0, 0, 800, 480}, CQMWindow::kKindPlain);
        host->AddChild(parent);
    }
    void TearDown() override {
        host.reset();  // before the main window fixture looks for a main window of its own
        MessagingTest::TearDown();
    }
    CCallLogPage* MakeCallLog() {
        auto* page = new CCallLogPage(parent, {0, 0, 800, 400});
        parent->AddChild(page);
        return page;
    }
    // Making the list already sends a request for its mailbox. A test that wants that request
    // answered or ignored has to set up the controller before it calls this.
    CVoiceMessageList* MakeList(std::int32_t mailbox = 12) {
        auto* list = new CVoiceMessageList(parent, {0, 0, 800, 300}, 700, mailbox);
        parent->AddChild(list);
        return list;
    }
    // The list once it took the reply.
    void Load(CQMMSG reply) {
        // The size before delivery is the mark to wait against. Waiting for "some command" would
        // end at once on a second Load in the same test, because the first one's command is still
        // stored.
        const std::size_t before = parent->commands.size();
        // A failed ASSERT leaves Load but not the test that called it, so the checks after a
        // failed Load still run on the old rows.
        ASSERT_TRUE(Deliver(reply, [&] { return parent->commands.size() > before; }));
        EXPECT_EQ(parent->commands.back(), CVoiceMessageList::kListedCommand);
    }
    // Each row as "second|first|date|time", top first; rows number from the top.
    static std::vector<std::string> Rows(CCallLogList* list) {
        std::vector<std::string> rows;
        for (int i = 0; i < list->GetCount(); ++i) {
            auto* item = static_cast<CCallLogItem*>(list->GetItemAt(i));
            // The index stored in the item has to match its position after loading, although the
            // last call received ends up at position 0.
            EXPECT_EQ(item->index, i);
            const CCallLogTexts& t = item->GetTexts();
            rows.push_back(Text(t.second) + "|" + Text(t.first) + "|" + Text(t.date) + "|" + Text(t.time));
        }
        return rows;
    }

    Parent* parent = nullptr;
};


// The expected total of two requests is one for the first show and one for the change notice.
// Making the page, hiding it and showing it a second time add none.
TEST_F(MessagingLists, TheCallLogIsAskedWhenFirstShownAndOnEveryChange) {
    CCallLogPage* page = MakeCallLog();
    // The list keeps 10 pixels free on each side of the page: 800 - 20 = 780 wide and 400 - 20 =
    // 380 high.
    EXPECT_EQ(page->GetList()->GetScreenRect(), CQMRect(10, 10, 780, 380));
    EXPECT_EQ(Count(CCallLogPage::kMsgAskCallLog), 0);
    page->Show(1, 0);
    ASSERT_TRUE(controller.WaitForRecord(CCallLogPage::kMsgAskCallLog));
    page->Show(0, 0);
    page->Show(1, 0);
    // Hidden or not, a change asks again.
    page->Show(0, 0);
    // The notice is addressed to the page's own id and arrives while the page is hidden.
    CQMMSG changed(page->ID(), CCallLogPage::kMsgListsChanged);
    controller.SendNow(qmtest::Frame({WireRecord::From(changed)}));
    ASSERT_TRUE(PumpUntil([&] { return Count(CCallLogPage::kMsgAskCallLog) == 2; }));
    for (const WireRecord& r : controller.Received()) {
        if (r.messageId == CCallLogPage::kMsgAskCallLog) {
            // The request carries the page's id as sender, the same id that the replies in these
            // tests are addressed to.
            EXPECT_EQ(r.senderId, page->ID());
        }
    }
}

// The rows come out in the reverse of the wire order. It is the order of arrival that counts: in
// the next test two calls with the same time are reversed as well.
TEST_F(MessagingLists, TheCallLogShowsTheLastCallOnTop) {
    CCallLogPage* page = MakeCallLog();
    CQMMSG reply = CallLog(page->ID(), 3,
                           {{1, At(2026, 3, 5, 0, 5), "555-0101", "Ann"},
                            {2, At(2026, 3, 6, 12, 30), "555-0102", "Bob"},
                            {3, At(2026, 12, 31, 21, 9), "555-0103", "Cy"}});
    ASSERT_TRUE(Deliver(reply, [&] { return page->GetList()->GetCount() == 3; }));
    // Hours are padded to two places and shown on a 12-hour clock: 0:05 becomes 12:05 AM, 12:30
    // becomes 12:30 PM and 21:09 becomes " 9:09 PM", with one more space ahead of each time.
    EXPECT_EQ(Rows(page->GetList()), (std::vector<std::string>{"Cy|555-0103|Dec 31 Thu|  9:09 PM",
                                                               "Bob|555-0102|Mar 6 Fri| 12:30 PM",
                                                               "Ann|555-0101|Mar 5 Thu| 12:05 AM"}));
}

struct CallLogCase {
    const char* name;
    // Written to the wire as it stands, whatever the size of calls.
    std::int32_t count;
    std::vector<Call> calls;
    int cut;  // bytes dropped off the end
    std::vector<std::string> rows;
};

TEST_F(MessagingLists, ACallLogEndsAtMinusOneAndAtTheFirstMissingField) {
    const CQMTime t = At(2026, 3, 5, 13, 0);
    // Loading ends at the count, at an id of -1 or at the end of the data, whichever comes first.
    // "end mark" drops call 3 though it is there and counted. "only an id" cuts 8 (ints) + 8 + 8
    // (texts) + 12 (length) + 16 (time) = 52 bytes, which leaves the second call its id and gives
    // a row of empty texts. "no count" cuts the 4 bytes of the count itself.
    const std::vector<CallLogCase> cases = {
        {"end mark", 3, {{1, t, "1", "R1"}, {-1, t, "2", "R2"}, {3, t, "3", "R3"}}, 0, {"R1|1|Mar 5 Thu|  1:00 PM"}},
        {"overcounted", 0x7FFFFFFF, {{1, t, "1", "R1"}, {2, t, "2", "R2"}}, 0,
         {"R2|2|Mar 5 Thu|  1:00 PM", "R1|1|Mar 5 Thu|  1:00 PM"}},
        // The second call loses its two ints and its second text: the row shows what came.
        {"cut", 2, {{1, t, "1", "R1"}, {2, t, "2", "R2"}}, 8 + 8, {"|2|Mar 5 Thu|  1:00 PM", "R1|1|Mar 5 Thu|  1:00 PM"}},
        {"only an id", 2, {{1, t, "1", "R1"}, {2, t, "2", "R2"}}, 8 + 8 + 8 + 12 + 16, {"|||", "R1|1|Mar 5 Thu|  1:00 PM"}},
        {"no count", 0, {}, 4, {}},
        {"negative", -2, {{1, t, "1", "R1"}}, 0, {}}};
    // One list serves all cases in turn, so a Load also has to clear the rows of the case before
    // it.
    CCallLogList list(nullptr, {0, 0, 600, 300});
    for (const CallLogCase& c : cases) {
        CQMMSG built = CallLog(0, c.count, c.calls);
        WireRecord wire = WireRecord::From(built);
        // The cut is made in the payload bytes, after the message is encoded, so it can end in the
        // middle of a call.
        wire.data.resize(wire.data.size() - static_cast<std::size_t>(c.cut));
        CQMMSG reply(0, CCallLogPage::kMsgCallLog);
        reply.PutData(wire.data.data(), static_cast<int>(wire.data.size()));
        // The message was just written here, so reading has to be set back to its start before the
        // list takes it.
        reply.ResetRead();
        list.Load(reply);
        EXPECT_EQ(Rows(&list), c.rows) << c.name;
    }
}

// From the right: 125 pixels of time, 125 of date, 200 of the first text, the rest the second.
TEST_F(MessagingLists, CallRowsFillFourColumns) {
    theme.SetMetric(9, 0);
    CCallLogList list(nullptr, {0, 0, 600, 300});
    list.SetTextColor(kText);
    list.SetFontSize(20);
    CQMMSG reply = CallLog(0, 1, {{1, At(2026, 3, 5, 0, 5), "555", "Ann"}});
    reply.ResetRead();
    list.Load(reply);
    ASSERT_EQ(list.GetCount(), 1);
    // One line taller than the row of 60 that is drawn into it.
    CDIBDC image(600, 61);
    image.FillRect(kFace, 0, 0, 600, 61);
    list.DrawItem(&image, list.GetItemAt(0), 0, 60);
    // Samples are taken at y 30, the middle of the row. With 5 pixels free at both ends the
    // columns begin at 595 - 125 = 470, 470 - 125 = 345, 345 - 200 = 145 and 5, and the probes lie
    // one pixel inside each.
    auto text = [&](int x) { return *image.GetPixelAddress(x, 30) == ToRGB565(kText); };
    // Each text starts at its column's left edge (x0 = 5) and ends well before the next.
    for (int x : {6, 146, 346, 471}) EXPECT_TRUE(text(x)) << x;
    // One probe lies in the left margin, the others 5 pixels before the next column begins.
    for (int x : {2, 140, 340, 465}) EXPECT_FALSE(text(x)) << x;
}

// Three requests reach the controller: one from making the list, one after the link change and one
// after the answer. The SendRequest made while the first is still open sends nothing.
TEST_F(MessagingLists, TheVoiceListAsksOnceUntilAnsweredOrTheLinkChanges) {
    CVoiceMessageList* list = MakeList(12);
    WireRecord request;
    ASSERT_TRUE(controller.WaitForRecord(CVoiceMessageList::kMsgAskMessages, &request));
    EXPECT_EQ(request.senderId, list->ID());
    // The request's payload is a single int, the mailbox id.
    EXPECT_EQ(IntsOf(CVoiceMessageList::kMsgAskMessages)[0], std::vector<std::int32_t>{12});
    EXPECT_EQ(list->GetRequestState(), CVoiceMessageList::kWaiting);
    list->SendRequest();
    // A link change drops the open request and sets the state to idle, but does not ask again by
    // itself; the next SendRequest does.
    list->OnConnectionChanged(1);
    EXPECT_EQ(list->GetRequestState(), CVoiceMessageList::kIdle);
    list->SendRequest();
    ASSERT_TRUE(controller.WaitForRecord(CVoiceMessageList::kMsgAskMessages));
    Load(Messages(list->ID(), MessageRun("n")));
    EXPECT_EQ(list->GetRequestState(), CVoiceMessageList::kAnswered);
    // An answered list may be asked again, so this call does send.
    list->SendRequest();
    ASSERT_TRUE(controller.WaitForRecord(CVoiceMessageList::kMsgAskMessages));
    EXPECT_EQ(Count(CVoiceMessageList::kMsgAskMessages), 3);
}

TEST_F(MessagingLists, VoiceMessagesGetTheirTextsAndCounts) {
    CVoiceMessageList* list = MakeList();
    Load(Messages(list->ID(), {{7, At(2026, 3, 5, 0, 5), CQMTimeSpan(0, 0, 1, 15, 0), "555-0101", "Ann", 1},
                                     {8, At(2026, 3, 6, 12, 30), CQMTimeSpan(0, 0, 0, 9, 0), "555-0102", "Bob", 0},
                                     {9, At(2026, 3, 7, 9, 7), CQMTimeSpan(0, 1, 2, 5, 0), "555-0103", "Cy", 3}}));
    ASSERT_EQ(list->GetCount(), 3);
    struct Expected {
        const char *date, *time, *length, *second, *first;
    };
    // Minutes are left out when zero and seconds are padded to two places, so 9 seconds reads " 9
    // sec". Unlike the call log's times, these have no extra leading space.
    const Expected rows[] = {{"Thursday, March 5", "12:05 AM", "1 min 15 sec", "Ann", "555-0101"},
                             {"Friday, March 6", "12:30 PM", " 9 sec", "Bob", "555-0102"},
                             {"Saturday, March 7", " 9:07 AM", "2 min  5 sec", "Cy", "555-0103"}};
    for (int i = 0; i < 3; ++i) {
        const CVoiceMessage* m = list->GetMessageAt(i);
        EXPECT_EQ(Text(m->GetDateText()), rows[i].date) << i;
        EXPECT_EQ(Text(m->GetTimeText()), rows[i].time) << i;
        EXPECT_EQ(Text(m->GetLengthText()), rows[i].length) << i;
        EXPECT_EQ(Text(m->GetSecondText()), rows[i].second) << i;
        EXPECT_EQ(Text(m->GetFirstText()), rows[i].first) << i;
        EXPECT_EQ(m->GetValue(), 5);
    }
    EXPECT_EQ(list->GetMessageAt(2)->GetMessageID(), 9);
    // The last field of a message decides: 1 and 3 both count as new, 0 as old. Kind 1 counts the
    // new ones and kind 2 the old ones.
    EXPECT_EQ(list->GetNewCount(), 2);
    EXPECT_EQ(list->GetOldCount(), 1);
    EXPECT_EQ(list->CountOfKind(1), 2);
    EXPECT_EQ(list->CountOfKind(2), 1);
    EXPECT_EQ(list->CountOfKind(3), 0);
}

TEST_F(MessagingLists, AShortVoiceReplyKeepsWhatCameAndStops) {
    CVoiceMessageList* list = MakeList();
    CQMMSG reply(list->ID(), CVoiceMessageList::kMsgMessages);
    // The count is far above what follows, so the end of the data has to stop the loop.
    reply.PutInt(1000000);
    PutMessage(reply, MessageRun("o")[0]);
    reply.PutInt(2);
    reply.PutTime(At(2026, 3, 5, 9, 7));  // its length and the rest are missing
    // Load waits for the parent's command, so this also shows that a reply cut short is still
    // reported to the parent.
    Load(reply);
    ASSERT_EQ(list->GetCount(), 2);
    const CVoiceMessage* cut = list->GetMessageAt(1);
    EXPECT_EQ(cut->GetMessageID(), 2);
    EXPECT_EQ(Text(cut->GetTimeText()), " 9:07 AM");
    EXPECT_TRUE(cut->GetLengthText().IsEmpty());
    EXPECT_TRUE(cut->GetSecondText().IsEmpty());
    // A message whose last field did not arrive counts as old.
    EXPECT_FALSE(cut->IsNew());

    // Without a count the list empties and the parent hears nothing.
    CQMMSG empty(list->ID(), CVoiceMessageList::kMsgMessages);
    const std::size_t commands = parent->commands.size();
    // Load can't be used here, because it waits for a command that does not come; the emptied list
    // is the sign that the reply was handled.
    ASSERT_TRUE(Deliver(empty, [&] { return list->GetCount() == 0; }));
    EXPECT_EQ(parent->commands.size(), commands);
    EXPECT_EQ(list->GetOldCount(), 0);
}

TEST_F(MessagingLists, AReloadKeepsTheSelectedMessageAndTheScrollPosition) {
    CVoiceMessageList* list = MakeList();
    Load(Messages(list->ID(), MessageRun("oooooooooo", 1)));  // ten rows of 60 in 300
    list->Show(1, 0);
    list->SelectIndex(4, 0);
    // Ten rows of 60 make 600 pixels in a view of 300, so 200 is within the scroll range of 0 to
    // 300.
    list->SetScrollPos(200);
    // Two new messages come in on top: message 5 moves down two rows.
    std::vector<Message> more = MessageRun("nn", 20);
    for (const Message& m : MessageRun("oooooooooo", 1)) more.push_back(m);
    Load(Messages(list->ID(), more));
    // The selection follows the message id and not the row: index 4 held id 5, and two rows
    // inserted above move it to 4 + 2 = 6.
    EXPECT_EQ(list->GetSelectedIndex(), 6);
    EXPECT_EQ(list->GetSelectedMessage()->GetMessageID(), 5);
    EXPECT_EQ(list->GetScrollPos(), 200);
    // Message 5 is gone and the list is shorter: nothing selected, the scroll at its end.
    Load(Messages(list->ID(), MessageRun("oooo", 1)));
    EXPECT_EQ(list->GetSelectedIndex(), -1);
    // Four rows take 240 pixels and fit in the view, so the two bounds together leave 0 as the
    // position.
    EXPECT_LE(list->GetScrollPos(), std::max(0, list->GetContentHeight() - list->RowAreaHeight()));
    EXPECT_GE(list->GetScrollPos(), 0);
}

TEST_F(MessagingLists, KindsAreFoundByPosition) {
    CVoiceMessageList* list = MakeList();
    EXPECT_EQ(list->IndexOfKind(1, 0), 0);  // empty
    Load(Messages(list->ID(), MessageRun("onoon")));
    struct Case {
        int kind, n, index;
    };
    // Here n is the how-manieth of its kind, from 0. In "onoon" the new messages are rows 1 and 4,
    // so (1, 1) gives 4. A third one does not exist and gives 0, which can't be told from a hit on
    // row 0. Kind 3 is looked up as old.
    for (Case c : {Case{1, 0, 1}, {1, 1, 4}, {1, 2, 0}, {2, 0, 0}, {2, 2, 3}, {3, 1, 2}})
        EXPECT_EQ(list->IndexOfKind(c.kind, c.n), c.index) << c.kind << " " << c.n;
    // Here n is a row, and the search goes upwards from the row above it: from row 4 the new
    // message before it is row 1. No match, a row past the end (5) and -1 all give 0.
    for (Case c : {Case{1, 4, 1}, {1, 1, 0}, {2, 4, 3}, {2, 3, 2}, {2, 0, 0}, {2, 5, 0}, {1, -1, 0}})
        EXPECT_EQ(list->PreviousOfKind(c.kind, c.n), c.index) << c.kind << " " << c.n;
    Load(Messages(list->ID(), MessageRun("oo")));
    EXPECT_EQ(list->IndexOfKind(1, 0), 0);  // no new message reads as one at the top
}

TEST_F(MessagingLists, ShowingWaitsForTheAnswerDue) {
    // Registered before the list is made, since the list sends its request at that point.
    controller.OnRequest(CVoiceMessageList::kMsgAskMessages, [](const WireRecord& request) {
        CQMMSG reply = Messages(request.senderId, MessageRun("nn"));
        return std::vector<WireRecord>{WireRecord::From(reply)};
    });
    CVoiceMessageList* list = MakeList();
    list->Show(1, 0);
    // Nothing pumps messages between Show and this check, so Show itself has to wait until the
    // answer is loaded.
    EXPECT_EQ(list->GetCount(), 2);
    EXPECT_EQ(list->GetRequestState(), CVoiceMessageList::kAnswered);

    controller.OnRequest(CVoiceMessageList::kMsgAskMessages, [](const WireRecord& request) {
        CQMMSG reply = Messages(request.senderId, MessageRun("nno"));
        return std::vector<WireRecord>{WireRecord::From(reply)};
    });
    // Asks again although the list is already answered, and returns once the new reply is in; the
    // third row proves it.
    list->LoadListNow();
    EXPECT_EQ(list->GetCount(), 3);
}

TEST_F(MessagingLists, ShowingGivesUpOnAnAnswerThatNeverComes) {
    controller.Ignore(CVoiceMessageList::kMsgAskMessages);
    CVoiceMessageList* list = MakeList();
    list->Show(0, 0);
    {
        // Show waits on the test clock, which the ticker moves on meanwhile so that the wait can
        // run out. The block ends the ticker as soon as Show returns.
        servertest::ClockTicker ticker(clock, 50);
        list->Show(1, 0);
    }
    EXPECT_EQ(list->GetCount(), 0);
    // Giving up the wait does not withdraw the request: the list still counts as waiting, and in
    // that state SendRequest sends nothing.
    EXPECT_EQ(list->GetRequestState(), CVoiceMessageList::kWaiting);
}

TEST_F(MessagingLists, RowsMarkNewMessages) {
    theme.SetMetric(40, 10);
    CVoiceMessageList* list = MakeList();
    list->SetFaceColor(kFace);
    Load(Messages(list->ID(), MessageRun("no")));
    const COLORREF mark = IconColourOf("MARK MSSG");
    for (int i : {0, 1}) {
        CDIBDC image(800, 60);
        image.FillRect(kFace, 0, 0, 800, 60);
        list->DrawItem(&image, list->GetItemAt(i), 0, 60);
        // The mark column is 1.25 rows wide after the margin; its 32-pixel box is centred.
        const std::uint16_t centre = *image.GetPixelAddress(10 + 75 / 2, 30);
        // Message 0 is new and carries the mark, message 1 is old and does not. The probe is at x
        // 10 + 37 = 47.
        EXPECT_EQ(centre == ToRGB565(mark), i == 0) << i;
        // Unselected rows are the face blended towards grey.
        EXPECT_EQ(*image.GetPixelAddress(5, 50), ToRGB565(BlendColorPercent(kFace, 0x505050, 20))) << i;
    }
    // The columns after the mark (x 85): a third for the two texts, the date over the time,
    // and the length in the last 100 pixels; the bands are 40 high about the row's middle.
    list->SetTextColor(kText);
    CDIBDC image(800, 60);
    list->DrawItem(&image, list->GetItemAt(0), 0, 60);
    auto text = [&](int x, int y) { return *image.GetPixelAddress(x, y) == ToRGB565(kText); };
    // The columns share the 705 pixels from 85 to 790: the date starts at 85 + 705 / 3 = 320 and
    // the length at 790 - 100 = 690. The bands cover y 10 to 50 in two lines of 20, so y 15 and 40
    // hit one line each, while 5 and 55 lie outside.
    for (auto [x, y] : {std::pair{86, 15}, {86, 40}, {321, 15}, {321, 40}, {691, 30}}) EXPECT_TRUE(text(x, y)) << x << "," << y;
    for (auto [x, y] : {std::pair{300, 15}, {300, 40}, {86, 5}, {321, 55}, {680, 30}}) EXPECT_FALSE(text(x, y)) << x << "," << y;
}

}  // namespace
