/*
 * Runs the irrigation tab against a fake controller: the lists it builds from two replies, the
 * order its start times sort into, and when it asks again for the sun times. A test registers
 * canned replies, sends the two requests through queries and hands both queries to the tile, whose
 * constructor fills the lists. RefreshStartTimes then gets sunrise and sunset from the clock
 * handler set in SetUp, which answers with the fixture's own members. Ageing those values is a
 * matter of moving the fake clock.
 */
#include <memory>
#include <string>

#include "brevant/pages/irrigation/irrigationcontroller.h"
#include "brevant/pages/irrigation/irrigationmessages.h"
#include "brevant/pages/irrigation/irrigationstarttime.h"
#include "brevant/pages/irrigation/irrigationtile.h"
#include "brevant/pages/irrigation/tests/irrigationfixture.h"
#include "brevant/frame/tabitem.h"
#include "common/listitemat.h"
#include "common/qmquery.h"
#include "common/qmtime.h"

namespace {

using namespace irrigationtest;

// One start time as the reply carries it. For the clock kind minutes counts from midnight; for the
// sun kinds it is an offset from sunrise or sunset, so it may be negative.
struct StartTimeEntry {
    int id;
    const char* name;
    int kind;
    int minutes;
};

class IrrigationTileTest : public IrrigationTest {
protected:
    void SetUp() override {
        IrrigationTest::SetUp();
        // The handler reads sunrise and sunset through this at each request, so a test changes the
        // next answer just by assigning the members.
        controller.OnRequest(irrigation::kMsgClock, [this](const qmtest::WireRecord& r) {
            ++clockRequests;
            CQMMSG answer(r.senderId, irrigation::kMsgClock + 1);
            answer.PutTime(CQMTime());
            for (int v : {0, sunrise, sunset}) answer.PutInt(v);
            return std::vector<qmtest::WireRecord>{qmtest::WireRecord::From(answer)};
        });
    }

    // The tab made from replies to its two requests.
    std::unique_ptr<CIrrigationTile> MakeTile(const std::vector<qmtest::WireRecord>& controllers,
                                              const std::vector<qmtest::WireRecord>& startTimes) {
        Answer(irrigation::kMsgControllers, controllers);
        Answer(irrigation::kMsgStartTimes, startTimes);
        CQMQuery first;
        CQMQuery second;
        CQMMSG controllersRequest(0, irrigation::kMsgControllers);
        CQMMSG startTimesRequest(0, irrigation::kMsgStartTimes);
        first.Send(&controllersRequest);
        second.Send(&startTimesRequest);
        // Both queries are locals and end with this function, so the tile must have taken all it
        // needs from them by the time its constructor returns.
        return std::make_unique<CIrrigationTile>(&first, &second);
    }
    void Answer(std::int16_t id, std::vector<qmtest::WireRecord> records) {
        controller.OnRequest(id, [records](const qmtest::WireRecord& r) {
            std::vector<qmtest::WireRecord> out = records;
            // The canned records are built with sender 0; each answer takes the id of the request,
            // so that it reaches the query that asked.
            for (auto& record : out) record.senderId = r.senderId;
            return out;
        });
    }
    // A negative count stands for the real number of entries. Any other value is written as given,
    // so a record can claim 5 entries and carry 2.
    static qmtest::WireRecord StartTimes(const std::vector<StartTimeEntry>& entries, int count = -1) {
        CQMMSG record(0, irrigation::kMsgStartTimes + 1);
        record.PutInt(count < 0 ? static_cast<int>(entries.size()) : count);
        for (const auto& e : entries) {
            record.PutInt(e.id);
            record.PutString(CQMString(e.name));
            record.PutInt(e.kind);
            record.PutInt(e.minutes);
        }
        return qmtest::WireRecord::From(record);
    }
    static std::string Order(CIrrigationTile& tile) {
        std::string order;
        for (int i = 0; i < tile.GetStartTimes().GetCount(); ++i)
            order += std::to_string(GetListItemAt<CIrrigationStartTime>(tile.GetStartTimes(), i)->GetID()) + " ";
        return order;
    }

    int clockRequests = 0;  // on the controller's thread, read after a fence
    // Minutes since midnight: 360 is 6:00 and 1200 is 20:00.
    int sunrise = 360;
    int sunset = 1200;
};

// Both replies are out of order on purpose. The ids fall (7, 3 and 21, 20) and Evening, 30 minutes
// after sunset, precedes Morning at 5:00, so sorting while loading would show up here.
TEST_F(IrrigationTileTest, ControllersAndStartTimesLoadInReplyOrder) {
    CQMMSG controllers(0, irrigation::kMsgControllers + 1);
    controllers.PutInt(2);
    for (auto [name, id, days] : {std::tuple{"Front", 7, 0x10001}, {"Back", 3, 0x3}}) {
        controllers.PutString(CQMString(name));
        controllers.PutInt(id);
        controllers.PutInt(days);
    }
    auto tile = MakeTile({qmtest::WireRecord::From(controllers)},
                         {StartTimes({{21, "Evening", CScheduleTime::kSunset, 30}, {20, "Morning", CScheduleTime::kClock, 300}})});
    EXPECT_EQ(tile->GetType(), 5008);
    EXPECT_EQ(CIrrigationTile::Instance(), tile.get());
    ASSERT_EQ(tile->GetItemCount(), 1);
    ASSERT_EQ(tile->GetControllers().GetCount(), 2);
    auto* back = GetListItemAt<CIrrigationController>(tile->GetControllers(), 1);
    EXPECT_TRUE(back->GetName() == "Back");
    EXPECT_EQ(back->GetID(), 3);
    EXPECT_EQ(back->GetWateringDays(), 0x3);
    ASSERT_EQ(tile->GetStartTimes().GetCount(), 2);
    auto* evening = GetListItemAt<CIrrigationStartTime>(tile->GetStartTimes(), 0);
    EXPECT_TRUE(evening->GetName() == "Evening");
    EXPECT_EQ(evening->GetPosition(), 0);
    EXPECT_EQ(GetListItemAt<CIrrigationStartTime>(tile->GetStartTimes(), 1)->GetPosition(), 1);
    // Destroying the tile has to clear Instance, or later callers would follow a pointer to a dead
    // object.
    tile.reset();
    EXPECT_EQ(CIrrigationTile::Instance(), nullptr);
}

// A count from the wire is held to what the bytes can carry, and a failed read ends the list.
TEST_F(IrrigationTileTest, BrokenListsStopAtTheFirstFailedRead) {
    CQMMSG controllers(0, irrigation::kMsgControllers + 1);
    // The count claims over two billion controllers, but the bytes hold one whole entry and the
    // name of a second. The half-read one must not be added. The start times claim 5 and carry 2.
    controllers.PutInt(0x7FFFFFFF);
    controllers.PutString(CQMString("Front"));
    controllers.PutInt(7);
    controllers.PutInt(1);
    controllers.PutString(CQMString("Back"));  // its id and code are missing
    auto tile = MakeTile({qmtest::WireRecord::From(controllers)},
                         {StartTimes({{21, "Evening", 1, 30}, {22, "Late", 2, 1300}}, 5)});
    EXPECT_EQ(tile->GetControllers().GetCount(), 1);
    EXPECT_EQ(tile->GetStartTimes().GetCount(), 2);

    // A count of -3 loads nothing. The -1 given to StartTimes only selects the real size, so that
    // record says 0.
    auto empty = MakeTile({Ints(0, irrigation::kMsgControllers + 1, {-3})}, {StartTimes({}, -1)});
    EXPECT_EQ(empty->GetControllers().GetCount(), 0);
    EXPECT_EQ(empty->GetStartTimes().GetCount(), 0);
}

TEST_F(IrrigationTileTest, NoRepliesLeaveTheTabEmpty) {
    CQMQuery first;
    first.SetTimeout(100);
    CQMMSG request(0, irrigation::kMsgControllers);
    ASSERT_EQ(first.Send(&request), 1);  // the controller has no answer to it
    // The constructor waits for a reply that does not come. The ticker moves the fake clock
    // meanwhile, so the 100 ms timeout can run out. The null second query must leave the start
    // times empty too.
    servertest::ClockTicker ticker(clock, 50);
    CIrrigationTile tile(&first, nullptr);
    EXPECT_EQ(tile.GetControllers().GetCount(), 0);
    EXPECT_EQ(tile.GetStartTimes().GetCount(), 0);
    EXPECT_EQ(tile.GetItemCount(), 1);
}

TEST_F(IrrigationTileTest, RefreshSortsByEffectiveMinuteAndReportsAChangedOrder) {
    // Sunset 1200 + 30 = 1230, clock 300, sunrise 360 - 60 = 300: equal minutes keep their order.
    auto tile = MakeTile({Ints(0, irrigation::kMsgControllers + 1, {0})},
                         {StartTimes({{1, "A", CScheduleTime::kSunset, 30},
                                      {2, "B", CScheduleTime::kClock, 300},
                                      {3, "C", CScheduleTime::kSunrise, -60}})});
    EXPECT_TRUE(tile->RefreshStartTimes());
    EXPECT_EQ(Order(*tile), "2 3 1 ");
    EXPECT_EQ(tile->GetSunrise(), 360);
    EXPECT_EQ(tile->GetSunset(), 1200);
    EXPECT_EQ(tile->IndexOfStartTime(GetListItemAt<CIrrigationStartTime>(tile->GetStartTimes(), 2)), 2);
    // Null gives 0, the same as the first entry, so a caller cannot tell the two apart by the
    // result.
    EXPECT_EQ(tile->IndexOfStartTime(nullptr), 0);
    // Nothing changed since the last sort, so the order stays and the result is false.
    EXPECT_FALSE(tile->RefreshStartTimes());

    // Moving the clock time past the others flips the order.
    Deliver(Ints(kBroadcastSender, irrigation::kMsgStartTime, {2, CScheduleTime::kClock, 1300}));
    EXPECT_TRUE(tile->RefreshStartTimes());
    EXPECT_EQ(Order(*tile), "3 1 2 ");
    // Positions stay those of the reply.
    EXPECT_EQ(GetListItemAt<CIrrigationStartTime>(tile->GetStartTimes(), 2)->GetPosition(), 1);
}

TEST_F(IrrigationTileTest, SunTimesAreFetchedWhenUnknownOrAnHourOld) {
    auto tile = MakeTile({Ints(0, irrigation::kMsgControllers + 1, {0})}, {StartTimes({})});
    // Taken after the tile is made, so the counts below cover only requests caused by the
    // refreshes.
    const std::size_t mark = Mark();
    tile->RefreshStartTimes();  // unknown yet
    tile->RefreshStartTimes();  // known, just fetched
    clock.Advance(CIrrigationTile::kSunTimesLifeMs);
    tile->RefreshStartTimes();  // an hour exactly is not more than one
    EXPECT_EQ(Sent(irrigation::kMsgClock, mark).size(), 1u);
    clock.Advance(1);
    tile->RefreshStartTimes();
    EXPECT_EQ(Sent(irrigation::kMsgClock, mark).size(), 2u);

    // A zero answered keeps the next refresh asking.
    sunrise = 0;
    // Both refreshes ask: the first because the times are too old, the second because the sunrise
    // of 0 just fetched counts as unknown. That makes 2 + 2 = 4 requests.
    clock.Advance(CIrrigationTile::kSunTimesLifeMs + 1);
    tile->RefreshStartTimes();
    tile->RefreshStartTimes();
    EXPECT_EQ(Sent(irrigation::kMsgClock, mark).size(), 4u);
}

}  // namespace
