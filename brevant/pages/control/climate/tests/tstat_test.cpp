// The thermostat model on a logged-in link to the fake controller: what it asks, what it hears,
// what it tells its windows and the commands it sends.
#include "brevant/pages/control/climate/tstat.h"

#include <memory>

#include "brevant/pages/control/climate/tests/thermostatrecords.h"
#include "common/tests/serverfixture.h"
#include "platform/debugoutput.h"

namespace {

namespace tr = thermostatrecords;
using qmtest::Frame;
using qmtest::WireRecord;
using Calls = std::vector<std::pair<int, int>>;

// Runs one thermostat model against a fake controller and checks both directions of the link.
// Deliver sends records to the model and pumps until a closing record reaches the fence sink, then
// returns what the listener heard. Mark and SentSince put a fence record before and after an
// action, and what lies between is what the model sent. Make has to come first, since records are
// addressed to the sink id of the thermostat it creates. Tests that need set points, modes or
// schedules then call Configure.
constexpr int kId = 5;
// Marks positions in the controller's list of received records; SentSince removes it from its
// result, so it never shows up in the expected ids.
constexpr std::int16_t kMsgFence = 9998;

class Listener : public CObjectSink {
public:
    // Calls with a pointer are accepted but not recorded, so calls holds the two-argument notices
    // alone.
    int NotifyState(int, int, void*) override { return 1; }
    int NotifyState(int item, int flags) override {
        calls.push_back({item, flags});
        return 1;
    }
    Calls calls;
};

std::vector<std::int32_t> IntsOf(const WireRecord& record) { return qmtest::Int32s(record); }

class ThermostatTest : public servertest::ServerTest {
protected:
    void SetUp() override {
        servertest::ServerTest::SetUp();
        LogInToController();
        server.Pump(0);
        // Added after the login traffic has been pumped, so the fence starts without messages from
        // it.
        server.AddSink(&fence);
    }
    void TearDown() override {
        // The thermostat goes while the server link is still up, and its listener is detached
        // before that. A test that never called Make has none.
        if (tstat) tstat->RemoveSink(&listener);
        tstat.reset();
        server.RemoveSink(&fence);
        ServerTest::TearDown();
    }

    // The thermostat, once its first requests reached the controller.
    CThermostat& Make() {
        tstat = std::make_unique<CThermostat>(kId, CQMString("Hall"));
        // The constructor sends three requests and the status request is the last, so once it has
        // arrived the other two have as well.
        EXPECT_TRUE(controller.WaitForRecord(CThermostat::kMsgStatusRequest));
        tstat->AddSink(&listener);
        return *tstat;
    }

    // Sends the records, then one to the fence sink; once that arrived, the others were handled.
    Calls Deliver(std::vector<WireRecord> records) {
        listener.calls.clear();
        // Counted before sending, so that a fence message from an earlier delivery can't end the
        // wait too soon.
        const std::size_t seen = fence.messages.size();
        // Last in the same frame: records are handled in order, so its arrival proves that the
        // ones before it are done.
        records.push_back({fence.ID(), 9999, {}});
        controller.SendNow(Frame(records));
        EXPECT_TRUE(PumpUntil([&] { return fence.messages.size() > seen; }));
        return listener.calls;
    }
    // Addresses the record to the thermostat's sink id, which exists only after Make.
    WireRecord ToThermostat(std::int16_t messageId, const std::function<void(CQMMSG&)>& fill) {
        CQMMSG record(tstat->ID(), messageId);
        fill(record);
        return WireRecord::From(record);
    }
    void Configure(const tr::Config& config) {
        Deliver({ToThermostat(CThermostat::kMsgConfigReply, [&](CQMMSG& r) { tr::PutConfig(r, config); })});
    }

    // Sends a record of no meaning and waits for it: everything sent before it has arrived.
    std::size_t Fence() {
        // Sent over the same link as the thermostat's own records, so it arrives behind all of
        // them.
        CQMMSG record(0, kMsgFence);
        server.Send(&record);
        EXPECT_TRUE(controller.WaitForRecord(kMsgFence));
        const auto all = controller.Received();
        std::size_t at = all.size();
        while (at > 0 && all[at - 1].messageId != kMsgFence) --at;
        // The search runs backwards to the latest fence and gives the index just after it: a fence
        // at index 6 gives 7.
        return at;
    }
    std::size_t Mark() { return Fence(); }
    // What the thermostat sent after the mark.
    std::vector<WireRecord> SentSince(std::size_t mark) {
        const std::size_t end = Fence();
        const auto all = controller.Received();
        // end - 1 is the closing fence itself and stays out. With mark 3 and end 7 the records 3,
        // 4 and 5 are taken.
        std::vector<WireRecord> sent(all.begin() + static_cast<long>(mark), all.begin() + static_cast<long>(end - 1));
        // Assertion reports travel over the same link and would upset the exact id lists.
        std::erase_if(sent, [](const WireRecord& r) { return r.messageId == kMsgAssertReport || r.messageId == kMsgFence; });
        return sent;
    }
    static std::vector<std::int16_t> Ids(const std::vector<WireRecord>& records) {
        std::vector<std::int16_t> ids;
        for (const auto& r : records) ids.push_back(r.messageId);
        return ids;
    }

    servertest::RecordingSink fence;
    Listener listener;
    std::unique_ptr<CThermostat> tstat;
};

TEST_F(ThermostatTest, AsksForConfigurationNoticesAndStatusWithItsSinkId) {
    // Taken before Make, because the requests come from the constructor.
    const std::size_t mark = Mark();
    Make();
    const std::int16_t sink = tstat->ID();
    std::vector<WireRecord> sent = SentSince(mark);
    ASSERT_EQ(Ids(sent), (std::vector<std::int16_t>{2014, 2028, 2062}));
    EXPECT_EQ(sent[0].senderId, sink);
    EXPECT_EQ(IntsOf(sent[0]), (std::vector<std::int32_t>{kId}));
    // The subscription names the sink in its body and leaves the sender 0; the two requests do the
    // reverse, with the sink as sender and the thermostat's id as body.
    EXPECT_EQ(sent[1].senderId, 0);
    EXPECT_EQ(IntsOf(sent[1]), (std::vector<std::int32_t>{sink}));
    EXPECT_EQ(sent[2].senderId, sink);
    EXPECT_EQ(IntsOf(sent[2]), (std::vector<std::int32_t>{kId}));
    EXPECT_FALSE(tstat->IsConfigured());
}

TEST_F(ThermostatTest, ConfigurationFillsTheModelAndTellsNoWindow) {
    std::int32_t asked = 0;
    // Installed before Make, since the constructor sends the request that this answers.
    controller.OnRequest(CThermostat::kMsgConfigRequest, [&](const WireRecord& request) {
        asked = IntsOf(request).at(0);
        CQMMSG reply(request.senderId, CThermostat::kMsgConfigReply);
        tr::PutConfig(reply, tr::HallConfig());
        return std::vector<WireRecord>{WireRecord::From(reply)};
    });
    Make();
    // Nothing has been pumped since the request, so this is the step of an unconfigured model; the
    // record later replaces it with 5.
    EXPECT_EQ(tstat->GetStep(), 10);
    ASSERT_TRUE(PumpUntil([&] { return tstat->IsConfigured() != 0; }));
    EXPECT_EQ(asked, kId);
    EXPECT_TRUE(listener.calls.empty());
    EXPECT_EQ(tstat->GetReserved(), 77);
    EXPECT_EQ(tstat->GetStep(), 5);
    EXPECT_EQ(tstat->GetFirstValueLabel(), "Inside");
    ASSERT_EQ(tstat->GetSetPoints().GetCount(), 3);
    const CHVACSetPoint* cool = tstat->GetSetPoint(1);
    ASSERT_NE(cool, nullptr);
    EXPECT_EQ(cool->GetSetMessageID(), 2064);
    EXPECT_EQ(cool->GetReserved(), 9);
    EXPECT_EQ(cool->GetMaximum(), 9000);
    // The configuration carries limits but no current values; those come with a status reply.
    EXPECT_EQ(cool->GetValue(), 0);
    EXPECT_TRUE(tstat->IsSetPointPulsed(1));
    EXPECT_FALSE(tstat->IsSetPointPulsed(2));
    // Heat has the colours 6 and 7 in its record, and this returns the second.
    EXPECT_EQ(tstat->GetSetPointColour(2), 7);
    EXPECT_EQ(tstat->GetSetPointColour(8), 3);
    EXPECT_EQ(tstat->GetSetPointName(4), "Humidify");
    EXPECT_EQ(tstat->GetModeName(2), "Auto");
    EXPECT_EQ(tstat->GetFanName(1), "On");
    // There are two fans, so index 2 is past the end and gives an empty name.
    EXPECT_EQ(tstat->GetFanName(2), "");
    ASSERT_EQ(tstat->GetHistoryConfig().GetCount(), 2);
    EXPECT_EQ(tstat->GetHistoryConfig().GetMessageID(), 2090);
    EXPECT_EQ(tstat->GetHistoryConfig().GetAt(1)->m_nColour, 0x01FF0000);
    ASSERT_EQ(tstat->GetScheduleCount(), 1);
    const CHVACSchedule* schedule = tstat->GetSchedule(0);
    EXPECT_EQ(schedule->GetID(), 31);
    ASSERT_EQ(schedule->GetDayCount(), 2);
    EXPECT_EQ(schedule->GetDay(1)->m_time[1], 1380);
    EXPECT_EQ(schedule->GetDay(1)->m_value2[0], 6900);
    EXPECT_EQ(schedule->FindDayIndex(0), 1);  // Sunday is in the weekend's mask
    // Day 3 is bit 0x08. The mask 0x3E holds bits 1 to 5 and so has it, while 0x41 holds only bits
    // 0 and 6.
    EXPECT_EQ(schedule->FindDayIndex(3), 0);
}

TEST_F(ThermostatTest, StatusReplyUpdatesTheModelAndTellsEveryWindow) {
    Make();
    // Set points, modes and fans must exist before a status, which refers to them by type and id.
    Configure(tr::HallConfig());
    Listener second;
    tstat->AddSink(&second);
    tr::Status status;
    status.text = "Cooling";
    auto reply = [&](const tr::Status& s) {
        return ToThermostat(CThermostat::kMsgStatusReply, [&](CQMMSG& r) { tr::PutStatus(r, s); });
    };
    EXPECT_EQ(Deliver({reply(status)}), (Calls{{kId, 1}}));
    EXPECT_EQ(second.calls, (Calls{{kId, 1}}));
    // The second listener is local, so it has to be detached before it goes out of scope.
    tstat->RemoveSink(&second);
    EXPECT_EQ(tstat->GetFirstValue(), 7260);
    EXPECT_EQ(tstat->GetSecondValue(), 4500);
    EXPECT_EQ(tstat->GetSetPoint(1)->GetValue(), 7600);
    EXPECT_EQ(tstat->GetSetPoint(2)->GetValue(), 6800);
    EXPECT_EQ(tstat->GetSetPoint(4)->GetValue(), 4000);
    EXPECT_EQ(tstat->GetModeIndex(), 0);
    // Mode id 1 is the first in the list, hence index 0, and 0x202 is the mask configured with it.
    EXPECT_EQ(tstat->GetModeSetPoints(), 0x202);
    EXPECT_EQ(tstat->GetFanIndex(), 0);
    EXPECT_EQ(tstat->GetStatusText(), "Cooling");

    tr::Status other;
    // This goes to the right sink but names another thermostat, so the model must ignore it;
    // otherwise the first value would turn to 100.
    other.id = kId + 1;
    other.first = 100;
    Deliver({reply(other)});
    EXPECT_EQ(tstat->GetFirstValue(), 7260);

    status.mode = CThermostat::kModeOffline;
    Deliver({reply(status)});
    // The record still says fan 11, but offline there is no current fan.
    EXPECT_EQ(tstat->GetFanIndex(), -1);
}

TEST_F(ThermostatTest, ScheduleReplyUpdatesInPlaceAndDropsWhatTheModelDoesNotHold) {
    Make();
    Configure(tr::HallConfig());
    // The pointers are kept to show that the reply writes into the existing objects, so a window
    // holding them stays valid.
    CHVACSchedule* schedule = tstat->GetSchedule(0);
    CHVACScheduleDay* weekend = schedule->GetDay(1);
    // Days are matched by their mask. The model has no day 0x80 and no schedule 32, so both are
    // dropped, each with an assertion.
    tr::Schedule update{31, 2, {{0x3E, {{400, 7900, 6700, 12}, {1300, 8300, 6100, 11}}},
                                {0x41, {{500, 7500, 6500, 12}, {1400, 8000, 6000, 12}}},
                                {0x80, {{1, 2, 3, 4}, {5, 6, 7, 8}}}}};
    tr::Schedule extra{32, 1, {{0x7F, {{600, 1, 2, 3}}}}};
    platform::DebugCapture capture;
    const Calls calls = Deliver({ToThermostat(CThermostat::kMsgScheduleReply, [&](CQMMSG& r) {
        tr::PutSchedules(r, {update, extra});
    })});
    // One notice for the whole reply, with flag 2 for schedules where a status gives 1.
    EXPECT_EQ(calls, (Calls{{kId, 2}}));
    EXPECT_TRUE(capture.Contains(u"A: tstat(line 1229)"));
    EXPECT_TRUE(capture.Contains(u"A: tstat(line 739)"));
    ASSERT_EQ(tstat->GetScheduleCount(), 1);
    EXPECT_EQ(tstat->GetSchedule(0), schedule);
    ASSERT_EQ(schedule->GetDayCount(), 2);
    EXPECT_EQ(schedule->GetDay(1), weekend);
    EXPECT_EQ(weekend->m_time[0], 500);
    EXPECT_EQ(weekend->m_fan[1], 12);
    EXPECT_EQ(schedule->GetDay(0)->m_value1[1], 8300);
}

TEST_F(ThermostatTest, ScheduleNoticeForThisThermostatAsksForTheSchedules) {
    Make();
    const std::size_t mark = Mark();
    auto notice = [&](int id) { return ToThermostat(CThermostat::kMsgSchedulesChanged, [&](CQMMSG& r) { r.PutInt(id); }); };
    // Both notices come in one delivery, so the single request expected below shows that the one
    // for another id was passed over.
    Deliver({notice(kId + 1), notice(kId)});
    qmtest::WireRecord request;
    ASSERT_TRUE(controller.WaitForRecord(CThermostat::kMsgScheduleRequest, &request));
    EXPECT_EQ(IntsOf(request), (std::vector<std::int32_t>{kId}));
    EXPECT_EQ(Ids(SentSince(mark)), (std::vector<std::int16_t>{2078}));
}

TEST_F(ThermostatTest, ReconnectionSubscribesAndAsksForConfigurationOnlyWhileUnconfigured) {
    Make();
    std::size_t mark = Mark();
    server.NotifyConnection(0);
    server.NotifyConnection(1);
    // Losing the link sends nothing. On its return the configuration is asked for last, unlike in
    // the constructor, where it comes first.
    EXPECT_EQ(Ids(SentSince(mark)), (std::vector<std::int16_t>{2028, 2062, 2014}));
    Configure(tr::HallConfig());
    mark = Mark();
    server.NotifyConnection(1);
    EXPECT_EQ(Ids(SentSince(mark)), (std::vector<std::int16_t>{2028, 2062}));
}

TEST_F(ThermostatTest, StatusNoticeWithinASecondOfACommandWaitsForTheIdlePass) {
    Make();
    const WireRecord notice = ToThermostat(CThermostat::kMsgStatusChanged, [](CQMMSG&) {});
    // No command was sent here, so the second runs from the making of the thermostat.
    clock.Advance(500);
    std::size_t mark = Mark();
    Deliver({notice});
    tstat->OnIdle();
    EXPECT_TRUE(tstat->IsRefreshPending());
    // 500 + 499 = 999 ms, one short of the second, so the idle pass must still hold the request
    // back.
    clock.Advance(499);
    tstat->OnIdle();
    EXPECT_TRUE(SentSince(mark).empty());
    mark = Mark();
    clock.Advance(1);
    tstat->OnIdle();
    EXPECT_FALSE(tstat->IsRefreshPending());
    EXPECT_EQ(Ids(SentSince(mark)), (std::vector<std::int16_t>{2062}));

    mark = Mark();
    // One tick after the delayed request a new notice is answered at once, so a refresh does not
    // start another second of waiting.
    clock.Advance(1);
    Deliver({notice});
    EXPECT_EQ(Ids(SentSince(mark)), (std::vector<std::int16_t>{2062}));
}

TEST_F(ThermostatTest, ThrottleCountsOneLessAcrossTheTickWrap) {
    Make();
    const WireRecord notice = ToThermostat(CThermostat::kMsgStatusChanged, [](CQMMSG&) {});
    // The counter wraps 256 ticks from here. 0x2E8 is 744, and 256 + 744 = 1000; one more tick,
    // 0x2E9, is the first that counts as a full 1000.
    clock.SetTick(0xFFFFFF00u);
    tstat->SendCommand(2064, 7500);
    clock.SetTick(0x2E8);  // 1000 ticks on, which count as 999 across the wrap
    std::size_t mark = Mark();
    Deliver({notice});
    tstat->OnIdle();
    EXPECT_TRUE(SentSince(mark).empty());
    clock.SetTick(0x2E9);
    mark = Mark();
    tstat->OnIdle();
    EXPECT_EQ(Ids(SentSince(mark)), (std::vector<std::int16_t>{2062}));
}

TEST_F(ThermostatTest, CommandsReachTheControllerByteForByte) {
    Make();
    Configure(tr::HallConfig());
    // The status sets mode 1 and fan 11, which the mode and fan commands below need to fill in the
    // half that isn't changed.
    Deliver({ToThermostat(CThermostat::kMsgStatusReply, [](CQMMSG& r) { tr::PutStatus(r, tr::Status{}); })});
    const std::int16_t sink = tstat->ID();
    const std::size_t mark = Mark();
    tstat->SendCommand(2066, 6900);
    tstat->SetHoldTime(3600);
    tstat->SetHoldMode(3);
    tstat->SetModeByIndex(1);
    // Three modes and two fans are configured, so the indexes 3 and -1 here and fan index 2 below
    // send nothing: eight calls give five records.
    tstat->SetModeByIndex(3);
    tstat->SetModeByIndex(-1);
    tstat->SetFanByIndex(1);
    tstat->SetFanByIndex(2);
    std::vector<WireRecord> sent = SentSince(mark);
    ASSERT_EQ(Ids(sent), (std::vector<std::int16_t>{2066, 2068, 2070, 2072, 2072}));
    // Message 2072 carries mode and fan together. The fan command still says mode 1 after mode 2
    // was sent, since the model waits for a status before it changes.
    const std::vector<std::pair<std::int16_t, std::vector<std::int32_t>>> expected = {
        {0, {kId, 6900}}, {sink, {kId, 3600}}, {sink, {kId, 3}}, {sink, {kId, 2, 11}}, {0, {kId, 1, 12}}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(sent[i].senderId, expected[i].first) << i;
        EXPECT_EQ(IntsOf(sent[i]), expected[i].second) << i;
    }
}

TEST_F(ThermostatTest, SavingSendsTheScheduleLayoutAndClearsTheFlagOnTheReply) {
    Make();
    Configure(tr::HallConfig());
    std::size_t mark = Mark();
    EXPECT_TRUE(tstat->SaveSchedules());  // nothing edited: nothing sent
    EXPECT_TRUE(SentSince(mark).empty());

    CHVACScheduleDay* day = tstat->GetSchedule(0)->GetDay(0);
    // One step moves the time by 10, from 420 to the 430 expected in the saved record.
    ASSERT_TRUE(tstat->StepEntryField(day, 0, CThermostat::kFieldTime, 1));
    EXPECT_TRUE(tstat->SchedulesChanged());
    WireRecord saved;
    // SaveSchedules waits for its reply, so the handler has to be in place before the call.
    controller.OnRequest(CThermostat::kMsgScheduleSave, [&](const WireRecord& request) {
        saved = request;
        return std::vector<WireRecord>{{request.senderId, CThermostat::kMsgScheduleSave + 1, {}}};
    });
    EXPECT_TRUE(tstat->SaveSchedules());
    EXPECT_FALSE(tstat->SchedulesChanged());

    CQMMSG layout(0, CThermostat::kMsgScheduleSave);
    // Thermostat id, one schedule, its id 31, two entries a day, two days.
    tr::PutInts(layout, {kId, 1, 31, 2, 2});
    for (const tr::Day& d : {tr::Day{0x3E, {{430, 7800, 6800, 11}, {1320, 8200, 6200, 12}}},
                             tr::Day{0x41, {{480, 7700, 6900, 11}, {1380, 8100, 6300, 11}}}}) {
        layout.PutInt(d.mask);
        for (const tr::Entry& e : d.entries) {
            tr::PutInts(layout, {e.time, e.value1, e.value2});
            layout.PutBYTE(e.fan);
            // The model writes 0 here, whereas PutDay writes 0xEE, so the expected bytes are built
            // by hand.
            layout.PutBYTE(0);
        }
    }
    EXPECT_EQ(saved.data, WireRecord::From(layout).data);
    EXPECT_NE(saved.senderId, tstat->ID());  // a query of its own waits for the reply
}

TEST_F(ThermostatTest, SaveWithoutAReplyKeepsTheFlagForTheNextSave) {
    Make();
    Configure(tr::HallConfig());
    ASSERT_TRUE(tstat->StepEntryField(tstat->GetSchedule(0)->GetDay(0), 0, CThermostat::kFieldSetPoint1, 1));
    {
        // The controller has no handler for the save, so the call can end only by timing out; the
        // ticker moves the clock while it blocks.
        servertest::ClockTicker ticker(clock, 1000);
        EXPECT_FALSE(tstat->SaveSchedules());
    }
    EXPECT_TRUE(controller.WaitForRecord(CThermostat::kMsgScheduleSave));
    // The request did go out, but without a reply the edit counts as unsaved and a later save
    // sends it again.
    EXPECT_TRUE(tstat->SchedulesChanged());
}

}  // namespace
