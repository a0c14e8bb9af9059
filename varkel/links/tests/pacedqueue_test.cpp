// The paced command queue of the ports: order of its two lists, replacing by a predicate, the
// gap after a send and the reply wait with its time-out, on the fake clock.
#include <gtest/gtest.h>

#include "tests/support/plugincoretest.h"
#include "varkel/links/pacedqueue.h"

namespace {

// The serial tells records apart in the drained order, while zone and kind are what the predicates
// look at.
struct CRecord {
    int zone;
    char kind;
    int serial;
};

class PacedQueueTest : public qmtest::PluginCoreTest {
protected:
    // The tracer is declared before the queue and so is built first, which the queue's constructor
    // argument relies on.
    PacedQueueTest() : tracer(CQMString("Paced Port")), queue(tracer, "Command timed out") {
        system = std::make_unique<CSystem>();
        // Tracing must be on, as the tests look for the time-out line in the trace log.
        tracer.SetTraceOn(1);
    }
    static std::unique_ptr<CRecord> Record(int zone, char kind, int serial) {
        return std::make_unique<CRecord>(CRecord{zone, kind, serial});
    }
    // Takes records until the queue gives null, so it leaves the queue empty.
    std::vector<int> Drain() {
        std::vector<int> serials;
        while (std::unique_ptr<CRecord> record = queue.Take()) serials.push_back(record->serial);
        return serials;
    }

    CTraceProducer tracer;
    CPacedQueue<CRecord> queue;
};

TEST_F(PacedQueueTest, FirstListGoesBeforeTheSecondAndHeadStaysQueued) {
    // Queued first but in the second list, so serial 1 still comes out last: 2, 3, 1.
    queue.AddSecond(Record(1, 'S', 1));
    queue.Add(Record(1, 'V', 2));
    queue.Add(Record(2, 'V', 3));
    EXPECT_EQ(queue.Count(), 3);
    ASSERT_NE(queue.Head(), nullptr);
    EXPECT_EQ(queue.Head()->serial, 2);
    EXPECT_EQ(queue.Count(), 3);
    queue.DropHead();
    EXPECT_EQ(Drain(), (std::vector<int>{3, 1}));
    EXPECT_TRUE(queue.IsEmpty());
    EXPECT_EQ(queue.Head(), nullptr);
}

TEST_F(PacedQueueTest, ReplaceRemovesOnlyWhatItsPredicatePicks) {
    queue.Add(Record(1, 'V', 1));
    queue.Add(Record(2, 'V', 2));
    queue.Add(Record(1, 'T', 3));
    queue.AddSecond(Record(1, 'V', 4));
    auto zone1Volume = [](const CRecord& r) { return r.zone == 1 && r.kind == 'V'; };
    queue.Replace(zone1Volume, Record(1, 'V', 5));
    // The predicate reaches both lists: serials 1 and 4 are gone. The replacement 5 does not take
    // the place of 1 but comes after 2 and 3.
    EXPECT_EQ(Drain(), (std::vector<int>{2, 3, 5}));
    queue.Add(Record(3, 'V', 6));
    EXPECT_EQ(queue.RemoveIf(zone1Volume), 0);
    queue.Clear();
    EXPECT_EQ(queue.Count(), 0);
}

TEST_F(PacedQueueTest, GapHoldsTheNextSendUntilItHasPassed) {
    EXPECT_EQ(queue.PollSendState(), CPacedQueue<CRecord>::kReady);
    queue.NoteSent(2500, 0);
    // One millisecond short of the gap. It ends at exactly 2500.
    clock.Advance(2499);
    EXPECT_EQ(queue.PollSendState(), CPacedQueue<CRecord>::kHolding);
    clock.Advance(1);
    EXPECT_EQ(queue.PollSendState(), CPacedQueue<CRecord>::kReady);
    // The send asked for no reply, so the end of the gap must not be taken for a time-out.
    EXPECT_EQ(TraceLog().find("Command timed out"), std::string::npos);
}

TEST_F(PacedQueueTest, AwaitedReplyHoldsUntilItComesOrTheTimeOutIsTraced) {
    // No gap, 600 ms for the reply, and the key that Release must name to end the wait.
    queue.NoteSent(0, 600, 'R');
    EXPECT_EQ(queue.Release('2'), 0);  // not the awaited reply
    // At exactly 600 ms the wait still runs, and it times out at 601. The gap differs: it is over
    // once its full length has passed.
    clock.Advance(600);
    EXPECT_EQ(queue.PollSendState(), CPacedQueue<CRecord>::kHolding);
    EXPECT_EQ(queue.Release('R'), 1);
    EXPECT_EQ(queue.PollSendState(), CPacedQueue<CRecord>::kReady);

    queue.NoteSent(0, 600);
    clock.Advance(601);
    EXPECT_EQ(queue.PollSendState(), CPacedQueue<CRecord>::kTimedOut);
    EXPECT_NE(TraceLog().find("Paced Port: Command timed out"), std::string::npos) << TraceLog();
    // The time-out is reported once, by the poll that finds it. That poll also ends the wait.
    EXPECT_EQ(queue.PollSendState(), CPacedQueue<CRecord>::kReady);  // the next may go
    EXPECT_EQ(queue.Release(), 0);  // a late answer releases nothing
}

TEST_F(PacedQueueTest, GapOutlastsTheReplyWaitOfTheSameSend) {
    queue.NoteSent(2500, 600);
    clock.Advance(601);
    // The reply is overdue at 601 ms, but the gap of 2500 ms still holds the queue. The time-out
    // is reported by the first poll after the gap.
    EXPECT_EQ(queue.PollSendState(), CPacedQueue<CRecord>::kHolding);
    clock.Advance(2500 - 601);
    EXPECT_EQ(queue.PollSendState(), CPacedQueue<CRecord>::kTimedOut);
}

}  // namespace
