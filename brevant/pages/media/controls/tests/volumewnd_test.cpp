#include "brevant/pages/media/controls/volumewnd.h"

#include "brevant/graphics/dibserv.h"
#include "brevant/pages/media/controls/mediacontrols.h"
#include "brevant/pages/media/kit/tests/zonefixture.h"
#include "brevant/ui/controlfactory.h"
#include "brevant/ui/qm3dbutton.h"
#include "brevant/ui/spineditwnd.h"
#include "brevant/ui/theme.h"

using zonetest::IntsOf;

namespace {

constexpr int kControl = 12;
const CQMRect kPlace{100, 200, 400, 60};

class VolumeWndTest : public zonetest::ZoneTest {
protected:
    void SetUp() override {
        zonetest::ZoneTest::SetUp();
        MakeHost(800, 480);
        g_pImageService = &faces;  // the bar's shaded faces
        RegisterMediaControls();
        MakeZone();
    }
    void TearDown() override {
        DropWindow();
        zonetest::ZoneTest::TearDown();
        g_pImageService = nullptr;
    }

    CVolumeWnd* MakeWindow(int levelKey = 0) {
        CControlDef def;
        def.m_type = 151;
        def.m_id = kControl;
        def.m_variant = static_cast<std::int8_t>(levelKey);
        CQMWindow* made = CreateControl(nullptr, host.get(), kPlace, def, 0, nullptr, 0);
        window = dynamic_cast<CVolumeWnd*>(made);
        EXPECT_NE(window, nullptr);
        host->AddChild(made);
        return window;
    }
    void DropWindow() {
        if (!window) return;
        host->RemoveChild(window);
        delete window;
        window = nullptr;
    }
    // The controller's level list for this window's object.
    void Levels(std::vector<std::int32_t> values, std::int16_t messageId = CVolumeWnd::kMsgLevels,
                std::int32_t object = kControl) {
        values.insert(values.begin(), object);
        controller.SendNow(zonerecords::Ints(window->ID(), messageId, values).Bytes());
        // A fence behind it: the zone's refresh reaches the listener after the list was read.
        responder.Push(zonerecords::Ints(0, 4009, {}));
        listener.calls.clear();
        EXPECT_TRUE(PumpUntil([this] { return !listener.calls.empty(); }));
    }
    // The values of the 4121 records sent from the mark on; waits for a fence record first.
    std::vector<std::vector<std::int32_t>> LevelsSent(std::size_t from) {
        CQMMSG fence(0, 4780);
        server.Send(&fence);
        EXPECT_TRUE(Arrived(4780, from));
        std::vector<std::vector<std::int32_t>> sent;
        for (const qmtest::WireRecord& r : Sent(CVolumeWnd::kMsgSetLevel, from)) {
            EXPECT_EQ(r.senderId, window->ID());
            sent.push_back(IntsOf(r));
        }
        return sent;
    }
    void Press(int command) { window->GetBar()->GetPlusButton()->SendCommand(command); }
    // The screen's pixels under the window after the whole tree was painted.
    std::vector<std::uint16_t> Pixels() {
        PaintAll();
        std::vector<std::uint16_t> pixels;
        for (int y = kPlace.y; y < kPlace.y + kPlace.height; ++y)
            for (int x = kPlace.x; x < kPlace.x + kPlace.width; ++x) pixels.push_back(ScreenAt(x, y));
        return pixels;
    }
    // A bare bar at the same place, showing the value.
    std::vector<std::uint16_t> BareBarPixels(int value) {
        DropWindow();
        auto* bar = new CSpinEditWnd(host.get(), kPlace, 1000, 0, 100, CTheme::CurrentMetric(3),
                                     CTheme::CurrentMetric(0), CTheme::CurrentMetric(1), CSpinEditWnd::k3DButtons, 0,
                                     nullptr);
        host->AddChild(bar);
        bar->SetValue(value, 0, 0, 1);
        std::vector<std::uint16_t> pixels = Pixels();
        host->RemoveChild(bar);
        delete bar;
        return pixels;
    }

    CDIBServer faces;
    CVolumeWnd* window = nullptr;
};

TEST_F(VolumeWndTest, AsksForTheLevelsOnceWithItsSink) {
    const std::size_t from = Mark();
    MakeWindow();
    ASSERT_TRUE(Arrived(CVolumeWnd::kMsgLevelRequest, from));
    std::vector<qmtest::WireRecord> asked = Sent(CVolumeWnd::kMsgLevelRequest, from);
    ASSERT_EQ(asked.size(), 1u);
    const auto s = static_cast<std::uint16_t>(window->ID());
    EXPECT_EQ(asked[0].Bytes(), (std::vector<std::uint8_t>{static_cast<std::uint8_t>(s & 0xFF),
                                                          static_cast<std::uint8_t>(s >> 8), 0x17, 0x10, 4, 0, 0, 0,
                                                          0x0C, 0, 0, 0}));
    EXPECT_EQ(window->GetBar()->GetValue(), -1);
}

// The road of a volume change: a tap, the record, the controller's answer and the zone's push.
TEST_F(VolumeWndTest, APlusTapTravelsToTheControllerAndTheAnswerMovesTheBar) {
    MakeWindow();
    Levels({1, 0, 40});
    Run(300);
    EXPECT_EQ(window->GetBar()->GetValue(), 40);
    const std::vector<std::uint16_t> at40 = Pixels();

    const std::size_t from = Mark();
    clock.Advance(101);
    CQM3DButton* plus = window->GetBar()->GetPlusButton();
    const int x = plus->ToScreenX(plus->GetWidth() / 2), y = plus->ToScreenY(plus->GetHeight() / 2);
    plus->OnPenDown(x, y, 1);
    plus->OnPenUp(x, y, 0);
    EXPECT_EQ(window->GetBar()->GetValue(), 41);
    EXPECT_EQ(LevelsSent(from), (std::vector<std::vector<std::int32_t>>{{kControl, 0, 41}}));

    // The controller answers with the level its device reached, to the window and to the zone.
    Levels({1, 0, 43});
    responder.Push(zonerecords::Volume(0, 43, 0, 3, 4005));
    listener.calls.clear();
    ASSERT_TRUE(PumpUntil([this] { return !listener.calls.empty(); }));
    EXPECT_EQ(listener.calls[0], std::make_pair(zonetest::kZone, 0x0004));
    EXPECT_EQ(zone->GetVolumeLevel(), 43);
    Run(300);
    EXPECT_EQ(window->GetBar()->GetValue(), 43);
    const std::vector<std::uint16_t> at43 = Pixels();
    EXPECT_NE(at43, at40);

    EXPECT_EQ(at40, BareBarPixels(40));
    EXPECT_EQ(at43, BareBarPixels(43));
}

// The pumping lets fake time pass, so each step sets the tick it runs at.
TEST_F(VolumeWndTest, ButtonStepsAreThrottledAndTheLastValueFollowsAtRest) {
    MakeWindow();
    Levels({1, 0, 98});
    Run(300);
    const std::size_t from = Mark();
    const std::uint32_t t = 0x20000000u;
    clock.SetTick(t);
    Press(CVolumeWnd::kPlusCommand);  // 99, at once
    clock.SetTick(t + 50);
    Press(CVolumeWnd::kPlusCommand);  // 100, within 100 ms: unsent
    clock.SetTick(t + 90);
    Press(CVolumeWnd::kPlusCommand);  // still 100
    EXPECT_TRUE(window->IsSendPending());
    clock.SetTick(t + 250);
    window->OnIdle(0);  // not more than 250 ms yet
    EXPECT_TRUE(window->IsSendPending());
    clock.SetTick(t + 251);
    window->OnIdle(0);
    EXPECT_FALSE(window->IsSendPending());
    clock.SetTick(t + 2000);
    window->OnIdle(0);
    EXPECT_EQ(window->GetBar()->GetValue(), 100);
    EXPECT_EQ(LevelsSent(from), (std::vector<std::vector<std::int32_t>>{{kControl, 0, 99}, {kControl, 0, 100}}));
}

TEST_F(VolumeWndTest, MinusAtZeroSendsZeroAgainAndABarWithoutALevelStepsToZero) {
    MakeWindow(5);
    const std::size_t from = Mark();
    clock.SetTick(0x30000000u);
    Press(CVolumeWnd::kMinusCommand);  // -1 clamps to 0
    EXPECT_EQ(window->GetBar()->GetValue(), 0);
    clock.SetTick(0x30000000u + 101);
    Press(CVolumeWnd::kMinusCommand);
    EXPECT_EQ(LevelsSent(from), (std::vector<std::vector<std::int32_t>>{{kControl, 5, 0}, {kControl, 5, 0}}));
}

TEST_F(VolumeWndTest, ADragSendsOnceAfterItsRest) {
    MakeWindow();
    Levels({1, 0, 10});
    Run(300);
    const std::size_t from = Mark();
    const std::uint32_t t = 0x40000000u;
    clock.SetTick(t);
    window->GetBar()->SetValue(30, 0, 0, 1);
    window->GetBar()->SendCommand(CVolumeWnd::kBarCommand);  // what the bar says while dragged
    clock.SetTick(t + 200);
    window->GetBar()->SetValue(35, 0, 0, 1);
    window->GetBar()->SendCommand(CVolumeWnd::kBarCommand);
    clock.SetTick(t + 450);
    window->OnIdle(0);  // 250 ms after the last move: not yet
    EXPECT_TRUE(window->IsSendPending());
    // A level list meanwhile is ignored, even its later matching pair.
    Levels({2, 0, 70, 0, 71});
    EXPECT_EQ(window->GetBar()->GetValue(), 35);
    clock.SetTick(t + 451);
    window->OnIdle(0);
    EXPECT_EQ(LevelsSent(from), (std::vector<std::vector<std::int32_t>>{{kControl, 0, 35}}));
}

TEST_F(VolumeWndTest, LevelListsForOthersOrWithoutPairsChangeNothing) {
    MakeWindow(2);
    Levels({1, 2, 30}, CVolumeWnd::kMsgLevels, 13);  // another object
    Levels({0, 2, 30});                              // no pairs
    Levels({2, 2});                                  // shorter than its count
    Levels({1, 1, 30});                              // another key
    Run(300);
    EXPECT_EQ(window->GetBar()->GetValue(), -1);
    Levels({2, 1, 20, 2, 60}, CVolumeWnd::kMsgObjectState);
    Run(300);
    EXPECT_EQ(window->GetBar()->GetValue(), 60);
}

}  // namespace
