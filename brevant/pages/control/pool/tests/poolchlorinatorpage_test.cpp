// The chlorinator view polling the fake controller: outputs, super-chlorination and the salt
// bar from its replies, and the commands its arrows and buttons send.
#include <gtest/gtest.h>

#include <memory>

#include "brevant/graphics/colorfunctions.h"
#include "brevant/pages/control/pool/poolchlorinatorpage.h"
#include "brevant/pages/control/pool/tests/poolfixture.h"
#include "brevant/ui/editwnd.h"
#include "brevant/ui/qm3dbutton.h"
#include "brevant/ui/textlabel.h"
#include "brevant/ui/theme.h"

namespace {

using namespace pooltest;
using calendartest::Text;
using Page = CPoolChlorinatorPage;

// The seven integers of a status reply, in the order they go on the wire. Unless a test changes
// them, the pool runs at 40 %, the spa at 10 %, and the salt is 68 units of 50 ppm, which the page
// shows as 3400 ppm.
struct Chlorinator {
    int present = 1, active = 1, pool = 40, spa = 10, saltUnits = 68, unused = 0, hours = 0;
};

// What the controller answers to each poll; a reply cut short when asked.
struct Script {
    Chlorinator state;
    // A negative value leaves the reply whole. A whole reply is 7 integers of 4 bytes, 28 in all,
    // so 24 cuts off the hours and nothing else.
    int keepBytes = -1;
    bool silent = false;
};

// Sets the page against a scripted controller. A test calls Open() first, since the page needs the
// window and the model, then changes State() and runs the clock on to the next poll to see what
// the page makes of it.
class PoolChlorinatorPageTest : public PoolViewTest {
protected:
    void SetUp() override {
        PoolViewTest::SetUp();
        // The script is held by pointer and read at each poll, so a change made through State() or
        // Controller() shows from the next reply on. The page's commands do not alter it: whatever
        // was sent, the next poll reports the scripted state.
        Answer(pool::kMsgChlorinatorStatus, [script = m_pScript](const WireRecord& r) {
            if (script->silent) return WireRecord{r.senderId, 12599, {}};  // ends the wait without a reply
            CQMMSG reply(r.senderId, 12573);
            const Chlorinator& c = script->state;
            for (int v : {c.present, c.active, c.pool, c.spa, c.saltUnits, c.unused, c.hours}) reply.PutInt(v);
            WireRecord wire = WireRecord::From(reply);
            if (script->keepBytes >= 0) wire.data.resize(static_cast<std::size_t>(script->keepBytes));
            return wire;
        });
    }
    // Put() hands the page to the fixture, which deletes it in TearDown before the model it points
    // into. No poll has gone out yet when this returns.
    Page* Make() { return Put(new Page(wnd, PageRect(), model.get())); }
    // The page made and its first poll answered.
    Page* Polled() {
        Page* page = Make();
        // One millisecond past the interval, so that the tick is due when the idle step looks at
        // the clock.
        Idle(Page::kTimerMs + 1);
        return page;
    }
    int Polls(std::size_t mark) { return static_cast<int>(SentSince(mark, pool::kMsgChlorinatorStatus).size()); }
    Chlorinator& State() { return m_pScript->state; }
    Script& Controller() { return *m_pScript; }

private:
    // Shared with the responder, which may run while the test ends.
    std::shared_ptr<Script> m_pScript = std::make_shared<Script>();
};

TEST_F(PoolChlorinatorPageTest, PollsAtTheFirstTickThenAfterFiveQuietSeconds) {
    Open();
    const std::size_t mark = Mark();
    Page* page = Make();
    EXPECT_EQ(Polls(mark), 0);
    Idle(Page::kTimerMs + 1);
    EXPECT_EQ(Polls(mark), 1);
    EXPECT_EQ(Last(mark, pool::kMsgChlorinatorStatus), (std::vector<std::int32_t>{0}));
    // Four more ticks end just over 4 s after the first poll, short of the 5 s; the fifth crosses
    // them.
    for (int i = 0; i < 4; ++i) Idle(Page::kTimerMs + 1);
    EXPECT_EQ(Polls(mark), 1) << "4 s after the poll";
    Idle(Page::kTimerMs + 1);
    EXPECT_EQ(Polls(mark), 2);

    // A local change puts the next poll off by another 5 s.
    Idle(4000);
    // Four ticks from here make over 8 s since the second poll, yet the count stays 2 because the
    // quiet time now runs from this command.
    page->SendCommand(Page::kCmdPoolUp);
    for (int i = 0; i < 4; ++i) Idle(Page::kTimerMs + 1);
    EXPECT_EQ(Polls(mark), 2);
    Idle(Page::kTimerMs + 1);
    EXPECT_EQ(Polls(mark), 3);
}

TEST_F(PoolChlorinatorPageTest, RepliesSetOutputsHoursAndThePanel) {
    Open();
    State().hours = 4;
    Page* page = Polled();
    EXPECT_EQ(page->GetPoolBar()->GetValue(), 40);
    EXPECT_EQ(Text(page->GetPoolBar()->GetText()), "40 %");
    EXPECT_EQ(page->GetSpaBar()->GetValue(), 10);
    EXPECT_EQ(Text(page->GetHoursLabel()->GetText()), "4 Hours");
    EXPECT_FALSE(page->GetStartButton()->IsEnabled());
    EXPECT_TRUE(page->GetStopButton()->IsEnabled());

    // Not active: outputs and hours count as 0.
    State().active = 0;
    // Stop polls at once, so the page learns of the inactive state without the clock moving. The
    // reply still says 40 % and 4 hours; the zeros are the page's own reading of it.
    page->SendCommand(Page::kCmdStop);
    EXPECT_EQ(page->GetPoolBar()->GetValue(), 0);
    EXPECT_EQ(Text(page->GetHoursLabel()->GetText()), "Off");
    EXPECT_TRUE(page->GetStartButton()->IsEnabled());
    EXPECT_FALSE(page->GetStopButton()->IsEnabled());

    // No chlorinator: the outputs grey out, the salt bar goes on.
    State() = Chlorinator{};
    State().present = 0;
    Idle(Page::kPollMs + 1);
    EXPECT_FALSE(page->GetOutputPanel()->IsEnabled());
    EXPECT_EQ(page->GetPoolBar()->GetValue(), 0);
    State().present = 1;
    Idle(Page::kPollMs + 1);
    EXPECT_TRUE(page->GetOutputPanel()->IsEnabled());
    EXPECT_EQ(page->GetPoolBar()->GetValue(), 40);
}

TEST_F(PoolChlorinatorPageTest, ShortSilentAndSaltlessRepliesKeepWhatIsShown) {
    Open();
    Page* page = Polled();
    EXPECT_EQ(Text(page->GetSaltBar()->GetText()), "Salt Level: 3400 ppm");
    // The page stores the reported units in the model as well, in the word the fallback below
    // reads.
    EXPECT_EQ(model->m_statusWords[3], 68);
    State().pool = 90;
    // The new pool output lies within the 24 bytes that are left, yet the bar stays at 40: a short
    // reply is dropped whole, not read as far as it goes.
    Controller().keepBytes = 24;
    Idle(Page::kPollMs + 1);
    EXPECT_EQ(page->GetPoolBar()->GetValue(), 40);
    Controller().keepBytes = -1;
    Controller().silent = true;
    Idle(Page::kPollMs + 1);
    EXPECT_EQ(page->GetPoolBar()->GetValue(), 40);

    // No salt level from the chlorinator: the one the model keeps.
    Controller().silent = false;
    State().saltUnits = 0;
    // Set after the earlier polls, since a reply with a salt level overwrites this word. 52 units
    // give 52 * 50 = 2600 ppm, and the 90 % shows that the rest of a reply without salt is still
    // taken.
    model->m_statusWords[3] = 52;
    Idle(Page::kPollMs + 1);
    EXPECT_EQ(page->GetPoolBar()->GetValue(), 90);
    EXPECT_EQ(Text(page->GetSaltBar()->GetText()), "Salt Level: 2600 ppm");
    EXPECT_EQ(page->GetSaltBar()->GetValue(), 19);
}

TEST_F(PoolChlorinatorPageTest, ArrowsStepWithinTheirRangesAndCommandsGoOut) {
    Open();
    State().pool = 99;
    State().spa = 2;
    Page* page = Polled();
    page->OnCommand(Page::kCmdPoolUp, 3);  // three repeats at once
    page->SendCommand(Page::kCmdSpaDown);
    // From 2, one step and then two repeats would give -1; the output stops at 0, as the pool's 99
    // + 3 stops at 100.
    page->OnCommand(Page::kCmdSpaDown, 2);
    EXPECT_EQ(page->GetPoolBar()->GetValue(), 100);
    EXPECT_EQ(page->GetSpaBar()->GetValue(), 0);
    EXPECT_EQ(Text(page->GetPoolBar()->GetText()), "100 %");
    std::size_t mark = Mark();
    page->SendCommand(Page::kCmdOutputRelease);
    // After the leading 0 come the pool and spa outputs, a flag that is 1 from Start and Stop but
    // 0 here, and the hours.
    EXPECT_EQ(Last(mark, pool::kMsgSetChlorinator), (std::vector<std::int32_t>{0, 100, 0, 0, 0}));

    // The arrows keep the hours within 1 to 96, so even a step down from 0 lands on 1.
    page->SendCommand(Page::kCmdHoursDown);
    EXPECT_EQ(page->GetHours(), 1);
    EXPECT_TRUE(page->GetStartButton()->IsEnabled());
    page->OnCommand(Page::kCmdHoursUp, 200);
    EXPECT_EQ(page->GetHours(), 96);
    page->SendCommand(Page::kCmdHoursUp);
    EXPECT_EQ(page->GetHours(), 96);
    EXPECT_EQ(Text(page->GetHoursLabel()->GetText()), "96 Hours");
    page->OnCommand(Page::kCmdHoursDown, 95);
    EXPECT_EQ(Text(page->GetHoursLabel()->GetText()), "1 Hour");
    page->OnCommand(Page::kCmdHoursUp, 5);

    // Start and Stop poll at once.
    mark = Mark();
    page->SendCommand(Page::kCmdStart);
    EXPECT_EQ(Last(mark, pool::kMsgSetChlorinator), (std::vector<std::int32_t>{0, 100, 0, 1, 6}));
    EXPECT_EQ(Polls(mark), 1);
    mark = Mark();
    page->SendCommand(Page::kCmdStop);
    // The poll that followed Start put the scripted 99 and 2 back over the stepped 100 and 0, and
    // Stop sends the outputs the page holds by then.
    EXPECT_EQ(Last(mark, pool::kMsgSetChlorinator), (std::vector<std::int32_t>{0, 99, 2, 1, 0})) << "as polled";
    EXPECT_EQ(Polls(mark), 1);
}

TEST_F(PoolChlorinatorPageTest, TheChemistryControllerRunsTheOutputs) {
    // Must come before Open(), which builds the model from the configuration as it stands.
    config.equipment = CPoolModel::kChemistryController;
    Open();
    Page* page = Polled();
    EXPECT_EQ(page->GetPoolBar(), nullptr);
    EXPECT_EQ(page->GetStartButton(), nullptr);
    int notices = 0;
    std::vector<std::string> rows;
    for (CQMWindow* w = page->GetOutputPanel()->GetFirstChild(); w; w = w->GetNextSibling()) {
        notices += Text(w->GetText()) == "IntelliChem in Control";
        if (Text(w->GetText()).ends_with(" Output") && w != page->GetOutputPanel()->GetFirstChild())
            rows.push_back(Text(w->GetText()));  // the first is the panel's title
    }
    EXPECT_EQ(notices, 2);
    EXPECT_EQ(rows, (std::vector<std::string>{"Pool Output", "Spa Output"}));
    EXPECT_EQ(Text(page->GetSaltBar()->GetText()), "Salt Level: 3400 ppm");
}

TEST_F(PoolChlorinatorPageTest, SaltBarPositionsAndBands) {
    // The colours are 0x00BBGGRR, so 0x0000FF is red. The bands end at 2600, 2800 and 4500 ppm,
    // each limit belonging to the lower band. The positions fit straight lines between 19, 36 and
    // 79 at those limits: 3400 gives 36 + 600 * 43 / 1700 = 51, rounded down. The two billion row
    // checks that a huge level ends at 100 without overflowing on the way.
    const struct {
        int ppm, position;
        COLORREF colour;
    } cases[] = {
        {0, 0, 0x0000FF},     {1800, 2, 0x0000FF},  {1850, 2, 0x0000FF},    {2600, 19, 0x0000FF},
        {2601, 19, 0x00C8FF}, {2700, 27, 0x00C8FF}, {2800, 36, 0x00C8FF},   {3400, 51, 0x00FF00},
        {4500, 79, 0x00FF00}, {4501, 79, 0x80FF80}, {5000, 100, 0x80FF80}, {2000000000, 100, 0x80FF80},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Page::SaltBarPosition(c.ppm), c.position) << c.ppm;
        EXPECT_EQ(Page::SaltBandColour(c.ppm), c.colour) << c.ppm;
    }
    Open();
    State().saltUnits = 0;
    // No tick follows, so the salt bar shows the model's level from the moment the page is made.
    Page* page = Make();
    EXPECT_EQ(Text(page->GetSaltBar()->GetText()), "Salt Level: 0 ppm");
    EXPECT_EQ(page->GetSaltBar()->GetValue(), 0);
    EXPECT_EQ(page->GetSaltBar()->GetBarColor(), BlendColor(0x0000FF, page->GetSaltBar()->GetBackColor(), 0.15));
}

TEST_F(PoolChlorinatorPageTest, TheAdviceBandsAreOutlinedAndTinted) {
    Open();
    Page* page = Make();
    PaintScreen();
    const CQMWindow* frames = page->GetBandFrames();
    const CQMRect r = frames->GetScreenRect();
    const COLORREF face = frames->GetFaceColor();
    EXPECT_EQ(ScreenPixel(r.x, r.y + r.height / 2), ToRGB565(CTheme::CurrentColour(4)));
    EXPECT_EQ(ScreenPixel(r.x + 1, r.y + 1), ToRGB565(BlendColor(face, 0x0000FF, 0.35)));
    // The first band ends at 19 % of the width, the bar position of 2600 ppm, so the frames line
    // up with the salt bar's scale.
    EXPECT_EQ(ScreenPixel(r.x + r.width * 19 / 100, r.y + 1), ToRGB565(CTheme::CurrentColour(4))) << "the shared edge";
    EXPECT_EQ(ScreenPixel(r.x + r.width * 19 / 100 + 1, r.y + 1), ToRGB565(BlendColor(face, 0x00C8FF, 0.35)));
    EXPECT_EQ(ScreenPixel(r.x + r.width - 2, r.y + 1), ToRGB565(BlendColor(face, 0x80FF80, 0.35)));
}

TEST_F(PoolChlorinatorPageTest, HoursTextByWidth) {
    // The word needs a width of at least 40; at 39 the bare number is left. Zero and negative
    // hours read Off even in a narrow label.
    const struct {
        int hours, width;
        const char* text;
    } cases[] = {{0, 100, "Off"}, {-3, 20, "Off"}, {1, 100, "1 Hour"}, {12, 40, "12 Hours"}, {12, 39, "12"}, {1, 39, "1"}};
    for (const auto& c : cases) EXPECT_EQ(Text(Page::HoursText(c.hours, c.width)), c.text) << c.hours << " " << c.width;
}

}  // namespace
