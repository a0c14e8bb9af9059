/*
 * Brings a panel to the irrigation page and gives tests the means to feed and read it. SetUp
 * registers the controller's answers, builds the window, slides to the tab and keeps the page
 * pointer. Records for the panel go through DeliverToPanel, which waits until they have been
 * handled, so a test can check the screen straight afterwards.
 */
#pragma once
// The irrigation tab of a panel logged in to the fake controller, its page shown.
#include <initializer_list>
#include <string>
#include <vector>

#include "brevant/pages/irrigation/irrigationmessages.h"
#include "brevant/pages/irrigation/irrigationpage.h"
#include "brevant/pages/irrigation/irrigationstatusview.h"
#include "brevant/pages/irrigation/irrigationtile.h"
#include "brevant/pages/irrigation/tests/irrigationfixture.h"
#include "brevant/ui/qmpushbutton.h"
#include "common/qmtime.h"
#include "tests/support/pagefixture.h"

namespace irrigationtest {

using qmtest::WireRecord;

// An irrigation controller and a start time as the controller lists them.
struct ControllerEntry {
    const char* name;
    int id;
    int wateringDays;
};
struct StartTimeEntry {
    int id;
    const char* name;
    int kind;
    // The minute of the day for a clock time; for a sunrise or sunset time the offset from it,
    // negative for earlier.
    int minutes;
};

class IrrigationPageTest : public pagetest::PageTest {
protected:
    // Minutes of the day, 6:00 and 20:00, which the clock answer below hands to the panel.
    static constexpr int kSunrise = 360;
    static constexpr int kSunset = 1200;

    void SetUp() override {
        PageTest::SetUp();
        RegisterIrrigationTab();
        // The answers are registered before the window is built, because the page asks for its
        // lists while it is being opened. The lambda reads the vector when the request comes, not
        // now.
        controller.OnRequest(irrigation::kMsgControllers, [this](const WireRecord& r) {
            CQMMSG answer(r.senderId, irrigation::kMsgControllers + 1);
            answer.PutInt(static_cast<int>(controllers.size()));
            for (const ControllerEntry& c : controllers) {
                answer.PutString(CQMString(c.name));
                answer.PutInt(c.id);
                answer.PutInt(c.wateringDays);
            }
            return std::vector<WireRecord>{WireRecord::From(answer)};
        });
        // Here the id comes before the name, the other way round from the controller list; the
        // panel reads by position, so the order matters.
        controller.OnRequest(irrigation::kMsgStartTimes, [this](const WireRecord& r) {
            CQMMSG answer(r.senderId, irrigation::kMsgStartTimes + 1);
            answer.PutInt(static_cast<int>(startTimes.size()));
            for (const StartTimeEntry& s : startTimes) {
                answer.PutInt(s.id);
                answer.PutString(CQMString(s.name));
                answer.PutInt(s.kind);
                answer.PutInt(s.minutes);
            }
            return std::vector<WireRecord>{WireRecord::From(answer)};
        });
        controller.OnRequest(irrigation::kMsgClock, [](const WireRecord& r) {
            CQMMSG answer(r.senderId, irrigation::kMsgClock + 1);
            answer.PutTime(CQMTime());
            for (int v : {0, kSunrise, kSunset}) answer.PutInt(v);
            return std::vector<WireRecord>{WireRecord::From(answer)};
        });
        MakePageWnd({{0, "Home"}, {8, "Irrigation"}});
        PaintScreen();
        // Selecting the tab starts a slide; the page is fetched only after Animated has seen it
        // through.
        Animated([&] { bar->SelectTab(CIrrigationTile::kType, 0, nullptr, 0); });
        page = dynamic_cast<CIrrigationPage*>(wnd->GetCurrentPage());
        // A fatal failure in SetUp keeps the test body from running, so tests can use page without
        // checking it.
        ASSERT_NE(page, nullptr);
    }
    void TearDown() override {
        // The registration is not part of the fixture object and would outlast it, so tab type 8
        // is cleared for the next test.
        RegisterTabClass(8, nullptr);
        PageTest::TearDown();
    }
    // Null when another view is shown.
    CIrrigationStatusView* Status() const { return dynamic_cast<CIrrigationStatusView*>(page->GetCurrentView()); }
    // Sent from the controller and taken in by the panel.
    void DeliverToPanel(const WireRecord& record) {
        // The marker follows the record in one frame, so when it arrives the record has been
        // handled. Each call takes a new number, which keeps markers apart.
        Catcher mark(server, ++m_nMarks);
        controller.SendNow(qmtest::Frame({record, Ints(mark.ID(), Catcher::kAnswer, {mark.n})}));
        EXPECT_TRUE(PumpUntil([&] { return mark.done; }));
    }
    // The status reply to the status view.
    void DeliverStatus(std::initializer_list<int> ints, const char* zone = nullptr) {
        // The reply is addressed by the view's sink id, so the status view must be the one shown.
        CQMMSG reply(Status()->ID(), irrigation::kMsgStatusReply);
        for (int v : ints) reply.PutInt(v);
        // Without a name no string is written at all, not an empty one. Together with a short list
        // of integers this builds replies that break off early.
        if (zone) reply.PutString(CQMString(zone));
        DeliverToPanel(WireRecord::From(reply));
    }
    // Goes through everything the controller has received so far, including what was sent during
    // SetUp.
    std::vector<WireRecord> Received(std::int16_t id) {
        std::vector<WireRecord> found;
        for (const WireRecord& r : controller.Received())
            if (r.messageId == id) found.push_back(r);
        return found;
    }
    // Selected and enabled flags of Run Program, Manual, Off.
    std::string Buttons() const {
        // "-E SE -E " means that Manual is selected and all three can be pressed. Every group ends
        // in a space, the last one too.
        std::string flags;
        for (int command : {1000, 1001, 1002}) {
            CQMPushButton* b = Status()->GetModeButton(command);
            flags += b->IsSelected() ? 'S' : '-';
            flags += b->IsEnabled() ? 'E' : '-';
            flags += ' ';
        }
        return flags;
    }

    // What the controller lists; a derived test sets them before SetUp.
    std::vector<ControllerEntry> controllers;
    std::vector<StartTimeEntry> startTimes;
    CIrrigationPage* page = nullptr;
    // Counted up before use, so the first marker is number 1.
    int m_nMarks = 0;
};

}  // namespace irrigationtest
