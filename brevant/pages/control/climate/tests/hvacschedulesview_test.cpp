// The schedules view of the HVAC page: a tab per schedule, weekday buttons per day program, the
// day's editor, and the saves that leaving a day program or the panel makes.
#include "brevant/pages/control/climate/hvacschedulesview.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "brevant/pages/control/climate/hvacentryeditor.h"
#include "brevant/pages/control/climate/hvacfieldstepper.h"
#include "brevant/pages/control/climate/hvacholdwnd.h"
#include "brevant/pages/control/climate/hvacschedulepanel.h"
#include "brevant/pages/control/climate/scheduledaygrid.h"
#include "brevant/pages/control/climate/tests/climatefixture.h"
#include "brevant/ui/housemodelist.h"
#include "brevant/ui/qmpushbutton.h"
#include "brevant/ui/scrollstrip.h"
#include "brevant/ui/tabstrippanel.h"
#include "brevant/ui/theme.h"
#include "common/serversend.h"

namespace {

namespace tr = thermostatrecords;
using climatetest::IntsOf;
using qmtest::WireRecord;
using tr::Text;

// Hosts the schedules view in a plain window and checks both what it shows and which records it
// sends to a scripted controller. SetUp answers the mode list and the saves, and loads three house
// modes before a view exists, since the tabs take their names from them. Open makes the model
// first and the view on top of it; Close deletes the view while the model still lives, because a
// panel that goes may still save. SentDuring puts a fence record on either side of an action and
// returns what arrived between the two.
constexpr std::int16_t kFence = 9999;

class HVACSchedulesViewTest : public climatetest::ClimateTest {
protected:
    void SetUp() override {
        ClimateTest::SetUp();
        // The reply holds a count and then a name and an icon for each mode. The order matters:
        // Home, Away and Night are bits 0x1, 0x2 and 0x4 of a schedule's id.
        controller.OnRequest(CHouseModeList::kMsgModeList, [](const WireRecord& request) {
            CQMMSG reply(request.senderId, CHouseModeList::kMsgModeList + 1);
            reply.PutInt(3);
            for (const char* name : {"Home", "Away", "Night"}) {
                reply.PutString(CQMString(name));
                reply.PutString(CQMString("I_MODE"));
            }
            return std::vector<WireRecord>{WireRecord::From(reply)};
        });
        // A save is answered by an empty record to its sender.
        controller.OnRequest(CThermostat::kMsgScheduleSave, [](const WireRecord& request) {
            return std::vector<WireRecord>{{request.senderId, CThermostat::kMsgScheduleSave + 1, {}}};
        });
        MakePageWnd({{0, "Home"}}, 800, screenHeight);
        // The controller's refresh notice has the main window load the house modes.
        WireRecord refresh{kBroadcastSender, CMainWnd::kMsgRefresh, {}};
        qmtest::AppendInt32(refresh.data, 0);
        controller.SendNow(refresh.Bytes());
        // The list is loaded from the window's idle work, so OnIdle is called on each turn until
        // all three modes are in.
        ASSERT_TRUE(PumpUntil([&] {
            wnd->OnIdle(0);
            return wnd->GetHouseModeList()->GetCount() == 3;
        }));
        holder = Place(new CQMWindow(wnd, {0, 0, 800, screenHeight}, CQMWindow::kKindPlain));
    }
    // The view keeps a plain pointer to the model, and a second Open replaces that model, so an
    // earlier view must be closed before.
    CHVACSchedulesView* Open(const tr::Config& config = tr::HallConfig()) {
        model = MakeModel(config);
        view = new CHVACSchedulesView(holder, holder->GetClientRect(), model.get());
        holder->AddChild(view);
        return view;
    }
    // Taken out of the holder before it is deleted, so that the holder is not left with a dangling
    // child. Its going is what makes the panel save and stop watching.
    void Close() {
        holder->RemoveChild(view);
        delete view;
        view = nullptr;
    }
    CHVACSchedulePanel* Panel() const { return view->GetPanel(); }
    // The count of records the controller got, once everything sent so far has come in: a
    // record sent now comes after them.
    std::size_t Fence() {
        SendInts(0, kFence, {});
        EXPECT_TRUE(controller.WaitForRecord(kFence));
        // The count includes the fence itself, which makes it the index of the next record to
        // come.
        return controller.Received().size();
    }
    std::vector<WireRecord> SentDuring(const std::function<void()>& action) {
        const std::size_t from = Fence();
        action();
        // One less, to leave out the closing fence. If the first fence is the 12th record and the
        // action sends two, the second fence is the 15th, and the range from 12 up to 14 holds
        // just those two.
        const std::size_t to = Fence() - 1;
        const std::vector<WireRecord> all = controller.Received();
        return {all.begin() + static_cast<std::ptrdiff_t>(from), all.begin() + static_cast<std::ptrdiff_t>(to)};
    }
    std::vector<std::int16_t> IdsDuring(const std::function<void()>& action) {
        std::vector<std::int16_t> ids;
        for (const WireRecord& r : SentDuring(action)) ids.push_back(r.messageId);
        return ids;
    }
    // One letter per weekday button from Sunday on, so "-SSSSS-" means Monday to Friday.
    std::string Selected() const {
        std::string flags;
        for (int w = 0; w < Panel()->GetWeekdayButtonCount(); ++w) flags += Panel()->GetWeekdayButton(w)->IsSelected() ? 'S' : '-';
        return flags;
    }
    // An edit of the shown day's first entry.
    void Edit() { Panel()->GetDayView()->GetRow(0)->GetStepper(1)->OnCommand(CHVACFieldStepper::kCmdRight, 1); }

    int screenHeight = 480;
    CQMWindow* holder = nullptr;
    CHVACSchedulesView* view = nullptr;
    std::unique_ptr<CThermostat> model;
};

TEST_F(HVACSchedulesViewTest, WeekdayButtonsNameTheDaysAndSelectTheDayProgramsTogether) {
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(view->GetTabStrip(), nullptr);  // one schedule
    ASSERT_EQ(Panel()->GetWeekdayButtonCount(), 7);
    const char* names[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    for (int w = 0; w < 7; ++w) {
        CQMPushButton* button = Panel()->GetWeekdayButton(w);
        EXPECT_EQ(Text(button->GetText()), names[w]);
        // The command is 2200 plus the position of the day program that the weekday belongs to:
        // Saturday and Sunday share program 1, the other days program 0.
        EXPECT_EQ(button->GetCommandId(), w == 0 || w == 6 ? 2201 : 2200) << w;
        EXPECT_EQ(button->GetSelectionMode(), CQMPushButton::kTapNeverDeselects);
    }
    EXPECT_EQ(Selected(), "-SSSSS-");
    EXPECT_EQ(Panel()->GetDayView()->GetDay(), model->GetSchedule(0)->GetDay(0));
    // The buttons' band: 50 high, 8 above the day, inset 2; six columns a pixel narrower.
    const CQMRect sun = Panel()->GetWeekdayButton(0)->GetScreenRect();
    const CQMRect sat = Panel()->GetWeekdayButton(6)->GetScreenRect();
    EXPECT_EQ(sun.height, 50 - 8 - 4);
    // The inset takes 2 pixels on either side. A panel 704 wide would have columns of 100 and a
    // Sunday button of 99, while Saturday's ends exactly at the right inset.
    const int width = (Panel()->GetWidth() - 4) / 7;
    EXPECT_EQ(sun.width, width - 1);
    EXPECT_EQ(sat.x + sat.width, Panel()->GetScreenRect().x + Panel()->GetWidth() - 2);
    EXPECT_LE(Panel()->GetDayView()->GetScreenRect().Bottom() + 8, sun.y);
}

TEST_F(HVACSchedulesViewTest, ASingleDayProgramHasNoWeekdayButtons) {
    tr::Config config = tr::HallConfig();
    config.schedules[0].days.resize(1);
    // All seven weekday bits, so the one program left covers the whole week and there is nothing
    // to choose.
    config.schedules[0].days[0].mask = 0x7F;
    ASSERT_NE(Open(config), nullptr);
    EXPECT_EQ(Panel()->GetWeekdayButtonCount(), 0);
    EXPECT_EQ(Panel()->GetDayView()->GetRowCount(), 2);
}

TEST_F(HVACSchedulesViewTest, TabsNameTheHouseModesOfEachSchedule) {
    tr::Config config = tr::HallConfig();
    config.schedules.push_back(config.schedules[0]);
    config.schedules.push_back(config.schedules[0]);
    config.schedules[0].id = 0x1;
    // A schedule's id is a mask of house modes: 0x6 is bits 1 and 2, hence "AWAY+NIGHT". 0x7 has
    // all three modes of the list and reads "ALL" instead of naming them.
    config.schedules[1].id = 0x6;
    config.schedules[2].id = 0x7;
    ASSERT_NE(Open(config), nullptr);
    ASSERT_NE(view->GetTabStrip(), nullptr);
    CScrollStrip* strip = view->GetTabStrip()->GetStrip();
    ASSERT_EQ(strip->GetButtonCount(), 3);
    EXPECT_EQ(Text(strip->GetButton(0)->GetText()), "HOME SCHEDULE");
    EXPECT_EQ(Text(strip->GetButton(1)->GetText()), "AWAY+NIGHT SCHEDULE");
    EXPECT_EQ(Text(strip->GetButton(2)->GetText()), "ALL SCHEDULE");
    EXPECT_EQ(strip->GetButton(1)->GetCommandId(), 2001);
    EXPECT_EQ(Panel()->GetParent(), view->GetTabStrip()->GetContentPanel());

    // Another tab: the old panel goes (it was not edited, so nothing is saved) and the new one
    // watches the thermostat.
    CHVACSchedulePanel* old = Panel();
    // Read now, because the old panel no longer exists once the tab has changed.
    const std::int16_t oldId = old->ID();
    const std::vector<WireRecord> sent = SentDuring([&] {
        Animated([&] { view->OnCommand(2001, 1); });  // the strip slides to the new panel
    });
    ASSERT_EQ(sent.size(), 2u);
    // The old panel stops watching before the new one starts. Its record names the panel twice, as
    // the sender and as the only int.
    EXPECT_EQ(sent[0].messageId, CHVACSchedulePanel::kMsgUnwatch);
    EXPECT_EQ(sent[0].senderId, oldId);
    EXPECT_EQ(IntsOf(sent[0]), (std::vector<std::int32_t>{oldId}));
    EXPECT_EQ(sent[1].messageId, CHVACSchedulePanel::kMsgWatch);
    EXPECT_EQ(view->GetShownSchedule(), 1);
    EXPECT_EQ(Panel()->GetSchedulePosition(), 1);
}

TEST_F(HVACSchedulesViewTest, AnotherDayProgramAfterAnEditSavesOnceBeforeItShows) {
    ASSERT_NE(Open(), nullptr);
    Edit();
    // Sunday belongs to program 1, so this click leaves the edited program 0.
    const std::vector<std::int16_t> ids = IdsDuring([&] { Panel()->GetWeekdayButton(0)->Click(); });
    EXPECT_EQ(ids, (std::vector<std::int16_t>{CThermostat::kMsgScheduleSave}));
    EXPECT_EQ(Panel()->GetDayView()->GetDay(), model->GetSchedule(0)->GetDay(1));
    EXPECT_EQ(Panel()->GetShownDay(), 1);
    EXPECT_EQ(Selected(), "S-----S");
    // The save has cleared the mark of a change, which is why the later clicks send nothing.
    EXPECT_EQ(model->SchedulesChanged(), 0);

    // A weekday of the program shown, and another program without an edit, send nothing.
    EXPECT_TRUE(IdsDuring([&] { Panel()->GetWeekdayButton(6)->Click(); }).empty());
    EXPECT_TRUE(IdsDuring([&] { Panel()->GetWeekdayButton(3)->Click(); }).empty());
    EXPECT_EQ(Panel()->GetDayView()->GetDay(), model->GetSchedule(0)->GetDay(0));
    EXPECT_EQ(Selected(), "-SSSSS-");
}

TEST_F(HVACSchedulesViewTest, ThePanelWatchesTheThermostatAndSavesWhenItGoes) {
    ASSERT_NE(Open(), nullptr);
    const std::int16_t id = Panel()->ID();
    // Waits until the records sent by Open have come in, so that the list read next is complete.
    Fence();
    std::vector<WireRecord> sent = controller.Received();
    bool watched = false;
    for (const WireRecord& r : sent)
        watched = watched || (r.messageId == CHVACSchedulePanel::kMsgWatch && r.senderId == 0 && IntsOf(r) == std::vector<std::int32_t>{id});
    EXPECT_TRUE(watched);

    // A connection that comes back needs a new watch; one that is lost sends nothing.
    EXPECT_EQ(IdsDuring([&] { Panel()->OnConnectionChanged(1); }), (std::vector<std::int16_t>{CHVACSchedulePanel::kMsgWatch}));
    EXPECT_TRUE(IdsDuring([&] { Panel()->OnConnectionChanged(0); }).empty());

    Edit();
    // The edit has to be saved first and the watch ended after it, and both records must leave
    // while the view is being closed.
    sent = SentDuring([&] { Close(); });
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].messageId, CThermostat::kMsgScheduleSave);
    EXPECT_EQ(sent[1].messageId, CHVACSchedulePanel::kMsgUnwatch);
    EXPECT_EQ(sent[1].senderId, id);
    EXPECT_EQ(IntsOf(sent[1]), (std::vector<std::int32_t>{id}));
}

TEST_F(HVACSchedulesViewTest, ANoticeForTheThermostatAsksForItsSchedules) {
    ASSERT_NE(Open(), nullptr);
    // Counts every request since the fixture started, so the test compares with the count taken
    // before the notice.
    auto requests = [&] {
        const std::vector<WireRecord> all = controller.Received();
        return std::count_if(all.begin(), all.end(), [](const WireRecord& r) { return r.messageId == CThermostat::kMsgScheduleRequest; });
    };
    const auto before = requests();
    WireRecord notice{0x7fff, CHVACSchedulePanel::kMsgSchedulesChanged, {}};
    // The first of the three ints is the thermostat's id, 5 being the one shown.
    for (std::int32_t v : {5, 0, 0}) qmtest::AppendInt32(notice.data, v);
    controller.SendNow(notice.Bytes());
    ASSERT_TRUE(PumpUntil([&] { return requests() == before + 1; }));
    WireRecord request;
    ASSERT_TRUE(controller.WaitForRecord(CThermostat::kMsgScheduleRequest, &request));
    EXPECT_EQ(IntsOf(request), (std::vector<std::int32_t>{5}));
    EXPECT_EQ(request.senderId, model->ID());

    // Another thermostat's notice, and one without its three ints, ask nothing.
    auto deliver = [&](std::initializer_list<std::int32_t> ints) {
        // Handed straight to the panel rather than sent through the controller. The record was
        // just written, so it is rewound for the panel to read from the first int.
        CQMMSG record(0x7fff, CHVACSchedulePanel::kMsgSchedulesChanged);
        for (std::int32_t v : ints) record.PutInt(v);
        record.ResetRead();
        Panel()->OnMessage(&record);
    };
    EXPECT_TRUE(IdsDuring([&] {
                    deliver({6, 0, 0});
                    // The right thermostat, but one int short.
                    deliver({5, 0});
                }).empty());
}

TEST_F(HVACSchedulesViewTest, TheHoldWindowSitsAtTheBottom) {
    for (int height : {480, 600}) {
        // The first pass uses the window that SetUp has already made at 480. For 600 the height is
        // changed between TearDown and SetUp, because SetUp reads it when it makes the window.
        if (height != screenHeight) {
            TearDown();
            screenHeight = height;
            SetUp();
        }
        ASSERT_NE(Open(), nullptr);
        const int m40 = CTheme::CurrentMetric(40);
        const int b = height < 500 ? 42 : 50;
        const CQMRect hold = view->GetHoldWnd()->GetScreenRect();
        EXPECT_EQ(hold.x, m40);
        EXPECT_EQ(hold.width, 800 - 2 * m40);
        EXPECT_EQ(hold.y + hold.height, height - m40);
        // Ten more than the button height: 52 on the 480 screen and 60 on the 600 one.
        EXPECT_EQ(hold.height, b + 10);
        EXPECT_LE(Panel()->GetScreenRect().Bottom(), hold.y);
        Close();
        // Only after Close, since the view points at the model.
        model.reset();
    }
}

}  // namespace
