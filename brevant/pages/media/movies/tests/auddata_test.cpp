/*
 * Exercises the audio zone against a controller that records what the zone sends and answers it.
 * Most tests take a mark in the received records, act on the zone or deliver a record to it, and
 * then compare two things: the notification bits the listener got and the records sent up to a
 * fence. The bits are compared exactly and in order, so an extra or merged notification fails a
 * test as surely as a lost one. Later tests build tracks or a zone directly and hand them records
 * without the controller. The last one uses the same fence for the disc unit requests of a page.
 */
#include "brevant/pages/media/kit/auddata.h"

#include "brevant/pages/media/movies/discunit.h"
#include "brevant/pages/media/kit/tests/zonefixture.h"
#include "common/qmassert.h"
#include "common/tests/dictionaryfixture.h"

using zonerecords::BrowseEntry;
using zonerecords::Ints;
using zonerecords::Track;
using zonerecords::ZoneState;
using zonetest::IntsOf;
using zonetest::kPlayerSource;
using zonetest::kTunerSource;
using zonetest::kZone;
using Calls = std::vector<std::pair<int, int>>;

namespace {

// Adds to the zone fixture what these tests need to compare whole sequences of sent records. Both
// waiting helpers exist because traffic with the controller is asynchronous: a check made too
// early would miss a record, and a late answer would show up in the next step's calls.
class AudioZoneTest : public zonetest::ZoneTest {
protected:
    // Sends a fence request and waits for it, so that everything the zone sent before has arrived.
    std::vector<qmtest::WireRecord> SentUntilFence(std::size_t from) {
        zone->RequestTvSelection();
        EXPECT_TRUE(Arrived(4780, from));
        std::vector<qmtest::WireRecord> all = controller.Received();
        // Only the records after the mark count. Whatever came in behind the last 4780 is dropped
        // next, and then the 4780 itself, so an empty result means that the zone sent nothing of
        // its own.
        std::vector<qmtest::WireRecord> sent(all.begin() + static_cast<long>(from), all.end());
        while (!sent.empty() && sent.back().messageId != 4780) sent.pop_back();
        if (!sent.empty()) sent.pop_back();
        // Assertion reports go to the controller too; they are checked on the debug output.
        std::erase_if(sent, [](const qmtest::WireRecord& r) { return r.messageId == kMsgAssertReport; });
        return sent;
    }
    // The answer to the source-info request that a change of source sends.
    void AwaitSourceInfo() {
        // Waits for the 0x20 notification and then forgets all calls so far. Without this the
        // answer could arrive during the next Deliver and add a call that the test does not
        // expect.
        EXPECT_TRUE(PumpUntil([this] {
            return std::find(listener.calls.begin(), listener.calls.end(), std::make_pair(kZone, 0x20)) !=
                   listener.calls.end();
        }));
        listener.calls.clear();
    }
    // Reduces records to their message ids, so that a test can check order and number at once and
    // look at the contents separately.
    std::vector<std::int16_t> IdsOf(const std::vector<qmtest::WireRecord>& records) {
        std::vector<std::int16_t> ids;
        for (const auto& r : records) ids.push_back(r.messageId);
        return ids;
    }
};

TEST_F(AudioZoneTest, SubscribesInOrderWithItsOwnSinkAndUnsubscribesOnDestruction) {
    // The mark is taken before the zone exists, because construction itself sends the
    // subscriptions.
    const std::size_t from = Mark();
    MakeZone();
    const std::int16_t sink = zone->ID();
    EXPECT_EQ(responder.Sink(), sink);
    std::vector<qmtest::WireRecord> sent = SentUntilFence(from);
    // The first state is a change of source, which asks for the source's info.
    ASSERT_EQ(IdsOf(sent), (std::vector<std::int16_t>{4086, 4078, 4082, 4326}));
    for (const auto& r : sent) EXPECT_EQ(r.senderId, sink);
    EXPECT_EQ(IntsOf(sent[0]), (std::vector<std::int32_t>{kZone, sink, 0}));
    EXPECT_EQ(IntsOf(sent[1]), (std::vector<std::int32_t>{kZone}));
    EXPECT_EQ(zone->GetCurrentSourceID(), kPlayerSource);
    EXPECT_EQ(zone->GetVolumeLevel(), 20);
    EXPECT_EQ(zone->GetZoneFlags(), 0x30000);
    EXPECT_EQ(zone->GetTvSelection(), 1);

    // The listener is detached before the zone goes, so the destruction is observed only through
    // the record 4088 and through the sink's absence from the server.
    zone->RemoveSink(&listener);
    const std::size_t before = Mark();
    zone.reset();
    qmtest::WireRecord bye;
    ASSERT_TRUE(controller.WaitForRecord(4088, &bye));
    EXPECT_EQ(bye.senderId, sink);
    EXPECT_EQ(IntsOf(bye), (std::vector<std::int32_t>{kZone, sink}));
    EXPECT_EQ(server.FindSink(sink), nullptr);
    (void)before;
}

TEST_F(AudioZoneTest, ReconnectionSubscribesAgainAndAsksForMoreOnlyWithListeners) {
    MakeZone();
    // With no listener a reconnection repeats just the three subscriptions. Adding one brings 4314
    // and 4326 as well, and a lost connection sends nothing.
    zone->RemoveSink(&listener);
    std::size_t from = Mark();
    zone->OnConnectionChanged(1);
    EXPECT_EQ(IdsOf(SentUntilFence(from)), (std::vector<std::int16_t>{4086, 4078, 4082}));

    zone->AddSink(&listener);
    from = Mark();
    zone->OnConnectionChanged(1);
    EXPECT_EQ(IdsOf(SentUntilFence(from)), (std::vector<std::int16_t>{4086, 4078, 4082, 4314, 4326}));

    from = Mark();
    zone->OnConnectionChanged(0);
    EXPECT_TRUE(SentUntilFence(from).empty());
}

TEST_F(AudioZoneTest, AnotherSourceClearsTheSourceDataAndNotifiesTracksFirst) {
    MakeZone();
    // Fills the track list, the art and the player info first, so that the zeros checked further
    // down prove a reset and not merely a zone that never had data.
    ASSERT_EQ(Deliver(zonerecords::TrackList(0, {{"a", "b", "One", 100, 0}})), (Calls{{kZone, 0x10}}));
    ASSERT_EQ(Deliver(zonerecords::ArtBytes(0, {1, 2, 3})), (Calls{{kZone, 0x40}}));
    ASSERT_EQ(Deliver(zonerecords::QueuePlayerInfo(0, {1, 1, 4002, 5, 60, 9})), (Calls{{kZone, 0x20}}));
    // Player values are numbered from 1: value 3 is the third number of the record, 4002, and
    // value 6 is the last, 9.
    EXPECT_EQ(zone->GetPlayerValue(3), 4002);
    EXPECT_EQ(zone->GetPlayerValue(6), 9);

    const std::size_t from = Mark();
    // The cleared tracks are announced by a call of their own, 0x10. The second call joins 0x01
    // for the changed source with 0x02 for the changed source word, which makes 0x03.
    EXPECT_EQ(Deliver(ZoneState(0, kTunerSource, 3100, 0, {}, 4004)), (Calls{{kZone, 0x10}, {kZone, 0x03}}));
    EXPECT_EQ(zone->GetTrackCount(), 0);
    EXPECT_EQ(zone->GetArtSize(), 0);
    EXPECT_EQ(zone->GetPlayerInfoKind(), 0);
    EXPECT_EQ(zone->GetPlayerValue(3), 0);
    EXPECT_EQ(zone->GetPlayerValue(6), 9);  // the disabled buttons stay
    std::vector<std::int16_t> ids = IdsOf(SentUntilFence(from));
    // The id is counted and not compared as a whole sequence: what matters here is that the change
    // of source asks for the new source's info exactly once.
    EXPECT_EQ(std::count(ids.begin(), ids.end(), 4326), 1);
}

TEST_F(AudioZoneTest, ZoneStatesNotifyByWhatChanged) {
    MakeZone();
    // The source and the token stay the same and only a high bit of the word is added, so the 0x01
    // bit must be missing. The changed word still asks for the source info again, and that answer
    // is awaited before the next step.
    std::size_t from = Mark();
    // The source word alone.
    EXPECT_EQ(Deliver(ZoneState(0, kPlayerSource, 3000 | 0x10000, 0)), (Calls{{kZone, 0x02}}));
    std::vector<std::int16_t> ids = IdsOf(SentUntilFence(from));
    EXPECT_EQ(ids, (std::vector<std::int16_t>{4326}));
    AwaitSourceInfo();

    // Nothing new: no call, but the browse list is replaced.
    from = Mark();
    EXPECT_EQ(Deliver(ZoneState(0, kPlayerSource, 3000 | 0x10000, 0, {{5, "Artists", 2, "a.png", "x"}})), Calls{});
    ASSERT_EQ(zone->GetBrowseList()->GetCount(), 1);
    EXPECT_TRUE(zone->GetBrowseList()->GetEntry(0)->name == "Artists");
    EXPECT_EQ(zone->GetBrowseList()->GetEntry(0)->kind, 2);
    EXPECT_TRUE(zone->GetBrowseList()->GetEntry(0)->thirdText == "x");
    EXPECT_TRUE(SentUntilFence(from).empty());

    // Another token counts as another source.
    EXPECT_EQ(Deliver(ZoneState(0, kPlayerSource, 3000 | 0x10000, 4)), (Calls{{kZone, 0x10}, {kZone, 0x01}}));
}

TEST_F(AudioZoneTest, SelectingTheCurrentSourceMarksItPendingAndSettingItDoesNot) {
    MakeZone();
    std::size_t from = Mark();
    // SetSource sends the request but leaves no pending mark, so a state that repeats the current
    // source is no news and gives no call.
    zone->SetSource(zone->GetSource(0));
    EXPECT_EQ(Deliver(ZoneState(0, kPlayerSource, 3000, 0)), Calls{});
    std::vector<qmtest::WireRecord> sent = SentUntilFence(from);
    ASSERT_EQ(IdsOf(sent), (std::vector<std::int16_t>{4080}));
    EXPECT_EQ(IntsOf(sent[0]), (std::vector<std::int32_t>{kZone, kPlayerSource, 3000, 32767}));
    EXPECT_EQ(sent[0].senderId, zone->ID());

    // SelectSource marks the source as pending. The same state that was silent above now counts as
    // a change of source, gives 0x10 and 0x01, and clears the mark.
    zone->SelectSource(zone->GetSource(0));
    EXPECT_TRUE(zone->IsSourcePending());
    EXPECT_EQ(Deliver(ZoneState(0, kPlayerSource, 3000, 0)), (Calls{{kZone, 0x10}, {kZone, 0x01}}));
    EXPECT_FALSE(zone->IsSourcePending());
}

TEST_F(AudioZoneTest, NoSourceTurnsTheZoneOff) {
    MakeZone();
    std::size_t from = Mark();
    // Selecting nothing takes effect locally at once, before any answer: the word becomes 0 and
    // the source id 32767, the id that stands for no source. Both calls send the same command
    // 5051, even though the second finds the zone without a source already.
    zone->SelectSource(nullptr);
    EXPECT_EQ(zone->GetSourceWord(), 0);
    EXPECT_EQ(zone->GetCurrentSourceID(), 32767);
    zone->SetSource(nullptr);
    std::vector<qmtest::WireRecord> sent = SentUntilFence(from);
    ASSERT_EQ(sent.size(), 2u);
    for (const auto& r : sent) {
        EXPECT_EQ(r.messageId, 4445);
        EXPECT_EQ(IntsOf(r), (std::vector<std::int32_t>{kZone, 5051, 0, 0}));
    }
    EXPECT_EQ(zone->GetCurrentSource(), nullptr);
    EXPECT_EQ(zone->GetCurrentSourceIndex(), -1);
    EXPECT_FALSE(zone->IsPlayerSource());
}

TEST_F(AudioZoneTest, VolumeRecordsNotifyEveryTime) {
    MakeZone();
    // The same record is delivered twice on purpose. Unlike track lists, volume records are not
    // compared with the values already held, so the second one gives 0x04 too.
    for (int i = 0; i < 2; ++i) EXPECT_EQ(Deliver(zonerecords::Volume(0, 43, 1, 3, 4005)), (Calls{{kZone, 0x04}}));
    EXPECT_EQ(zone->GetVolumeLevel(), 43);
    EXPECT_EQ(zone->GetMute(), 1);
    // A short record keeps what it lacks and still notifies.
    EXPECT_EQ(Deliver(Ints(0, 4005, {12})), (Calls{{kZone, 0x04}}));
    EXPECT_EQ(zone->GetVolumeLevel(), 12);
    EXPECT_EQ(zone->GetMute(), 1);
}

TEST_F(AudioZoneTest, AnIdenticalTrackListKeepsTheVersion) {
    MakeZone();
    const std::vector<Track> tracks{{"Artist", "Album", "One", 125, 0}, {"Artist", "Album", "Two", 65535, 0}};
    ASSERT_EQ(Deliver(zonerecords::TrackList(0, tracks, 4003)), (Calls{{kZone, 0x10}}));
    const std::uint16_t version = zone->GetTrackListVersion();
    // The version moves only when the contents differ, so whoever compares versions need not
    // rebuild for a repeated list. A change of one track's status is enough to raise it by one.
    EXPECT_EQ(Deliver(zonerecords::TrackList(0, tracks)), Calls{});
    EXPECT_EQ(zone->GetTrackListVersion(), version);
    std::vector<Track> changed = tracks;
    changed[1].status = 2;
    EXPECT_EQ(Deliver(zonerecords::TrackList(0, changed)), (Calls{{kZone, 0x10}}));
    EXPECT_EQ(zone->GetTrackListVersion(), version + 1);
    ASSERT_EQ(zone->GetTrackCount(), 2);
    EXPECT_TRUE(zone->GetTrack(1)->Title() == "Two");
    EXPECT_EQ(zone->GetTrack(1)->Position(), 1);
}

// A count the record cannot hold, or a broken entry, makes no phantom entries.
TEST_F(AudioZoneTest, ListsStopAtTheFirstEntryTheRecordDoesNotHold) {
    MakeZone();
    struct Case {
        std::int32_t count;
        int whole;    // entries written in full
        bool broken;  // then half an entry
        int expected;
    };
    // The four cases are a count far above the entries present, a negative count, a count with one
    // whole and one cut entry, and a count that fits. For example, a count of 3 with one whole
    // entry and half of another must give 1.
    for (const Case& c : {Case{1000000, 1, false, 1}, Case{-5, 1, false, 0}, Case{3, 1, true, 1}, Case{2, 2, false, 2}}) {
        SCOPED_TRACE(c.count);
        std::vector<Track> tracks(static_cast<std::size_t>(c.whole), Track{"a", "b", "t", 10, 0});
        // An identical list would be taken as unchanged, so each case gets its own title.
        tracks[0].title = std::to_string(c.count);  // a list unlike the last one
        qmtest::WireRecord list = zonerecords::TrackList(0, tracks);
        // Overwrites the count that the helper wrote, lowest byte first: 1000000 is 0x0F4240 and
        // becomes 40 42 0F 00. The track list starts with its count.
        list.data[0] = static_cast<std::uint8_t>(c.count);
        list.data[1] = static_cast<std::uint8_t>(c.count >> 8);
        list.data[2] = static_cast<std::uint8_t>(c.count >> 16);
        list.data[3] = static_cast<std::uint8_t>(c.count >> 24);
        if (c.broken) qmtest::AppendInt32(list.data, 1);  // a first text's length and nothing more
        Deliver(list);
        EXPECT_EQ(zone->GetTrackCount(), c.expected);

        std::vector<BrowseEntry> views(static_cast<std::size_t>(c.whole), BrowseEntry{1, "v", 2, "i", "t"});
        qmtest::WireRecord record = ZoneState(0, kPlayerSource, 3000, 0, views);
        // In a zone state the browse count comes after four 32-bit numbers, hence the offset 16.
        for (int i = 0; i < 4; ++i) record.data[16 + i] = static_cast<std::uint8_t>(c.count >> (8 * i));
        // Adds the leading number of a second entry but none of its texts, so reading must stop
        // there and keep the one whole entry.
        if (c.broken) qmtest::AppendInt32(record.data, 8);
        Deliver(record);
        EXPECT_EQ(zone->GetBrowseList()->GetCount(), c.expected);
    }
}

TEST_F(AudioZoneTest, SmallPushesGiveTheirBits) {
    MakeZone();
    // Both 32767 and a record without a number give the 0x800 bit, while an ordinary number such
    // as 5 gives nothing.
    EXPECT_EQ(Deliver(Ints(0, 4001, {32767})), (Calls{{kZone, 0x800}}));
    EXPECT_EQ(Deliver(Ints(0, 4001, {})), (Calls{{kZone, 0x800}}));
    EXPECT_EQ(Deliver(Ints(0, 4001, {5})), Calls{});
    EXPECT_EQ(Deliver(Ints(0, 4781, {1})), Calls{});  // the packed word's selection
    EXPECT_EQ(Deliver(Ints(0, 4781, {0})), (Calls{{kZone, 0x1000}}));
    EXPECT_EQ(zone->GetTvSelection(), 0);
    EXPECT_EQ(Deliver(Ints(0, 4444, {1, 2})), Calls{});

    listener.forwarded.clear();
    EXPECT_EQ(Deliver(Ints(0, 4008, {1, 2, 3})), Calls{});
    // This record reaches the listener by the forwarding call and not as a notification bit. The
    // 12 is the size of its data, three numbers of four bytes.
    ASSERT_EQ(listener.forwarded.size(), 1u);
    EXPECT_EQ(listener.forwarded[0], std::make_tuple(kZone, 0x100, 12));
}

TEST_F(AudioZoneTest, ArtBytesAreKeptAndAShortRecordIsIgnored) {
    MakeZone();
    const std::uint16_t version = zone->GetArtVersion();
    EXPECT_EQ(Deliver(zonerecords::ArtBytes(0, {9, 8, 7, 6, 5})), (Calls{{kZone, 0x40}}));
    ASSERT_EQ(zone->GetArtSize(), 5);
    EXPECT_EQ(zone->GetArtData()[4], 5);
    EXPECT_EQ(zone->GetArtVersion(), version + 1);
    // Four bytes are too few here: the art, its size and its version must all stay as the first
    // record left them, and the listener hears nothing.
    EXPECT_EQ(Deliver(Ints(0, 11000, {0})), Calls{});
    EXPECT_EQ(zone->GetArtSize(), 5);
    EXPECT_EQ(zone->GetArtVersion(), version + 1);
}

TEST_F(AudioZoneTest, AnArtOfferAsksWithTheSizeOfTheMainWindow) {
    // The requested size depends on the main window, so the host has to exist before the offer
    // arrives. With 800 by 480 and an edge width of 4 the zone asks for 156 by 156.
    MakeHost(800, 480)->SetEdgeWidth(4);
    MakeZone();
    Deliver(zonerecords::ArtKey(0, "cover-17"));
    std::size_t from = Mark();
    Deliver(Ints(0, 4006, {77}));
    std::vector<qmtest::WireRecord> sent = SentUntilFence(from);
    ASSERT_EQ(IdsOf(sent), (std::vector<std::int16_t>{4099}));
    // The key lies between the numbers of the request, so the whole record is built and compared.
    // It joins the key delivered earlier with the 77 from the offer.
    CQMMSG expected(zone->ID(), 4099);
    for (int v : {kZone, 156, 156}) expected.PutInt(v);
    expected.PutString(CQMString("cover-17"));
    expected.PutInt(77);
    EXPECT_EQ(sent[0], qmtest::WireRecord::From(expected));
}

TEST_F(AudioZoneTest, SourceInfoIsReadByTheKindOfTheSource) {
    MakeZone();
    zonerecords::StreamInfo stream{"Title", "Text 1", "Text 2", "Text 4", {128000, 96000, 44100, 70}, 1, 2, 3, 8};
    // The numbers are also counted from 1: number 3 is 44100, the third of the four, and number 5
    // is the 8 that follows the colour.
    EXPECT_EQ(Deliver(zonerecords::StreamPlayerInfo(0, stream, 4002)), (Calls{{kZone, 0x20}}));
    EXPECT_TRUE(zone->GetPlayerText1() == "Title");
    EXPECT_TRUE(zone->GetInfoText(2) == "Text 2");
    EXPECT_TRUE(zone->GetPlayerText4() == "Text 4");
    EXPECT_EQ(zone->GetPlayerNumber(3), 44100);
    EXPECT_EQ(zone->GetPlayerColor(), RGB(1, 2, 3));
    EXPECT_EQ(zone->GetPlayerNumber(5), 8);

    Deliver(ZoneState(0, kTunerSource, 3100, 0));
    // The new source requests its own info, and that answer must be in before the tuner record, or
    // it could add a second 0x20 call.
    AwaitSourceInfo();
    EXPECT_TRUE(zone->IsTunerSourceA());
    EXPECT_FALSE(zone->IsTunerSourceB());
    EXPECT_EQ(Deliver(zonerecords::TunerInfo(0, 3103, 1011, 4, "FM 101.1", "Jazz", "Live")), (Calls{{kZone, 0x20}}));
    EXPECT_EQ(zone->GetTunerBand(), 3103);
    EXPECT_EQ(zone->GetTunerFrequency(), 1011);
    EXPECT_EQ(zone->GetTunerValue3(), 4);
    EXPECT_TRUE(zone->GetInfoText(3) == "Live");
}

// The pumping lets fake time pass, so every step sets the tick it runs at.
TEST_F(AudioZoneTest, HeldRampsRepeatAfterMoreThan250Ms) {
    MakeZone();
    std::size_t from = Mark();
    EXPECT_TRUE(zone->StartRamp(0, 25));
    EXPECT_TRUE(zone->IsRamping());
    const std::uint32_t start = 0x10000000u;
    clock.SetTick(start);
    // Starting a ramp does not count as a repeat, so the first call sends at once. From then on
    // 250 ms is still too short and 251 ms is enough.
    zone->RepeatRamp();  // long after the construction, the last send so far
    clock.SetTick(start + 250);
    zone->RepeatRamp();
    clock.SetTick(start + 251);
    zone->RepeatRamp();
    zone->StopRamp();

    // Across the wrap of the tick counter, which counts one less than the plain difference.
    const std::uint32_t late = 0xFFFFFF80u;
    clock.SetTick(late);
    zone->StartRamp(1, 10);
    zone->RepeatRamp();
    // The counter has wrapped: 0xFFFFFF80 + 251 is 0x7B. The elapsed time is counted as 250, so
    // nothing is sent until the next tick, where it reaches 251.
    clock.SetTick(late + 251);
    zone->RepeatRamp();
    clock.SetTick(late + 252);
    zone->RepeatRamp();
    zone->StopRamp();
    // After the stop a repeat sends nothing, so 5018 must remain the last command.
    zone->RepeatRamp();

    std::vector<std::vector<std::int32_t>> commands;
    for (const auto& r : SentUntilFence(from)) commands.push_back(IntsOf(r));
    // Only the starting command carries the rate, 25 or 10; the repeats carry 0. Direction 0 uses
    // 5015 and stops with 5017, direction 1 uses 5016 and 5018.
    EXPECT_EQ(commands, (std::vector<std::vector<std::int32_t>>{{kZone, 5015, 25, 0},
                                                                 {kZone, 5015, 0, 0},
                                                                 {kZone, 5015, 0, 0},
                                                                 {kZone, 5017, 0, 0},
                                                                 {kZone, 5016, 10, 0},
                                                                 {kZone, 5016, 0, 0},
                                                                 {kZone, 5016, 0, 0},
                                                                 {kZone, 5018, 0, 0}}));
    EXPECT_FALSE(zone->IsRamping());
}

TEST_F(AudioZoneTest, RampsAreRefusedWithoutASourceAndStoppedByABadDirection) {
    MakeZone();
    std::size_t from = Mark();
    EXPECT_TRUE(zone->StartRamp(0, 5));
    // The return value is true even for the bad direction, so the caller learns of it only through
    // the assertion and IsRamping. The running ramp ends with its usual stop command, 5017.
    EXPECT_TRUE(zone->StartRamp(7, 5));  // reported, and stops the ramp
    EXPECT_FALSE(zone->IsRamping());
    EXPECT_TRUE(Asserted(debug, u"auddata.cpp"));
    zone->SetSource(nullptr);
    EXPECT_FALSE(zone->StartRamp(0, 5));
    EXPECT_FALSE(zone->IsRamping());
    zone->RepeatRamp();
    // More than the repeat interval passes, so the silence of the second call comes from the
    // missing ramp and not from the timing.
    clock.Advance(1000);
    zone->RepeatRamp();
    std::vector<qmtest::WireRecord> sent = SentUntilFence(from);
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(IntsOf(sent[0]), (std::vector<std::int32_t>{kZone, 5015, 5, 0}));
    EXPECT_EQ(IntsOf(sent[1]), (std::vector<std::int32_t>{kZone, 5017, 0, 0}));
    EXPECT_EQ(IntsOf(sent[2]), (std::vector<std::int32_t>{kZone, 5051, 0, 0}));
}

TEST_F(AudioZoneTest, LibraryCommandsGoOutWithSenderZero) {
    MakeZone();
    std::size_t from = Mark();
    // A -1 as the first or third argument suppresses the command, while a -1 as the last is sent
    // as it is. Of these three calls only the third leaves a record.
    zone->SendItemCommand(-1, 1, 2, 3);
    zone->SendItemCommand(1, 2, -1, 3);
    zone->SendItemCommand(1, 2, 3, -1);
    zone->SendLibraryQuery(1, 2, 3, 4, 5);
    std::vector<qmtest::WireRecord> sent = SentUntilFence(from);
    ASSERT_EQ(IdsOf(sent), (std::vector<std::int16_t>{4316, 4318}));
    EXPECT_EQ(sent[0].senderId, 0);
    EXPECT_EQ(IntsOf(sent[0]), (std::vector<std::int32_t>{kZone, 1, 2, 3, -1}));
    // The query adds the current source id, which the caller does not pass.
    EXPECT_EQ(IntsOf(sent[1]), (std::vector<std::int32_t>{kZone, 1, 2, 3, 4, 5, kPlayerSource}));
}

TEST_F(AudioZoneTest, TrackDetailsAreAskedOnceAndFillTheTrack) {
    MakeZone();
    Deliver(zonerecords::TrackList(0, {{"a", "b", "One", 65535, 0}, {"c", "d", "Two", 65535, 0}}));
    CAudioTrackData* track = zone->GetTrack(1);
    std::size_t from = Mark();
    // The second call finds the first still pending and sends nothing. The request goes out under
    // the track's own sink, which is how the answer finds this track and not the zone.
    track->RequestInfo();
    track->RequestInfo();
    std::vector<qmtest::WireRecord> sent = SentUntilFence(from);
    ASSERT_EQ(IdsOf(sent), (std::vector<std::int16_t>{4062}));
    EXPECT_EQ(sent[0].senderId, track->ID());
    EXPECT_EQ(IntsOf(sent[0]), (std::vector<std::int32_t>{0, 0, 0, 1, kPlayerSource}));

    listener.calls.clear();
    controller.SendNow(zonerecords::TrackDetails(track->ID(), {"C", "D", "Two!", 125, 0}).Bytes());
    ASSERT_TRUE(PumpUntil([&] { return !listener.calls.empty(); }));
    EXPECT_EQ(listener.calls, (Calls{{kZone, 0x400}}));
    EXPECT_TRUE(track->Title() == "Two!");
    EXPECT_TRUE(track->IsLoaded());
    EXPECT_FALSE(track->IsRequestPending());
    // 125 seconds are 2 minutes and 5 seconds, with the seconds padded to two digits.
    EXPECT_TRUE(track->GetTimeText() == "2:05");
    track->RequestInfo();  // the duration is known now
    EXPECT_FALSE(track->IsRequestPending());

    // A connection change drops a pending request of every track.
    zone->GetTrack(0)->RequestInfo();
    CAudioTrackData* first = zone->GetTrack(0);
    // The id is kept from before the connection change, since afterwards the server must no longer
    // know a sink under it.
    const std::int16_t firstSink = first->ID();
    ASSERT_TRUE(first->IsRequestPending());
    zone->OnConnectionChanged(0);
    EXPECT_FALSE(first->IsRequestPending());
    EXPECT_EQ(server.FindSink(firstSink), nullptr);
}

TEST_F(AudioZoneTest, DetailsForAKnownDurationAreReportedAndApplied) {
    MakeZone();
    // A duration of 100 is already known, unlike 65535, so details for this track are unexpected.
    // They are reported by an assertion and still replace the texts and the duration.
    CAudioTrackData track(zone.get(), 0, CQMString("a"), CQMString("b"), CQMString("One"), 100, 0);
    CQMMSG details(track.ID(), 4063);
    for (const char* text : {"A", "B", "Uno"}) details.PutString(CQMString(text));
    details.PutInt(3600);  // and no status: it keeps its value
    // Writing leaves the record at its end; the track has to read from the start.
    details.ResetRead();
    track.OnMessage(&details);
    EXPECT_TRUE(Asserted(debug, u"audiotrackdata.cpp"));
    EXPECT_TRUE(track.Title() == "Uno");
    EXPECT_TRUE(track.GetTimeText() == "60:00");
    EXPECT_EQ(listener.calls.back(), std::make_pair(kZone, 0x400));
}

class TrackTimeTest : public DictionaryTest {};

TEST_F(TrackTimeTest, TimeTextsByDurationAndStatus) {
    Install({{"OffLine", "Media", "Off line"}, {"Bad Format", "Media", "Bad format"}});
    struct Case {
        int duration, status;
        const char* text;
    };
    // An unknown duration, 65535, wins over the status, as the first case shows. Minutes are not
    // split into hours, so 3600 gives 60:00. Status 1 and 2 show their dictionary texts in
    // capitals, and status 3 shows nothing.
    for (const Case& c : {Case{65535, 1, "Working..."}, Case{0, 0, "-"}, Case{3600, 0, "60:00"}, Case{125, 0, "2:05"},
                          Case{10, 1, "OFF LINE"}, Case{10, 2, "BAD FORMAT"}, Case{10, 3, ""}}) {
        CAudioTrackData track(nullptr, 0, CQMString("a"), CQMString("b"), CQMString("t"), c.duration, c.status);
        CQMString text = track.GetTimeText();
        text.ConvertTochar();
        EXPECT_STREQ(static_cast<const char*>(text), c.text) << c.duration << " " << c.status;
    }
}

TEST(AudioZoneKinds, KindTestsAndLibraryViewsFollowTheSourceWord) {
    // This zone gets its states by direct calls to OnMessage, so no controller is needed to walk
    // through the source words.
    CAudioZoneData zone(1, CQMString("Den"), 32767, 0);
    zone.AddSource(1, 0, CQMString("x"), CQMString(""));
    struct Case {
        int word;
        bool player, tunerA, tunerB;
    };
    // The two tuner tests overlap: 3107 passes both, 3105 only the second and 3109 only the first.
    for (const Case& c : {Case{3000, true, false, false}, Case{3002, true, false, false}, Case{3107, false, true, true},
                          Case{3105, false, false, true}, Case{3109, false, true, false}, Case{3200, false, false, false}}) {
        CQMMSG state(0, 4079);
        // The fifth number is the browse count, so 0 makes an empty list.
        for (int v : {1, c.word, 0, 0, 0}) state.PutInt(v);
        state.ResetRead();
        zone.OnMessage(&state);
        EXPECT_EQ(zone.IsPlayerSource(), c.player) << c.word;
        EXPECT_EQ(zone.IsTunerSourceA(), c.tunerA) << c.word;
        EXPECT_EQ(zone.IsTunerSourceB(), c.tunerB) << c.word;
    }
    struct View {
        int word, mask, result;
    };
    // Bits 23 and 25 of the word take away the views 0x01 and 0x04, while bit 26 grants 0x20. The
    // result is compared as a number because it is not a plain flag: mask 0x04 gives 4, but 0x20
    // gives 1.
    for (const View& v : {View{1 << 23, 0x01, 0}, View{0, 0x01, 1}, View{1 << 25, 0x04, 0}, View{0, 0x04, 4},
                          View{1 << 26, 0x20, 1}, View{0, 0x20, 0}, View{0, 0x10, 0x10}, View{0, 0x40, 0}}) {
        CQMMSG state(0, 4079);
        for (int x : {1, v.word, 0, 0, 0}) state.PutInt(x);
        state.ResetRead();
        zone.OnMessage(&state);
        EXPECT_EQ(zone.HasLibraryView(v.mask), v.result) << v.word << " " << v.mask;
    }
    EXPECT_EQ(zone.GetSourceFlags(), 0);
    EXPECT_EQ(zone.GetSource(5), nullptr);
}

TEST_F(AudioZoneTest, AListenerMayRemoveItselfOrAnotherWhileNotified) {
    MakeZone();
    zonetest::Listener second;
    zonetest::Listener third;
    zone->AddSink(&second);
    zone->AddSink(&third);
    // The first listener removes itself and the one after it in the middle of a round. The round
    // must go on to the third, and the second must not be called although it was registered when
    // the round began.
    listener.onNotify = [&] {
        zone->RemoveSink(&listener);
        zone->RemoveSink(&second);
    };
    responder.Push(Ints(0, 4009, {}));
    ASSERT_TRUE(PumpUntil([&] { return !third.calls.empty(); }));
    EXPECT_EQ(listener.calls.size(), 1u);
    EXPECT_TRUE(second.calls.empty());
    // The zone belongs to the fixture and outlives this local listener, so it has to be taken out
    // before the test returns.
    zone->RemoveSink(&third);
}

TEST_F(AudioZoneTest, DiscUnitRequestsCarryTheUnitAndThePagesSink) {
    MakeZone();
    CMessageSink page;
    std::size_t from = Mark();
    SendDiscCommand(&page, 2, 6);
    RequestDiscInfo(&page, 2);
    SendDiscSelect(&page, 2, 3, 40);
    SubscribeDiscUnit(&page, 2);
    UnsubscribeDiscUnit(&page, 2);
    RequestDiscGenres(&page, 2);
    std::vector<qmtest::WireRecord> sent = SentUntilFence(from);
    ASSERT_EQ(IdsOf(sent), (std::vector<std::int16_t>{4690, 4692, 4694, 4696, 4698, 4700}));
    for (const auto& r : sent) EXPECT_EQ(r.senderId, page.ID());
    // The select command packs two values into one number, 3 in the high word and 40 in the low: 3
    // * 65536 + 40 = 196648. Subscribing and unsubscribing name the page's sink in the data as
    // well as in the sender.
    const std::vector<std::vector<std::int32_t>> values{
        {2, 6}, {2}, {2, 1849, 40 | 3 << 16}, {2, page.ID()}, {2, page.ID()}, {2}};
    for (std::size_t i = 0; i < sent.size(); ++i) EXPECT_EQ(IntsOf(sent[i]), values[i]) << sent[i].messageId;
}

}  // namespace
