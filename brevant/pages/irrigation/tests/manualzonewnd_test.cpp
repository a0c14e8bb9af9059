/*
 * Checks the manual zone list of the status view from both ends: what it shows after replies from
 * the controller, and which records its commands send back. A zone reply fills the rows, while the
 * status reply sets the mode that decides whether rows and start button can be used. Tests
 * therefore deliver status and zones first, then select a row, and only then send commands. The
 * fake controller's received records prove the outgoing side.
 */
#include "brevant/pages/irrigation/irrigationmessages.h"
#include "brevant/pages/irrigation/irrigationstatusview.h"
#include "brevant/pages/irrigation/manualzoneitem.h"
#include "brevant/pages/irrigation/manualzonewnd.h"
#include "brevant/pages/irrigation/tests/irrigationpagefixture.h"
#include "brevant/ui/qm3dbutton.h"

namespace {

using irrigationtest::Ints;
using irrigationtest::IntsOf;
using qmtest::WireRecord;

// One zone as the reply lists it: running is the seconds left of a run, 0 when stopped, and
// manualSeconds the length a manual run is given.
struct Zone {
    int id;
    const char* name;
    int running;
    int manualSeconds;
};

class ManualZoneTest : public irrigationtest::IrrigationPageTest {
protected:
    CManualZoneWnd* Manual() const { return Status()->GetManualZones(); }
    CManualZoneList* List() const { return Manual()->GetList(); }
    // A 12044 reply, taken in.
    void DeliverZones(const std::vector<Zone>& zones, int count = -1) {
        // Addressed to the window's own id, the same one its request carries as sender.
        CQMMSG reply(Manual()->ID(), irrigation::kMsgManualZoneList);
        reply.PutInt(0);
        reply.PutInt(count < 0 ? static_cast<int>(zones.size()) : count);
        for (const Zone& z : zones) {
            reply.PutInt(z.id);
            reply.PutString(CQMString(z.name));
            reply.PutInt(z.running);
            reply.PutInt(z.manualSeconds);
        }
        DeliverToPanel(WireRecord::From(reply));
    }
    std::string Cell(int row, int column) const {
        return static_cast<const char*>(List()->GetZoneRow(row)->GetCell(column));
    }
    std::string StartText() const { return static_cast<const char*>(Manual()->GetStartButton()->GetText()); }
    // The command's record, the next of its id to reach the controller.
    std::vector<std::int32_t> Sent(std::int16_t id) {
        WireRecord sent;
        EXPECT_TRUE(controller.WaitForRecord(id, &sent)) << id;
        // Commands go out with sender 0, unlike the list request, which carries the window's id.
        EXPECT_EQ(sent.senderId, 0);
        return IntsOf(sent);
    }
    // Leaves the page in manual mode with Lawn selected and announced by kCmdList. Beds starts at
    // 7990 seconds, 10 below the upper limit, so that one more minute has to be cut short.
    void InManual() {
        DeliverStatus({irrigation::kManual, 0, 0, 0});
        DeliverZones({{40, "Lawn", 0, 600}, {41, "Beds", 0, 7990}});
        List()->SelectIndex(0, 0);
        List()->SendCommand(CManualZoneWnd::kCmdList);
    }
};

TEST_F(ManualZoneTest, TheListShowsTheZonesAndIsUsableOnlyInManual) {
    WireRecord asked;
    ASSERT_TRUE(controller.WaitForRecord(irrigation::kMsgManualZones, &asked));
    EXPECT_EQ(asked.senderId, Manual()->ID());
    DeliverZones({{40, "Lawn", 0, 600}, {41, "Beds", 0, 75}});
    ASSERT_EQ(List()->GetCount(), 2);
    EXPECT_EQ(Cell(0, 0), "Lawn");
    EXPECT_EQ(Cell(0, 1), "10:00");
    // 75 seconds read as one minute and 15 seconds.
    EXPECT_EQ(Cell(1, 1), "1:15");
    EXPECT_FALSE(List()->IsItemSelectable(List()->GetZoneRow(0)));
    EXPECT_FALSE(Manual()->GetStartButton()->IsEnabled());

    DeliverStatus({irrigation::kManual, 0, 0, 0});
    EXPECT_TRUE(List()->IsItemSelectable(List()->GetZoneRow(1)));
    EXPECT_FALSE(Manual()->GetStartButton()->IsEnabled()) << "no row is selected";
    List()->SelectIndex(1, 0);
    List()->SendCommand(CManualZoneWnd::kCmdList);
    EXPECT_TRUE(Manual()->GetStartButton()->IsEnabled());

    // "Off" takes the list out of use at once.
    Status()->GetModeButton(CIrrigationStatusView::kCmdOff)->SendCommand(CIrrigationStatusView::kCmdOff);
    // No status reply is delivered in between: the window takes over the new mode from the button
    // itself, before the controller confirms it.
    EXPECT_EQ(Manual()->GetControllerState(), irrigation::kOff);
    EXPECT_FALSE(List()->IsItemSelectable(List()->GetZoneRow(1)));
    EXPECT_FALSE(Manual()->GetStartButton()->IsEnabled());
    EXPECT_EQ(StartText(), "Start");
}

TEST_F(ManualZoneTest, StartAndStopRunTheSelectedZone) {
    InManual();
    EXPECT_EQ(StartText(), "Start");
    // One command does both jobs. With the zone stopped it sends the id and its manual seconds;
    // with it running it sends the id and 0. The button text flips without waiting for a reply.
    List()->SendCommand(CManualZoneWnd::kCmdStartStop);
    EXPECT_EQ(Sent(irrigation::kMsgManualRun), (std::vector<std::int32_t>{40, 600}));
    EXPECT_EQ(StartText(), "Stop");
    List()->SendCommand(CManualZoneWnd::kCmdStartStop);
    EXPECT_EQ(Sent(irrigation::kMsgManualRun), (std::vector<std::int32_t>{40, 0}));
    EXPECT_EQ(StartText(), "Start");
}

TEST_F(ManualZoneTest, TheStartButtonItselfRunsTheZoneAndLeavesTheMode) {
    InManual();
    // Goes through the button instead of the list's command. It must end in the same record, and
    // the click must not be taken for a change of mode.
    Manual()->GetStartButton()->Click();
    EXPECT_EQ(Sent(irrigation::kMsgManualRun), (std::vector<std::int32_t>{40, 600}));
    EXPECT_EQ(StartText(), "Stop");
    EXPECT_EQ(Manual()->GetControllerState(), irrigation::kManual);
}

TEST_F(ManualZoneTest, MoreAndLessTimeStepAMinuteWithinTheLimits) {
    InManual();
    // The steps build on each other. 7990 + 60 = 8050 is held to 8000, shown as 133:20; the second
    // step starts from there and stays. Lawn goes from 600 to 540.
    const struct {
        int row;
        int command;
        int seconds;
        const char* text;
    } steps[] = {
        {1, CManualZoneWnd::kCmdMoreTime, 8000, "133:20"},
        {1, CManualZoneWnd::kCmdMoreTime, 8000, "133:20"},  // at the top it still sends
        {0, CManualZoneWnd::kCmdLessTime, 540, "9:00"},
    };
    for (const auto& s : steps) {
        List()->SelectIndex(s.row, 0);
        List()->SendCommand(s.command);
        const int id = List()->GetZoneRow(s.row)->zone.id;
        EXPECT_EQ(Sent(irrigation::kMsgManualTime), (std::vector<std::int32_t>{id, s.seconds}));
        EXPECT_EQ(Cell(s.row, 1), s.text);
    }
    DeliverZones({{40, "Lawn", 0, 30}});
    List()->SelectIndex(0, 0);
    List()->SendCommand(CManualZoneWnd::kCmdLessTime);
    // 30 - 60 would be negative, so 0 is sent.
    EXPECT_EQ(Sent(irrigation::kMsgManualTime), (std::vector<std::int32_t>{40, 0}));
}

TEST_F(ManualZoneTest, OnlyAChangeOtherThanACountdownRebuildsTheList) {
    // A kept row still holds the seconds of the reply that made it; a rebuilt one those of the last.
    const auto running = [&] { return List()->GetZoneRow(0)->zone.running; };
    DeliverZones({{40, "Lawn", 300, 600}, {41, "Beds", 0, 60}});
    // Only the running seconds fell, from 300 to 299, which is a plain countdown. The row is kept,
    // and its old 300 proves it.
    DeliverZones({{40, "Lawn", 299, 600}, {41, "Beds", 0, 60}});
    EXPECT_EQ(running(), 300);

    // A broken reply is dropped, and so is one whose count the bytes cannot hold.
    DeliverZones({{40, "Lawn", 0, 600}}, 2);
    // This reply has no content at all, not even a count.
    CQMMSG shortReply(Manual()->ID(), irrigation::kMsgManualZoneList);
    DeliverToPanel(WireRecord::From(shortReply));
    EXPECT_EQ(running(), 300);
    EXPECT_EQ(List()->GetCount(), 2);

    // Falling to 0 ends the run, so it is no countdown and the rows are made anew, although names
    // and manual times are the same.
    DeliverZones({{40, "Lawn", 0, 600}, {41, "Beds", 0, 60}});  // stopped
    EXPECT_EQ(running(), 0);
}

}  // namespace
