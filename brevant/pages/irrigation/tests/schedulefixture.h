#pragma once
// The irrigation page on its schedule view: two irrigation controllers, two start times and
// the zones of each controller served by the fake controller, the local date in June.
#include <cstdint>
#include <map>
#include <atomic>
#include <vector>

#include "brevant/pages/irrigation/controllerschedulewnd.h"
#include "brevant/pages/irrigation/irrigationscheduleview.h"
#include "brevant/pages/irrigation/tests/irrigationpagefixture.h"
#include "brevant/ui/sidebar.h"
#include "brevant/core/scheduletime.h"
#include "common/qmtime.h"

namespace irrigationtest {

// A zone as 12029 lists it: one base time per start time, in the order of the loaded list.
struct ZoneEntry {
    int id;
    const char* name;
    std::vector<int> seconds;
};

class ScheduleTest : public IrrigationPageTest {
protected:
    static constexpr std::int16_t kFence = 31100;
    static constexpr int kJune = 6;

    ScheduleTest() {
        controllers = {{"Front", 7, 0x10001}, {"Back", 8, 3}};
        // Sunrise 6:00 - 30 = 5:30, then 19:00.
        startTimes = {{10, "Dawn", CScheduleTime::kSunrise, -30}, {11, "Evening", CScheduleTime::kClock, 1140}};
        zones[7] = {{40, "Lawn", {600, 59}}, {41, "Beds", {0, 120}}, {42, "Hedge", {14380, 30}}};
        zones[8] = {{50, "Drip", {300, 0}}};
    }

    void SetUp() override {
        CQMTime june;
        june.SetRaw(2026, kJune, 0, 15, 10, 0, 0, 0);
        clock.SetLocalTime(june.GetSystemTime());
        IrrigationPageTest::SetUp();
        controller.OnRequest(irrigation::kMsgZones, [this](const WireRecord& r) {
            const std::vector<std::int32_t> ints = IntsOf(r);
            CQMMSG answer(r.senderId, irrigation::kMsgZones + 1);
            const std::vector<ZoneEntry>& list = zones[ints.empty() ? 0 : ints[0]];
            answer.PutInt(static_cast<int>(list.size()));
            for (const ZoneEntry& z : list) {
                answer.PutInt(z.id);
                answer.PutString(CQMString(z.name));
                for (std::size_t s = 0; s < z.seconds.size(); ++s) {
                    answer.PutInt(startTimes[s].id);
                    answer.PutInt(z.seconds[s]);
                }
            }
            return std::vector<WireRecord>{WireRecord::From(answer)};
        });
        for (std::int16_t id : {irrigation::kMsgRunTimes, irrigation::kMsgWateringDays, irrigation::kMsgStartTime,
                                irrigation::kMsgMonthPercent}) {
            controller.OnRequest(id, [this, id](const WireRecord& r) {
                if (!answerStores) return std::vector<WireRecord>{};
                return std::vector<WireRecord>{{r.senderId, static_cast<std::int16_t>(id + 1), {}}};
            });
        }
        page->GetSideBar()->Select(CIrrigationPage::kSchedule, 0);
        Animated([&] { page->SendCommand(CIrrigationPage::kCmdSideBar); });
        ASSERT_NE(View(), nullptr);
    }

    CIrrigationScheduleView* View() const { return dynamic_cast<CIrrigationScheduleView*>(page->GetCurrentView()); }
    CControllerScheduleWnd* Schedule() const { return dynamic_cast<CControllerScheduleWnd*>(View()->GetContent()); }
    void ShowTab(int command) {
        Animated([&] { View()->SendCommand(command); });
    }
    // The month percentages of the seasonal map's reply, January first.
    void DeliverSeasonalMap(std::vector<std::uint8_t> percents) {
        DeliverToPanel({page->GetSeasonalMap().ID(), irrigation::kMsgSeasonalMapReply, std::move(percents)});
    }
    // Time passes in idle passes of 10 ms, the window's timers firing as they come due.
    void Idle(int ms) {
        for (int t = 0; t < ms; t += 10) {
            clock.Advance(10);
            wnd->OnIdle(0);
        }
    }

    // Where a step's records start: everything the panel sent before it has arrived.
    std::size_t Mark() {
        CQMMSG fence(0, kFence);
        server.Send(&fence);
        EXPECT_TRUE(controller.WaitForRecord(kFence));
        return controller.Received().size();
    }
    // The records of the id sent from the mark up to now.
    std::vector<WireRecord> SentSince(std::size_t mark, std::int16_t id) {
        const std::size_t end = Mark() - 1;
        const std::vector<WireRecord> all = controller.Received();
        std::vector<WireRecord> found;
        for (std::size_t i = mark; i < end && i < all.size(); ++i)
            if (all[i].messageId == id) found.push_back(all[i]);
        return found;
    }

    std::map<int, std::vector<ZoneEntry>> zones;  // by controller id
    // Off: the controller leaves the stores (12031, 12033, 12035, 12061) without reply.
    std::atomic<bool> answerStores{true};
};

}  // namespace irrigationtest
