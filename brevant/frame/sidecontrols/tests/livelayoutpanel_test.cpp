#include "brevant/frame/sidecontrols/livelayoutpanel.h"

#include <gtest/gtest.h>

#include "brevant/core/tests/controldefrecord.h"
#include "brevant/frame/sidecontrols/tests/sidecontrolfixture.h"
#include "brevant/ui/rregion.h"

namespace {

using sidetest::Ints;
using sidetest::WireRecord;

constexpr int kKey = 31;
constexpr int kSecondKey = 77;

// A value for every layout class's lane of a coordinate word.
std::int32_t Lanes(std::int32_t v) { return v | v << 8 | v << 16; }

// A region over a quarter of the grid, across from the left.
deftest::Def Region(int column) {
    deftest::Def def;
    def.type = 126;
    def.x = Lanes(column * 64);
    def.y = Lanes(0);
    def.width = Lanes(63);
    def.height = Lanes(127);
    def.face = {0, 200, 0};
    return def;
}

std::vector<std::uint8_t> Concat(std::vector<std::uint8_t> a, const std::vector<std::uint8_t>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class LiveLayoutPanelTest : public sidetest::SideControlTest {
protected:
    CLiveLayoutPanel* Make(int type) {
        return panel = Place(new CLiveLayoutPanel(owner, {100, 50, 400, 200}, -1, type, kSecondKey, kKey, 0));
    }
    int Children() const {
        int n = 0;
        for (CQMWindow* c = panel->GetFirstChild(); c; c = c->GetNextSibling()) ++n;
        return n;
    }
    // The controller pushes a record of the first int and the region definitions.
    void Push(std::int16_t message, std::int32_t first, const std::vector<deftest::Def>& defs, int cutBytes = 0) {
        std::vector<std::uint8_t> data = Concat(Ints({first}), deftest::LayoutData(defs));
        data.resize(data.size() - cutBytes);
        controller.SendNow(qmtest::Frame({{panel->ID(), message, data}}));
    }
    // Pushes and waits until the panel holds that many children.
    bool PushUntil(std::int16_t message, std::int32_t first, const std::vector<deftest::Def>& defs, int children,
                   int cutBytes = 0) {
        Push(message, first, defs, cutBytes);
        return PumpUntil([&] { return Children() == children; });
    }
    // A record the panel must leave alone.
    void PushIgnored(std::int16_t message, std::int32_t first) {
        const int before = Children();
        Push(message, first, {Region(0), Region(1), Region(2)});
        Settle();
        EXPECT_EQ(Children(), before) << message << " " << first;
    }
    // What the panel sends from its destruction on.
    void Destroy() {
        SentSinceFence();
        id = panel->ID();
        Remove(panel);
        panel = nullptr;
    }

    std::int16_t id = 0;
    CLiveLayoutPanel* panel = nullptr;
};

TEST_F(LiveLayoutPanelTest, AKeyedPanelSubscribesAndRebuildsFromItsKeysControls) {
    Make(CLiveLayoutPanel::kTypeKeyed);
    const WireRecord subscribe = NextRecord(CLiveLayoutPanel::kMsgSubscribe);
    EXPECT_EQ(subscribe.senderId, panel->ID());
    EXPECT_EQ(subscribe.data, Ints({kKey}));
    EXPECT_EQ(Next(CLiveLayoutPanel::kMsgWatch), Ints({kKey, panel->ID(), 1}));
    EXPECT_EQ(panel->GetSubscribedKey(), kKey);

    PaintScreen();
    const std::uint16_t before = ScreenAt(panel->ToScreenX(10), panel->ToScreenY(10));
    ASSERT_TRUE(PushUntil(CLiveLayoutPanel::kMsgControls, kKey, {Region(0), Region(1)}, 2));
    // Painted at once: the regions show without a repaint of the screen.
    EXPECT_NE(ScreenAt(panel->ToScreenX(10), panel->ToScreenY(10)), before);
    ExpectScreenShowsTree("live-panel-rebuilt");

    PushIgnored(CLiveLayoutPanel::kMsgControls, kKey + 1);  // another key's
    PushIgnored(CLiveLayoutPanel::kMsgDeviceControls, 1);   // not this panel's kind
    // Cut inside the third definition: the two read whole are built.
    ASSERT_TRUE(PushUntil(CLiveLayoutPanel::kMsgControls, kKey, {Region(2), Region(3), Region(0)}, 2, 10));
    EXPECT_EQ(panel->GetControls().size(), 2u);
    ASSERT_TRUE(PushUntil(CLiveLayoutPanel::kMsgControls, kKey, {}, 0));
    EXPECT_TRUE(panel->GetControls().empty());

    Destroy();
    EXPECT_EQ(SentSinceFence(), std::vector<std::int16_t>{CLiveLayoutPanel::kMsgUnwatch});
    EXPECT_EQ(Next(CLiveLayoutPanel::kMsgUnwatch), Ints({kKey, id}));
}

TEST_F(LiveLayoutPanelTest, AHiddenOrBlockedPanelRebuildsWithoutPainting) {
    Make(CLiveLayoutPanel::kTypeKeyed);
    PaintScreen();
    const std::uint16_t before = ScreenAt(panel->ToScreenX(10), panel->ToScreenY(10));
    panel->Show(0, 0);
    ASSERT_TRUE(PushUntil(CLiveLayoutPanel::kMsgControls, kKey, {Region(0), Region(1), Region(2), Region(3)}, 4));
    EXPECT_EQ(ScreenAt(panel->ToScreenX(10), panel->ToScreenY(10)), before);
    panel->Show(1, 0);
    wnd->SetFullScreenVideo(1);  // the main window blocks the page
    ASSERT_TRUE(PushUntil(CLiveLayoutPanel::kMsgControls, kKey, {Region(0), Region(1), Region(2)}, 3));
    EXPECT_EQ(ScreenAt(panel->ToScreenX(10), panel->ToScreenY(10)), before);
    wnd->SetFullScreenVideo(0);
}

TEST_F(LiveLayoutPanelTest, ShownAgainOrOnLinkUpTheKeyedPanelSubscribesAgain) {
    Make(CLiveLayoutPanel::kTypeKeyed);
    SentSinceFence();
    panel->Show(0, 0);
    EXPECT_TRUE(SentSinceFence().empty());
    panel->Show(1, 0);
    EXPECT_EQ(SentSinceFence(), (std::vector<std::int16_t>{CLiveLayoutPanel::kMsgUnwatch, CLiveLayoutPanel::kMsgSubscribe,
                                                          CLiveLayoutPanel::kMsgWatch}));
    EXPECT_EQ(Next(CLiveLayoutPanel::kMsgUnwatch), Ints({kKey, panel->ID()}));

    // The main window shows its connecting screen while the link is down: time must pass.
    servertest::ClockTicker ticker(clock, 10);
    controller.DropNow();
    ASSERT_TRUE(PumpUntil([&] {
        return Count(CLiveLayoutPanel::kMsgSubscribe) == 3 && Count(CLiveLayoutPanel::kMsgWatch) == 3;
    }));
}

TEST_F(LiveLayoutPanelTest, ADevicePanelOpensItsSecondKeyAndTakesOnlyLiveControlsMarked1) {
    Make(CLiveLayoutPanel::kTypeDevice);
    const WireRecord open = NextRecord(CLiveLayoutPanel::kMsgOpen);
    EXPECT_EQ(open.senderId, panel->ID());
    EXPECT_EQ(open.data, Ints({kSecondKey, panel->ID()}));
    EXPECT_EQ(Next(CLiveLayoutPanel::kMsgAskControls), Ints({kSecondKey}));

    ASSERT_TRUE(PushUntil(CLiveLayoutPanel::kMsgDeviceControls, 1, {Region(0), Region(1), Region(2)}, 3));
    PushIgnored(CLiveLayoutPanel::kMsgDeviceControls, 2);  // another sink's live controls
    PushIgnored(CLiveLayoutPanel::kMsgControls, kKey);

    SentSinceFence();
    panel->Show(0, 0);
    panel->Show(1, 0);  // only the keyed panel renews when shown
    EXPECT_TRUE(SentSinceFence().empty());

    Destroy();
    EXPECT_EQ(SentSinceFence(), std::vector<std::int16_t>{CLiveLayoutPanel::kMsgClose});
    EXPECT_EQ(Next(CLiveLayoutPanel::kMsgClose), Ints({kSecondKey, id}));
}

}  // namespace
