// The network music service on the lounge's SlimProto player, created by the core from the house
// file and pointed at the fake service: the panel's browsing of its menus and pictures, the
// login's renewal, and a track and a station played straight from the media host.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <set>
#include <thread>

#include "common/qmmsg.h"
#include "drivers/logitechdrv/sim/fakemusicservice.h"
#include "drivers/logitechdrv/slimproc.h"
#include "drivers/logitechdrv/squeezenetwork.h"
#include "drivers/logitechdrv/squeezereplies.h"
#include "drivers/logitechdrv/tests/squeezeboxfixture.h"
#include "platform/clock.h"
#include "tests/support/waituntil.h"
#include "varkel/runtime/calllog.h"
#include "varkel/runtime/serverclient.h"
#include "varkel/runtime/serverhost.h"

namespace {

using qmtest::FakeMusicService;

constexpr std::int16_t kPageSink = 77;
constexpr std::int16_t kRowSink = 78;

struct Listing {
    std::int32_t status = -1;
    std::vector<std::pair<int, std::string>> levels;
    struct Row {
        int id, flags;
        std::string text;
    };
    std::vector<Row> rows;
};

Listing ReadListing(const std::vector<std::uint8_t>& bytes) {
    CQMMSG record(reinterpret_cast<const QMT_HEADER*>(bytes.data()));
    Listing listing;
    listing.status = record.X_GetInt();
    for (int n = record.X_GetInt(); n > 0; --n) {
        const int id = record.X_GetInt();
        listing.levels.emplace_back(id, NarrowText(record.GetString()));
    }
    for (int n = record.X_GetInt(); n > 0; --n) {
        Listing::Row row;
        row.id = record.X_GetInt();
        row.flags = record.X_GetInt();
        row.text = NarrowText(record.GetString());
        listing.rows.push_back(row);
    }
    return listing;
}

class SqueezeNetworkTest : public qmtest::SqueezeBoxTest {
protected:
    void SetUp() override {
        fake = std::make_unique<FakeMusicService>(5, 0, 0, qmtest::Tone(5));
        ASSERT_TRUE(fake->Listening());
        CServerHost::AddClient(&panel);
        ASSERT_NO_FATAL_FAILURE(SqueezeBoxTest::SetUp());
        ASSERT_EQ(lounge->AttachedServices().size(), 1u);
        network = dynamic_cast<CSqueezeNetwork*>(lounge->AttachedServices().front());
        ASSERT_NE(network, nullptr);
        loungeSim->directPort = fake->Media().Port();
    }
    void TearDown() override {
        CServerHost::RemoveClient(&panel);
        SqueezeBoxTest::TearDown();
    }
    std::string House() const override {
        const std::string p = std::to_string(serverPort);
        const std::string host = fake->Address();
        return R"({"address": "127.0.0.1", "components": [
            {"name": "Lounge", "type": 5010, "tcp": {"host": "127.0.0.2", "port": )" + p + "}, " + Settings() + R"(,
             "services": [{"id": 1000, "settings": {"serviceHost": ")" + host + R"(", "playbackHost": ")" + host +
               R"(", "radioHost": ")" + host + R"(", "Squeeze Network Login": ")" + FakeMusicService::kEmail +
               R"(", "Squeeze Network Password": ")" + password + R"("}}]},
            {"name": "Study", "type": 5009, "tcp": {"host": "127.0.0.3", "port": )" + p + "}, " + Settings() + "}]}";
    }

    std::vector<std::vector<std::uint8_t>> Replies(std::int16_t sink) {
        std::vector<std::vector<std::uint8_t>> found;
        for (const auto& bytes : panel.Received()) {
            const auto* header = reinterpret_cast<const QMT_HEADER*>(bytes.data());
            if (header->nMessageID == CSqueezeNetwork::kBrowseReply && header->nSenderID == sink) found.push_back(bytes);
        }
        return found;
    }
    // The browse answered (at once or once its page came): the listing.
    Listing Browse(int node, int child, int action = 0, const char* text = "") {
        const std::size_t before = Replies(kPageSink).size();
        EXPECT_TRUE(network->HandleBrowse(node, child, &panel, kPageSink, action, CQMString(text), child));
        if (!PassUntil([&] { return Replies(kPageSink).size() > before; })) return {};
        return ReadListing(Replies(kPageSink).back());
    }
    // The next request the fake took whose line starts so.
    std::string Request(const std::string& line) {
        std::string request;
        while (fake->Http().WaitForRequest(&request))
            if (request.rfind(line, 0) == 0) return request;
        return {};
    }
    // The links (numbered in the order the fake took them) that carried the requests whose line
    // starts so, in the order they came.
    std::vector<int> LinksOf(const std::string& line) {
        std::vector<int> links;
        for (const auto& [link, request] : fake->Http().RequestLinks())
            if (request.rfind(line, 0) == 0) links.push_back(link);
        return links;
    }
    int Asked(const std::string& line) { return static_cast<int>(LinksOf(line).size()); }
    // The genres page's first song played, its second added; the player has its "cont".
    void PlaySongs() {
        const Listing home = Browse(0, 0);
        ASSERT_EQ(home.rows.size(), 4u);
        const int genres = home.rows[0].id;
        const Listing sub = Browse(0, genres);
        ASSERT_EQ(sub.rows.size(), 2u);
        ASSERT_TRUE(network->HandleBrowse(genres, sub.rows[0].id, &panel, kPageSink, CSqueezeNetwork::kActionPlay, CQMString(""), 0));
        ASSERT_TRUE(network->HandleBrowse(genres, sub.rows[1].id, &panel, kPageSink, CSqueezeNetwork::kActionAdd, CQMString(""), 0));
        ASSERT_TRUE(PassUntil([&] {
            return loungeSim->Count("cont") == 1 && network->Playlist().NItems() == 2 &&
                   network->Playlist().State() == CDBPlaylist::kPlaying;
        }));
    }
    // A playlist item of the url, not played yet.
    int AddItem(const std::string& title, const std::string& url, const std::string& artwork = "") {
        CDBPlaylistItem item;
        item.title = title;
        item.url = url;
        item.artworkUrl = artwork;
        return network->Playlist().AddItem(item);
    }

    // The home page listed (the service loads it on its first idle pass).
    Listing Home() {
        EXPECT_NO_FATAL_FAILURE(Start());
        return Browse(0, 0);
    }

    std::string password = FakeMusicService::kPassword;
    std::unique_ptr<FakeMusicService> fake;
    CServerClient panel{9};
    CSqueezeNetwork* network = nullptr;
};

TEST_F(SqueezeNetworkTest, ThePanelBrowsesTheMenusAndAPicture) {
    const Listing home = Home();
    EXPECT_EQ(home.status, 0);
    ASSERT_EQ(home.levels.size(), 1u);
    EXPECT_EQ(home.levels[0], std::make_pair(0, std::string("Rhapsody Home")));
    ASSERT_EQ(home.rows.size(), 4u);
    const std::vector<std::pair<std::string, int>> rows = {{"Genres", 1}, {"Search Rhapsody", 9}, {"Top Tracks", 23}, {"Rock & Roll Radio", 22}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(home.rows[i].text, rows[i].first);
        EXPECT_EQ(home.rows[i].flags, rows[i].second) << rows[i].first;
    }
    // Logged in with the form, then the page asked with the session's fields.
    const std::string login = Request("POST /user/login ");
    EXPECT_NE(login.find("nextPage=%2FuserHome&email=owner@example.net&password=p%26ss%3Dw+rd%2B1%25&login=Sign+in"), std::string::npos) << login;
    const std::string page = Request("GET /api/rhapsody/v1/opml ");
    EXPECT_NE(page.find("Cookie: sid=4F2A9C\r\n"), std::string::npos) << "the cookie stops at its first \";\"";
    EXPECT_NE(page.find("Cookie2: $Version=\"1\"\r\n"), std::string::npos);
    EXPECT_NE(page.find("Cache-Control: no-cache\r\n"), std::string::npos);

    const int genres = home.rows[0].id;
    const Listing sub = Browse(0, genres);
    ASSERT_EQ(sub.levels.size(), 2u);
    EXPECT_EQ(sub.levels[1], std::make_pair(genres, std::string("Genres")));
    ASSERT_EQ(sub.rows.size(), 2u) << "the entry without text is left out";
    EXPECT_EQ(sub.rows[0].text, "Song One by Artist A from Album X");
    EXPECT_EQ(sub.rows[0].flags, 22);
    EXPECT_EQ(sub.rows[1].flags, 6);
    // The home page is still fresh: answered at once.
    const std::size_t before = Replies(kPageSink).size();
    ASSERT_TRUE(network->HandleBrowse(0, 0, &panel, kPageSink, 0, CQMString(""), 0));
    EXPECT_EQ(Replies(kPageSink).size(), before + 1);

    ASSERT_TRUE(network->HandleBrowse(genres, sub.rows[0].id, &panel, kRowSink, CSqueezeNetwork::kActionImage, CQMString(""), 0));
    ASSERT_TRUE(PassUntil([&] { return !Replies(kRowSink).empty(); }));
    const std::vector<std::uint8_t> answer = Replies(kRowSink).back();
    CQMMSG image(reinterpret_cast<const QMT_HEADER*>(answer.data()));
    const std::vector<std::uint8_t>& jpeg = fake->Picture();
    // The record carries the picture padded to whole four-byte words.
    ASSERT_EQ(image.DataSize(), static_cast<int>(16 + (jpeg.size() + 3) / 4 * 4));
    EXPECT_EQ(image.X_GetInt(), static_cast<int>(jpeg.size()));
    EXPECT_EQ(image.X_GetInt(), 64);
    EXPECT_EQ(image.X_GetInt(), 48);
    EXPECT_EQ(image.X_GetInt(), 2);
    EXPECT_EQ(std::vector<std::uint8_t>(image.DataAtPosition(), image.DataAtPosition() + jpeg.size()), jpeg);

    // A search: the query in place of "{QUERY}".
    const Listing found = Browse(0, home.rows[1].id, 0, "blue sky");
    ASSERT_EQ(found.rows.size(), 1u);
    EXPECT_EQ(found.rows[0].text, "Found blue sky by Artist E");
    EXPECT_NE(Request("GET /api/rhapsody/v1/opml/search?q=blue+sky ").size(), 0u);

    // Neither the password nor the session reach the trace.
    EXPECT_EQ(TraceCount(FakeMusicService::kPassword), 0);
    EXPECT_EQ(TraceCount(squeezereplies::FormValue(FakeMusicService::kPassword)), 0);
    EXPECT_EQ(TraceCount("4F2A9C"), 0);
}

TEST_F(SqueezeNetworkTest, AnExpiredLoginLogsInAgainAndThePageStillComes) {
    const Listing home = Home();
    ASSERT_EQ(home.rows.size(), 4u);
    fake->ExpireLogin();
    const Listing top = Browse(0, home.rows[2].id);
    ASSERT_EQ(top.rows.size(), 2u);
    EXPECT_EQ(top.rows[0].text, "Hit One by Band C");
    EXPECT_EQ(fake->NLogins(), 2);
    EXPECT_EQ(TraceCount("Response OK, but bad login"), 1);
}

TEST_F(SqueezeNetworkTest, APageThatFailsFiveTimesIsDroppedWithAnEmptyListing) {
    const Listing home = Home();
    ASSERT_EQ(home.rows.size(), 4u);
    fake->Refuse("/api/rhapsody/v1/opml/genres");
    const Listing genres = Browse(0, home.rows[0].id);
    EXPECT_EQ(genres.levels.size(), 2u);
    EXPECT_TRUE(genres.rows.empty());
    // All asked before the listing came.
    int asked = 0;
    for (std::string request; fake->Http().WaitForRequest(&request, 0);)
        asked += request.rfind("GET /api/rhapsody/v1/opml/genres ", 0) == 0 ? 1 : 0;
    EXPECT_EQ(asked, CHTTPHandler::kMaxAttempts);
    EXPECT_EQ(fake->NLogins(), 1) << "the cookie held";
}

class SqueezeNetworkWithoutPasswordTest : public SqueezeNetworkTest {
protected:
    SqueezeNetworkWithoutPasswordTest() { password.clear(); }
};

TEST_F(SqueezeNetworkWithoutPasswordTest, EveryLoginWaitsFiveSecondsAndNothingIsAsked) {
    ASSERT_NO_FATAL_FAILURE(Start());
    // The three attempts after the first that comes from now on each waited before the next.
    const std::uint32_t started = platform::TickCount();
    const int before = TraceCount("the account's e-mail or password is not set");
    ASSERT_TRUE(ClockUntil([&] { return TraceCount("the account's e-mail or password is not set") >= before + 4; }, 100));
    EXPECT_GE(platform::TickCount() - started, 3u * 5000u) << "each attempt waits 5 s of the clock";
    std::string request;
    EXPECT_FALSE(fake->Http().WaitForRequest(&request, 0)) << request;
    EXPECT_FALSE(network->HandleBrowse(0, 5, &panel, kPageSink, 0, CQMString(""), 0)) << "the home page has no rows yet";
}

TEST_F(SqueezeNetworkTest, AGoneNodeOrClientGetsNothing) {
    const Listing home = Home();
    ASSERT_EQ(home.rows.size(), 4u);
    EXPECT_FALSE(network->HandleBrowse(0, 9999, &panel, kPageSink, 0, CQMString(""), 0));
    CServerClient gone{10};
    ASSERT_TRUE(network->HandleBrowse(0, home.rows[0].id, &gone, kPageSink, 0, CQMString(""), 0));
    EXPECT_NE(Request("GET /api/rhapsody/v1/opml/genres ").size(), 0u);
    Passes();
    EXPECT_TRUE(gone.Received().empty()) << "a client the core does not know";
}

TEST_F(SqueezeNetworkTest, ATrackPlaysFromTheMediaHostAndTheNextIsHandedOver) {
    ASSERT_NO_FATAL_FAILURE(ConnectBoth());
    ASSERT_NO_FATAL_FAILURE(PlaySongs());
    EXPECT_EQ(loungeSim->DirectStreams(), 1);
    EXPECT_EQ(lounge->ActiveService(), network);
    const CDBPlaylistItem first = *network->Playlist().Item(0);
    EXPECT_EQ(first.title, "Song One");
    EXPECT_EQ(first.artist, "Artist A");
    EXPECT_EQ(first.album, "Album X");
    EXPECT_EQ(first.timeMs, 200000);
    EXPECT_EQ(network->Playlist().ActiveIndex(), 0);
    const std::string media = Request("GET /api/rhapsody/v1/playback/getMediaURL?trackId=Tra.100 ");
    EXPECT_NE(media.find("Icy-MetaData: 1\r\n"), std::string::npos) << media;
    EXPECT_NE(media.find("Connection: close\r\n"), std::string::npos);
    EXPECT_NE(media.find("X-Player-DeviceInfo: 4:3\r\nX-Player-MAC: 00:04:20:12:34:56\r\nX-Player-UUID: "), std::string::npos);
    // The player was told to stream straight from the media host, port 80, with the request.
    const qmtest::SlimProtoPlayer::StreamCommand direct = loungeSim->StreamCommands().back();
    EXPECT_EQ(std::string(direct.header.begin(), direct.header.begin() + 4), "s3m1");
    EXPECT_EQ(direct.header[18] << 8 | direct.header[19], 80);
    EXPECT_EQ(direct.header[20], 127);
    EXPECT_EQ(direct.header[23], 5);
    EXPECT_EQ(direct.request.rfind("GET /media/Tra.100.mp3 HTTP/1.0\r\n", 0), 0u) << direct.request;

    // The play percentage follows the player's seconds.
    loungeSim->SendStatus("STMt", 50);
    ASSERT_TRUE(PassUntil([&] { return network->Playlist().PlayPCT() == 25; }));

    // 196 s into the 200 s track the next one is handed over; it starts and becomes the active one.
    loungeSim->SendStatus("STMt", 195);
    Passes();
    EXPECT_EQ(loungeSim->DirectStreams(), 1);
    loungeSim->SendStatus("STMt", 196);
    ASSERT_TRUE(PassUntil([&] { return loungeSim->DirectStreams() == 2; }));
    EXPECT_NE(Request("GET /api/rhapsody/v1/playback/getMediaURL?trackId=Tra.200 ").size(), 0u);
    ASSERT_TRUE(PassUntil([&] { return network->Playlist().ActiveIndex() == 1; }));
    EXPECT_EQ(network->CurrentTrackTitle(), CQMString("Song Two"));
}

TEST_F(SqueezeNetworkTest, APlaylistPlaysItsFirstEntryAndQueuesTheRest) {
    ASSERT_NO_FATAL_FAILURE(ConnectBoth());
    const Listing home = Browse(0, 0);
    ASSERT_EQ(home.rows.size(), 4u);
    ASSERT_TRUE(network->HandleBrowse(0, home.rows[2].id, &panel, kPageSink, CSqueezeNetwork::kActionPlay, CQMString(""), 0));
    ASSERT_TRUE(PassUntil([&] { return loungeSim->DirectStreams() == 1 && network->Playlist().NItems() == 2; }));
    EXPECT_EQ(network->Playlist().Item(0)->title, "Hit One");
    EXPECT_EQ(network->Playlist().Item(1)->artist, "Band D");
    EXPECT_EQ(network->Playlist().ActiveIndex(), 0);
    EXPECT_EQ(loungeSim->StreamCommands().back().request.rfind("GET /media/Tra.300.mp3 ", 0), 0u);

    // With shuffle on, a random entry plays and the other is added: either one, never alone.
    network->Playlist().SetShuffle(1);
    std::set<std::string> played;
    for (int i = 0; i < 30 && played.size() < 2; ++i) {
        const int streams = loungeSim->DirectStreams();
        ASSERT_TRUE(network->HandleBrowse(0, home.rows[2].id, &panel, kPageSink, CSqueezeNetwork::kActionPlay, CQMString(""), 0));
        ASSERT_TRUE(PassUntil([&] { return loungeSim->DirectStreams() == streams + 1 && network->Playlist().NItems() == 2; }));
        Passes(5);
        ASSERT_EQ(network->Playlist().NItems(), 2);
        const CDBPlaylistItem active = *network->Playlist().Item(network->Playlist().ActiveIndex());
        const std::string id = active.url.substr(active.url.find("trackId=") + 8);
        EXPECT_EQ(loungeSim->StreamCommands().back().request.rfind("GET /media/" + id + ".mp3 ", 0), 0u) << id;
        played.insert(id);
    }
    EXPECT_EQ(played, (std::set<std::string>{"Tra.300", "Tra.400"}));
}

TEST_F(SqueezeNetworkTest, AStationOfATokenIsFoundThenStreamedFromItsAudioURL) {
    ASSERT_NO_FATAL_FAILURE(ConnectBoth());
    ASSERT_EQ(Browse(0, 0).rows.size(), 4u);
    CDBPlaylistItem station;
    station.title = "Jazz Station";
    station.url = "/api/pandora/v1/opml/station?stationToken=T123&pandora=1";
    const int index = network->Playlist().AddItem(station);
    ASSERT_EQ(network->HandlePlayTrack(index), 1);
    ASSERT_TRUE(PassUntil([&] { return loungeSim->Count("cont") == 1; }));
    EXPECT_NE(Request("GET /api/pandora/v1/opml/station?stationToken=T123&pandora=1 ").size(), 0u);
    EXPECT_NE(Request("GET /api/pandora/v1/playback/getNextTrack?stationId=ST789 ").size(), 0u);
    const qmtest::SlimProtoPlayer::StreamCommand direct = loungeSim->StreamCommands().back();
    EXPECT_EQ(std::string(direct.header.begin(), direct.header.begin() + 4), "s3m?");
    EXPECT_EQ(direct.request.rfind("GET /media/pandora.mp3 ", 0), 0u);
    EXPECT_EQ(loungeSim->Messages("cont").back(), std::vector<std::uint8_t>(7, 0));
    const CDBPlaylistItem played = *network->Playlist().Item(index);
    EXPECT_EQ(played.title, "Night Song");
    EXPECT_EQ(played.artist, "Sax Player");
    EXPECT_EQ(played.album, "Blue Album");
    EXPECT_EQ(played.timeMs, 210000);
    EXPECT_NE(played.artworkUrl.find("/images/pandora.jpg"), std::string::npos);
}

TEST_F(SqueezeNetworkTest, AStationPlaysThroughItsNextTrack) {
    ASSERT_NO_FATAL_FAILURE(ConnectBoth());
    const Listing home = Browse(0, 0);
    ASSERT_EQ(home.rows.size(), 4u);
    ASSERT_TRUE(network->HandleBrowse(0, home.rows[3].id, &panel, kPageSink, CSqueezeNetwork::kActionPlay, CQMString(""), 0));
    ASSERT_TRUE(PassUntil([&] { return loungeSim->DirectStreams() == 1; }));
    EXPECT_NE(Request("GET /api/rhapsody/v1/radio/getNextTrack?stationId=ps.5566 ").size(), 0u);
    EXPECT_NE(Request("GET /api/rhapsody/v1/playback/getMediaURL?trackId=Tra.900 ").size(), 0u);
    const CDBPlaylistItem station = *network->Playlist().Item(0);
    EXPECT_EQ(station.title, "Radio Song");
    EXPECT_EQ(station.artist, "Radio Artist");
    EXPECT_EQ(station.timeMs, 240000);
    EXPECT_EQ(loungeSim->StreamCommands().back().request.rfind("GET /media/Tra.900.mp3 ", 0), 0u);
}

// The page and picture runners open a link for every request (the login too); the play runner
// keeps its link from its login to the page it loads, and opens a new one after each failure.
TEST_F(SqueezeNetworkTest, EachRunnerOpensItsLinksAsItsModeSays) {
    ASSERT_NO_FATAL_FAILURE(ConnectBoth());
    const Listing home = Browse(0, 0);
    ASSERT_EQ(home.rows.size(), 4u);
    ASSERT_EQ(Browse(0, home.rows[0].id).rows.size(), 2u);
    const std::vector<int> login = LinksOf("POST /user/login ");
    const std::vector<int> root = LinksOf("GET /api/rhapsody/v1/opml ");
    const std::vector<int> genres = LinksOf("GET /api/rhapsody/v1/opml/genres ");
    ASSERT_EQ(login.size(), 1u);
    ASSERT_EQ(root.size(), 1u);
    ASSERT_EQ(genres.size(), 1u);
    EXPECT_NE(login[0], root[0]);
    EXPECT_NE(root[0], genres[0]);

    for (int row : {2, 3})
        ASSERT_TRUE(network->HandleBrowse(0, home.rows[static_cast<std::size_t>(row)].id, &panel, kRowSink,
                                          CSqueezeNetwork::kActionImage, CQMString(""), 0));
    ASSERT_TRUE(PassUntil([&] { return Replies(kRowSink).size() == 2; }));
    const std::vector<int> top = LinksOf("GET /images/top.jpg "), radio = LinksOf("GET /images/radio.jpg ");
    ASSERT_EQ(top.size(), 1u);
    ASSERT_EQ(radio.size(), 1u);
    EXPECT_NE(top[0], radio[0]);

    // The play runner starts logged out; the playlist's page is cut off every time.
    fake->Refuse("/api/rhapsody/v1/opml/toptracks");
    network->SetCookie("");
    ASSERT_TRUE(network->HandleBrowse(0, home.rows[2].id, &panel, kPageSink, CSqueezeNetwork::kActionPlay, CQMString(""), 0));
    ASSERT_TRUE(PassUntil([&] { return Asked("GET /api/rhapsody/v1/opml/toptracks ") == CHTTPHandler::kMaxAttempts; }));
    const std::vector<int> relogin = LinksOf("POST /user/login ");
    const std::vector<int> tries = LinksOf("GET /api/rhapsody/v1/opml/toptracks ");
    ASSERT_EQ(relogin.size(), 2u);
    EXPECT_EQ(tries[0], relogin[1]) << "the page went on the login's link";
    for (std::size_t i = 1; i < tries.size(); ++i) EXPECT_GT(tries[i], tries[i - 1]) << "a new link after the failure";
}

// A track handed over whose start the player never reports is played directly once 15 s have
// passed on the clock: the idle pass (on a thread of its own, as in the controller) cancels the
// request that waits for the player's answer, and the track starts.
TEST_F(SqueezeNetworkTest, AHandedOverTrackThatDoesNotStartIsPlayedDirectlyAfter15Seconds) {
    ASSERT_NO_FATAL_FAILURE(ConnectBoth());
    ASSERT_NO_FATAL_FAILURE(PlaySongs());
    // The media host holds back its first answer for the second track.
    auto asked = std::make_shared<std::atomic<int>>(0);
    fake->Media().Answer([asked](const std::string& request) -> std::optional<qmtest::FakeHttpServer::Reply> {
        if (request.rfind("GET /media/Tra.200.mp3 ", 0) != 0 || (*asked)++ > 0) return std::nullopt;
        qmtest::FakeHttpServer::Reply silent;
        silent.silent = true;
        return silent;
    });
    const char* warning = "WARNING: Timeout waiting for queue track to start";
    const std::uint32_t before = platform::TickCount();
    std::atomic<std::uint32_t> warned{0};
    std::atomic<bool> stop{false};
    std::thread idle([&] {
        while (!stop) {
            system->IdlePass();
            if (!warned && TraceCount(warning)) warned = platform::TickCount();
            if (!warned && asked->load() == 1) Advance(100);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    loungeSim->SendStatus("STMt", 196);
    const bool started = CommUntil([&] {
        return asked->load() == 2 && network->Playlist().ActiveIndex() == 1 && network->Playlist().State() == CDBPlaylist::kPlaying;
    });
    stop = true;
    idle.join();
    ASSERT_TRUE(started);
    EXPECT_GE(warned - before, CSqueezeNetwork::kQueueStartMs);
    EXPECT_EQ(network->CurrentTrackTitle(), CQMString("Song Two"));
    EXPECT_EQ(Asked("GET /api/rhapsody/v1/playback/getMediaURL?trackId=Tra.200 "), 2);
    Passes();
    EXPECT_EQ(TraceCount(warning), 1) << "it started: no second warning";
    EXPECT_EQ(loungeSim->DirectStreams(), 3);
}

TEST_F(SqueezeNetworkTest, ATrackWhoseMediaURLHasNoPathIsTriedTenTimes) {
    ASSERT_NO_FATAL_FAILURE(ConnectBoth());
    ASSERT_EQ(Browse(0, 0).rows.size(), 4u);
    const int index = AddItem("Lost Song", "/api/rhapsody/v1/track?trackId=Lost.1&x=2");
    ASSERT_EQ(network->HandlePlayTrack(index), 1);
    const std::string line = "GET /api/rhapsody/v1/playback/getMediaURL?trackId=Lost.1 ";
    ASSERT_TRUE(PassUntil([&] { return Asked(line) == CPlaySqueezeNetTrack::kMaxAttempts; }));
    Passes();
    EXPECT_EQ(Asked(line), CPlaySqueezeNetTrack::kMaxAttempts);
    EXPECT_EQ(loungeSim->DirectStreams(), 0);
}

// The player's stop while a track's media URL is on its way: the request ends after that step
// without telling the player to stream, and is not tried again; the next request runs. The
// player's comm loop runs on a thread of its own, as in the controller.
TEST_F(SqueezeNetworkTest, TheStopCancelsATrackRequestBetweenItsSteps) {
    ASSERT_NO_FATAL_FAILURE(ConnectBoth());
    ASSERT_EQ(Browse(0, 0).rows.size(), 4u);
    fake->Delay("/api/rhapsody/v1/playback/getMediaURL?trackId=Tra.100", 3000);
    const std::string first = "GET /api/rhapsody/v1/playback/getMediaURL?trackId=Tra.100 ";
    std::atomic<bool> stop{false};
    std::thread comm([&] {
        while (!stop) {
            system->CommPass();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    ASSERT_EQ(lounge->PlayServiceURL(network, "/api/rhapsody/v1/track?trackId=Tra.100"), 1);
    const bool asked = qmtest::WaitUntil([&] { return Asked(first) == 1; });
    lounge->PlayerCommand(2000);
    ASSERT_EQ(lounge->PlayServiceURL(network, "/api/rhapsody/v1/track?trackId=Tra.200"), 1);
    const bool played = qmtest::WaitUntil([&] {
        Advance(100);
        return loungeSim->Count("cont") == 1;
    });
    stop = true;
    comm.join();
    ASSERT_TRUE(asked && played);
    std::vector<std::string> streamed;
    for (const auto& command : loungeSim->StreamCommands())
        if (command.header[0] == 's' && command.header[1] == '3') streamed.push_back(command.request.substr(0, command.request.find("\r\n")));
    EXPECT_EQ(streamed, std::vector<std::string>{"GET /media/Tra.200.mp3 HTTP/1.0"});
    EXPECT_EQ(Asked(first), 1);
}

// A track's artwork is looked up with "&json=1" on the service and fetched from its "albumArt";
// a station's is fetched at once from its own address; either way the panels hear of the file.
TEST_F(SqueezeNetworkTest, ATracksArtworkIsLookedUpAndAStationsFetchedAtOnce) {
    ASSERT_NO_FATAL_FAILURE(ConnectBoth());
    ASSERT_EQ(Browse(0, 0).rows.size(), 4u);
    struct Case {
        std::string url, artwork, file;
        bool lookup;
    };
    const std::string web = "http://" + fake->Address();
    for (const Case& c : {Case{"/api/rhapsody/v1/track?trackId=Tra.100&from=genres", "", "track.jpg", true},
                          Case{"rhapd://ps.5566.rdr", web + "/images/radio.jpg", "station.jpg", false}}) {
        SCOPED_TRACE(c.url);
        network->Playlist().SetActiveIndex(AddItem("Art", c.url, c.artwork));
        const std::string file = "Art\\" + c.file;
        const int lookups = Asked("GET /api/rhapsody/v1/track?trackId=Tra.100&json=1 ");
        ASSERT_EQ(network->HandleGetAlbumArt(CQMString(file.c_str()), CQMString("Artist A"), CQMString("Album X"), 0, 0), 1);
        const std::string update = "RegisterSearchUpdate(0, 0, Artist A, Album X, " + file + ", 1)";
        ASSERT_TRUE(PassUntil([&] { return CCallLog::Count(update) == 2; }));
        EXPECT_EQ(Asked("GET /api/rhapsody/v1/track?trackId=Tra.100&json=1 "), lookups + (c.lookup ? 1 : 0));
        const std::string jpeg = root.ReadFile("Art/" + c.file);
        EXPECT_EQ(std::vector<std::uint8_t>(jpeg.begin(), jpeg.end()), fake->Picture());
    }
    EXPECT_EQ(Asked("GET /images/art.jpg "), 1);
    EXPECT_EQ(Asked("GET /images/radio.jpg "), 1);
    network->Playlist().SetActiveIndex(-1);
    EXPECT_EQ(network->HandleGetAlbumArt(CQMString("x.jpg"), CQMString(""), CQMString(""), 0, 0), 0) << "no active item";
}

}  // namespace
