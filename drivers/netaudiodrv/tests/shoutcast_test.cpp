// The radio directory's service against the fake directory on loopback: the root list, the
// genre lists and a genre's stations fetched on the worker and answered from OnIdle, the retries,
// the tree's refetch after a minute, and the answers read as the directory writes them.
#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "common/qmmsg.h"
#include "drivers/netaudiodrv/shoutcastanswers.h"
#include "drivers/netaudiodrv/shoutcastservice.h"
#include "drivers/netaudiodrv/sim/fakeshoutcastdirectory.h"
#include "platform/rootfolder.h"
#include "varkel/audio/radioserver.h"
#include "tests/support/plugincoretest.h"
#include "tests/support/waituntil.h"
#include "varkel/audio/recordingaudiosystem.h"
#include "varkel/runtime/narrowtext.h"
#include "varkel/runtime/serverclient.h"
#include "varkel/runtime/serverhost.h"

namespace {

using Service = CInternetAudioServiceShoutCast;

// One row of a browse reply. In the answers below, kind 1024 goes with headings, whose id is 0,
// kind 1 with rows that open a list or carry an action, and kind 3 with stations. The defaulted
// comparison lets whole lists be checked with EXPECT_EQ.
struct Entry {
    int id;
    int kind;
    std::string name;
    bool operator==(const Entry&) const = default;
};
// A reply as read back from its record: the path holds the id and title of each step from the root
// down to the list shown, and the entries are that list's rows in the order sent.
struct BrowseReply {
    std::vector<std::pair<int, std::string>> path;
    std::vector<Entry> entries;
};

// Gives each test its own fake directory, service and panel. The ids asked for are a base for the
// kind of row plus the directory's number: genre 20 is 0x2000000 + 20 = 0x2000014, sub-genre 21 is
// 0x3000015, and station 501 is 0x40001F5.
class ShoutcastTest : public qmtest::PluginCoreTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(directory.Server().Listening());
        ASSERT_TRUE(LoadHouse(QM_NETAUDIODRV_PLUGIN, R"({ "components": [ { "name": "Recorder", "type": 5990 } ] })"));
        recorder = Component<CRecordingAudioSystem>("Recorder");
        ASSERT_NE(recorder, nullptr);
        service = std::make_unique<Service>(recorder);
        // The trace must be on for the test that looks for the exchanges and the masked key in the
        // log.
        service->SetTraceOn(1);
        // Set before the first browse, so that the fetches go to the fake directory on loopback.
        service->Settings().Set(Service::kDirectoryHostSetting, directory.Address());
        CServerHost::AddClient(&panel);
        // The favourites live in a singleton that outlasts a test. One left over would add a "My
        // Stations" heading to the root list and shift the favourites' ids, which are positions.
        CRadioServer::Instance().Clear();
        directory.AddGenre(10, "Jazz");
        directory.AddGenre(20, "Electronic");
        // The third argument is the parent's id, so this genre is missing from All Genres and
        // shows up only under Electronic.
        directory.AddGenre(21, "Drum & Bass", 20);
        directory.AddGenre(22, "House", 20);
        // The two names carry the directory's suffix in different spellings and one has an escaped
        // ampersand, so that the cutting and the unescaping are both exercised by the lists.
        directory.AddStation("Drum & Bass", 501, "Jungle &amp; Breaks - SHOUTcast.com member station");
        directory.AddStation("Drum & Bass", 502, "Liquid -SHOUTcast.com");
    }
    void TearDown() override {
        // The service goes first, while the panel it answers and the directory it fetches from
        // still exist.
        service.reset();
        CServerHost::RemoveClient(&panel);
        CRadioServer::Instance().Clear();
    }

    // Asks as a panel would: the list being shown, then the row picked in it. Without a client the
    // fixture's panel asks. The 7 comes back as the reply's sender id, which Replies() checks.
    void Browse(int listId, int itemId, CServerClient* client = nullptr) {
        service->BrowseList(listId, itemId, client ? client : &panel, 7, 0, CQMString(""), 0);
    }
    // The panel's browse replies so far, read.
    static std::vector<BrowseReply> Replies(CServerClient& client) {
        // Reads the client's whole record from the start on each call and consumes nothing, so
        // counts and indexes run on over a test. A reply is a leading 0, a count of path steps
        // with id and title, then a count of entries with id, kind and name.
        std::vector<BrowseReply> replies;
        for (const auto& bytes : client.Received()) {
            const auto* header = reinterpret_cast<const QMT_HEADER*>(bytes.data());
            if (header->nMessageID != Service::kBrowseReply) continue;
            EXPECT_EQ(header->nSenderID, 7);
            std::unique_ptr<CQMMSG> msg(CQMMSG(header).CreateCopy());
            BrowseReply reply;
            EXPECT_EQ(msg->X_GetInt(), 0);
            for (int n = msg->X_GetInt(), i = 0; i < n; ++i) {
                // The id is read in a statement of its own because C++ leaves the order of
                // evaluating call arguments open, and the fields must be read in the order they
                // were written.
                const int id = msg->X_GetInt();
                reply.path.emplace_back(id, NarrowText(msg->GetString()));
            }
            for (int n = msg->X_GetInt(), i = 0; i < n; ++i) {
                Entry entry;
                entry.id = msg->X_GetInt();
                entry.kind = msg->X_GetInt();
                entry.name = NarrowText(msg->GetString());
                reply.entries.push_back(entry);
            }
            replies.push_back(reply);
        }
        return replies;
    }
    // All genres, Electronic and its Drum & Bass, each answered once fetched: three replies.
    void BrowseToDrumAndBass() {
        // Each step waits for its reply, because the next one names an id that the tree holds only
        // after the fetch. A failed ASSERT here leaves just this helper, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop as well.
        Browse(0x1000000, 0);
        ASSERT_TRUE(IdleUntilReplies(1));
        Browse(0x1000000, 0x2000014);
        ASSERT_TRUE(IdleUntilReplies(2));
        Browse(0x2000014, 0x3000015);
        ASSERT_TRUE(IdleUntilReplies(3));
    }
    // Runs the core's idle loop until the panel has that many replies (bounded real time: the
    // directory answers on its own thread).
    bool IdleUntilReplies(std::size_t count, CServerClient* client = nullptr) {
        CServerClient& waiting = client ? *client : panel;
        // The condition itself calls OnIdle, since fetched lists are answered from there. The
        // count is the total since the client was made, not the number of new replies: a test that
        // has had two waits for 3.
        return qmtest::WaitUntil([&] {
            service->OnIdle();
            return Replies(waiting).size() >= count;
        }, 5000);
    }
    qmtest::FakeShoutcastDirectory directory;
    CRecordingAudioSystem* recorder = nullptr;
    std::unique_ptr<Service> service;
    // The tests that need further clients give them other numbers, 10 to 12.
    CServerClient panel{9};
};

TEST_F(ShoutcastTest, TheRootListWithoutFavouritesHasTheHeadingAndAllGenres) {
    Browse(0, 0);
    // No idle pass runs before this: the root list is answered within BrowseList, and the empty
    // request list below shows that nothing was fetched for it.
    const std::vector<BrowseReply> replies = Replies(panel);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].path, (std::vector<std::pair<int, std::string>>{{0, "SHOUTcast Radio"}}));
    EXPECT_EQ(replies[0].entries, (std::vector<Entry>{{0, 1024, "SHOUTcast Directory"}, {0x1000000, 1, "All Genres"}}));
    EXPECT_TRUE(directory.RequestLines().empty());
}

TEST_F(ShoutcastTest, AllGenresIsAnsweredAfterTheFetchToEveryPanelStillThere) {
    CServerClient gone{10};
    CServerHost::AddClient(&gone);
    Browse(0x1000000, 0);
    // List 0 with item 0x1000000 asks for the same list as list 0x1000000 with item 0. This client
    // leaves before any idle pass, so its request is pending when it goes.
    Browse(0, 0x1000000, &gone);
    CServerHost::RemoveClient(&gone);
    Browse(0x1000000, 0);
    ASSERT_TRUE(IdleUntilReplies(2));
    const std::vector<BrowseReply> replies = Replies(panel);
    ASSERT_EQ(replies.size(), 2u);
    for (const BrowseReply& reply : replies) {
        EXPECT_EQ(reply.path, (std::vector<std::pair<int, std::string>>{{0, "SHOUTcast Radio"}, {0x1000000, "All Genres"}}));
        EXPECT_EQ(reply.entries, (std::vector<Entry>{{0x200000A, 1, "Jazz"}, {0x2000014, 1, "Electronic"}}));
    }
    EXPECT_TRUE(Replies(gone).empty());
    // Three requests for the list shared one fetch; a second line here would mean that a waiting
    // request had started its own.
    EXPECT_EQ(directory.RequestLines(), std::vector<std::string>{"GET /genre/primary?k=Zt7qLm2XbR9pNw4e&f=json HTTP/1.0"});
}

TEST_F(ShoutcastTest, AFetchedListWaitsWhileAnotherThreadHoldsTheServiceLock) {
    Browse(0x1000000, 0);
    // This wait runs no idle pass, so the reply can't go out before the other thread has the lock.
    ASSERT_TRUE(qmtest::WaitUntil([&] { return directory.RequestLines().size() == 1; }));
    std::promise<void> held, release;
    std::thread holder([&] {
        CQMCriticalLock hold(service->Lock(), __FILE__, __LINE__);
        held.set_value();
        release.get_future().wait();
    });
    held.get_future().wait();
    // OnIdle has to return without the lock rather than wait for it: the holder lets go only after
    // this loop, so a blocking OnIdle would hang the test.
    for (int i = 0; i < 50; ++i) service->OnIdle();
    EXPECT_TRUE(Replies(panel).empty());
    release.set_value();
    holder.join();
    EXPECT_TRUE(IdleUntilReplies(1));
}

TEST_F(ShoutcastTest, AGenreListsItsSubGenresAndThenItsStationsWithTheirNamesCut) {
    ASSERT_NO_FATAL_FAILURE(BrowseToDrumAndBass());
    const std::vector<BrowseReply> replies = Replies(panel);
    EXPECT_EQ(replies[1].entries, (std::vector<Entry>{{0x3000015, 1, "Drum & Bass"}, {0x3000016, 1, "House"}}));
    EXPECT_EQ(replies[2].path, (std::vector<std::pair<int, std::string>>{
                                   {0, "SHOUTcast Radio"}, {0x1000000, "All Genres"}, {0x2000014, "Electronic"}, {0x3000015, "Drum & Bass"}}));
    // "Jungle &amp; Breaks - SHOUTcast.com member station" loses everything from "SHOUTcast.com"
    // on, then the blanks and dashes left at its end, and the entity becomes "&". The second name
    // has no blank after its dash and is cut to "Liquid" all the same.
    EXPECT_EQ(replies[2].entries, (std::vector<Entry>{{0x40001F5, 3, "Jungle & Breaks"}, {0x40001F6, 3, "Liquid"}}));
    // The genre's name goes into the query percent-encoded, so that its "&" starts no parameter.
    EXPECT_EQ(directory.RequestLines(),
              (std::vector<std::string>{"GET /genre/primary?k=Zt7qLm2XbR9pNw4e&f=json HTTP/1.0",
                                        "GET /genre/secondary?parentid=20&k=Zt7qLm2XbR9pNw4e&f=json HTTP/1.0",
                                        "GET /legacy/genresearch?k=Zt7qLm2XbR9pNw4e&genre=Drum%20%26%20Bass HTTP/1.0"}));
    // A list fetched once is answered from the tree.
    Browse(0x2000014, 0x3000015);
    // The fourth reply is there without an idle pass, and the requests stay at three.
    EXPECT_EQ(Replies(panel).size(), 4u);
    EXPECT_EQ(directory.RequestLines().size(), 3u);
    // Ids the tree does not hold get no answer.
    Browse(0x1000000, 0x2000063);
    // 0x60001F7 stands for station 503 and 0x2000063 above for genre 99, neither of which the
    // directory was given.
    Browse(0x3000015, 0x60001F7);
    service->OnIdle();
    EXPECT_EQ(Replies(panel).size(), 4u);
    EXPECT_EQ(directory.RequestLines().size(), 3u);
}

TEST_F(ShoutcastTest, AFetchIsTriedThreeTimesAndTheKeyIsNeverTraced) {
    // Two failures and then a success use up the three attempts, so the panel gets its one reply
    // from the third request.
    directory.FailNext(2);
    Browse(0x1000000, 0);
    ASSERT_TRUE(IdleUntilReplies(1));
    EXPECT_EQ(directory.RequestLines().size(), 3u);
    const std::string traced = TraceLog();
    EXPECT_NE(traced.find("Exchange Failed"), std::string::npos);
    EXPECT_NE(traced.find("Exchange Success"), std::string::npos);
    // The request line is traced with the key masked; the search below makes sure that the key
    // itself appears nowhere else in the log.
    EXPECT_NE(traced.find("GET /genre/primary?k=****&f=json"), std::string::npos);
    EXPECT_EQ(traced.find(qmtest::FakeShoutcastDirectory::kKey), std::string::npos);
}

TEST_F(ShoutcastTest, TheDeveloperIdIsSentPercentEncodedAndAnEmptyOneIsTheDefault) {
    // The key is made of characters that would break a query if sent raw: the blank becomes %20,
    // "&" %26, "=" %3D and "+" %2B.
    qmtest::FakeShoutcastDirectory own("key &=+");
    own.AddGenre(10, "Jazz");
    service->Settings().Set(Service::kDirectoryHostSetting, own.Address());
    service->StringConfig(0)->SetValue(CQMString("key &=+"));
    Browse(0x1000000, 0);
    ASSERT_TRUE(IdleUntilReplies(1));
    EXPECT_EQ(own.RequestLines(), std::vector<std::string>{"GET /genre/primary?k=key%20%26%3D%2B&f=json HTTP/1.0"});
    // The masking has to cover the encoded spelling too, which differs from the configured text.
    EXPECT_EQ(TraceCount("key%20"), 0);

    service->StringConfig(0)->SetValue(CQMString(""));
    EXPECT_EQ(service->DeveloperId(), qmtest::FakeShoutcastDirectory::kKey);
}

TEST_F(ShoutcastTest, AListNeverFetchedKeepsItsPanelsWaitingUntilItIsAskedForAgain) {
    for (const bool withoutGenres : {false, true}) {
        SCOPED_TRACE(withoutGenres ? "an answer without genres" : "a failing directory");
        // A new service starts each pass with an empty tree; otherwise the list fetched at the end
        // of the first pass would answer the second at once.
        service = std::make_unique<Service>(recorder);
        service->Settings().Set(Service::kDirectoryHostSetting, directory.Address());
        CServerClient waiting{withoutGenres ? 11 : 12};
        CServerHost::AddClient(&waiting);
        // The directory's request list runs on over both passes, so the attempts are counted from
        // here.
        const std::size_t before = directory.RequestLines().size();
        if (withoutGenres)
            directory.AnswerWithoutGenresNext(3);
        else
            directory.FailNext(3);
        Browse(0x1000000, 0, &waiting);
        ASSERT_TRUE(qmtest::WaitUntil([&] {
            service->OnIdle();
            return directory.RequestLines().size() == before + 3;
        }, 20000));
        // The third attempt's answer is handed over (or not) on a later idle.
        for (int i = 0; i < 20 && Replies(waiting).empty(); ++i) service->OnIdle();
        EXPECT_TRUE(Replies(waiting).empty());
        Browse(0x1000000, 0, &waiting);
        // The fourth request succeeds and answers both the browse that had been left waiting and
        // the new one, hence two replies.
        ASSERT_TRUE(IdleUntilReplies(2, &waiting)) << "the first request waited too";
        EXPECT_EQ(directory.RequestLines().size(), before + 4);
        CServerHost::RemoveClient(&waiting);
    }
}

TEST_F(ShoutcastTest, AllGenresRefetchesATreeOlderThanAMinute) {
    Browse(0x1000000, 0);
    ASSERT_TRUE(IdleUntilReplies(1));
    // Browses until the fetched tree has answered again without a second request, which shows that
    // a young tree is reused.
    ASSERT_TRUE(qmtest::WaitUntil([&] {
        service->OnIdle();
        Browse(0x1000000, 0);
        return directory.RequestLines().size() == 1 && Replies(panel).size() >= 2;
    }));
    // One second short of the minute, the browse is answered at once from the tree. At 61000
    // below, the reply comes only after a second fetch.
    service->Tree()->SetAgeMs(59000);
    const std::size_t answered = Replies(panel).size();
    Browse(0x1000000, 0);
    EXPECT_EQ(Replies(panel).size(), answered + 1);
    service->Tree()->SetAgeMs(61000);
    Browse(0x1000000, 0);
    ASSERT_TRUE(IdleUntilReplies(answered + 2));
    EXPECT_EQ(directory.RequestLines().size(), 2u);
}

TEST_F(ShoutcastTest, TheFavouritesShowUnderMyStationsAndARemovalShowsTheRootAgain) {
    CRadioServer& favorites = CRadioServer::Instance();
    favorites.AddStationToFavorites(CQMString("Jazz"), CQMString("Smooth One"));
    favorites.AddStationToFavorites(CQMString("Jazz"), CQMString("Late Night"));
    favorites.AddStationToFavorites(CQMString("Rock"), CQMString("Classic"));
    // They are kept in the file.
    favorites.Clear();
    // Clear empties the favourites in memory and leaves the file alone, so what Load brings back
    // was written by the additions above.
    favorites.Load();
    Browse(0, 0);
    Browse(0, 0x7000000);
    Browse(0x7000000, 0x8000001);
    // A favourite's action id holds the genre's position above the low twelve bits and the
    // station's position in them: 0x9001000 is genre 1, station 0, which is Rock's "Classic",
    // while 0x9000001 is Jazz's "Late Night".
    Browse(0, 0x9001000);
    std::vector<BrowseReply> replies = Replies(panel);
    ASSERT_EQ(replies.size(), 4u);
    EXPECT_EQ(replies[0].entries, (std::vector<Entry>{{0, 1024, "SHOUTcast Directory"},
                                                      {0x1000000, 1, "All Genres"},
                                                      {0, 1024, "My Stations"},
                                                      {0x7000000, 1, "Jazz"},
                                                      {0x7000001, 1, "Rock"}}));
    EXPECT_EQ(replies[1].path, (std::vector<std::pair<int, std::string>>{{0, "SHOUTcast Radio"}, {0x7000000, "Jazz"}}));
    EXPECT_EQ(replies[1].entries, (std::vector<Entry>{{0x8000000, 3, "Smooth One"}, {0x8000001, 3, "Late Night"}}));
    EXPECT_EQ(replies[2].path, (std::vector<std::pair<int, std::string>>{
                                   {0, "SHOUTcast Radio"}, {0x7000000, "Jazz"}, {0x9000001, "Late Night"}}));
    EXPECT_EQ(replies[2].entries, (std::vector<Entry>{{0x9000001, 1, "Remove from My Stations"}}));
    // Rock's last station went, and Rock with it.
    EXPECT_EQ(replies[3].entries.size(), 4u);
    EXPECT_EQ(replies[3].entries.back(), (Entry{0x7000000, 1, "Jazz"}));
    EXPECT_FALSE(favorites.StationInFavorites(CQMString("Classic")));

    // A genre or a station that is not there: the leading 0 alone, and no removal at all.
    Browse(0, 0x7000005);
    Browse(0x7000000, 0x8000009);
    // Genre 0 has no station 9, so nothing is removed and no reply is sent: the two browses before
    // it bring the count from four to six.
    Browse(0, 0x9000009);
    replies = Replies(panel);
    ASSERT_EQ(replies.size(), 6u);
    EXPECT_TRUE(replies[4].path.empty() && replies[4].entries.empty());
    EXPECT_TRUE(replies[5].path.empty() && replies[5].entries.empty());
    EXPECT_EQ(favorites.NGenres(), 1);

    // A damaged file (a count far beyond what it holds) leaves no favourites, and is reported.
    {
        // The inner scope closes the file, and so flushes it, before Load reads it. The length of
        // 12 is passed because the text contains zero bytes, at which a plain C string would end.
        std::ofstream damaged(platform::MapPath(CRadioServer::kFavoritesFile), std::ios::binary | std::ios::trunc);
        damaged << std::string("\x01\x00\x00\x00\x05\x00\x00\x00Jazz", 12);
    }
    favorites.Load();
    EXPECT_EQ(favorites.NGenres(), 0);
    EXPECT_TRUE(Traced("the favourite radio stations could not be read"));
}

TEST_F(ShoutcastTest, AStationsDetailsOfferItsFavouriteAndTheActionTogglesIt) {
    ASSERT_NO_FATAL_FAILURE(BrowseToDrumAndBass());
    Browse(0x3000015, 0x40001F5);
    // The same action id adds or removes, depending on whether the station is a favourite at that
    // moment; the second round below therefore undoes the first.
    Browse(0x40001F5, 0x60001F5);
    const std::optional<CGenre> added = CRadioServer::Instance().Genre(0);
    ASSERT_TRUE(added && added->NStations() == 1);
    EXPECT_EQ(NarrowText(added->Name()), "Drum & Bass");
    EXPECT_EQ(NarrowText(added->Station(0)->Name()), "Jungle & Breaks");
    Browse(0x3000015, 0x40001F5);
    Browse(0x40001F5, 0x60001F5);
    const std::vector<BrowseReply> replies = Replies(panel);
    // Three replies from the way down to Drum & Bass, then details and action twice.
    ASSERT_EQ(replies.size(), 7u);
    EXPECT_EQ(replies[3].path, (std::vector<std::pair<int, std::string>>{{0, "SHOUTcast Radio"},
                                                                         {0x1000000, "All Genres"},
                                                                         {0x2000014, "Electronic"},
                                                                         {0x3000015, "Drum & Bass"},
                                                                         {0x50001F5, "Add"}}));
    EXPECT_EQ(replies[3].entries, (std::vector<Entry>{{0x60001F5, 1, "Add to My Stations"}}));
    // The action answers with the station's genre, and the favourite is under that genre's name.
    EXPECT_EQ(replies[4].entries, replies[2].entries);
    EXPECT_EQ(replies[5].entries, (std::vector<Entry>{{0x60001F5, 1, "Remove from My Stations"}}));
    EXPECT_EQ(replies[6].entries, replies[2].entries);
    EXPECT_FALSE(CRadioServer::Instance().StationInFavorites(CQMString("Jungle & Breaks")));
    EXPECT_EQ(CRadioServer::Instance().NGenres(), 0);
}

TEST(ShoutcastAnswers, StationsAreReadFromTheirElements) {
    struct Case {
        const char* xml;
        std::vector<std::pair<int, std::string>> stations;
    };
    // An id counts only as a quoted attribute, not as text inside the name. 16777216 is 0x1000000:
    // added to the base 0x4000000 it would give 0x5000000, the range of the station details, so it
    // is dropped. An element cut off within its name is dropped too, but one that lacks just its
    // end is kept.
    const Case cases[] = {
        {R"(<station name="Rock &amp; Roll" mt="audio/mpeg" id="7" br="128"/>)", {{7, "Rock & Roll"}}},
        {R"(<station name="Blues - -  SHOUTcast.com member" id="8"/>)", {{8, "Blues"}}},
        {R"(<station name="SHOUTcast.com" id="9"/>)", {{9, ""}}},
        {R"(<station name="No id" br="128"/><station name="Bare" id=9/><station name="Big" id="16777216"/>)", {}},
        {R"(<station name="id=&quot;3&quot;" genre="x" id="4"/>)", {{4, "id=&quot;3&quot;"}}},
        {R"(<station name="Cut)", {}},
        {R"(<station name="A" id="1"/><station name="B" id="2")", {{1, "A"}, {2, "B"}}},
    };
    for (const Case& c : cases) {
        std::vector<CShoutcastData::CEntry> entries;
        ParseShoutcastStations(c.xml, "SHOUTcast.com", 0x4000000, &entries);
        std::vector<std::pair<int, std::string>> read;
        // The parser adds the base to each id; taking it off again gives the directory's own
        // number.
        for (const auto& entry : entries) read.emplace_back(entry.id - 0x4000000, NarrowText(entry.name));
        EXPECT_EQ(read, c.stations) << c.xml;
    }
}

TEST(ShoutcastAnswers, GenresNeedTheGenreNodeAndAUsableId) {
    struct Case {
        const char* json;
        bool read;
        std::vector<std::pair<int, std::string>> genres;
    };
    // The genre node is found nested or at the top, and a single object counts as a list of one.
    // Ids may be strings or numbers. Unusable elements are skipped and the answer still counts as
    // read, whereas a missing node or broken JSON makes the parse return false.
    const Case cases[] = {
        {R"({"response":{"data":{"genrelist":{"genre":[{"id":"12","name":"R&amp;B"},{"id":3,"name":"Pop"}]}}}})", true,
         {{12, "R&B"}, {3, "Pop"}}},
        {R"({"genre":{"id":"5","name":"One"}})", true, {{5, "One"}}},
        {R"({"genre":[{"id":"x","name":"Bad"},{"id":-1},{"id":1.5},{"name":"None"},7]})", true, {}},
        {R"({"response":{"statusCode":200}})", false, {}},
        {R"({"genre":[)", false, {}},
    };
    for (const Case& c : cases) {
        std::vector<CShoutcastData::CEntry> entries;
        EXPECT_EQ(ParseShoutcastGenres(c.json, 0x2000000, &entries), c.read) << c.json;
        std::vector<std::pair<int, std::string>> read;
        for (const auto& entry : entries) read.emplace_back(entry.id - 0x2000000, NarrowText(entry.name));
        EXPECT_EQ(read, c.genres) << c.json;
    }
}

}  // namespace
