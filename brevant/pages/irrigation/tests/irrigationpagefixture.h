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

class IrrigationPageTest : public pagetest::PageTest {
protected:
    void SetUp() override {
        PageTest::SetUp();
        RegisterIrrigationTab();
        controller.OnRequest(irrigation::kMsgControllers, [](const WireRecord& r) {
            return std::vector<WireRecord>{Ints(r.senderId, irrigation::kMsgControllers + 1, {0})};
        });
        controller.OnRequest(irrigation::kMsgStartTimes, [](const WireRecord& r) {
            return std::vector<WireRecord>{Ints(r.senderId, irrigation::kMsgStartTimes + 1, {0})};
        });
        controller.OnRequest(irrigation::kMsgClock, [](const WireRecord& r) {
            CQMMSG answer(r.senderId, irrigation::kMsgClock + 1);
            answer.PutTime(CQMTime());
            for (int v : {0, 360, 1200}) answer.PutInt(v);
            return std::vector<WireRecord>{WireRecord::From(answer)};
        });
        MakePageWnd({{0, "Home"}, {8, "Irrigation"}});
        PaintScreen();
        Animated([&] { bar->SelectTab(CIrrigationTile::kType, 0, nullptr, 0); });
        page = dynamic_cast<CIrrigationPage*>(wnd->GetCurrentPage());
        ASSERT_NE(page, nullptr);
    }
    void TearDown() override {
        RegisterTabClass(8, nullptr);
        PageTest::TearDown();
    }
    CIrrigationStatusView* Status() const { return dynamic_cast<CIrrigationStatusView*>(page->GetCurrentView()); }
    // Sent from the controller and taken in by the panel.
    void DeliverToPanel(const WireRecord& record) {
        Catcher mark(server, ++m_nMarks);
        controller.SendNow(qmtest::Frame({record, Ints(mark.ID(), Catcher::kAnswer, {mark.n})}));
        EXPECT_TRUE(PumpUntil([&] { return mark.done; }));
    }
    // The status reply to the status view.
    void DeliverStatus(std::initializer_list<int> ints, const char* zone = nullptr) {
        CQMMSG reply(Status()->ID(), irrigation::kMsgStatusReply);
        for (int v : ints) reply.PutInt(v);
        if (zone) reply.PutString(CQMString(zone));
        DeliverToPanel(WireRecord::From(reply));
    }
    std::vector<WireRecord> Received(std::int16_t id) {
        std::vector<WireRecord> found;
        for (const WireRecord& r : controller.Received())
            if (r.messageId == id) found.push_back(r);
        return found;
    }
    // Selected and enabled flags of Run Program, Manual, Off.
    std::string Buttons() const {
        std::string flags;
        for (int command : {1000, 1001, 1002}) {
            CQMPushButton* b = Status()->GetModeButton(command);
            flags += b->IsSelected() ? 'S' : '-';
            flags += b->IsEnabled() ? 'E' : '-';
            flags += ' ';
        }
        return flags;
    }

    CIrrigationPage* page = nullptr;
    int m_nMarks = 0;
};

}  // namespace irrigationtest
