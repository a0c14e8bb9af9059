/*
 * Drives the irrigation model objects directly, without going through the page. Records built from
 * integers are delivered to the objects, a watcher notes what they report, and the records they
 * send are read back. Three paths are covered: a broadcast that changes an object, a query that
 * stores an object's values, and a reply read into zones or monthly percentages. The query cache
 * is shared by the tests and the objects, so a test fills it again before each step whose effect
 * on it is checked.
 */
#include <memory>

#include "brevant/pages/irrigation/irrigationcontroller.h"
#include "brevant/pages/irrigation/irrigationmessages.h"
#include "brevant/pages/irrigation/irrigationstarttime.h"
#include "brevant/pages/irrigation/irrigationzone.h"
#include "brevant/pages/irrigation/seasonalmap.h"
#include "brevant/pages/irrigation/tests/irrigationfixture.h"
#include "common/listitemat.h"

namespace {

using namespace irrigationtest;
using Ints32 = std::vector<std::int32_t>;

class IrrigationModelTest : public IrrigationTest {
protected:
    // A cache entry that a change must throw away.
    static void FillCache() {
        // The list gets a heap copy because the local request is gone when this function returns.
        CQMMSG request(1, 12029);
        QueryListAdd(request.CreateCopy(), new CQMMSG(1, 12030));
    }
    // Notes each notification as a pair. A controller gives {7, 2}, a start time {3, 4} and a zone
    // {5, 1}, each led by the object's id; the seasonal map gives {0, 0} for a whole reply and {4,
    // 0} for month 4 alone.
    Listener watcher;
};

TEST_F(IrrigationModelTest, ControllerNotificationsTakeTheirOwnIdOnlyAndClearTheCache) {
    CIrrigationController controller7(7, CQMString("Front"), 0x10001);
    CIrrigationController controller8(8, CQMString("Back"), 3);
    controller7.AddSink(&watcher);
    FillCache();
    // The first integer picks the controller and the second is its new value, so this changes
    // controller8 alone. Only controller7 is watched, which is why the list of calls stays empty
    // although the cache is cleared.
    Deliver(Ints(kBroadcastSender, irrigation::kMsgWateringDays, {8, 0x6}));
    Deliver(Ints(kBroadcastSender, irrigation::kMsgWateringDays, {7}));  // the code does not read
    EXPECT_TRUE(watcher.calls.empty());
    EXPECT_EQ(controller7.GetWateringDays(), 0x10001);
    EXPECT_EQ(controller8.GetWateringDays(), 0x6);
    EXPECT_EQ(QueryListCount(), 0);

    // Filled again because the first round left the cache empty, and a count of zero would then
    // prove nothing about this notification.
    FillCache();
    Deliver(Ints(kBroadcastSender, irrigation::kMsgWateringDays, {7, 0x7F0001}));
    EXPECT_EQ(watcher.calls, (Calls{{7, 2}}));
    EXPECT_EQ(controller7.GetWateringDays(), 0x7F0001);
    EXPECT_EQ(QueryListCount(), 0);
    controller7.RemoveSink(&watcher);
}

TEST_F(IrrigationModelTest, AStartTimeNotificationKeepsTheEffectiveMinute) {
    CIrrigationStartTime start(3, 0, CQMString("Dawn"), CScheduleTime::kClock, 300);
    // For a clock time the two arguments play no part: 300 stays 300.
    start.ComputeEffective(400, 1100);
    start.AddSink(&watcher);
    Deliver(Ints(kBroadcastSender, irrigation::kMsgStartTime, {3, CScheduleTime::kSunset}));  // short
    Deliver(Ints(kBroadcastSender, irrigation::kMsgStartTime, {4, CScheduleTime::kSunset, 20}));
    EXPECT_TRUE(watcher.calls.empty());
    Deliver(Ints(kBroadcastSender, irrigation::kMsgStartTime, {3, CScheduleTime::kSunset, -30}));
    EXPECT_EQ(watcher.calls, (Calls{{3, 4}}));
    EXPECT_EQ(start.GetKind(), CScheduleTime::kSunset);
    EXPECT_EQ(start.GetValue(), -30);
    // The notification changes kind and value but does not work out the minute again. That takes
    // another ComputeEffective, which adds the offset to its second argument for a sunset time:
    // 1100 - 30 = 1070.
    EXPECT_EQ(start.GetEffectiveMinutes(), 300);
    start.ComputeEffective(400, 1100);
    EXPECT_EQ(start.GetEffectiveMinutes(), 1070);
    start.RemoveSink(&watcher);
}

TEST_F(IrrigationModelTest, RunTimeNotificationsUpdateMatchingPairs) {
    CIrrigationZone zone(5, CQMString("Lawn"));
    // Start time 10 is listed twice, at positions 0 and 2, to show which of the two a notification
    // reaches.
    for (auto [id, seconds] : {std::pair{10, 60}, {11, 120}, {10, 90}}) zone.AddRunTime(id, seconds);
    zone.AddSink(&watcher);

    // A count of zero is a complete notification, so the watcher is still told once.
    Deliver(Ints(kBroadcastSender, irrigation::kMsgRunTimes, {5, 0}));
    EXPECT_EQ(watcher.calls, (Calls{{5, 1}}));

    // The first pair of a start time takes the seconds; unknown start times are passed over.
    Deliver(Ints(kBroadcastSender, irrigation::kMsgRunTimes, {5, 3, 10, 600, 99, 5, 11, 700}));
    // After the zone id and the count come pairs of start time and seconds: 10 takes 600, 99
    // matches nothing, 11 takes 700. The watcher hears once for the whole record, not once for
    // each pair.
    EXPECT_EQ(watcher.calls, (Calls{{5, 1}, {5, 1}}));
    EXPECT_EQ(zone.GetRunTime(0), 600);
    EXPECT_EQ(zone.GetRunTime(1), 700);
    EXPECT_EQ(zone.GetRunTime(2), 90);

    // A failed read keeps what was read before it and tells nobody; another zone's is ignored.
    Deliver(Ints(kBroadcastSender, irrigation::kMsgRunTimes, {5, 2, 10, 1, 11}));
    Deliver(Ints(kBroadcastSender, irrigation::kMsgRunTimes, {6, 1, 11, 2}));
    EXPECT_EQ(watcher.calls.size(), 2u);
    // Pairs are written as they are read, not after the whole record has been checked. The record
    // ends after the second 11, so position 0 already holds 1 while position 1 keeps 700.
    EXPECT_EQ(zone.GetRunTime(0), 1);
    EXPECT_EQ(zone.GetRunTime(1), 700);
    zone.RemoveSink(&watcher);
}

TEST_F(IrrigationModelTest, RunTimesOutsideTheListReadZeroAndIgnoreWrites) {
    CIrrigationZone zone(5, CQMString("Lawn"));
    zone.AddRunTime(10, 60);
    // With one pair in the list, 0 is the only valid position. -1 and 1 lie on either side of it,
    // and a write there must not make the list grow.
    for (int position : {-1, 1, 7}) {
        zone.SetRunTime(position, 99);
        EXPECT_EQ(zone.GetRunTime(position), 0) << position;
    }
    zone.SetRunTime(0, 45);
    EXPECT_EQ(zone.GetRunTime(0), 45);
    EXPECT_EQ(zone.GetRunTimeCount(), 1);
}

TEST_F(IrrigationModelTest, SeasonalMapAsksAtOnceAndTakesWholeReplies) {
    // The constructor itself sends the request, so the mark has to be taken before the map exists.
    const std::size_t mark = Mark();
    CSeasonalMap map;
    map.AddSink(&watcher);
    const auto asked = Sent(irrigation::kMsgSeasonalMap, mark);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].senderId, map.ID());
    EXPECT_TRUE(asked[0].data.empty());

    qmtest::WireRecord reply{map.ID(), irrigation::kMsgSeasonalMapReply, {}};
    // The reply carries one byte for each month, here 10 for month 1 up to 110 for month 11.
    for (std::uint8_t p = 1; p <= 11; ++p) reply.data.push_back(static_cast<std::uint8_t>(p * 10));
    Deliver(reply);  // eleven months only
    // Unlike run times, a short reply is dropped whole: even month 1, whose byte did arrive, still
    // reads 0.
    EXPECT_FALSE(map.IsLoaded());
    EXPECT_EQ(map.GetPercent(1), 0);
    // The twelfth byte completes the set. Months count from 1, so month 12 reads this last byte,
    // and months 0 and 13 read 0.
    reply.data.push_back(150);
    Deliver(reply);
    EXPECT_TRUE(map.IsLoaded());
    EXPECT_EQ(watcher.calls, (Calls{{0, 0}}));
    EXPECT_EQ(map.GetPercent(1), 10);
    EXPECT_EQ(map.GetPercent(12), 150);
    EXPECT_EQ(map.GetPercent(0), 0);
    EXPECT_EQ(map.GetPercent(13), 0);

    // Months outside 1 to 12 are dropped, and so is the next record, which names month 4 but has
    // no percentage.
    for (int month : {0, 13}) Deliver(Ints(kBroadcastSender, irrigation::kMsgMonthPercent, {month, 77}));
    Deliver(Ints(kBroadcastSender, irrigation::kMsgMonthPercent, {4}));
    EXPECT_EQ(watcher.calls.size(), 1u);
    Deliver(Ints(kBroadcastSender, irrigation::kMsgMonthPercent, {4, 0x17D}));
    EXPECT_EQ(watcher.calls, (Calls{{0, 0}, {4, 0}}));
    // Only the low byte of the percentage is kept: 0x17D is 381 and becomes 0x7D, which is 125.
    EXPECT_EQ(map.GetPercent(4), 0x7D);
    map.RemoveSink(&watcher);
}

TEST_F(IrrigationModelTest, QueriesGoFromTheirOwnSinkAndAnswerWhetherAReplyCame) {
    // Each store waits for an answer and returns false without one, so all four message ids need
    // an acknowledgement before anything is sent.
    for (std::int16_t id : {irrigation::kMsgWateringDays, irrigation::kMsgStartTime, irrigation::kMsgRunTimes,
                            irrigation::kMsgMonthPercent})
        Acknowledge(id);
    CIrrigationController front(7, CQMString("Front"), 0x10001);
    CIrrigationStartTime start(3, 0, CQMString("Dawn"), CScheduleTime::kSunrise, -15);
    CIrrigationZone zone(5, CQMString("Lawn"));
    zone.AddRunTime(10, 60);
    zone.AddRunTime(11, 0);
    CSeasonalMap map;

    const std::size_t mark = Mark();
    FillCache();
    EXPECT_TRUE(front.SendWateringDays());
    // An answered store empties the cache, so that later queries do not get values from before the
    // change.
    EXPECT_EQ(QueryListCount(), 0);
    FillCache();
    EXPECT_TRUE(start.Commit());
    EXPECT_EQ(QueryListCount(), 0);
    EXPECT_TRUE(zone.SendRunTimes());
    EXPECT_TRUE(map.SetPercent(3, 120));
    EXPECT_EQ(map.GetPercent(3), 120);
    // Month 13 is refused before anything is sent: the loop below expects exactly one month
    // record, the one for month 3.
    EXPECT_FALSE(map.SetPercent(13, 120));

    // The stores use the same layout as the notifications. For run times that is the zone, the
    // number of pairs and then every pair, including one with zero seconds.
    const struct {
        std::int16_t id;
        Ints32 ints;
    } expected[] = {{irrigation::kMsgWateringDays, {7, 0x10001}},
                    {irrigation::kMsgStartTime, {3, CScheduleTime::kSunrise, -15}},
                    {irrigation::kMsgRunTimes, {5, 2, 10, 60, 11, 0}},
                    {irrigation::kMsgMonthPercent, {3, 120}}};
    for (const auto& e : expected) {
        const auto sent = Sent(e.id, mark);
        ASSERT_EQ(sent.size(), 1u) << e.id;
        EXPECT_EQ(IntsOf(sent[0]), e.ints) << e.id;
        // The sender is neither 0 nor one of the four objects, so the answer goes to a sink of the
        // query's own and does not arrive as a message to the object.
        EXPECT_NE(sent[0].senderId, 0) << e.id;
        for (CMessageSink* object : std::initializer_list<CMessageSink*>{&front, &start, &zone, &map})
            EXPECT_NE(sent[0].senderId, object->ID()) << e.id;
    }
}

TEST_F(IrrigationModelTest, AnUnansweredQueryFailsAndKeepsTheLocalValue) {
    CSeasonalMap map;
    CIrrigationController front(7, CQMString("Front"), 0x10001);
    // Moves the test clock on while a call waits, so that the wait for an answer can run out.
    servertest::ClockTicker ticker(clock, 1000);
    EXPECT_FALSE(map.SetPercent(3, 120));
    // The percentage is set only once the answer has come; a failed store leaves the old 0, not
    // 120.
    EXPECT_EQ(map.GetPercent(3), 0);
    FillCache();
    EXPECT_FALSE(front.SendWateringDays());
    // The cached entry survives, because nothing is known to have changed at the controller.
    EXPECT_EQ(QueryListCount(), 1);
}

TEST_F(IrrigationModelTest, ZoneListsStopAtTheFirstFailedReadAndAtTheBytesLeft) {
    // The head gives the zone count and the first zone's id. With named set, a complete "Lawn"
    // with two pairs follows, then zone 2, "Beds", which breaks off after the first integer of its
    // first pair.
    auto reply = [](std::initializer_list<int> head, bool named) {
        CQMMSG record(0, irrigation::kMsgZones + 1);
        for (int v : head) record.PutInt(v);
        if (named) {
            record.PutString(CQMString("Lawn"));
            for (int v : {10, 60, 11, 0}) record.PutInt(v);
            record.PutInt(2);
            record.PutString(CQMString("Beds"));
            record.PutInt(10);
        }
        return std::unique_ptr<CQMMSG>(record.CreateCopy());
    };
    const struct {
        const char* what;
        std::unique_ptr<CQMMSG> record;
        bool whole;
        int zones;
        int lastPairs;
    } cases[] = {
        {"second zone short", reply({2, 1}, true), false, 1, 2},
        {"absurd count", reply({0x7FFFFFFF, 1}, true), false, 1, 2},
        {"no count", reply({}, false), false, 0, 0},
        {"none", reply({0}, false), true, 0, 0},
    };
    for (const auto& c : cases) {
        // The list holds bare pointers, so the caller owns the zones read into it, even after a
        // failed read, and deletes them below.
        CQMObList zones;
        EXPECT_EQ(CIrrigationZone::ReadZones(c.record.get(), 2, zones), c.whole) << c.what;
        EXPECT_EQ(zones.GetCount(), c.zones) << c.what;
        // For an empty list the position is -1; the null that comes back skips the check.
        if (auto* last = GetListItemAt<CIrrigationZone>(zones, zones.GetCount() - 1)) {
            EXPECT_EQ(last->GetRunTimeCount(), c.lastPairs) << c.what;
        }
        while (!zones.IsEmpty()) delete static_cast<CIrrigationZone*>(zones.RemoveHead());
    }
}

TEST_F(IrrigationModelTest, ZonesLoadThroughTheQuery) {
    // The answer goes to the sender of the request, with the request's message id plus one.
    controller.OnRequest(irrigation::kMsgZones, [](const qmtest::WireRecord& r) {
        CQMMSG answer(r.senderId, irrigation::kMsgZones + 1);
        answer.PutInt(1);
        answer.PutInt(40);
        answer.PutString(CQMString("Hedge"));
        for (int v : {10, 300}) answer.PutInt(v);
        return std::vector<qmtest::WireRecord>{qmtest::WireRecord::From(answer)};
    });
    CQMObList zones;
    // 7 is the controller id, the only integer in the request. 1 is the number of pairs to read
    // for each zone, matching the single pair 10, 300 above.
    EXPECT_TRUE(CIrrigationZone::LoadZones(7, 1, zones));
    const auto asked = Sent(irrigation::kMsgZones);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(IntsOf(asked[0]), Ints32{7});
    ASSERT_EQ(zones.GetCount(), 1);
    auto* zone = GetListItemAt<CIrrigationZone>(zones, 0);
    EXPECT_TRUE(zone->GetName() == "Hedge");
    EXPECT_EQ(zone->GetID(), 40);
    EXPECT_EQ(zone->GetRunTime(0), 300);
    EXPECT_EQ(GetListItemAt<CIrrigationZone>(zones, 1), nullptr);
    delete zone;
}

}  // namespace
