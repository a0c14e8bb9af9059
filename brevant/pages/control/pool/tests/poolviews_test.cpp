// The features, delays-and-alerts and schedules views of the pool pages, on the panel logged in
// to the fake controller.
#include <gtest/gtest.h>

#include <memory>

#include "brevant/pages/control/pool/pooladvschedwnd.h"
#include "brevant/pages/control/pool/poolalertspage.h"
#include "brevant/pages/control/pool/poolfeaturespage.h"
#include "brevant/pages/control/pool/poollightsettingswnd.h"
#include "brevant/pages/control/pool/poolruntimewnd.h"
#include "brevant/pages/control/pool/poolschedulespage.h"
#include "brevant/pages/control/pool/tests/poolfixture.h"
#include "brevant/ui/qmpushbutton.h"
#include "brevant/ui/scrollstrip.h"
#include "brevant/ui/tabstrippanel.h"
#include "brevant/ui/textlistwnd.h"
#include "brevant/ui/theme.h"

namespace {

using namespace pooltest;
using calendartest::Text;
using poolrecords::Circuit;

using Texts = std::vector<std::string>;

// One entry of the alerts reply: absent, or present with its text (none: the record ends).
struct Entry {
    // Both defaults together make an entry that claims a text and has none, which writes the flag
    // alone. {false} is an absent entry.
    bool present = true;
    const char* text = nullptr;
};
using Group = std::vector<Entry>;

// A text follows only a flag of 1. An absent entry is its flag and nothing more, so a reader that
// looked for a text after 0 would lose its place for the rest of the record.
void PutEntries(CQMMSG& r, const Group& entries) {
    for (const Entry& e : entries) {
        r.PutInt(e.present ? 1 : 0);
        if (e.present && e.text) r.PutString(CQMString(e.text));
    }
}

// The five groups, the second as a table of rows x columns.
struct Alerts {
    Group first;
    // The sizes are written as given, apart from the number of entries in the table, so a
    // well-formed reply needs rows times columns to equal that number.
    int rows = 0, columns = 0;
    Group table;
    Group third, fourth, fifth;
};

// The reply's id is the request's plus one. A group is a count and its entries, except the second,
// which has rows and columns in place of the count. An empty group still writes its count of 0,
// which keeps the later ones in position.
qmtest::WireRecord AlertsReply(std::int16_t sender, const Alerts& a) {
    CQMMSG r(sender, pool::kMsgAlerts + 1);
    r.PutInt(static_cast<int>(a.first.size()));
    PutEntries(r, a.first);
    r.PutInt(a.rows);
    r.PutInt(a.columns);
    PutEntries(r, a.table);
    for (const Group* g : {&a.third, &a.fourth, &a.fifth}) {
        r.PutInt(static_cast<int>(g->size()));
        PutEntries(r, *g);
    }
    return qmtest::WireRecord::From(r);
}

Texts Read(const qmtest::WireRecord& wire) {
    poolrecords::Received r(wire);
    std::vector<CQMString> texts;
    // ReadAlerts is called without a page, so the parsing is tested with no window or connection.
    CPoolAlertsPage::ReadAlerts(*r.Get(), texts);
    Texts out;
    for (const CQMString& t : texts) out.push_back(Text(t));
    return out;
}

Texts Rows(const CTextListWnd* list) {
    Texts rows;
    // The cast is unchecked: the lists passed in must hold text items only.
    for (int i = 0; i < list->GetCount(); ++i) rows.push_back(Text(static_cast<CListTextItem*>(list->GetItemAt(i))->GetText()));
    return rows;
}

TEST(PoolAlertsReply, PresentTextsOfTheFiveGroupsInOrder) {
    Alerts all;
    all.first = {{true, "Pump fault"}, {false}, {true, "Low flow"}};
    all.rows = 2;
    all.columns = 2;
    // Two rows by two columns are four flags, of which two have a text. Absent entries leave no
    // gap in the result, so the eight entries of the reply give six texts.
    all.table = {{true, "Heater 1"}, {false}, {false}, {true, "Heater 2"}};
    all.third = {{true, "Check chlorinator"}};
    all.fifth = {{false}, {true, "Service"}};
    EXPECT_EQ(Read(AlertsReply(0, all)),
              (Texts{"Pump fault", "Low flow", "Heater 1", "Heater 2", "Check chlorinator", "Service"}));

    Alerts none;
    none.first = {{false}, {false}};
    EXPECT_TRUE(Read(AlertsReply(0, none)).empty());
}

TEST(PoolAlertsReply, ShortOrOddRepliesStopWhereTheyEnd) {
    const auto cut = [](Alerts a, std::size_t keep) { return poolrecords::Cut(AlertsReply(0, a), keep); };
    Alerts a;
    a.first = {{true, "A"}, {true, "B"}};
    a.third = {{true, "C"}};
    // The second entry's text is missing: nothing after it is read.
    const std::size_t beforeB = 4 + 4 + 4 + 2 + 4;  // count, flag, "A" with its length, flag
    EXPECT_EQ(Read(cut(a, beforeB + 4 + 2)), (Texts{"A"}));
    EXPECT_EQ(Read(cut(a, beforeB)), (Texts{"A"}));
    // With no bytes at all even the first count cannot be read, and the result is empty.
    EXPECT_TRUE(Read(cut(a, 0)).empty());

    // A count beyond the bytes: what is there is read, and the reply ends there.
    CQMMSG big(0, pool::kMsgAlerts + 1);
    // The count promises 1000 entries and the record holds one, so the reader has to stop by the
    // bytes left and not by the count.
    big.PutInt(1000);
    PutEntries(big, {{true, "Only"}});
    EXPECT_EQ(Read(qmtest::WireRecord::From(big)), (Texts{"Only"}));

    // Negative counts and a table whose size overflows read nothing of their own.
    CQMMSG odd(0, pool::kMsgAlerts + 1);
    // A first count of -3 must mean no entries. Taken as unsigned it would be a huge number, and
    // the two table sizes behind it would be read as entries.
    odd.PutInt(-3);
    odd.PutInt(0x10000);
    odd.PutInt(0x10000);
    PutEntries(odd, {{true, "Table"}});
    EXPECT_EQ(Read(qmtest::WireRecord::From(odd)), (Texts{"Table"}));
}

// The answers are registered by each test before it builds a view, because the views send their
// first requests while they are being created.
class PoolViewsTest : public PoolViewTest {
protected:
    // Every request of the id is answered with an empty reply of id + 1.
    void AnswerEmpty(std::int16_t id) {
        // The reply takes its sender id from the request, so it goes back to the window that
        // asked.
        Answer(id, [id](const WireRecord& r) { return WireRecord{r.senderId, static_cast<std::int16_t>(id + 1), {}}; });
    }
    // The alerts the controller gives, changed by the test as it goes.
    void ServeAlerts() {
        // The lambda holds its own copy of the shared pointer and reads the alerts at each
        // request. A test therefore changes the next reply by writing to *alerts; pointing the
        // member at a new object would leave the old one being served.
        Answer(pool::kMsgAlerts, [alerts = alerts](const WireRecord& r) { return AlertsReply(r.senderId, *alerts); });
    }
    std::shared_ptr<Alerts> alerts = std::make_shared<Alerts>();
};

TEST(PoolFeaturesGrid, OneColumnWhileTheyFitThenTheFixedShapesThenTheRowSearch) {
    const struct {
        // Height decides as much as number: 8 buttons stay in one column at 400 but become 2 by 4
        // at 100. In each case columns times rows covers the buttons, sometimes with cells to
        // spare, as 31 in 6 by 6 leaves five empty. More than 6 columns are not expected; 40
        // buttons get a seventh row instead.
        int n, height, columns, rows;
    } cases[] = {
        {7, 400, 1, 7},  {8, 400, 1, 8},  {9, 200, 3, 3},  {8, 100, 2, 4},  {10, 100, 2, 5}, {15, 100, 3, 5},
        {20, 100, 4, 5}, {12, 200, 3, 4}, {3, 20, 3, 1},   {36, 300, 6, 6}, {31, 300, 6, 6}, {40, 120, 6, 7},
    };
    for (const auto& k : cases) {
        int columns = 0, rows = 0;
        CPoolFeaturesPage::GridShape(k.n, k.height, columns, rows);
        EXPECT_EQ(columns, k.columns) << k.n << " in " << k.height;
        EXPECT_EQ(rows, k.rows) << k.n << " in " << k.height;
    }
}

TEST_F(PoolViewsTest, FeatureButtonsFillColumnsAndSwitchTheirCircuits) {
    // The circuits are replaced before Open(), since the model used below is there only after it.
    // The ninth, "Spa", differs in kind from the eight features and must not get a button.
    config.circuits.clear();
    for (int i = 0; i < 8; ++i) config.circuits.push_back(Circuit{100 + i, "F" + std::to_string(i), 0, 2, static_cast<std::uint8_t>(i + 1)});
    config.circuits.push_back(Circuit{1, "Spa", 1, 1, 20});
    Open();
    // Circuit 101 alone is on before the page is built, so button 1 has to start selected without
    // a status arriving.
    for (int i = 0; i < 8; ++i) model->FindCircuit(100 + i)->m_nState = i == 1 ? 1 : 0;
    const int m = CTheme::CurrentMetric(39);
    // The margin is taken off at top and bottom, which leaves 100 for the grid. Eight buttons in
    // 100 are 2 columns of 4, so the rows are 100 / 4 = 25 apart.
    auto* page = Put(new CPoolFeaturesPage(wnd, {0, PageRect().y, 800, 100 + 2 * m}, model.get()));
    ASSERT_EQ(page->GetFeatures().size(), 8u);
    // 2 columns of 4, down the first column first.
    for (int i = 0; i < 8; ++i) {
        const CQMPushButton* b = page->GetButton(i);
        EXPECT_EQ(Text(b->GetText()), "F" + std::to_string(i));
        // i % 4 is the row and i / 4 the column. Button 6 is in row 2 of column 1: level with
        // button 2, one column step to its right, and 2 * 25 below button 4.
        EXPECT_EQ(b->GetLeft(), page->GetButton(i % 4)->GetLeft() + (i / 4) * (page->GetButton(4)->GetLeft() - page->GetButton(0)->GetLeft()));
        EXPECT_EQ(b->GetTop(), page->GetButton(i / 4 * 4)->GetTop() + (i % 4) * 25);
        // Of the 25 between two rows, 7 are the gap, so a button is 18 high.
        EXPECT_EQ(b->GetHeight(), 25 - 7);
        EXPECT_EQ(model->FindCircuit(100 + i)->m_pViewLink, b);
    }
    EXPECT_GT(page->GetButton(4)->GetLeft(), page->GetButton(3)->GetLeft());
    EXPECT_TRUE(page->GetButton(1)->IsSelected());
    EXPECT_FALSE(page->GetButton(0)->IsSelected());
    PaintScreen();

    std::size_t mark = Mark();
    Tap(page->GetButton(0));
    // A tap asks for the opposite of the present state: circuit 100 was off and is sent 1, circuit
    // 101 was on and is sent 0.
    EXPECT_EQ(Last(mark, pool::kMsgSetCircuit), (std::vector<std::int32_t>{0, 100, 1}));
    mark = Mark();
    Tap(page->GetButton(1));
    EXPECT_EQ(Last(mark, pool::kMsgSetCircuit), (std::vector<std::int32_t>{0, 101, 0}));

    // A status turns the buttons as the circuits stand.
    model->FindCircuit(105)->m_nState = 1;
    page->OnPoolStatus();
    // The button takes its new selection over kSelectionMs, so the clock must pass that time and
    // an idle step must run before IsSelected tells the new state. The qualified call runs the
    // base class's idle step alone, without any override in the window's own class.
    clock.Advance(CQMPushButton::kSelectionMs + 1);
    wnd->CQMWindow::OnIdle(0);
    EXPECT_TRUE(page->GetButton(5)->IsSelected());

    // The page goes before the model: no circuit keeps a link to its buttons.
    auto* second = Place(new CPoolFeaturesPage(wnd, {0, PageRect().y, 800, 300}, model.get()));
    // The window gives up the child before it is deleted, so it keeps no pointer to a dead page.
    wnd->RemoveChild(second);
    delete second;
    // The model lives on after the page, so a link left behind would point to a deleted button.
    for (int i = 0; i < 8; ++i) EXPECT_EQ(model->FindCircuit(100 + i)->m_pViewLink, nullptr) << i;
}

TEST_F(PoolViewsTest, AlertsAreAskedEveryTenSecondsAndTheListChangesOnlyWithThem) {
    alerts->first = {{true, "Pump fault"}, {false}};
    ServeAlerts();
    Open();
    std::size_t mark = Mark();
    auto* page = Put(new CPoolAlertsPage(wnd, PageRect(), model.get()));
    EXPECT_EQ(Last(mark, pool::kMsgAlerts), (std::vector<std::int32_t>{0}));
    EXPECT_EQ(Rows(page->GetAlertsList()), (Texts{"Pump fault"}));
    // The row's address is kept because equal texts alone would not show whether the list had been
    // rebuilt.
    const CListItem* row = page->GetAlertsList()->GetItemAt(0);
    PaintScreen();

    // The same alerts: the rows stay, nothing is drawn anew.
    mark = Mark();
    // One millisecond past the poll time makes the next request due. It is counted first, to prove
    // that the list stayed the same after a new reply and not for want of one.
    Idle(CPoolAlertsPage::kPollMs + 1);
    EXPECT_EQ(SentSince(mark, pool::kMsgAlerts).size(), 1u);
    EXPECT_EQ(page->GetAlertsList()->GetItemAt(0), row);

    // Dropping the absent entry changes the reply but not its texts; the new row comes from the
    // third group alone.
    alerts->first = {{true, "Pump fault"}};
    alerts->third = {{true, "Low salt"}};
    Idle(CPoolAlertsPage::kPollMs + 1);
    EXPECT_EQ(Rows(page->GetAlertsList()), (Texts{"Pump fault", "Low salt"}));

    // All entries absent: the list empties.
    *alerts = Alerts{};
    // This reply still has a count of 2, so the list has to be emptied because no text was found,
    // not because the reply was empty.
    alerts->first = {{false}, {false}};
    Idle(CPoolAlertsPage::kPollMs + 1);
    EXPECT_EQ(page->GetAlertsList()->GetCount(), 0);
}

TEST_F(PoolViewsTest, DelaysFollowTheStatusAndTheButtonsAskTheController) {
    ServeAlerts();
    // Both button commands send a request, so each gets an answer, though an empty one.
    AnswerEmpty(pool::kMsgCancelDelays);
    AnswerEmpty(pool::kMsgEnableRemotes);
    Open();
    auto* page = Put(new CPoolAlertsPage(wnd, PageRect(), model.get()));
    EXPECT_EQ(page->GetDelaysList()->GetCount(), 0);
    EXPECT_FALSE(page->GetEnableButton()->IsSelected());

    model->m_byCleanerDelay = 1;
    model->m_bySpaPumpDelay = 1;
    model->m_byRemotesEnabled = 1;
    // The flags are set in the model directly; the lists and the button follow only when the page
    // is told of a status.
    page->OnPoolStatus();
    EXPECT_EQ(Rows(page->GetDelaysList()), (Texts{"Cleaner", "Spa Pump"}));
    EXPECT_TRUE(page->GetEnableButton()->IsSelected());
    model->m_byCleanerDelay = 0;
    model->m_byPoolPumpDelay = 1;
    page->OnPoolStatus();
    // Pool Pump stands above Spa Pump although its delay began later, so the rows keep a set order
    // and not the order in which the delays start.
    EXPECT_EQ(Rows(page->GetDelaysList()), (Texts{"Pool Pump", "Spa Pump"}));
    PaintScreen();

    std::size_t mark = Mark();
    page->SendCommand(CPoolAlertsPage::kCmdCancelDelays);
    EXPECT_EQ(Last(mark, pool::kMsgCancelDelays), (std::vector<std::int32_t>{0}));
    mark = Mark();
    Tap(page->GetEnableButton());  // selected before: the tap turns the remotes off
    EXPECT_EQ(Last(mark, pool::kMsgEnableRemotes), (std::vector<std::int32_t>{0, 0}));
}

TEST_F(PoolViewsTest, TheSchedulesViewSlidesBetweenItsFiveWindows) {
    // The schedule window asks for its programs as soon as it is made, so the answer, an empty
    // list, has to be ready before the page is.
    Answer(pool::kMsgPrograms, [](const WireRecord& r) { return poolrecords::ProgramList(r.senderId, {}); });
    Open();
    std::size_t mark = Mark();
    auto* page = Put(new CPoolSchedulesPage(wnd, PageRect(), model.get()));
    Texts tabs;
    // The strip's children are walked in sibling order, which is the order of the tabs; anything
    // that is not a push button is skipped.
    for (CQMWindow* w = page->GetTabPanel()->GetStrip()->GetFirstChild(); w; w = w->GetNextSibling())
        if (auto* b = dynamic_cast<CQMPushButton*>(w)) tabs.push_back(Text(b->GetText()));
    EXPECT_EQ(tabs, (Texts{"SCHEDULE", "LIGHT COLORS", "COLOR SWIM", "RUN-ONCE", "EGG TIMER"}));
    EXPECT_NE(dynamic_cast<CPoolScheduleWnd*>(page->GetView()), nullptr);
    const std::vector<WireRecord> asked = SentSince(mark, pool::kMsgPrograms);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(IntsOf(asked[0]), (std::vector<std::int32_t>{0, 0}));  // ordinary programs first
    // Inset by the gap inside the content panel.
    const int m = CTheme::CurrentMetric(39);
    EXPECT_EQ(page->GetView()->GetLeft(), page->GetTabPanel()->GetContentPanel()->GetInnerRect().x + m);
    PaintScreen();

    const struct {
        int command;
        // A lambda without captures converts to a plain function pointer, so each step can carry
        // its own test of the view's class.
        bool (*is)(CPoolViewWnd*);
    } steps[] = {
        {CPoolSchedulesPage::kCmdEggTimer, [](CPoolViewWnd* v) { return dynamic_cast<CPoolRunTimeWnd*>(v) != nullptr; }},
        {CPoolSchedulesPage::kCmdLightColors, [](CPoolViewWnd* v) { return dynamic_cast<CPoolLightSettingsWnd*>(v) != nullptr; }},
        {CPoolSchedulesPage::kCmdColorSwim, [](CPoolViewWnd* v) { return dynamic_cast<CPoolLightSettingsWnd*>(v) != nullptr; }},
    };
    for (const auto& k : steps) {
        Animated([&] { page->SendCommand(k.command); });
        EXPECT_TRUE(k.is(page->GetView())) << k.command;
        // The index is the command's distance from kCmdSchedule, so the command ids must be
        // consecutive and in the order of the views. It is also what tells Light Colors from Color
        // Swim here, as both show the same class.
        EXPECT_EQ(page->GetCurrentIndex(), k.command - CPoolSchedulesPage::kCmdSchedule);
    }
    // Run-Once reuses the class of the first tab, so the type proves little by itself. The request
    // does: its second value is 1 here and 0 for ordinary programs. The new mark keeps the earlier
    // requests out.
    mark = Mark();
    Animated([&] { page->SendCommand(CPoolSchedulesPage::kCmdRunOnce); });
    EXPECT_NE(dynamic_cast<CPoolScheduleWnd*>(page->GetView()), nullptr);
    const std::vector<WireRecord> runOnce = SentSince(mark, pool::kMsgPrograms);
    ASSERT_FALSE(runOnce.empty());
    EXPECT_EQ(IntsOf(runOnce[0]), (std::vector<std::int32_t>{0, 1}));
}

}  // namespace
