/*
 * Feeds a CSecurityPartition definitions, status replies and change notices, and checks both what
 * it keeps and what it sends. Tests that look at traffic take a mark, act, and compare the
 * commands since that mark with an exact list, so an extra or reordered record fails like a wrong
 * one. Status tests add a listener with AddSink first and then deliver records under the model's
 * own id.
 */
#include "brevant/pages/security/securitypartition.h"

#include "brevant/pages/security/tests/securityfixture.h"

namespace {

using namespace securitytest;
using Commands = std::vector<Command>;
using Calls = std::vector<std::pair<int, int>>;

class PartitionTest : public SecurityTest {
protected:
    // 1009 {sink, partition} from sender 0, then 1013 {partition} from the model's sink.
    Commands Subscription(const CSecurityPartition& p) {
        return {{1009, 0, {p.ID(), kPartition}, ""}, {1013, p.ID(), {kPartition}, ""}};
    }
    // Both listeners outlive the models: a model is a local of the test body, so its destructor
    // runs before the fixture's members go.
    Listener first;
    Listener second;
};

TEST_F(PartitionTest, TheDefinitionGivesModesZonesAndIds) {
    const std::size_t mark = Mark();
    auto p = MakePartition(0x8);
    EXPECT_TRUE(CommandsSince(mark).empty());
    EXPECT_TRUE(p->GetName() == "House");
    EXPECT_EQ(p->GetPartitionID(), kPartition);
    EXPECT_EQ(p->GetSystemID(), kSystem);
    EXPECT_TRUE(p->AllowsModeChangeWhileArmed());
    EXPECT_EQ(p->GetStatus(), CSecurityPartition::kOffline);
    ASSERT_EQ(p->GetModeCount(), 4);
    EXPECT_TRUE(p->GetMode(3)->name == "Night");  // the mode that is not shown is passed over
    EXPECT_EQ(p->GetMode(4), nullptr);
    // The same 3 means two things: GetMode counts the shown modes from 0 and gives Night, while
    // FindMode goes by mode id and gives Instant, the mode that GetMode passes over.
    EXPECT_TRUE(p->FindMode(3)->name == "Instant");
    ASSERT_EQ(p->GetZones().size(), 3u);
    EXPECT_TRUE(p->GetZones()[2].name == "Garage");
    EXPECT_EQ(p->GetZones()[2].zoneId, 12);

    // A null record leaves the model in its defaults.
    CSecurityPartition empty(nullptr);
    EXPECT_EQ(empty.GetPartitionID(), -1);
    EXPECT_EQ(empty.GetSystemID(), -1);
    EXPECT_EQ(empty.GetModeCount(), 0);
    EXPECT_EQ(empty.GetStatus(), CSecurityPartition::kOffline);
}

TEST_F(PartitionTest, WindowsKeepItSubscribedAndTheLastToLeaveEndsIt) {
    auto p = MakePartition();
    std::size_t mark = Mark();
    p->AddSink(&first);
    EXPECT_EQ(CommandsSince(mark), Subscription(*p));
    EXPECT_TRUE(p->IsSubscribed());
    mark = Mark();
    // Only the steps from no sink to one and from one to none reach the controller, so adding the
    // second and removing the first stay silent.
    p->AddSink(&second);
    p->RemoveSink(&first);
    EXPECT_TRUE(CommandsSince(mark).empty());
    p->RemoveSink(&second);
    // Removing a sink that is already gone must not send a second 1011.
    p->RemoveSink(&second);
    EXPECT_EQ(CommandsSince(mark), (Commands{{1011, 0, {p->ID()}, ""}}));
    EXPECT_FALSE(p->IsSubscribed());
    mark = Mark();
    p.reset();  // gone unsubscribed: nothing more
    EXPECT_TRUE(CommandsSince(mark).empty());
}

TEST_F(PartitionTest, TheDestructorEndsASubscription) {
    auto p = MakePartition();
    p->AddSink(&first);
    const std::int16_t id = p->ID();
    const std::size_t mark = Mark();
    p.reset();
    EXPECT_EQ(CommandsSince(mark), (Commands{{1011, 0, {id}, ""}}));
    EXPECT_EQ(server.FindSink(id), nullptr);
}

TEST_F(PartitionTest, ReconnectingResubscribesOnlyAWatchedModel) {
    auto watched = MakePartition();
    auto unwatched = MakePartition();
    watched->AddSink(&first);
    unwatched->AddSink(&second);
    unwatched->RemoveSink(&second);
    const std::size_t mark = Mark();
    // The list below covers both calls together: the pair may give one 1009 and one 1013, and only
    // for the watched model.
    server.NotifyConnection(1);
    server.NotifyConnection(0);
    EXPECT_EQ(CommandsSince(mark), Subscription(*watched));
}

TEST_F(PartitionTest, AChangeNoticeAsksForTheStatus) {
    auto p = MakePartition();
    p->AddSink(&first);
    const std::size_t mark = Mark();
    controller.SendNow(qmtest::WireRecord{p->ID(), CSecurityPartition::kMsgChanged, {}}.Bytes());
    // The notice travels over the connection, so the answer comes only after messages are pumped;
    // mark is a count of received records.
    ASSERT_TRUE(PumpUntil([&] { return controller.Received().size() > mark; }));
    EXPECT_EQ(CommandsSince(mark), (Commands{{1013, p->ID(), {kPartition}, ""}}));
}

TEST_F(PartitionTest, AStatusReplyRebuildsFaultsZonesAndStatus) {
    auto p = MakePartition();
    p->AddSink(&first);
    // Zone 77 is not in the definition and must be ignored. The upper half of the status, 3, is a
    // mode id and the lower half, 0x0001, holds flags.
    Deliver(Status(p->ID(), {"AC Power", "Low Battery"}, {{10, 0x4}, {12, 0x2}, {12, 0x6}, {77, 0x4}}, 0x30001), first);
    EXPECT_EQ(first.calls, (Calls{{kPartition, -1}}));
    ASSERT_EQ(p->GetFaultCount(), 2);
    EXPECT_TRUE(p->GetFault(1) == "Low Battery");
    EXPECT_TRUE(p->GetFault(2) == "");
    EXPECT_TRUE(p->GetFault(-1) == "");
    EXPECT_EQ(p->GetZones()[0].state, 0x4);
    EXPECT_EQ(p->GetZones()[1].state, 0);
    EXPECT_EQ(p->GetZones()[2].state, 0x6);  // named twice: the last state holds
    EXPECT_EQ(p->GetStatus(), 0x30001);

    // The next reply starts afresh: a zone it does not name is back to 0.
    Deliver(Status(p->ID(), {}, {{11, 0x8}}, 0x4), first);
    EXPECT_EQ(p->GetFaultCount(), 0);
    EXPECT_EQ(p->GetZones()[0].state, 0);
    EXPECT_EQ(p->GetZones()[1].state, 0x8);
    EXPECT_EQ(p->GetZones()[2].state, 0);
    EXPECT_EQ(p->GetStatus(), 0x4);
}

TEST_F(PartitionTest, ShortOrLyingStatusRepliesKeepWhatTheyCannotGive) {
    auto p = MakePartition();
    p->AddSink(&first);
    Deliver(Status(p->ID(), {}, {{10, 0x4}}, 0x20005), first);
    // The ints are the record's data in reading order: fault count, faults, zone count, pairs of
    // zone id and state, status. So {0, 1, 10, 0x2} names one zone and ends before the status. In
    // the huge fault count the 0 after it reads as one empty text, which leaves no zone count.
    const struct {
        const char* what;
        std::vector<std::int32_t> ints;
        int faults;
        int zone10;
        int status;
    } cases[] = {
        {"empty", {}, 0, 0, 0x20005},
        {"zone count cut off", {0}, 0, 0, 0x20005},
        {"state without its status", {0, 1, 10, 0x2}, 0, 0x2, 0x20005},
        {"huge fault count", {0x7FFFFFFF, 0}, 1, 0, 0x20005},  // as many as the bytes hold
        {"negative zone count", {0, -5, 0x1}, 0, 0, 0x1},
        {"huge zone count", {0, 0x10000000, 10, 0x4, 0x1}, 0, 0x4, 0x1},
    };
    // All rows go to the same model, so their order matters: the first four expect the 0x20005
    // delivered above to survive, which the fifth replaces with 0x1. Faults and zone states start
    // afresh each time, even from an empty record.
    for (const auto& c : cases) {
        qmtest::WireRecord record{p->ID(), CSecurityPartition::kMsgStatus, {}};
        for (std::int32_t v : c.ints) qmtest::AppendInt32(record.data, v);
        Deliver(record, first);
        EXPECT_EQ(p->GetFaultCount(), c.faults) << c.what;
        EXPECT_EQ(p->GetZones()[0].state, c.zone10) << c.what;
        EXPECT_EQ(p->GetStatus(), c.status) << c.what;
    }
}

TEST_F(PartitionTest, BrokenDefinitionsStopAtTheFirstFailedRead) {
    // A mode count far beyond the bytes, and a record cut inside the second mode.
    CQMMSG lying(0, CSecurityPartition::kMsgDefinition);
    lying.PutString(CQMString("House"));
    for (int v : {kPartition, kSystem, 0, 0, 0, 0x7FFFFFFF}) lying.PutInt(v);
    lying.PutInt(0x00000100);  // one mode: id 0, shown, no code-free, length 0...
    lying.PutInt(0);           // ...with an empty name
    CQMMSG received(lying.Header());
    CSecurityPartition p(&received);
    EXPECT_EQ(p.GetModeCount(), 1);
    EXPECT_TRUE(p.GetZones().empty());

    CQMMSG full(0, CSecurityPartition::kMsgDefinition);
    PutDefinition(full, 0, kModes, kZones);
    // Steps of 3 make the cuts fall inside ints as well as between them, and the loop ends before
    // the whole record.
    for (int cut = 0; cut < full.DataSize(); cut += 3) {
        qmtest::WireRecord record = qmtest::WireRecord::From(full);
        record.data.resize(static_cast<std::size_t>(cut));
        std::vector<std::uint8_t> bytes = record.Bytes();
        CQMMSG part(reinterpret_cast<const QMT_HEADER*>(bytes.data()));
        CSecurityPartition model(&part);
        EXPECT_LE(model.GetModeCount(), 4);
        EXPECT_LE(model.GetZones().size(), 3u);
        // The name and the partition id after it fill 16 bytes: a cut of 15 still gives -1, and
        // 18, the next one tried, gives the id.
        EXPECT_EQ(model.GetPartitionID(), cut >= 16 ? kPartition : -1) << cut;
    }
}

TEST_F(PartitionTest, CommandsGoOutFromSenderZero) {
    auto p = MakePartition();
    const std::size_t mark = Mark();
    EXPECT_TRUE(p->SendArmCommand(0, CQMString("1234")));
    EXPECT_TRUE(p->SendArmCommand(1, CQMString("98765")));
    EXPECT_TRUE(p->SendArmCommand(2, CQMString("")));
    EXPECT_TRUE(p->SendArmCommand(3, CQMString("1")));   // the fourth shown mode: Night, id 5
    EXPECT_TRUE(p->SendArmCommand(9, CQMString("1")));   // no such mode: id 0
    EXPECT_FALSE(p->SendArmCommand(0, CQMString("")));  // never a disarm without a code
    // Six calls give five records, as the refused one never reaches the wire. Index 0 becomes 1060
    // with a 0, the others 1062 with the mode's id.
    EXPECT_EQ(CommandsSince(mark), (Commands{{1060, 0, {kPartition, 0}, "1234"},
                                             {1062, 0, {kPartition, 1}, "98765"},
                                             {1062, 0, {kPartition, 2}, ""},
                                             {1062, 0, {kPartition, 5}, "1"},
                                             {1062, 0, {kPartition, 0}, "1"}}));
}

TEST_F(PartitionTest, TheFirstShownModeDisarmsWhateverItsId) {
    // Position decides, not the id: index 0 sends 1060 with 0 although its mode has id 7.
    auto p = MakePartition(0, {{7, 1, 0, 4, "Disarm"}, {8, 1, 0, 4, "Arm"}});
    const std::size_t mark = Mark();
    p->SendArmCommand(0, CQMString("1111"));
    EXPECT_EQ(CommandsSince(mark), (Commands{{1060, 0, {kPartition, 0}, "1111"}}));
}

TEST_F(PartitionTest, TheCurrentModeAndReadiness) {
    auto p = MakePartition();
    p->AddSink(&first);
    // The mode id sits above bit 15: 0x50004 is mode 5, Night, found at index 3 because the hidden
    // mode is not counted. Either 0x4 or 0x8 makes the partition ready. Mode 9 is not in the
    // definition, so it has no index and reads Unknown.
    const struct {
        int status;
        int index;
        const char* name;
        bool ready;
    } cases[] = {
        {0x10001, 1, "Away", false},
        {0x30001, -1, "Instant", false},  // a mode without a button still names the state
        {0x50004, 3, "Night", true},
        {0x00008, 0, "Off", true},
        {0x00000, 0, "Off", false},
        {0x00001 | (9 << 16), -1, "Unknown", false},
    };
    for (const auto& c : cases) {
        Deliver(Status(p->ID(), {}, {}, c.status), first);
        EXPECT_EQ(p->GetCurrentModeIndex(), c.index) << std::hex << c.status;
        EXPECT_TRUE(p->GetCurrentModeName() == c.name) << std::hex << c.status;
        EXPECT_EQ(p->IsReady(), c.ready) << std::hex << c.status;
    }
    CSecurityPartition empty(nullptr);
    EXPECT_EQ(empty.GetCurrentModeIndex(), -1);
}

}  // namespace
