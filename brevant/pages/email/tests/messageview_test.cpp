/*
 * Each test builds a real message view under a page, feeds it body records as the controller would
 * send them, and checks the child windows that result. Requests are read back from the controller
 * side, while replies are addressed to the view's own ID. Labels and pictures are then compared by
 * text, position and, for a JPEG, by painted pixels. The fixture holds one view at a time, so a
 * test that needs a second one drops the first before making it.
 */
#include "brevant/pages/email/messageview.h"

#include "brevant/graphics/tests/jpegmaker.h"
#include "brevant/pages/email/tests/emailfixture.h"
#include "brevant/ui/busyspinner.h"
#include "brevant/ui/dibwnd.h"
#include "brevant/ui/flatlistwnd.h"
#include "brevant/ui/qm3dbutton.h"
#include "brevant/ui/qmscrollbar.h"

using namespace emailtest;

namespace {

constexpr int kItemId = 6;
// With a scroll-bar width of 10 the body's corner radius is 4: margins of 8 beside a 100-pixel
// column, and 4 on the right once the bar is there.
constexpr int kViewWidth = 116;
// The view's width less both margins: 116 - 2 * 8 = 100. At ten pixels a character this holds ten
// characters, which the wrapping cases count on.
constexpr int kColumn = 100;
const CQMRect kPlace{20, 10, kViewWidth, 200};

// One flat colour, so a correct decode gives nearly the same pixel everywhere and the test needs
// no reference picture.
std::vector<std::uint8_t> RedJpeg(int width, int height) {
    return MakeJpeg(width, height, [](int, int) { return Rgb8{255, 0, 0}; });
}

class MessageViewTest : public EmailTest {
protected:
    void SetUp() override {
        EmailTest::SetUp();
        theme.SetMetric(10, 10);
        theme.SetMetric(38, 0);
        page = new CEmailPage(host.get(), {0, 0, 800, 480}, kFont, kMailbox, CEmailPage::kInMessaging);
        host->AddChild(page);
    }
    // The view goes before the page, because it was constructed with a pointer to that page. The
    // base teardown comes last, since both removals still use the host.
    void TearDown() override {
        DropView();
        host->RemoveChild(page);
        delete page;
        EmailTest::TearDown();
    }
    // Overwrites the remembered pointer, so an earlier view must go through DropView first or
    // nothing would delete it. The item is a local that ends with this call, so later checks of
    // the header lines cannot lean on it.
    CMessageView* MakeView(int layout = CEmailPage::kInMessaging, CQMRect place = kPlace) {
        const CMessageItem item(nullptr, kItemId, CQMString("ann"), CQMString("3/14 1:05 PM"), CQMString("hello"), 1);
        view = new CMessageView(host.get(), place, page, item, layout);
        host->AddChild(view);
        return view;
    }
    // Clearing the pointer lets a test drop its view early and TearDown call this again without a
    // second delete.
    void DropView() {
        if (!view) return;
        host->RemoveChild(view);
        delete view;
        view = nullptr;
    }
    // Looks at the body's direct children only and keeps their sibling order. The tests read that
    // order as top to bottom.
    template <class T>
    std::vector<T*> BodyChildren() {
        std::vector<T*> found;
        for (CQMWindow* w = view->GetBody()->GetFirstChild(); w; w = w->GetNextSibling())
            if (auto* t = dynamic_cast<T*>(w)) found.push_back(t);
        return found;
    }
    std::vector<std::string> Lines() {
        std::vector<std::string> lines;
        for (CTextLabel* label : BodyChildren<CTextLabel>()) lines.push_back(LabelText(label));
        return lines;
    }

    CEmailPage* page = nullptr;
    CMessageView* view = nullptr;
};

TEST_F(MessageViewTest, AsksForItsBodyAndSpinsUntilItIsLaidOut) {
    // The mark is taken before the view exists, because construction alone must bring the request.
    const std::size_t from = Mark();
    MakeView();
    ASSERT_TRUE(Arrived(CMessageView::kMsgBodyRequest, from));
    EXPECT_EQ(Sent(CMessageView::kMsgBodyRequest, from)[0].Bytes(),
              Ints(view->ID(), CMessageView::kMsgBodyRequest, {kMailbox, kItemId}).Bytes());
    ASSERT_NE(view->GetSpinner(), nullptr);
    Deliver(Body(1).Text({"hi"}).To(view->ID()));
    EXPECT_EQ(view->GetSpinner(), nullptr);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"hi"}));
}

TEST_F(MessageViewTest, AParagraphBecomesOneLabelPerLine) {
    struct Case {
        const char* text;
        int width;
        std::vector<std::string> lines;
    };
    // Ten characters fit in kColumn. In "aaa-bbbbbbbbb" the break falls before the hyphen, which
    // is kept, unlike a blank: "-bbbbbbbbb" is exactly ten characters and fills the second line.
    const Case cases[] = {
        {"", kColumn, {}},
        {"short", kColumn, {"short"}},
        // Breaks before the last blank within ten characters of the width; the blank is dropped.
        {"aaaa bbbb cccc", kColumn, {"aaaa bbbb", "cccc"}},
        {"aaa-bbbbbbbbb", kColumn, {"aaa", "-bbbbbbbbb"}},
        // A word longer than ten characters is cut at the width.
        {"abcdefghijklmnop", kColumn, {"abcdefghij", "klmnop"}},
        {"ab\ncd", kColumn, {"ab", "cd"}},
        {"ab\r\n  cd", kColumn, {"ab", "cd"}},
        // Narrower than one character: one a line, and the paragraph ends.
        {"abc", 5, {"a", "b", "c"}},
        {"abc", 0, {"a", "b", "c"}},
    };
    MakeView();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Lines() reads the whole body, so labels left from the previous case would be counted in
        // this one.
        view->GetBody()->RemoveAllChildren();
        const CQMRect column(8, 0, c.width, 200);
        const int y = view->LayoutParagraph(view->GetBody(), CQMString(c.text), 30, column);
        EXPECT_EQ(Lines(), c.lines);
        // The returned y is where the next paragraph starts. Empty text makes no label but still
        // takes one line, hence at least 1: "" gives 30 + kFont, and "ab\ncd" gives 30 + 2 *
        // kFont.
        EXPECT_EQ(y, 30 + kFont * static_cast<int>(std::max<std::size_t>(c.lines.size(), 1)));
        int top = 30;
        for (CTextLabel* label : BodyChildren<CTextLabel>()) {
            EXPECT_EQ(label->GetTop(), top);
            EXPECT_EQ(label->GetLeft(), 8);
            EXPECT_EQ(label->GetWidth(), c.width);
            top += kFont;
        }
    }
}

TEST_F(MessageViewTest, ABodyShowsItsTextAndPicturesAndDropsTheOtherParts) {
    MakeView();
    const std::vector<std::uint8_t> jpeg = RedJpeg(30, 20);
    // The count of 7 takes in the lone Int(0) as a part of its own. The parts that are not shown
    // must still be stepped over by their full length, or "end" would not be found.
    Deliver(Body(7)
                .Text({"", "", ""})
                .Bytes(2, {1, 2, 3})
                .Bytes(CMessageBodyPart::kJpeg, jpeg)
                .Bytes(4, {})
                .Int(0)
                .Bytes(5, std::vector<std::uint8_t>(9, 7))
                .Text({"end"})
                .To(view->ID()));
    // Below the corner radius: three empty lines, the picture at its own size, the last line.
    const std::vector<CDIBWnd*> pictures = BodyChildren<CDIBWnd>();
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0]->GetLeft(), 8);
    // The three empty paragraphs leave no labels, yet each moves the picture down by one line.
    EXPECT_EQ(pictures[0]->GetTop(), 4 + 3 * kFont);
    EXPECT_EQ(pictures[0]->GetWidth(), 30);
    EXPECT_EQ(pictures[0]->GetHeight(), 20);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"end"}));
    EXPECT_EQ(BodyChildren<CTextLabel>()[0]->GetTop(), 4 + 3 * kFont + 20);
    EXPECT_EQ(view->GetBody()->GetScrollBar(), nullptr);

    PaintAll();
    // JPEG is lossy, so each RGB565 channel gets some leeway: red at least 28 of 31, green at most
    // 6 of 63, blue at most 3 of 31.
    const auto isRed = [](std::uint16_t p) { return (p >> 11) >= 28 && ((p >> 5) & 63) <= 6 && (p & 31) <= 3; };
    int reds = 0;
    // Leaves out a two-pixel edge of the 30 x 20 picture, so 26 x 16 = 416 pixels must be red.
    for (int y = 2; y < 18; ++y)
        for (int x = 2; x < 28; ++x) reds += isRed(At(pictures[0], x, y));
    EXPECT_EQ(reds, 26 * 16);
}

TEST_F(MessageViewTest, BadPartsAreLeftOutAndTheRestStays) {
    MakeView();
    std::vector<std::uint8_t> cut = RedJpeg(30, 20);
    cut.resize(cut.size() / 2);
    // An undecodable picture, then a byte count beyond the record: what came before stays.
    Deliver(Body(4)
                .Text({"one"})
                .Bytes(CMessageBodyPart::kJpeg, cut)
                .Text({"two"})
                .Bytes(2, {1, 2, 3, 4}, 0x7FFFFFF0)
                .To(view->ID()));
    EXPECT_TRUE(BodyChildren<CDIBWnd>().empty());
    EXPECT_EQ(Lines(), (std::vector<std::string>{"one", "two"}));
    EXPECT_EQ(view->GetSpinner(), nullptr);

    // A body cut inside its second paragraph: the first shows.
    DropView();
    MakeView();
    qmtest::WireRecord shortBody = Body(2).Text({"first", "second"}).Text({"never"}).To(view->ID());
    // Twenty-four bytes take away the whole last part and reach into "second", so the record ends
    // before its stated two parts do.
    shortBody.data.resize(shortBody.data.size() - 24);
    Deliver(shortBody);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"first"}));
}

TEST_F(MessageViewTest, ABodyTallerThanTheViewIsLaidOutAgainBesideAScrollBar) {
    MakeView();
    std::vector<std::string> paragraphs;
    for (int i = 0; i < 15; ++i) paragraphs.push_back(std::string(1, static_cast<char>('a' + i)));
    Deliver(Body(1).Text(paragraphs).To(view->ID()));
    ASSERT_NE(view->GetBody()->GetScrollBar(), nullptr);
    // Each letter appears once, so the labels of the first layout, made before the bar was known
    // to be needed, must be gone.
    EXPECT_EQ(Lines(), paragraphs);
    // The bar took its width, and the right margin is the side strip alone.
    for (CTextLabel* label : BodyChildren<CTextLabel>()) {
        EXPECT_EQ(label->GetLeft(), 8);
        // 116 - 10 - 8 - 4 = 94 pixels, six fewer than without the bar.
        EXPECT_EQ(label->GetWidth(), kViewWidth - 10 - 8 - 4);
    }
    EXPECT_EQ(view->GetSpinner(), nullptr);
}

TEST_F(MessageViewTest, WaitingForTheBodyEndsWithItOrAfterFiveSeconds) {
    MakeView();
    // Nothing is delivered to the view here, so WaitForBody itself has to take the reply in.
    controller.SendNow(Body(1).Text({"quick"}).To(view->ID()).Bytes());
    view->WaitForBody();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"quick"}));

    // No answer: five seconds on the panel's clock, then the view goes on spinning.
    DropView();
    MakeView();
    const std::uint32_t start = platform::TickCount();
    {
        // Moves the clock on while WaitForBody blocks this thread. The inner block stops the
        // ticker before the elapsed time is read.
        servertest::ClockTicker ticker(clock, 50);
        view->WaitForBody();
    }
    EXPECT_GE(platform::TickCount() - start, CMessageView::kBodyWaitMs);
    ASSERT_NE(view->GetSpinner(), nullptr);
    EXPECT_TRUE(Lines().empty());
}

TEST_F(MessageViewTest, OnlyTheStandAloneViewHasABackButtonAndHeaderLines) {
    theme.SetMetric(39, 5);
    MakeView(CEmailPage::kStandAlone, {0, 0, 600, 400});
    ASSERT_NE(view->GetBackButton(), nullptr);
    EXPECT_EQ(view->GetBackButton()->GetCommandId(), CEmailPage::kCmdBack);
    EXPECT_EQ(view->GetBackButton()->GetScreenRect(), CQMRect(0, 10, 100, 50));
    EXPECT_EQ(LabelText(view->GetHeaderLine(0)), "ann");
    EXPECT_EQ(LabelText(view->GetHeaderLine(1)), "3/14 1:05 PM");
    EXPECT_EQ(LabelText(view->GetHeaderLine(2)), "hello");
    // The 100-pixel button plus the 5 set for metric 39 above. The body starts at the same left
    // edge.
    EXPECT_EQ(view->GetHeaderLine(2)->GetLeft(), 105);
    EXPECT_EQ(view->GetHeaderLine(2)->GetTop(), 2 * kFont);
    EXPECT_EQ(view->GetBody()->GetLeft(), 105);
    EXPECT_EQ(view->GetBody()->GetTop(), CMessageView::kHeaderHeight);

    DropView();
    MakeView();
    EXPECT_EQ(view->GetBackButton(), nullptr);
    EXPECT_EQ(view->GetHeaderLine(0), nullptr);
    EXPECT_EQ(view->GetBody()->GetTop(), 0);
}

}  // namespace
