/*
 * Checks CAudioTextView, which subscribes to the texts of one object and shows four lines and a
 * transient text over the first. A test makes the view, pushes records built by Text and compares
 * what Shown reads back from the labels. The transient has its own life: a record can replace the
 * lines and leave it alone, and it goes blank by the clock, which the tests advance with Run.
 */
#include "brevant/pages/media/controls/audiotextview.h"

#include "brevant/pages/media/controls/tests/layoutfixture.h"
#include "brevant/ui/textlabel.h"

namespace {

using layouttest::Ints;

constexpr int kControl = 31;
const CQMRect kPlace{100, 100, 400, 100};

class TextViewTest : public layouttest::LayoutTest {
protected:
    CAudioTextView* MakeView(const CQMRect& rect = kPlace) {
        layouttest::Definition d;
        d.type = 161;
        d.id = kControl;
        d.style[0] = layouttest::kFontSize;
        return Make<CAudioTextView>(d, rect);
    }
    static qmtest::WireRecord Text(std::int16_t sink, std::vector<std::string> lines, int flag,
                                   const std::string& transient, std::int32_t kind = 0) {
        // The order is kind, lines, flag, transient. With fewer than four lines the record ends
        // after them, and the flag and transient arguments are dropped; this is how a short record
        // is made.
        CQMMSG record(sink, CAudioTextView::kMsgText);
        record.PutInt(kind);
        for (const std::string& line : lines) record.PutString(CQMString(line.c_str()));
        if (lines.size() == 4) {
            record.PutInt(flag);
            record.PutString(CQMString(transient.c_str()));
        }
        return qmtest::WireRecord::From(record);
    }
    // Five strings: the four lines from top to bottom and the transient last.
    static std::vector<std::string> Shown(const CAudioTextView* v) {
        std::vector<std::string> texts;
        for (int i = 0; i < CAudioTextView::kLines; ++i) texts.push_back(Str(v->GetLine(i)->GetText()));
        texts.push_back(Str(v->GetTransient()->GetText()));
        return texts;
    }
    static CQMRect Place(const CQMWindow* w) { return {w->GetLeft(), w->GetTop(), w->GetWidth(), w->GetHeight()}; }
    // The right quarter of the first row, on the screen.
    CQMRect TransientArea(const CAudioTextView* v) { return v->GetTransient()->GetScreenRect(); }
};

TEST_F(TextViewTest, SubscribesWhenMadeAndOnEachReconnectionAndEndsWhenDeleted) {
    std::size_t from = Mark();
    CAudioTextView* v = MakeView();
    const std::int16_t sink = v->ID();
    const std::vector<qmtest::WireRecord> made = Sent(CAudioTextView::kMsgSubscribe, from);
    ASSERT_EQ(made.size(), 1u);
    // The view's own ID appears twice, as the sender and as the second value next to the object.
    EXPECT_EQ(made[0].Bytes(), zonerecords::Ints(sink, 4720, {kControl, sink}).Bytes());
    std::vector<qmtest::WireRecord> all = controller.Received();
    std::vector<std::int16_t> ids;
    for (std::size_t i = from; i < all.size(); ++i) ids.push_back(all[i].messageId);
    // The subscription has to go out ahead of the first request for the text.
    EXPECT_EQ(std::vector<std::int16_t>(ids.begin(), ids.begin() + 2), (std::vector<std::int16_t>{4720, 4724}));
    EXPECT_EQ(Sent(CAudioTextView::kMsgTextRequest, from)[0].Bytes(), zonerecords::Ints(sink, 4724, {kControl}).Bytes());

    from = Mark();
    // The loss of the connection sends nothing; its return sends both records once more. One of
    // each is therefore expected from the two calls.
    v->OnConnectionChanged(0);
    v->OnConnectionChanged(1);
    EXPECT_EQ(SentInts(CAudioTextView::kMsgSubscribe, from), (std::vector<Ints>{{kControl, sink}}));
    EXPECT_EQ(SentInts(CAudioTextView::kMsgTextRequest, from), (std::vector<Ints>{{kControl}}));

    from = Mark();
    // Deleting the view must end the subscription with the same pair of values that began it.
    Drop(v);
    const std::vector<qmtest::WireRecord> ended = Sent(CAudioTextView::kMsgUnsubscribe, from);
    ASSERT_EQ(ended.size(), 1u);
    EXPECT_EQ(ended[0].Bytes(), zonerecords::Ints(sink, 4722, {kControl, sink}).Bytes());
}

TEST_F(TextViewTest, TheTransientTextShowsForASecondFromItsLatestRecord) {
    CAudioTextView* v = MakeView();
    Fence();
    PaintAll();
    // Serves twice: the transient must change this area, and its end must bring it back exactly.
    const std::vector<std::uint16_t> empty = Pixels(TransientArea(v));

    Push(Text(v->ID(), {"One", "Two", "Three", "Four"}, 1, "Vol 20"));
    EXPECT_EQ(Shown(v), (std::vector<std::string>{"One", "Two", "Three", "Four", "Vol 20"}));
    PaintAll();
    EXPECT_NE(Pixels(TransientArea(v)), empty) << "the transient text is drawn";

    // Counted from the first record, the second comes at 600 ms and the third at 1200. The check
    // at 1600 is exactly 1000 ms after the second and still finds the text; at 1610 it is gone.
    // Had the first record set the end, it would have gone before the third.
    Run(600);
    Push(Text(v->ID(), {"One", "Two", "Three", "Four"}, 1, "Vol 21"));  // restarts the second
    Run(600);
    Push(Text(v->ID(), {"1", "2", "3", "4"}, 0, ""));  // flag 0: the transient stays
    EXPECT_EQ(Shown(v), (std::vector<std::string>{"1", "2", "3", "4", "Vol 21"}));
    Run(400);  // 1000 ms after the second record: not more than a second yet
    EXPECT_EQ(Str(v->GetTransient()->GetText()), "Vol 21");
    Run(10);
    EXPECT_EQ(Str(v->GetTransient()->GetText()), "");
    PaintAll();
    EXPECT_EQ(Pixels(TransientArea(v)), empty);
    Run(2000);
    EXPECT_EQ(Shown(v), (std::vector<std::string>{"1", "2", "3", "4", ""}));
}

// A sink that reads the first int of every 4725 from where the record stands.
class KindSink : public CMessageSink {
public:
    void OnMessage(CQMMSG* record) override {
        // GetInt reads on from the current position, so a record that an earlier sink has read to
        // its end yields no value here.
        std::int32_t value = -1;
        if (record->MessageID() == CAudioTextView::kMsgText && record->GetInt(&value)) kinds.push_back(value);
    }
    std::vector<std::int32_t> kinds;
};

TEST_F(TextViewTest, ARecordOfAnotherKindChangesNothingAndAShortOneBlanksWhatItLacks) {
    CAudioTextView* v = MakeView();
    Fence();
    KindSink other;  // registered after the view: it reads what the view left
    other.NewID();
    server.AddSink(&other);
    Push(Text(0x7FFF, {"One", "Two", "Three", "Four"}, 1, "Vol"));
    // The last argument makes this kind 1, so none of its texts may show, its transient included.
    Push(Text(0x7FFF, {"Keypad", "page", "", ""}, 1, "x", 1));
    EXPECT_EQ(Shown(v), (std::vector<std::string>{"One", "Two", "Three", "Four", "Vol"}));
    // Two of the four lines are missing and turn blank, while the transient stays because the
    // record ends before the flag.
    Push(Text(0x7FFF, {"Short", "record"}, 0, ""));
    EXPECT_EQ(Shown(v), (std::vector<std::string>{"Short", "record", "", "", "Vol"}));
    // The sink is a local object and must leave the server's list before it goes out of scope.
    server.RemoveSink(&other);
    // Just the record the view turned down is still readable from its first int; the two of kind 0
    // give this sink nothing.
    EXPECT_EQ(other.kinds, (std::vector<std::int32_t>{1}));
}

TEST_F(TextViewTest, FourEqualRowsWithTheTransientInTheRightQuarterOfTheFirst) {
    CAudioTextView* v = MakeView({10, 10, 103, 50});
    // 50 / 4 gives rows of 12 pixels, at 0, 12, 24 and 36, with 2 pixels left over at the bottom.
    for (int i = 0; i < CAudioTextView::kLines; ++i) EXPECT_EQ(Place(v->GetLine(i)), CQMRect(0, 12 * i, 103, 12)) << i;
    // A quarter of 103 is 25 in whole pixels, so the label starts at 103 - 25 = 78 and ends flush
    // with the right edge.
    EXPECT_EQ(Place(v->GetTransient()), CQMRect(78, 0, 25, 12));
}

}  // namespace
