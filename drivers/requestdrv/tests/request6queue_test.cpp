// The v.6 zone's orders over the simulated server's web interface: browsed items queued or played
// after the walk through the server's own lists, queued tracks removed, and the play queue read
// into the zone's playlist page by page.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "drivers/requestdrv/requestplayqueue.h"
#include "drivers/requestdrv/tests/request6fixture.h"
#include "varkel/runtime/calllog.h"

namespace {

using qmtest::RequestZone;
using qmtest::RequestZones;

// Drives zone 1 of the simulated server and compares what it did with three records: the bytes
// that reached the server's zone, the HTTP request lines the library logged, and the zone's own
// playlist. Setup leaves both zones connected and idle, so a test notes a size or a count first
// and judges only what comes after it. Orders are posted through the web interface, while the play
// queue is read by work items on a thread of their own. For that reason a test waits until the
// zone has no work items left before it looks at the playlist.
constexpr const char* kMime = "&mime=.*(flac|mp3|wav|ogg|app)";

class Request6QueueTest : public qmtest::Request6Fixture {
protected:
    void SetUp() override {
        Request6Fixture::SetUp();
        // A fatal failure here keeps the test body from running, so the tests may use zone1 and
        // zone2 without a null check.
        ASSERT_TRUE(Start());
    }
    // Keeps the log's order, which is why the tests take back() as the newest match. The rfind
    // with position 0 matches at the start of the line only, so a prefix further inside a request
    // does not count.
    std::vector<std::string> Requests(const std::string& prefix) {
        std::vector<std::string> found;
        for (const std::string& line : library.Requests())
            if (line.rfind(prefix, 0) == 0) found.push_back(line);
        return found;
    }
    // Counts reads, not pages: only lines with offset 0 match, so a read of four pages counts
    // once. The blank after the zone number keeps zone 1 from matching a zone 10.
    std::size_t Reads(int zone) {
        std::size_t n = 0;
        for (const std::string& line : Requests("GET /shared/mediabrowser.php?type0=nowplaying&offset=0&"))
            if (line.find("&zone=" + std::to_string(zone) + " ") != std::string::npos) ++n;
        return n;
    }
    // Changes the queue on the server's side only, so the zone learns of it with its next read.
    // The zone's record is fetched, altered and set back to keep its other fields. Positions count
    // from 1, with 0 for an empty queue.
    void ServerQueue(int zoneByte, const std::vector<int>& ids) {
        RequestZone zone = library.zones.Zone(zoneByte);
        zone.queue = ids;
        zone.position = ids.empty() ? 0 : 1;
        library.zones.SetZone(zoneByte, zone);
    }
    // The zone's playlist read anew from the server, on the worker.
    void Read(CAudioRequest6& zone) {
        zone.QueueWorkItem(std::make_unique<CReadCurrentPlayQueueWI>());
        ASSERT_TRUE(CommUntil([&] { return zone.NWorkItems() == 0; }));
    }
    // Compared with a whole vector, this checks length, order and content of the playlist at once.
    static std::vector<int> Ids(CAudioRequest6& zone) {
        std::vector<int> ids;
        for (int i = 0; i < zone.Playlist().NItems(); ++i) ids.push_back(zone.Playlist().Item(i)->mediaId);
        return ids;
    }
};

TEST_F(Request6QueueTest, AnItemIsQueuedAfterTheWalkToItOnTheServersLists) {
    // The fixture lets zones answer commands with their state. That is off here, so the walks
    // below cause no reports that could move the zone.
    library.zones.reportAfterCommand = false;
    // The first five numbers are the arguments of HandleAddSortItem. The next three say under
    // which type and parents the rows are put into the link, which differs from the arguments only
    // for type 14. The walk holds the records expected at the zone before the order is posted.
    struct Case {
        int type, first, second, index, play;
        int listType, listFirst, listSecond;
        std::vector<std::pair<std::string, int>> rows;
        std::vector<std::string> walk;
        std::string order;  // the request's parameters; empty: none
    };
    // The '0' in these records is the character 0x30, not a zero: R({'0', 0x20, 0xF1}) gives the
    // bytes 30 20 F1 and then the end mark FF FB. The 0xF1 is zone 1's byte.
    const auto R = [](std::initializer_list<int> bytes) { return Record(bytes); };
    // Rows with a media id lead to an order by id, rows with 0 to one by their key, type 99 aside.
    // Type 0 at index 1 picks "b" and posts value0=12; type 1 at index 1 picks "Bjork" and posts
    // the name. Indexes mostly go out unchanged, but not everywhere: type 5 sends its second
    // parent 1 as 'F' 2, and type 4 sends index 3 as '=' 4.
    const Case cases[] = {
        {0, 0, 0, 1, 0, 0, 0, 0, {{"a", 11}, {"b", 12}}, {}, "type0=id&value0=12"},
        {1, 0, 0, 1, 0, 1, 0, 0, {{"Abba", 0}, {"Bjork", 0}}, {R({'0', 0x20, 0xF1}), R({'F', 1, 0xF1})}, "type0=artist&value0=Bjork"},
        {2, 0, 0, 0, 1, 2, 0, 0, {{"Arrival", 0}}, {R({'0', 0x21, 0xF1}), R({'F', 0, 0xF1})}, "type0=album&value0=Arrival"},
        {3, 1, 0, 0, 0, 3, 1, 0, {{"Human", 21}},
         {R({'0', 0x20, 0xF1}), R({'F', 1, 0xF1}), R({'0', 0x16, 0xF1}), R({'0', 0x16, 0xF1}), R({'F', 0, 0xF1})},
         "type0=id&value0=21"},
        {4, 5, 0, 3, 0, 4, 5, 0, {{"A1", 0}, {"A2", 0}, {"A3", 0}, {"Voulez", 0}},
         {R({'0', 0x20, 0xF1}), R({'F', 5, 0xF1}), R({'0', 0x16, 0xF1}), R({'=', 4, 0xF1})}, "type0=album&value0=Voulez"},
        {5, 0, 1, 0, 0, 5, 0, 1, {{"Chiquitita", 13}},
         {R({'0', 0x20, 0xF1}), R({'F', 0, 0xF1}), R({'0', 0x16, 0xF1}), R({'F', 2, 0xF1}), R({'0', 0x16, 0xF1}),
          R({'F', 0, 0xF1})},
         "type0=id&value0=13"},
        {6, 0, 0, 0, 1, 6, 0, 0, {{"P1", 0}}, {}, "type0=playlist&value0=P1"},
        {12, 2, 0, 0, 0, 12, 2, 0, {{"Dancing", 11}},
         {R({'0', 0x21, 0xF1}), R({'F', 2, 0xF1}), R({'0', 0x16, 0xF1}), R({'F', 0, 0xF1})}, "type0=id&value0=11"},
        {13, 0, 0, 0, 0, 13, 0, 0, {{"Rock", 0}}, {}, "type0=genre&value0=Rock"},
        // A genre's album missing from its list is taken from the other list of them.
        {14, 3, 0, 0, 0, 17, 3, 0, {{"Debut", 0}}, {}, "type0=album&value0=Debut"},
        {99, 0, 0, 0, 0, 99, 0, 0, {{"x", 1}}, {}, ""},
        // No record at the index: nothing is ordered.
        {2, 0, 0, 4, 0, 2, 0, 0, {}, {R({'0', 0x21, 0xF1}), R({'F', 4, 0xF1})}, ""},
    };
    for (const Case& c : cases) {
        if (!c.rows.empty()) AddList(c.listType, c.listFirst, c.listSecond, c.rows);
        const std::size_t records = ZoneRecords(0xF1).size();
        const std::size_t orders = Requests("POST ").size();
        // The result is 1 in each case, even for type 99 and for the missing record, so only the
        // records and requests tell whether something was ordered.
        EXPECT_EQ(zone1->HandleAddSortItem(c.type, c.first, c.second, c.index, c.play), 1);
        ASSERT_TRUE(Settled());
        // Settled() means sent, not received, so the expected count is passed to wait for the last
        // records. An empty walk runs a few passes instead and must find nothing.
        EXPECT_EQ(ZoneRecords(0xF1, records, c.walk.size()), c.walk) << c.type;
        const std::vector<std::string> posted = Requests("POST ");
        if (c.order.empty()) {
            EXPECT_EQ(posted.size(), orders) << c.type;
            continue;
        }
        // Asserted, not expected, because back() below needs at least one entry.
        ASSERT_EQ(posted.size(), orders + 1) << c.type;
        EXPECT_EQ(posted.back(), "POST /shared/mediaplay.php?" + c.order + kMime + "&zone=1&action=" +
                                     (c.play ? "play" : "queue") + " HTTP/1.1")
            << c.type;
    }
}

TEST_F(Request6QueueTest, AnOkReplySetsThePlayerStateAndReadiness) {
    // The request goes through but its reply lacks the "OK": the order counts as failed, and
    // neither the player state nor the ready flag moves.
    library.withoutOk = true;
    EXPECT_EQ(zone1->QueueTrack(11, 0), 0);
    EXPECT_EQ(zone1->PlayerState(), CAudioRequest6::kStopped);
    EXPECT_FALSE(zone1->PlayerReadyFlag());
    library.withoutOk = false;
    // One failing exchange is enough for a result of 0, so an order is not sent a second time; a
    // retry would have met a working server. The two assertion numbers tell QueueMedia's failure
    // from QueueTrack's.
    library.failPages = 1;
    EXPECT_EQ(zone1->QueueMedia("album", "Arrival", 0), 0);
    EXPECT_TRUE(Traced("> Failed"));
    EXPECT_TRUE(Asserted("request6", 1635));
    library.failPages = 1;
    EXPECT_EQ(zone1->QueueTrack(11, 0), 0);
    EXPECT_TRUE(Asserted("request6", 1556));

    EXPECT_EQ(zone1->QueueTrack(11, 1), 1);
    EXPECT_EQ(zone1->PlayerState(), CAudioRequest6::kPlaying);
    EXPECT_TRUE(zone1->PlayerReadyFlag());
    EXPECT_EQ(library.zones.Zone(0xF1).queue, (std::vector<int>{11}));
    // The next playing report tells the stream source it is ready, once.
    CCallLog::Clear();
    // Ready passes through two steps: the "OK" to a play order raises the flag, and the zone's
    // report of playing (0x05 with value 2) hands it to the stream source and lowers it again.
    Frames(RequestZones::ByteReport(0x05, 2, 0xF1));
    EXPECT_TRUE(CCallLog::Contains("SetPlayerReady(" + std::to_string(zone1->ID()) + ", 1)"));
    EXPECT_FALSE(zone1->PlayerReadyFlag());
}

TEST_F(Request6QueueTest, AKeyThatCouldChangeTheRequestIsRefused) {
    const std::size_t before = library.Requests().size();
    // The key goes into the request line as it is given. A blank would end the request's target,
    // "&zone=2" would name another zone, a line break would begin a new header line, "#" starts a
    // fragment, and the last key holds raw bytes outside ASCII.
    for (const char* key : {"Ar rival", "A&zone=2", "A\r\nX", "A#b", "Bj\xC3\xB6rk"})
        EXPECT_EQ(zone1->QueueMedia("album", key, 0), 0) << key;
    EXPECT_EQ(library.Requests().size(), before);
    EXPECT_TRUE(Traced("> key refused"));
    // The same name percent-encoded is accepted, so callers must hand over keys already encoded.
    EXPECT_EQ(zone1->QueueMedia("album", "Bj%C3%B6rk", 0), 1);
}

TEST_F(Request6QueueTest, RemovingAQueuedTrack) {
    library.zones.Queue(1, {11, 12, 13}, false);
    // The read must come first: HandleRemoveItem takes an index of the playlist, and the media id
    // it sends, 12 for index 1, comes from the entry there.
    Read(*zone1);
    ASSERT_EQ(Ids(*zone1), (std::vector<int>{11, 12, 13}));
    zone1->HandleRemoveItem(1);
    EXPECT_EQ(Requests("POST /shared/mediadelete.php").back(),
              std::string("POST /shared/mediadelete.php?type0=id&value0=12") + kMime + "&zone=1=&cmd=delete HTTP/1.1");
    EXPECT_EQ(library.zones.Zone(0xF1).queue, (std::vector<int>{11, 13}));
    const std::size_t before = library.Requests().size();
    // Index 3 is past the end whether or not the playlist has already dropped the removed entry,
    // and -1 is before its start. Neither may cause a request.
    zone1->HandleRemoveItem(3);
    zone1->HandleRemoveItem(-1);
    EXPECT_EQ(library.Requests().size(), before);
    // A track the server no longer has: no "OK", no failure.
    EXPECT_EQ(zone1->RemoveTrack(12), 0);
    EXPECT_FALSE(Asserted("request6", 1707));
}

TEST_F(Request6QueueTest, QueueLengthReportsAskForReads) {
    library.zones.reportAfterCommand = false;
    library.zones.Queue(1, {11, 12, 13}, false);
    const std::size_t start = Reads(1);
    Frames(RequestZones::IntReport(0x12, 3, 0xF1));
    // Both conditions are needed: the entries show that the read took place, the idle worker that
    // it is over before the next report comes.
    ASSERT_TRUE(CommUntil([&] { return zone1->Playlist().NItems() == 3 && zone1->NWorkItems() == 0; }));
    EXPECT_EQ(Reads(1), start + 1);
    EXPECT_TRUE(Traced("> Add ReadPlayQueueWI"));
    // The count the playlist has asks for nothing.
    Frames(RequestZones::IntReport(0x12, 3, 0xF1));
    // A count that stays wrong: once within 600 ms, again after.
    Frames(RequestZones::IntReport(0x12, 5, 0xF1));
    // The server still holds three tracks, so this read cannot bring the playlist to the five
    // reported, and the mismatch remains for the next report.
    ASSERT_TRUE(CommUntil([&] { return zone1->NWorkItems() == 0; }));
    Frames(RequestZones::IntReport(0x12, 5, 0xF1));
    ASSERT_TRUE(CommUntil([&] { return zone1->NWorkItems() == 0; }));
    EXPECT_EQ(Reads(1), start + 2);
    // One millisecond past the 600 in which a repeated wrong count is ignored.
    Advance(601);
    Frames(RequestZones::IntReport(0x12, 5, 0xF1));
    ASSERT_TRUE(CommUntil([&] { return zone1->NWorkItems() == 0; }));
    EXPECT_EQ(Reads(1), start + 3);
    // An empty queue empties the playlist at once.
    zone1->Playlist().SetChangeMark(false);
    // The change mark was lowered just before, so finding it raised shows that this report did it,
    // without a read.
    Frames(RequestZones::IntReport(0x12, 0, 0xF1));
    EXPECT_EQ(zone1->Playlist().NItems(), 0);
    EXPECT_TRUE(zone1->Playlist().ChangeMark());
    EXPECT_EQ(Reads(1), start + 3);
}

TEST_F(Request6QueueTest, AReadPagesThroughAndChangesOnlyWhatChanged) {
    // With two entries a page, the four tracks need the offsets 0 and 2. Item 3, checked below,
    // therefore comes from the second page.
    library.window = 2;
    library.zones.Queue(1, {11, 12, 13, 21}, false);
    Read(*zone1);
    EXPECT_EQ(Ids(*zone1), (std::vector<int>{11, 12, 13, 21}));
    const auto first = zone1->Playlist().Item(3);
    EXPECT_EQ(first->title, "Human Behaviour");
    EXPECT_EQ(first->artist, "Bj\xF6rk");
    EXPECT_EQ(first->album, "Debut");
    EXPECT_EQ(first->timeMs, 252000);
    EXPECT_EQ(zone2->Playlist().NItems(), 0);
    for (int offset : {0, 2})
        EXPECT_NE(std::find(library.Requests().begin(), library.Requests().end(),
                            "GET /shared/mediabrowser.php?type0=nowplaying&offset=" + std::to_string(offset) + "&filter=" +
                                kMime + "&zone=1 HTTP/1.1"),
                  library.Requests().end());

    // An entry with the same id where the playlist has it is left as it is.
    CDBPlaylistItem mine = *zone1->Playlist().Item(0);
    // A title the server does not send serves as a marker: had the read written index 0 again,
    // "Dancing Queen" would be back. Of the new queue 11, 13, 12, only the first id is where the
    // playlist has it.
    mine.title = "kept";
    zone1->Playlist().SetItem(0, mine);
    ServerQueue(0xF1, {11, 13, 12});
    Read(*zone1);
    EXPECT_EQ(Ids(*zone1), (std::vector<int>{11, 13, 12}));
    EXPECT_EQ(zone1->Playlist().Item(0)->title, "kept");
    EXPECT_EQ(zone1->Playlist().Item(1)->title, "Chiquitita");
    EXPECT_TRUE(zone1->Playlist().ChangeMark());

    // The same queue again changes nothing and clears the mark.
    Read(*zone1);
    EXPECT_FALSE(zone1->Playlist().ChangeMark());
    EXPECT_TRUE(Traced(". ~no changes"));

    // An empty queue empties the playlist.
    ServerQueue(0xF1, {});
    Read(*zone1);
    EXPECT_EQ(zone1->Playlist().NItems(), 0);
    EXPECT_TRUE(zone1->Playlist().ChangeMark());
    EXPECT_TRUE(Traced(". empty"));
}

TEST_F(Request6QueueTest, ANewerReadCancelsTheRunningOneAfterItsPage) {
    library.window = 1;
    library.zones.Queue(1, {11, 12, 13, 21}, false);
    int firstPage = -1;
    // Runs while a page is being served, so the newer read arrives in the middle of the older one.
    // The guard on firstPage queues it once; without it each page would ask for another read and
    // cancel the one running.
    library.onPage = [&](int page) {
        if (firstPage < 0) {
            firstPage = page;
            zone1->QueueWorkItem(std::make_unique<CReadCurrentPlayQueueWI>());
        }
    };
    Read(*zone1);
    // The callback refers to a local of this test, while the library belongs to the fixture and
    // outlives it, so it is taken off before the test returns.
    library.onPage = nullptr;
    EXPECT_EQ(TraceCount(". cancelled"), 1);
    EXPECT_EQ(Ids(*zone1), (std::vector<int>{11, 12, 13, 21}));
    // After the connect's read, one page of the cancelled read, then the four of the newer one.
    std::size_t pages = 0;
    // Counts pages at any offset, unlike Reads(), since the cancelled read is to be told by its
    // single page.
    for (const std::string& line : Requests("GET /shared/mediabrowser.php?type0=nowplaying&"))
        if (line.find("&zone=1 ") != std::string::npos) ++pages;
    EXPECT_EQ(pages, 1u + 1u + 4u);
}

TEST_F(Request6QueueTest, APageWithoutItsListOrDataEndsTheRead) {
    library.zones.Queue(1, {11, 12}, false);
    // Each way to fail has an assertion number of its own, which shows at what step the read gave
    // up. One failed page is enough, as a read does not retry it.
    library.withoutHeader = true;
    Read(*zone1);
    EXPECT_TRUE(Asserted("request6", 1961));
    library.withoutHeader = false;
    library.withoutDataLine = true;
    Read(*zone1);
    EXPECT_TRUE(Asserted("request6", 1984));
    library.withoutDataLine = false;
    library.failPages = 1;
    Read(*zone1);
    EXPECT_TRUE(Asserted("request6", 2062));
    EXPECT_EQ(zone1->Playlist().NItems(), 0);
    // A window of 0 moves nowhere: the read ends instead of asking again for ever.
    library.window = 0;
    Read(*zone1);
    EXPECT_EQ(zone1->Playlist().NItems(), 0);
    library.window = 100;
    // After four reads that brought nothing the worker still takes work, and the playlist fills.
    Read(*zone1);
    EXPECT_EQ(Ids(*zone1), (std::vector<int>{11, 12}));
}

TEST_F(Request6QueueTest, TheWorkerEndsWithTheCore) {
    library.window = 1;
    library.zones.Queue(1, {11, 12, 13, 21}, false);
    // Three reads of four pages each give the worker plenty to do when the core stops. A worker
    // that ignored the stop would hold up the join.
    for (int i = 0; i < 3; ++i) zone1->QueueWorkItem(std::make_unique<CReadCurrentPlayQueueWI>());
    // The core joins every thread of its plug-ins as it stops: the worker must have ended.
    StopCore();
    EXPECT_EQ(system, nullptr);
}

}  // namespace
