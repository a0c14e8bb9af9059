/*
 * Checks how a controller layout becomes controls on the home page, and what the command and
 * toggle buttons send back when pressed. Layouts pass through the controller's byte format before
 * they are read, either directly into a page or through the prefetch query that a home tab waits
 * on. The tests share the main window through the global pointer, which the fixture's set-up
 * fills. Tests that need an answer or look at sent records log in to the controller first.
 */
#include <gtest/gtest.h>

#include "brevant/core/tabprefetch.h"
#include "brevant/frame/homepage.h"
#include "brevant/frame/hometab.h"
#include "brevant/frame/tests/framefixture.h"
#include "brevant/frame/togglebutton.h"
#include "brevant/ui/controlfactory.h"
#include "brevant/ui/rregion.h"
#include "brevant/ui/textlabel.h"

namespace {

using deftest::Def;
using frametest::DefAt;
using frametest::FrameTest;
using qmtest::WireRecord;

// The definitions are packed as a controller record and read back by ReadControlDefs, so the pages
// get what the real reading code makes of them and not hand-built objects.
CControlDefList Defs(const std::vector<Def>& defs) {
    deftest::Received record(deftest::LayoutData(defs));
    return ReadControlDefs(record.get(), 0);
}

std::vector<CQMWindow*> Children(CQMWindow* window) {
    std::vector<CQMWindow*> children;
    for (CQMWindow* child = window->GetFirstChild(); child; child = child->GetNextSibling()) children.push_back(child);
    return children;
}

// The position is relative to the parent, not to the screen, so a control inside a container is
// compared with the container's own corner as 0, 0.
CQMRect RectIn(CQMWindow* window) {
    return {window->GetLeft(), window->GetTop(), window->GetWidth(), window->GetHeight()};
}

class HomePage : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        MakeFrameWnd();
    }
};

// The grid has 255 units. Column 127 of 800 pixels is 398.4, cut to 398, and the right control
// takes the rest up to 800, which is 402. Scaling its width of 128 alone would give 401 and leave
// the last column bare.
TEST_F(HomePage, ControlsAreScaledFromTheGridWithoutGaps) {
    CHomePage whole(g_pMainWnd, {0, 0, 800, 400}, nullptr, Defs({DefAt(100, 0, 0, 255, 255)}));
    ASSERT_EQ(Children(&whole).size(), 1u);
    EXPECT_EQ(RectIn(whole.GetFirstChild()), CQMRect(0, 0, 800, 400));
    CHomePage halves(g_pMainWnd, {0, 0, 800, 400}, nullptr,
                     Defs({DefAt(100, 0, 0, 127, 255), DefAt(100, 127, 0, 128, 255)}));
    const std::vector<CQMWindow*> controls = Children(&halves);
    ASSERT_EQ(controls.size(), 2u);
    EXPECT_EQ(RectIn(controls[0]), CQMRect(0, 0, 398, 400));
    EXPECT_EQ(RectIn(controls[1]), CQMRect(398, 0, 402, 400));
    EXPECT_EQ(halves.GetPageTypeId(), 5000);
}

TEST_F(HomePage, ADefinitionInsideAnEarlierContainerIsCreatedInIt) {
    // A page of 255 x 255 makes one grid unit one pixel. The second definition, at 120, 110, lies
    // inside the container at 100, 100 and so becomes its child at 20, 10. The third lies outside
    // and stays on the page, although it too comes after the container.
    CHomePage page(g_pMainWnd, {0, 0, 255, 255}, nullptr,
                   Defs({DefAt(126, 100, 100, 100, 100), DefAt(100, 120, 110, 20, 10), DefAt(100, 10, 10, 20, 10)}));
    const std::vector<CQMWindow*> top = Children(&page);
    ASSERT_EQ(top.size(), 2u);
    ASSERT_NE(dynamic_cast<CRRegionWnd*>(top[0]), nullptr);
    const std::vector<CQMWindow*> inner = Children(top[0]);
    ASSERT_EQ(inner.size(), 1u);
    EXPECT_EQ(RectIn(inner[0]), CQMRect(20, 10, 20, 10));
    EXPECT_EQ(RectIn(top[1]), CQMRect(10, 10, 20, 10));
}

// No layout is served here, so the query gets no answer and the tab's constructor waits its full
// time.
TEST_F(HomePage, TheTabWaitsHalfAMinuteForItsLayoutAndWithoutOneHasNoItem) {
    LogInToController();
    CTabPrefetch prefetch(0, CQMString("Home"));
    const std::uint32_t start = platform::TickCount();
    std::unique_ptr<CHomeTab> tab;
    {
        // The constructor blocks this thread while it waits, so the fake clock has to be moved on
        // from elsewhere. The block ends the ticker before the time is compared.
        servertest::ClockTicker ticker(clock, 250);
        tab = std::make_unique<CHomeTab>(prefetch.GetFirstQuery());
    }
    EXPECT_GE(platform::TickCount() - start, static_cast<std::uint32_t>(CHomeTab::kLayoutTimeoutMs));
    EXPECT_TRUE(tab->GetDefinitions().empty());
    EXPECT_EQ(tab->GetItemCount(), 0);
    EXPECT_EQ(tab->GetPage(0, 0), nullptr);
}

TEST_F(HomePage, ALayoutLongerCountedThanSentKeepsTheWholeDefinitions) {
    controller.OnRequest(9621, [](const WireRecord& request) {
        // The record announces five definitions but carries two. The reader has to stop at the end
        // of the data, keep both and still offer the page.
        std::vector<std::uint8_t> data = deftest::LayoutData({DefAt(100, 0, 0, 1, 1, 1), DefAt(100, 0, 0, 1, 1, 2)}, 5);
        return std::vector<WireRecord>{{request.senderId, 9622, data}};
    });
    LogInToController();
    CTabPrefetch prefetch(0, CQMString("Home"));
    CHomeTab tab(prefetch.GetFirstQuery());
    ASSERT_EQ(tab.GetDefinitions().size(), 2u);
    EXPECT_EQ(tab.GetDefinitions()[1].m_id, 2);
    EXPECT_EQ(tab.GetItemCount(), 1);
}

// The buttons are made by the factory, pressed and released as a finger does.
class HomeButtons : public HomePage {
protected:
    // The types must be registered before CreateControl can know them. A null result is handed on
    // without being added, so the casts in the tests are what report an unknown type.
    CQMWindow* Make(int type, int id) {
        RegisterHomeControls();
        CControlDef def;
        def.m_type = type;
        def.m_id = id;
        def.m_caption = CQMString("Lights");
        CQMWindow* control = CreateControl(nullptr, g_pMainWnd, {10, 10, 100, 50}, def, CQMWindow::kNoCommand, nullptr, 0);
        if (control) g_pMainWnd->AddChild(control);
        return control;
    }
    void Press(CQMWindow* button) {
        button->OnPenDown(20, 20, 1);
        button->OnPenUp(20, 20, 1);
    }
    // Waits for at least count records with this id and returns all there are, so a surplus shows
    // in the caller's size check. The list is rebuilt at each look, otherwise a record would be
    // counted once per poll.
    std::vector<WireRecord> Sent(std::int16_t id, std::size_t count) {
        std::vector<WireRecord> sent;
        PumpUntil([&] {
            sent.clear();
            for (const WireRecord& r : ReceivedAfterLogin())
                if (r.messageId == id) sent.push_back(r);
            return sent.size() >= count;
        });
        return sent;
    }
    static std::vector<std::uint8_t> Ints(std::initializer_list<int> values) {
        std::vector<std::uint8_t> bytes;
        for (int v : values) qmtest::AppendInt32(bytes, v);
        return bytes;
    }
};

TEST_F(HomeButtons, TheFactoryMakesThemForTheirTypes) {
    CQMWindow* command = Make(121, 7);
    CQMWindow* momentary = Make(150, 8);
    CQMWindow* toggle = Make(174, 9);
    ASSERT_NE(dynamic_cast<CCommandButton*>(command), nullptr);
    // This second cast is what tells 121 from the toggle types, for a toggle button is used as a
    // CCommandButton below as well.
    EXPECT_EQ(dynamic_cast<CToggleButton*>(command), nullptr);
    ASSERT_NE(dynamic_cast<CToggleButton*>(momentary), nullptr);
    ASSERT_NE(dynamic_cast<CToggleButton*>(toggle), nullptr);
    EXPECT_EQ(static_cast<CCommandButton*>(toggle)->GetControlType(), 174);
    EXPECT_EQ(command->GetTextFormat() & 0xFF, 0x12 | 0x10);
}

// One press and release gives a single 10023 record for type 121, but two records for 150 and 174,
// the first ending in 1 and the second in 0. The 15074 data begins with the id, while the other
// two put a 0 before it.
TEST_F(HomeButtons, EachSendsItsIdAsItsTypeSays) {
    LogInToController();
    Press(Make(121, 7));
    const std::vector<WireRecord> command = Sent(10023, 1);
    ASSERT_EQ(command.size(), 1u);
    EXPECT_EQ(command[0].senderId, 0);
    EXPECT_EQ(command[0].data, Ints({0, 7}));
    Press(Make(150, 8));
    const std::vector<WireRecord> momentary = Sent(10090, 2);
    ASSERT_EQ(momentary.size(), 2u);
    EXPECT_EQ(momentary[0].data, Ints({0, 8, 1}));
    EXPECT_EQ(momentary[1].data, Ints({0, 8, 0}));
    Press(Make(174, 9));
    const std::vector<WireRecord> toggle = Sent(15074, 2);
    ASSERT_EQ(toggle.size(), 2u);
    EXPECT_EQ(toggle[0].data, Ints({9, 1}));
    EXPECT_EQ(toggle[1].data, Ints({9, 0}));
    // Nothing else reached the controller from the toggles; 10023 only once.
    EXPECT_EQ(Sent(10023, 1).size(), 1u);
}

}  // namespace
