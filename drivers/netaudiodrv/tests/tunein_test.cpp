// The TuneIn service against the fake directory on loopback: the request it sends, the home
// page's choices, browse pages with their entry ids, a sub-list through a link, the station page
// and its Describe answer, the failure texts as single entries, playing a station alone and the
// item-image queue.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "drivers/netaudiodrv/sim/faketuneindirectory.h"
#include "drivers/netaudiodrv/tests/servicefixture.h"
#include "drivers/netaudiodrv/tuneinpages.h"
#include "drivers/netaudiodrv/tuneinservice.h"
#include "tests/support/waituntil.h"
#include "varkel/runtime/narrowtext.h"

namespace netaudiotest {
namespace {

using qmtest::FakeTuneInDirectory;
using Entries = std::vector<std::tuple<int, int, std::string>>;

// Runs the TuneIn service against a fake directory and compares the pages it shows. Set-up points
// the service at the fake's host and serves an index, a music list and one station description; a
// test may replace any of these before it browses. Browsing calls the service as a panel would and
// then reads the current page, so each step depends on the page the step before left open. What
// the service sent is checked through the requests the directory noted. Time-outs run on the
// fixture's clock, which the tests move by hand.
class TuneInTest : public ServiceTest {
protected:
    // The base goes first because the service is built with its recorder. The host must be set
    // before the first request, and the assertion on listening stops the test before a dead
    // address is used.
    void SetUp() override {
        ServiceTest::SetUp();
        ASSERT_TRUE(directory.Listening());
        tunein = std::make_unique<CInternetAudioServiceTuneIn>(recorder);
        ASSERT_TRUE(tunein->SetSetting("TuneInHost", directory.Host()));
        directory.Serve("Browse.ashx?c=index",
                        FakeTuneInDirectory::Document("Browse", FakeTuneInDirectory::Link("Music", Url("Browse.ashx?c=music")) +
                                                                    FakeTuneInDirectory::Text("Hello") +
                                                                    FakeTuneInDirectory::Link("Talk", Url("Browse.ashx?c=talk"))));
        // Jazz FM carries every attribute that the playing test later reads back from its record;
        // Rock FM has only its guide id.
        directory.Serve("Browse.ashx?c=music",
                        FakeTuneInDirectory::Document(
                            "Music", FakeTuneInDirectory::Audio("Jazz FM", Url("Tune.ashx?id=s1"),
                                                                " bitrate=\"128\" guide_id=\"s1\" now_playing_id=\"p1\" image=\"http://img/s1.png\"") +
                                         FakeTuneInDirectory::Audio("Rock FM", Url("Tune.ashx?id=s2"), " guide_id=\"s2\"")));
        directory.Serve("Describe.ashx?id=s1&detail=genre,recommendation",
                        FakeTuneInDirectory::Document("Jazz FM", FakeTuneInDirectory::Station("Jazz FM", {{"name", "Jazz FM"}, {"phone", "555"}})));
    }
    // The service was given the base fixture's recorder, so it is released before the base is
    // taken down.
    void TearDown() override {
        tunein.reset();
        ServiceTest::TearDown();
    }
    std::string Url(const std::string& path) { return "http://" + directory.Host() + "/" + path; }

    // Reads whichever page is current, an error page included, into plain tuples of id, kind and
    // title. They are copies, so they stay valid after the page changes.
    Entries Shown() {
        Entries entries;
        for (const auto& entry : tunein->CurrentPage()->ListEntries()) entries.emplace_back(entry.id, entry.kind, NarrowText(entry.title));
        return entries;
    }
    // Returns what is shown once the call is back; the request to the directory is made within the
    // call, so no waiting is needed. The 7 is the sink the answer goes to.
    Entries Browse(int listId, int itemId) {
        tunein->BrowseList(listId, itemId, &panel, 7, 0, CQMString(""), 0);
        return Shown();
    }

    // Declared before the service, so it is destroyed after it.
    FakeTuneInDirectory directory;
    std::unique_ptr<CInternetAudioServiceTuneIn> tunein;
};

TEST_F(TuneInTest, HomeEntriesAndWhereEachLeads) {
    EXPECT_EQ(Browse(0, 0), (Entries{{30, 1, "My Presets"}, {1000, 1, "Browse"}, {40, 8, "Search"}, {50, 1, "Account"}, {60, 1, "Report"}}));
    EXPECT_EQ(NarrowText(tunein->CurrentPage()->PathEntries()[0].title), "TuneIn Home");
    // Each round starts from home again, because the failed choice before it left the error page
    // as the current one.
    for (int other : {30, 40, 50}) {
        Browse(0, 0);
        EXPECT_EQ(Browse(0, other), (Entries{{1, 0, "Server error"}})) << other;
        EXPECT_EQ(tunein->CurrentPage()->ID(), CPageInternetAudio::kErrorPage);
        EXPECT_EQ(NarrowText(tunein->CurrentPage()->Title()), "ERROR");
    }
    // The error page goes back home through its root entry.
    EXPECT_EQ(Browse(0, 0).size(), 5u);

    // The report wizard: an answer without outlines.
    directory.Serve("Report.ashx?c=wizard", FakeTuneInDirectory::Document("Report", ""));
    // An answer that is well formed but empty is not an error page: the page keeps its own id 60
    // and shows one text entry.
    EXPECT_EQ(Browse(0, 60), (Entries{{1, 0, "No content found"}}));
    EXPECT_EQ(tunein->CurrentPage()->ID(), 60);
    ASSERT_FALSE(directory.Requests().empty());
    const FakeTuneInDirectory::CRequest request = directory.Requests().back();
    EXPECT_EQ(request.path, "Report.ashx?c=wizard");
    EXPECT_EQ(request.partnerId, "") << "partner id and serial go empty by default";
    EXPECT_EQ(request.serial, "");
    EXPECT_EQ(request.hostLine, directory.Host());

    // Set after the service has already sent a request, so this also shows that later requests
    // pick up changed settings.
    ASSERT_TRUE(tunein->SetSetting("PartnerId", "p42"));
    ASSERT_TRUE(tunein->SetSetting("Serial", "abc"));
    Browse(0, 0);
    Browse(0, 60);
    EXPECT_EQ(directory.Requests().back().partnerId, "p42");
    EXPECT_EQ(directory.Requests().back().serial, "abc");
}

TEST_F(TuneInTest, BrowseASubListAndAStationAndBack) {
    Browse(0, 0);
    // Entries are numbered from the page's id plus one, in document order, and plain texts take a
    // number too: page 1000 gives 1001, 1002 and 1003.
    EXPECT_EQ(Browse(0, 1000), (Entries{{1001, 1, "Music"}, {1002, 0, "Hello"}, {1003, 1, "Talk"}}));
    const std::vector<std::unique_ptr<CQMMSG>> replies = Received(4053);
    ASSERT_EQ(replies.size(), 2u) << "each browse is answered";
    EXPECT_EQ(replies[1]->X_GetInt(), 0);

    // The link's path is what follows its host, whatever that host's length.
    EXPECT_EQ(Browse(1000, 1001), (Entries{{1002, 19, "Jazz FM"}, {1003, 19, "Rock FM"}}));
    EXPECT_EQ(directory.Requests().back().path, "Browse.ashx?c=music");
    EXPECT_EQ(NarrowText(tunein->CurrentPage()->Title()), "Music");
    CPageInternetAudio* music = tunein->CurrentPage();

    // Ids outside the page's nodes open nothing.
    for (int outside : {1004, 5, 2000}) {
        Browse(1001, outside);
        EXPECT_EQ(tunein->CurrentPage()->ID(), CPageInternetAudio::kErrorPage) << outside;
        Browse(0, 0);
        Browse(0, 1000);
        Browse(1000, 1001);
        music = tunein->CurrentPage();
    }

    // Choosing a station opens page 70, filled from the Describe answer. The name stands without a
    // label, the phone gets one, and an empty line ends the list.
    EXPECT_EQ(Browse(1001, 1002), (Entries{{3, 1, "Add station to My Presets"}, {2, 2, "Play Station: Jazz FM"},
                                            {71, 0, "Jazz FM"}, {71, 0, "Phone: 555"}, {71, 0, ""}}));
    EXPECT_EQ(tunein->CurrentPage()->ID(), 70);
    EXPECT_EQ(directory.Requests().back().path, "Describe.ashx?id=s1&detail=genre,recommendation");
    EXPECT_EQ(Browse(70, 70).size(), 5u) << "the page shown again";

    // Back to the sub-list through the base.
    Browse(1001, 0);
    // Comparing pointers shows that going back finds the page object that was kept, not a new one
    // with equal entries.
    EXPECT_EQ(tunein->CurrentPage(), music);
}

TEST_F(TuneInTest, FailuresBecomeThePagesSingleEntry) {
    // The index answered with these bytes, the link closed after them: the single entry shown.
    const auto indexShows = [this](const std::string& bytes) {
        qmtest::FakeHttpServer::Reply reply;
        reply.bytes = bytes;
        reply.close = true;
        directory.ServeReply("Browse.ashx?c=index", reply);
        Browse(0, 0);
        const Entries shown = Browse(0, 1000);
        EXPECT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown.empty() ? 0 : std::get<0>(shown[0]), 1);
        return shown.empty() ? std::string() : std::get<2>(shown[0]);
    };
    // The length is counted from the body itself, so a zero byte inside it is included.
    const auto sized = [](const std::string& body) {
        return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
    };
    EXPECT_EQ(indexShows("HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\n\r\n"),
              "Provider responded with error:\n\nHTTP/1.1 503 Service Unavailable");
    EXPECT_EQ(indexShows("HTTP/1.1 200 OK\r\nContent-Type: text/xml\r\n\r\n<opml/>"), "Content-Length tag not found.");
    EXPECT_EQ(indexShows(sized("<opml><outline text=\"a\" text=\"b\"/></opml>")), "Duplicated attribute");
    // A zero byte ends the text.
    EXPECT_EQ(indexShows(sized("<opml></opml>" + std::string(1, '\0') + "<outline")), "No content found");
    // A body cut short: the link closes before the announced length.
    const std::string cut = indexShows("HTTP/1.1 200 OK\r\nContent-Length: 500\r\n\r\n<opml>");
    EXPECT_EQ(cut.rfind("Receiving response from provider failed.\nRequest sent: \"Browse.ashx?c=index\"\nError: ", 0), 0u) << cut;

    // A link whose URL would change the request line is refused.
    directory.Serve("Browse.ashx?c=index",
                    FakeTuneInDirectory::Document("Browse", FakeTuneInDirectory::Link("Bad", Url("Browse.ashx?c=x HTTP/1.1\r\nX: y"))));
    Browse(0, 0);
    Browse(0, 1000);
    EXPECT_EQ(Browse(1000, 1001), (Entries{{1, 0, "Download URL holds a space or a control character."}}));
    // The index is still the last request noted, so the refusal came before anything was sent.
    EXPECT_EQ(directory.Requests().back().path, "Browse.ashx?c=index");

    // So is a station whose guide id would.
    directory.Serve("Browse.ashx?c=index",
                    FakeTuneInDirectory::Document("Browse", FakeTuneInDirectory::Audio("Bad", Url("Tune.ashx"), " guide_id=\"s1 HTTP/1.1\"")));
    Browse(0, 0);
    Browse(0, 1000);
    EXPECT_EQ(Browse(1000, 1001), (Entries{{1, 0, "Sending request to provider failed: \"Describe.ashx?id=s1 HTTP/1.1&detail=genre,recommendation\"\n"
                                                   "Error: the path holds a space or a control character."}}));
    EXPECT_EQ(directory.Requests().back().path, "Browse.ashx?c=index");
}

TEST_F(TuneInTest, ALargeAnswerIsReadWhole) {
    // Far beyond the header buffer, most of it in the first reads.
    std::string outlines;
    for (int i = 0; i < 3000; ++i) outlines += FakeTuneInDirectory::Text("Line " + std::to_string(i));
    directory.Serve("Browse.ashx?c=index", FakeTuneInDirectory::Document("Browse", outlines));
    Browse(0, 0);
    const Entries shown = Browse(0, 1000);
    ASSERT_EQ(shown.size(), 3000u);
    EXPECT_EQ(shown[1234], (std::tuple<int, int, std::string>{2235, 0, "Line 1234"}));
    EXPECT_EQ(shown.back(), (std::tuple<int, int, std::string>{4000, 0, "Line 2999"}));
}

TEST_F(TuneInTest, TheDirectoryUnreachableOrSilent) {
    auto unreachable = std::make_unique<CInternetAudioServiceTuneIn>(recorder);
    unreachable->SetSetting("TuneInHost", "127.0.0.1:1");
    unreachable->BrowseList(0, 0, &panel, 7, 0, CQMString(""), 0);
    unreachable->BrowseList(0, 1000, &panel, 7, 0, CQMString(""), 0);
    ASSERT_EQ(unreachable->CurrentPage()->ListEntries().size(), 1u);
    // No request went out, so the message says "Invalid" where it would otherwise quote the path.
    EXPECT_EQ(NarrowText(unreachable->CurrentPage()->ListEntries()[0].title).rfind("Receiving response from provider failed.\nRequest sent: Invalid", 0), 0u);
    unreachable.reset();

    qmtest::FakeHttpServer::Reply silent;
    silent.silent = true;
    directory.ServeReply("Browse.ashx?c=index", silent);
    Browse(0, 0);
    // The directory's time-out runs on the process clock.
    std::atomic<bool> done{false};
    // The browse below blocks until the time-out, so the clock has to be moved from another
    // thread. Each step adds 1000 ms, so the 100 seconds pass in about a hundred short sleeps.
    std::thread ticking([&] {
        while (!done) {
            clock.Advance(1000);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    const Entries timedOut = Browse(0, 1000);
    // The thread is stopped and joined before the assertion: leaving the test with it still
    // joinable would end the whole process.
    done = true;
    ticking.join();
    ASSERT_EQ(timedOut.size(), 1u);
    EXPECT_EQ(std::get<2>(timedOut[0]),
              "Receiving response from provider failed.\nRequest sent: \"Browse.ashx?c=index\"\nError: Timeout (100 sec) waiting for directory response.");
}

TEST_F(TuneInTest, AFailedRequestEndsItsLink) {
    qmtest::FakeHttpServer::Reply refusal;
    refusal.bytes = "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\n\r\n";
    directory.ServeReply("Browse.ashx?c=index", refusal);
    Browse(0, 0);
    EXPECT_EQ(std::get<2>(Browse(0, 1000).at(0)), "Provider responded with error:\n\nHTTP/1.1 503 Service Unavailable");
    // The server notices the closed link in its own time, so the count is waited for and not read
    // once.
    EXPECT_TRUE(qmtest::WaitUntil([this] { return directory.Server().NLinks() == 0; }));
}

TEST_F(TuneInTest, PlayingAStationReplacesThePlaylist) {
    // The station's directory link holds the stream back while the playlist is looked at.
    qmtest::FakeHttpServer::Reply silent;
    silent.silent = true;
    directory.ServeFileReply("Tune.ashx?id=s1", silent);
    service->Add("Old");
    // An item already in this service's own playlist; the count of 1 after playing shows that it
    // was replaced and not added to.
    tunein->AddPlaylistItem(CQMString("A"), CQMString("B"), CQMString("Old"), 1000);
    Browse(0, 0);
    Browse(0, 1000);
    Browse(1000, 1001);
    tunein->PlayListItem(1001, 1002, &panel, 7);
    ASSERT_EQ(tunein->Playlist().NItems(), 1);
    // The cast is unchecked and relies on the entry being the station's. The old item was added
    // without a record.
    const auto* record = static_cast<const CStationItemTuneIn*>(tunein->TrackRecord(0));
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(NarrowText(record->text1), "s1");
    EXPECT_EQ(NarrowText(record->text2), "p1");
    EXPECT_EQ(record->bitrate, 128);
    EXPECT_EQ(NarrowText(record->image), "http://img/s1.png");
    EXPECT_EQ(NarrowText(record->directoryUrl), Url("Tune.ashx?id=s1"));
    EXPECT_EQ(tunein->Playlist().ActiveIndex(), 0);
    EXPECT_EQ(recorder->ActiveService(), tunein.get());

    // A text entry, or an id outside the page, adds nothing.
    tunein->PlayListItem(1001, 1001 + 5, &panel, 7);
    // The count falls from 1 to 0: the station played before is gone as well, although 1006 is not
    // on the page.
    EXPECT_EQ(tunein->Playlist().NItems(), 0);
}

TEST_F(TuneInTest, ItemImageRequestsWaitFiveSecondsEach) {
    tunein->SetTraceOn(1);
    // These calls only queue; a request is taken up when the service idles. The different sinks, 7
    // and 8, tell the requests apart in the trace.
    tunein->HandleAction3(1001, 1002, &panel, 7);
    tunein->HandleAction3(1001, 1003, &panel, 8);
    EXPECT_EQ(tunein->NQueuedImageRequests(), 2);
    tunein->OnIdle();
    EXPECT_TRUE(tunein->ServingImageRequest());
    EXPECT_EQ(tunein->NQueuedImageRequests(), 1);
    clock.Advance(5000);
    tunein->OnIdle();
    EXPECT_EQ(tunein->NQueuedImageRequests(), 1) << "5000 ms is not over yet";
    // The wait ends only when more than 5000 ms have passed. At 5001 a single idle call drops the
    // request of sink 7 and takes that of sink 8, so the queue is empty while one is still being
    // served.
    clock.Advance(1);
    tunein->OnIdle();
    EXPECT_EQ(tunein->NQueuedImageRequests(), 0) << "the next is taken at once";
    EXPECT_TRUE(Traced("WAITING_ITEMIMAGE_TIMEOUT (5000 sec) expired for SenderID: 7"));
    EXPECT_FALSE(Traced("SenderID: 8"));
    EXPECT_TRUE(tunein->ServingImageRequest());

    // A browse empties the queue.
    tunein->HandleAction3(1001, 1002, &panel, 9);
    Browse(0, 0);
    EXPECT_EQ(tunein->NQueuedImageRequests(), 0);
    EXPECT_FALSE(tunein->ServingImageRequest());
}

}  // namespace
}  // namespace netaudiotest
