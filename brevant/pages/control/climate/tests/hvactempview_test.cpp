// The temperature and humidity views of a thermostat in its scripted modes: boxes placed, shown
// and armed by the mode's mask, a let-go arrow sending its set point, and the bars in the band.
#include "brevant/pages/control/climate/hvactempview.h"

#include <string>

#include "brevant/pages/control/climate/hvacchoicebar.h"
#include "brevant/pages/control/climate/hvacsetpointview.h"
#include "brevant/pages/control/climate/setpointbox.h"
#include "brevant/pages/control/climate/setpointpane.h"
#include "brevant/pages/control/climate/tests/climatefixture.h"
#include "brevant/ui/qm3dbutton.h"
#include "brevant/ui/qmpushbutton.h"
#include "brevant/ui/theme.h"

namespace {

namespace tr = thermostatrecords;
using climatetest::IntsOf;
using qmtest::WireRecord;
using tr::Text;

// The house's thermostat with two more modes: set points shown but not to be changed, and off.
tr::Config HallWithMoreModes() {
    tr::Config config = tr::HallConfig();
    config.modes.push_back({"Eco", 4, 0x003});
    config.modes.push_back({"Off", 0, 0});
    return config;
}

class HVACTempViewTest : public climatetest::ClimateTest {
protected:
    CHVACTempView* Open(int kind, int mode, const tr::Config& config = HallWithMoreModes(), int height = 480) {
        tr::Status status;
        status.mode = mode;
        model = BuildHall(config, status, 800, height);
        if (!model) return nullptr;
        view = Place(new CHVACTempView(wnd, {0, 60, 800, height - 60}, model, kind));
        Run(view, 1100);  // laid out, the boxes at their places
        return view;
    }
    CHVACSetPointView* SetPoints() const { return view->GetSetPointView(); }
    static void Tap(CQMButton* button, int holdMs, const std::function<void(int)>& run) {
        const CQMRect r = button->GetScreenRect();
        button->OnPenDown(r.x + r.width / 2, r.y + r.height / 2, 0);
        run(holdMs);
        button->OnPenUp(r.x + r.width / 2, r.y + r.height / 2, 0);
    }

    CThermostat* model = nullptr;
    CHVACTempView* view = nullptr;
};

TEST_F(HVACTempViewTest, TheModesMaskPlacesShowsAndArmsTheBoxes) {
    const struct {
        int mode;
        const char* shown;  // A and B: S shown, - hidden; then a for armed arrows
        const char* place;  // "side" beside the title, "stack" both right of it, "none"
    } cases[] = {
        {1, "-S-a", "side"},  // heat 0x202: box B only, its arrows working
        {2, "S-a-", "side"},  // cool 0x101
        {3, "SSaa", "stack"},
        {4, "SS--", "stack"},  // 0x003: shown, not to be changed
        {0, "----", "none"},
    };
    for (const auto& c : cases) {
        ASSERT_NE(Open(1, c.mode), nullptr);
        CSetPointBox* boxes[] = {SetPoints()->GetBoxA(), SetPoints()->GetBoxB()};
        std::string shown;
        for (CSetPointBox* box : boxes) shown += box->GetLevel() == 100 ? 'S' : box->GetLevel() == 0 ? '-' : '?';
        for (CSetPointBox* box : boxes) shown += box->GetUpButton()->IsSelfEnabled() ? 'a' : '-';
        EXPECT_EQ(shown, c.shown) << c.mode;

        const CQMRect title = SetPoints()->GetTitle()->GetScreenRect();
        const CQMRect a = boxes[0]->GetScreenRect(), b = boxes[1]->GetScreenRect();
        const CQMRect area = SetPoints()->GetScreenRect();
        const int cx = area.x + area.width / 2;
        const std::string place = c.place;
        if (place == "side") {
            const CQMRect& box = c.shown[0] == 'S' ? a : b;
            EXPECT_EQ(box.x, title.x + title.width) << c.mode;
            EXPECT_NEAR(title.x + (title.width + box.width) / 2, cx, 1) << c.mode;
            EXPECT_EQ(box.y + box.height / 2, title.y + title.height / 2 + (box.height % 2 - title.height % 2) / 2) << c.mode;
        } else if (place == "stack") {
            EXPECT_EQ(a.x, title.x + title.width);
            EXPECT_EQ(b.x, a.x);
            EXPECT_LT(a.y + a.height, b.y);
        } else {
            EXPECT_NEAR(title.x + title.width / 2, cx, 1);
        }
        TearDown();
        SetUp();
    }
}

TEST_F(HVACTempViewTest, TheHumidityViewShowsBothHumidityBoxesInEveryMode) {
    ASSERT_NE(Open(CHVACTempView::kKindHumidity, 1), nullptr);
    EXPECT_EQ(view->GetModeBar(), nullptr);
    EXPECT_EQ(SetPoints()->GetBoxA()->GetTypeID(), 4);
    EXPECT_EQ(SetPoints()->GetBoxA()->GetLevel(), 100);
    EXPECT_EQ(SetPoints()->GetBoxB()->GetLevel(), 100);
    EXPECT_EQ(Text(SetPoints()->GetTitle()->GetTitle()), "Humidity");
    EXPECT_EQ(SetPoints()->GetTitle()->GetValue(), 4500);
    EXPECT_EQ(SetPoints()->GetBoxA()->GetValue(), 4000);
}

// Humidity in whole percent steps by one percent an arrow press (a step in hundredths would jump
// by a hundred, past the limits).
TEST_F(HVACTempViewTest, AnArrowStepsAHumidityInWholePercentByOnePercent) {
    tr::Config percent = HallWithMoreModes();
    percent.percentFlags = 2;
    ASSERT_NE(Open(CHVACTempView::kKindHumidity, 1, percent), nullptr);
    EXPECT_EQ(SetPoints()->GetStep(), 1);
    EXPECT_EQ(Text(SetPoints()->FormatValue(45)), "45%");
    CSetPointBox* box = SetPoints()->GetBoxA();
    const int before = box->GetValue();
    box->SendCommand(CSetPointBox::kCmdUp);
    EXPECT_EQ(box->GetValue(), before + 1);
    // "OffLine" is wider than the temperature the box was sized for: drawn smaller, whole.
    const int room = box->GetWidth() - 100;  // less the arrow column
    const CQMString wide("OffLine");
    UseSolidFont({30, box->GetValueFontSize()});  // glyphs half as wide as high, sizes ascending
    ASSERT_GT(g_pFontServer->GetTextExtent(box->GetValueFontSize(), wide).width, room);
    EXPECT_LE(g_pFontServer->GetTextExtent(box->ValueFontFor(wide, room), wide).width, room);
    EXPECT_EQ(box->ValueFontFor(CQMString("68\xB0"), room), box->GetValueFontSize());
}

TEST_F(HVACTempViewTest, WhileOfflineEveryValueReadsOffLine) {
    ASSERT_NE(Open(1, 1), nullptr);
    EXPECT_EQ(Text(SetPoints()->FormatValue(7000)), "70.0\xB0");
    EXPECT_EQ(Text(SetPoints()->GetHeadingText()), "Inside");
    tr::Status offline;
    offline.mode = CThermostat::kModeOffline;
    Deliver(model, offline);
    EXPECT_EQ(Text(SetPoints()->FormatValue(7000)), "OffLine");
    EXPECT_EQ(Text(SetPoints()->GetStatusText()), "OffLine");
    EXPECT_EQ(Text(SetPoints()->GetHeadingText()), "");
}

TEST_F(HVACTempViewTest, LettingGoOfAnArrowSendsTheSetPointOnce) {
    ASSERT_NE(Open(1, 2), nullptr);  // cool: box A is type 1, set by 2064
    CSetPointBox* box = SetPoints()->GetBoxA();
    ASSERT_EQ(box->GetValue(), 7600);
    for (int i = 0; i < 4; ++i) box->SendCommand(CSetPointBox::kCmdDown);  // 0.5 degree a step
    box->SendCommand(CSetPointBox::kCmdRelease);
    WireRecord sent;
    ASSERT_TRUE(controller.WaitForRecord(2064, &sent));
    EXPECT_EQ(sent.senderId, 0);
    EXPECT_EQ(IntsOf(sent), (std::vector<std::int32_t>{5, 7400}));
    EXPECT_EQ(model->GetSetPoint(1)->GetValue(), 7400);
    // The command's stamp holds the next status request back.
    CQMMSG changed(model->ID(), CThermostat::kMsgStatusChanged);
    model->OnMessage(&changed);
    EXPECT_EQ(model->IsRefreshPending(), 1);
}

TEST_F(HVACTempViewTest, TheBottomBandFollowsTheScreenHeight) {
    const int m40 = CTheme::CurrentMetric(40);
    for (int height : {480, 600}) {
        ASSERT_NE(Open(1, 1, tr::HallConfig(), height), nullptr);
        EXPECT_EQ(CHVACTempView::BandHeight(), (height < 500 ? 42 : 50) + m40 + 20) << height;
        // Three modes and two fans fit: each bar at its wanted width, centred in its share.
        const CQMRect modes = view->GetModeBar()->GetScreenRect(), fans = view->GetFanBar()->GetScreenRect();
        EXPECT_EQ(modes.width, 450);
        EXPECT_EQ(fans.width, 300);
        EXPECT_LT(fans.x + fans.width, modes.x);
        EXPECT_EQ(modes.y + modes.height, height - m40);  // the band inset from the view's bottom
        TearDown();
        SetUp();
    }
}

TEST_F(HVACTempViewTest, TooManyButtonsShareTheBandByTheirCounts) {
    tr::Config config = HallWithMoreModes();
    config.fans.clear();
    ASSERT_NE(Open(1, 1, config), nullptr);
    EXPECT_EQ(view->GetFanBar(), nullptr);
    const CQMRect modes = view->GetModeBar()->GetScreenRect();
    EXPECT_EQ(modes.width, 750);  // five modes, centred alone
    EXPECT_NEAR(modes.x + modes.width / 2, 400, 1);
}

TEST_F(HVACTempViewTest, ModesChangeOnAHeldPressFansOnATap) {
    ASSERT_NE(Open(1, 1), nullptr);
    CHVACChoiceBar* modes = view->GetModeBar();
    CHVACChoiceBar* fans = view->GetFanBar();
    ASSERT_EQ(modes->GetButtonCount(), 5);
    ASSERT_EQ(fans->GetButtonCount(), 2);
    EXPECT_TRUE(modes->GetButton(0)->IsSelected());  // heat
    EXPECT_TRUE(fans->GetButton(0)->IsSelected());
    auto run = [&](int ms) { Run(view, ms); };
    Tap(modes->GetButton(1), 0, run);  // a tap changes no mode
    Tap(fans->GetButton(1), 0, run);
    WireRecord sent;
    ASSERT_TRUE(controller.WaitForRecord(CThermostat::kMsgSetMode, &sent));
    EXPECT_EQ(sent.senderId, 0);
    EXPECT_EQ(IntsOf(sent), (std::vector<std::int32_t>{5, 1, 12}));
    EXPECT_TRUE(fans->GetButton(1)->IsSelected());
    EXPECT_FALSE(fans->GetButton(0)->IsSelected());

    Tap(modes->GetButton(1), 1500, run);  // held until the glow has run round
    ASSERT_TRUE(controller.WaitForRecord(CThermostat::kMsgSetMode, &sent));
    EXPECT_EQ(sent.senderId, model->ID());
    EXPECT_EQ(IntsOf(sent), (std::vector<std::int32_t>{5, 2, 11}));
    EXPECT_TRUE(modes->GetButton(1)->IsSelected());
}

TEST_F(HVACTempViewTest, TheFanBarShowsNoSelectionWhileOffline) {
    ASSERT_NE(Open(1, 1), nullptr);
    tr::Status offline;
    offline.mode = CThermostat::kModeOffline;
    Deliver(model, offline);
    for (int p = 0; p < 2; ++p) EXPECT_FALSE(view->GetFanBar()->GetButton(p)->IsSelected()) << p;
}

TEST_F(HVACTempViewTest, ABarOfTwelveModesHasNoCommandForTheTwelfth) {
    tr::Config config = tr::HallConfig();
    for (int i = 0; i < 9; ++i) config.modes.push_back({"Mode", 20 + i, 0});
    ASSERT_NE(Open(1, 1, config), nullptr);
    CHVACChoiceBar* modes = view->GetModeBar();
    ASSERT_EQ(modes->GetButtonCount(), 12);
    EXPECT_EQ(modes->OnCommand(1011, 1), 0);
    EXPECT_EQ(modes->OnCommand(1010, 1), 1);
    EXPECT_TRUE(modes->GetButton(10)->IsSelected());
    EXPECT_FALSE(modes->GetButton(11)->IsSelected());
}

}  // namespace
