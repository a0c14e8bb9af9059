// The XiVA3 movie players on the simulated third-generation server: their commands, events and
// keys, the zone's play queue and play state, the film library read by the "LYFScan" thread and
// its file, and a panel's disc service listing genres and playing a film.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "common/qmfile.h"
#include "common/qmmsg.h"
#include "drivers/imergedrv/imergemsdvd.h"
#include "drivers/imergedrv/imergemsvideo.h"
#include "drivers/imergedrv/tests/xiva3fixture.h"
#include "platform/diskfile.h"
#include "varkel/audio/discgenre.h"
#include "varkel/house/eventserver.h"
#include "varkel/panels/discservice.h"
#include "varkel/plugins/systemcomponentdef.h"
#include "varkel/runtime/calllog.h"
#include "varkel/runtime/narrowtext.h"

namespace {

using qmtest::FakeHttpServer;
using qmtest::XiVA3Server;

class XiVA3MovieTest : public qmtest::XiVA3Fixture {
protected:
    XiVA3MovieTest() {
        components = R"(, { "name": "Movies 1", "type": 18016, "link": "LYF", "address": 1 },
                          { "name": "Movies 2", "type": 18016, "link": "LYF", "address": 2 })";
    }
    void TearDown() override {
        service.Stopped();
        XiVA3Fixture::TearDown();
    }
    void Start() {
        ASSERT_TRUE(Load(CImergeMSInterface::kModeServer, {}));
        movie1 = Component<CImergeMSDVD>("Movies 1");
        movie2 = Component<CImergeMSDVD>("Movies 2");
        ASSERT_TRUE(movie1 && movie2);
        ASSERT_TRUE(Started());
    }
    // The first scans come due and run: every player's, one after the other.
    bool Scanned() {
        Advance(CImergeMSDVD::kRescanAfterMs + 1);
        return PassUntil([&] {
            return !movie1->ScanRunning() && !movie1->RescanRequested() && !movie2->ScanRunning() && !movie2->RescanRequested() &&
                   link->NCommands() == 0 && !link->IsBusy();
        });
    }
    std::vector<std::string> Genres(CImergeMSDVD* player) {
        CQMMSG msg(0, 1);
        player->LoadGenres(&msg);
        msg.ResetRead();
        std::int32_t id = 0, count = 0;
        msg.GetInt(&id);
        msg.GetInt(&count);
        std::vector<std::string> names;
        for (int i = 0; i < count; ++i) names.push_back(NarrowText(msg.GetString()));
        return names;
    }
    std::vector<std::string> Films(CImergeMSDVD* player, int genre) {
        CQMMSG msg(0, 1);
        player->LoadList(genre, &msg);
        msg.ResetRead();
        std::int32_t id = 0, count = 0, index = 0, value = 0;
        msg.GetInt(&id);
        msg.GetInt(&count);
        std::vector<std::string> names;
        for (int i = 0; i < count && msg.GetInt(&index) && msg.GetInt(&value); ++i) names.push_back(NarrowText(msg.GetString()));
        return names;
    }
    std::vector<std::int32_t> Status(CImergeMSDVD* player) {
        CQMMSG msg(0, 1);
        player->GetStatus(&msg);
        msg.ResetRead();
        std::vector<std::int32_t> values;
        for (std::int32_t value = 0; msg.GetInt(&value);) values.push_back(value);
        return values;
    }
    // The requests of a sender to a destination, from the index on.
    std::vector<std::string> Sent(const std::string& sender, const std::string& destination, std::size_t from = 0) {
        return Server([&] {
            std::vector<std::string> bodies;
            for (std::size_t i = from; i < server.requests.size(); ++i)
                if (server.requests[i].sender == sender && server.requests[i].destination == destination)
                    bodies.push_back(server.requests[i].body);
            return bodies;
        });
    }
    std::size_t NRequests() {
        return Server([&] { return server.requests.size(); });
    }
    // A report addressed to the zone's movie player, and its handling.
    void Report(int zone, const std::string& items) {
        Server([&] { return server.Report(zone, "video", items), 0; });
        const std::string line = XiVA3Server::Frame(zone ? "Z0" + std::to_string(zone) : "server", "video", '0', "$UPDATE$" + items);
        ASSERT_TRUE(PassUntil([&] { return Traced("recv XiVA MSG: " + line.substr(0, line.size() - 3)); }));
        Passes(3);
    }

    CImergeMSDVD* movie1 = nullptr;
    CImergeMSDVD* movie2 = nullptr;
    CDiscService service;
};

TEST_F(XiVA3MovieTest, CommandsAndEventsOfTheFirstPlayerAndTheOthers) {
    Start();
    EXPECT_EQ(movie1->CommandValid(1844), 1);
    EXPECT_EQ(movie2->CommandValid(1844), 0);
    for (int command : {1845, 1849, 1852, 1858, 1863, 1869, 1874, 1883, 1899, 1914, 1923, 1933})
        EXPECT_EQ(movie2->CommandValid(command), 1) << command;
    for (int command : {1846, 1859, 1870, 1884, 1900, 1934, 1950}) EXPECT_EQ(movie2->CommandValid(command), 0) << command;
    using Kind = CEventServer::Kind;
    EXPECT_TRUE(CEventServer::IsRegistered(Kind::kCommand, movie1->ID(), 1844));
    EXPECT_FALSE(CEventServer::IsRegistered(Kind::kCommand, movie2->ID(), 1844));
    EXPECT_TRUE(CEventServer::IsRegistered(Kind::kCommand, movie2->ID(), 1933));
    EXPECT_FALSE(CEventServer::IsRegistered(Kind::kCommand, movie2->ID(), 1950));
    EXPECT_TRUE(CEventServer::IsRegistered(Kind::kEvent, movie1->ID(), 2276));
    EXPECT_FALSE(CEventServer::IsRegistered(Kind::kEvent, movie2->ID(), 2276));
    for (int event = 2290; event <= 2295; ++event)
        EXPECT_TRUE(CEventServer::IsRegistered(Kind::kEvent, movie2->ID(), event) &&
                    CEventServer::IsRegistered(Kind::kEvent, movie1->ID(), event))
            << event;
    EXPECT_TRUE(Traced("KEVA LYF DVD(2)"));
}

// Keys of device 3 and 7, the fixed pair, the transport to the zone with sender "video", and a
// device without keys.
TEST_F(XiVA3MovieTest, InfraRedKeysAndTransportGoOutAsThePlayerAndKeyTablesSay) {
    Start();
    const std::size_t from = NRequests();
    const std::vector<std::tuple<int, int, std::string>> keys = {{3, 1866, "$IR$<NEC>629DDA25"},
                                                                {7, 1845, "$IR$<NEC>6699E817"},
                                                                {1, 1933, "$IR$<NEC>609FEF10"},
                                                                {2, 1923, "$IR$<NEC>718E7F80"},
                                                                {5, 1924, "$IR$<NEC>748B807F"}};
    std::vector<std::string> expected;
    for (const auto& [device, command, body] : keys) {
        movie2->SetDeviceNetID(device);
        EXPECT_EQ(movie2->ExecuteCommand(command, 0), 1) << command;
        expected.push_back(body);
    }
    movie2->SetDeviceNetID(8);
    EXPECT_EQ(movie2->ExecuteCommand(1866, 0), 0);
    EXPECT_EQ(movie2->ExecuteCommand(1923, 0), 1);
    movie2->SetDeviceNetID(2);
    EXPECT_EQ(movie2->ExecuteCommand(1858, 0), 1);
    EXPECT_EQ(movie2->ExecuteCommand(1869, 0), 1);
    EXPECT_EQ(movie2->ExecuteCommand(1852, 0), 1);
    EXPECT_EQ(movie2->Status(), CDVDPlayer::kPlayModePlay);
    ASSERT_TRUE(PassUntil([&] { return Sent("video", "Z02", from).size() == 3 && Sent("qm", "server", from).size() >= 5; }));
    EXPECT_EQ(Sent("qm", "server", from), expected);
    EXPECT_EQ(Sent("video", "Z02", from),
              (std::vector<std::string>{"$NAVIGATE$<COMMAND>Pause", "$NAVIGATE$<COMMAND>Return", "$NAVIGATE$<COMMAND>Play"}));
    EXPECT_EQ(link->AVMode(2), 2);
}

TEST_F(XiVA3MovieTest, APlayerWithoutItsOwnLinkSendsNothing) {
    CSystemComponentDef def(CImergeMSDVD::kType, "Sunfire LYF-100 Movie Player", "", 0, 0);
    CImergeMSDVD player(&def);
    EXPECT_EQ(player.ExecuteCommand(1852, 0), 0);
    EXPECT_EQ(player.ExecuteCommand(1866, 0), 0);
    EXPECT_EQ(player.Status(), CImergeMSDVD::kNoFilm);
}

// The films of two pages filed under "All Movies" and each genre in the order first met; the
// repeated MUID, the empty genre name and the aspect ratios; the covers fetched once.
TEST_F(XiVA3MovieTest, TheScanFilesEveryFilmByGenreAndFetchesTheMissingCovers) {
    Start();
    EXPECT_TRUE(Genres(movie1).empty());
    EXPECT_EQ(Status(movie1), (std::vector<std::int32_t>{movie1->ID(), CImergeMSDVD::kNoFilm, 0}));
    ASSERT_TRUE(Scanned());
    EXPECT_EQ(Genres(movie2), (std::vector<std::string>{"All Movies", "Horror", "Science Fiction", "Comedy", "Drama", "Unknown", "Crime"}));
    const std::vector<std::string> all = Films(movie1, 0);
    ASSERT_EQ(all.size(), 17u);
    EXPECT_EQ(all.front(), "Alien");
    EXPECT_EQ(all.back(), "The Film");
    EXPECT_EQ(Films(movie1, 1), (std::vector<std::string>{"Alien", "Jaws", "Nosferatu", "Psycho"}));
    EXPECT_EQ(Films(movie1, 5), (std::vector<std::string>{"Dune"}));
    EXPECT_TRUE(Films(movie1, 7).empty());
    EXPECT_TRUE(Traced("  (track already exists)"));
    EXPECT_TRUE(Traced("> . unrecognized aspect ratio: 1.66:1"));
    const std::vector<std::pair<int, int>> aspects = {{0, 4}, {1, 3}, {2, 1}, {3, 5}, {4, 0}, {5, 0}, {6, 5}, {7, 2}, {8, 1}, {16, 2}};
    for (const auto& [index, code] : aspects) EXPECT_EQ(movie1->DiscInGenre(0, index)->m_nAspect, code) << index;
    EXPECT_EQ(link->GenreListValue(), 18);
    // Both players scanned: each walked the two pages and ended its data set.
    EXPECT_EQ(Count("$DATASET$<CREATE><QUERY>TYPE VIDEO<COLKEYS>NAME|GENRES|GUID|MUID|ASPECTRATIO<SORT>NAME<PAGESIZE>15<WATCH>ON"), 2);
    // The server logs what it takes on its own thread: the last may come a pass after the link is idle.
    EXPECT_TRUE(PassUntil([&] { return Sent("videoDB", "server", 0).size() == 6u; })) << Sent("videoDB", "server", 0).size();
    EXPECT_TRUE(CCallLog::Contains("BroadcastDiscInfo(" + std::to_string(movie1->ID()) + ")"));
    // Each player's scan fetched the covers of its own files; the next scan finds them all.
    auto covers = [&] {
        int n = 0;
        for (std::string request; server.art.WaitForRequest(&request, 200);) ++n;
        return n;
    };
    EXPECT_EQ(covers(), 34);
    for (CImergeMSDVD* player : {movie1, movie2})
        for (int index : {0, 16}) EXPECT_TRUE(platform::PathExists(player->DiscInGenre(0, index)->CoverArtPath(player->ID()))) << index;
    movie1->ExecuteCommand(1844, 0);
    ASSERT_TRUE(Scanned());
    EXPECT_EQ(covers(), 0);
    EXPECT_TRUE(Traced("Finished getting DVD Art"));
}

// Pages without their film count, a film whose values outrun their fields and whose genres hold
// empty names.
TEST_F(XiVA3MovieTest, OversizedValuesAreCutAndEmptyGenreNamesLeftOut) {
    const std::string name(150, 'x');
    Server([&] {
        server.withoutRowCount = true;
        server.Add("VIDEO", "V50", {{"NAME", name}, {"GENRES", "|Drama|"}, {"MUID", "1234567890123456789"}, {"ASPECTRATIO", "16:9 anamorphic"}});
        return 0;
    });
    Start();
    ASSERT_TRUE(Scanned());
    EXPECT_EQ(link->GenreListValue(), 0);
    EXPECT_EQ(Genres(movie1).size(), 7u);
    const std::vector<std::string> all = Films(movie1, 0);
    ASSERT_EQ(all.size(), 18u);
    EXPECT_EQ(all.back(), name.substr(0, 99));
    const CDisc* film = movie1->DiscInGenre(0, 17);
    EXPECT_EQ(NarrowText(film->DiscUID2), "123456789012345");
    EXPECT_EQ(film->m_nAspect, 2);
    EXPECT_EQ(Films(movie1, 4).back(), name.substr(0, 99));
}

TEST_F(XiVA3MovieTest, AFirstPageTooLateFailsTheScanAndALaterPageAbortsIt) {
    Server([&] { return server.AnswerWith("$DATASET$<CREATE><QUERY>TYPE VIDEO<COLKEYS>NAME|GENRES", XiVA3Server::Answer::kNone), 0; });
    Start();
    Advance(CImergeMSDVD::kRescanAfterMs + 1);
    ASSERT_TRUE(PassUntil([&] { return movie1->ScanRunning() || movie2->ScanRunning(); }));
    CImergeMSDVD* scanning = movie1->ScanRunning() ? movie1 : movie2;
    ASSERT_TRUE(PassUntil([&] { return Traced("Begin DVD database scan"); }));
    // The clock moves on until the wait, whenever it began, has run out.
    ASSERT_TRUE(PassUntil([&] { return Advance(1000), Traced(". Scan Failed"); }));
    EXPECT_TRUE(PassUntil([&] { return !scanning->ScanRunning() && scanning->RescanRequested(); }));
    EXPECT_TRUE(Asserted("imergeMSdvd", 1286));
    EXPECT_TRUE(Genres(movie1).empty());
}

TEST_F(XiVA3MovieTest, AMissingNextPageKeepsTheOldLibraryAndTheHouseGoesDuringAScan) {
    Start();
    ASSERT_TRUE(Scanned());
    auto before = link->GenreList();
    Server([&] { return server.Hold("$DATASET$<GETPAGE><NEXTPAGE>"), 0; });
    EXPECT_EQ(movie1->ExecuteCommand(1844, 0), 1);
    ASSERT_TRUE(PassUntil([&] { return Count("$DATASET$<GETPAGE><NEXTPAGE>") == 3; }));
    ASSERT_TRUE(PassUntil([&] { return Advance(1000), Traced("Error, Abort DVD scan"); }));
    EXPECT_TRUE(Asserted("imergeMSdvd", 1369));
    EXPECT_EQ(link->GenreList(), before);
    ASSERT_TRUE(PassUntil([&] { return !movie1->ScanRunning(); }));
    // A scan waiting for its page when the house goes ends with it. (The library's code goes
    // with the plug-in.)
    before.reset();
    EXPECT_EQ(movie1->ExecuteCommand(1844, 0), 1);
    ASSERT_TRUE(PassUntil([&] { return Count("$DATASET$<GETPAGE><NEXTPAGE>") == 4; }));
    StopCore();
}

// An abort while the covers come ends their walk; the new library is already in place.
TEST_F(XiVA3MovieTest, AnAbortDuringTheCoversKeepsTheNewLibrary) {
    components = R"(, { "name": "Movies 1", "type": 18016, "link": "LYF", "address": 1 })";
    FakeHttpServer::Reply late;
    late.bytes = "HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\nLATE";
    late.close = true;
    late.delayMs = 30000;
    server.art.On("GET /coverart/801 HTTP/1.1", late);
    ASSERT_TRUE(Load(CImergeMSInterface::kModeServer, {}));
    movie1 = Component<CImergeMSDVD>("Movies 1");
    ASSERT_TRUE(movie1 && Started());
    Advance(CImergeMSDVD::kRescanAfterMs + 1);
    ASSERT_TRUE(PassUntil([&] { return Traced("Finished DVD database scan, getting Art"); }));
    EXPECT_EQ(Genres(movie1).size(), 7u);
    // The rescan asked for meanwhile aborts the running scan on the next idle pass.
    movie1->ExecuteCommand(1844, 0);
    Passes(3);
    ASSERT_TRUE(PassUntil([&] { return Advance(1000), TraceCount("Begin DVD database scan") == 2; }));
    const std::string log = TraceLog();
    const std::size_t second = log.find("Begin DVD database scan", log.find("Begin DVD database scan") + 1);
    EXPECT_GT(log.find("Finished getting DVD Art"), second);
    EXPECT_EQ(TraceCount("Error, Abort DVD scan"), 0);
}

// The film played, the zone's queue report naming it, the tray, another line and an empty
// queue; the play states while video is on, each a prefix.
TEST_F(XiVA3MovieTest, PlayingAFilmAndTheZonesReports) {
    Start();
    ASSERT_TRUE(Scanned());
    const std::size_t from = NRequests();
    CCallLog::Clear();
    // The second film of "Drama".
    ASSERT_EQ(Films(movie1, 4)[1], "Fargo");
    EXPECT_EQ(movie1->ExecuteCommand(1849, 4 << 16 | 1), 1);
    EXPECT_EQ(movie1->ExecuteCommand(1849, 4 << 16 | 99), 0);
    ASSERT_TRUE(PassUntil([&] { return movie1->Status() == CDVDPlayer::kPlayModePlay && Traced("new Video Track"); }));
    EXPECT_EQ(Sent("video", "Z01", from), (std::vector<std::string>{"$REPLACE$<PLAYQUEUE><GUIDS>V6", "$NAVIGATE$<COMMAND>Play"}));
    EXPECT_TRUE(CCallLog::Contains("RegisterEvent(" + std::to_string(movie1->ID()) + ", 2295, 0)"));
    EXPECT_EQ(movie1->CurrentDiscGUID(), "V6");
    EXPECT_EQ(link->AVMode(1), 2);
    EXPECT_EQ(movie1->VideoMode(), 1);
    const auto status = Status(movie1);
    ASSERT_EQ(status.size(), 10u);
    EXPECT_EQ(std::vector<std::int32_t>(status.begin() + 1, status.end()),
              (std::vector<std::int32_t>{CDVDPlayer::kPlayModePlay, 7, 4, -1, -1, -1, 1, -1, 0}));

    // A film with an aspect ratio registers its event.
    Report(1, "<DATASET><LINE><PLAYCURSOR><CURRSELECTION>1|Q1|VideoSel<CURRLINE>1|V2|Main.Video");
    EXPECT_EQ(movie1->CurrentDiscGUID(), "V2");
    EXPECT_TRUE(CCallLog::Contains("RegisterEvent(" + std::to_string(movie1->ID()) + ", 2293, 0)"));
    Report(1, "<DATASET><LINE><PLAYCURSOR><CURRSELECTION>1|D|DvdSel<CURRLINE>1|TRAYDISC|Tray1.DvdDisc");
    EXPECT_EQ(movie1->CurrentDiscGUID(), "TRAYDISC");
    EXPECT_TRUE(Traced("> PlayQueue has changed, DVD in Tray"));

    const std::vector<std::pair<std::string, int>> states = {
        {"PLAY|3|7|10|OFF|OFF", CDVDPlayer::kPlayModePlay}, {"PAUSED|3", CImergeMSDVD::kPaused},
        {"STOPPING", CDVDPlayer::kPlayModeStop},           {"PLAYING", CDVDPlayer::kPlayModePlay}};
    for (const auto& [value, expected] : states) {
        Report(1, "<WATCH><PROPERTY>Mode|PositionSecs<VALUE>" + value);
        EXPECT_EQ(movie1->Status(), expected) << value;
    }
    EXPECT_TRUE(CCallLog::Contains("BroadcastStatus(" + std::to_string(movie1->ID())));
    Report(1, "<WATCH><PROPERTY>Mode<VALUE>UNSET");
    EXPECT_EQ(movie1->Status(), CImergeMSDVD::kNoFilm);
    EXPECT_EQ(movie1->CurrentDiscGUID(), "");
    EXPECT_EQ(link->AVMode(1), 0);
    // Video off: the zone's play state is the audio player's.
    Report(1, "<WATCH><PROPERTY>Mode<VALUE>PLAY|1");
    EXPECT_EQ(movie1->Status(), CImergeMSDVD::kNoFilm);

    Report(1, "<DATASET><LINE><PLAYCURSOR><CURRSELECTION>1|Q1|AudioSel<CURRLINE>1|Main.AudioTrack");
    EXPECT_TRUE(Traced("> PlayQueue has changed, Not a DVD"));
    Report(1, "<DATASET><ROWCOUNT>0<PAGECOUNT>0");
    EXPECT_TRUE(Traced("> PlayQueue Empty"));
    // Zone 2's reports are not zone 1's.
    Report(2, "<DATASET><LINE><PLAYCURSOR><CURRSELECTION>1|Q1|VideoSel<CURRLINE>1|V3|Main.Video");
    EXPECT_EQ(movie1->CurrentDiscGUID(), "");
    EXPECT_EQ(movie2->CurrentDiscGUID(), "V3");
}

TEST_F(XiVA3MovieTest, AServerWideLibraryChangeOnPlayerOneRescansAMinuteLater) {
    Start();
    ASSERT_TRUE(Scanned());
    CCallLog::Clear();
    Server([&] { return server.LibraryChanged("video"), 0; });
    ASSERT_TRUE(PassUntil([&] { return Traced("> Video Database has changed"); }));
    ASSERT_TRUE(PassUntil([&] { return movie1->RescanRequested() == 1; }));
    EXPECT_EQ(movie2->RescanRequested(), 0);
    EXPECT_TRUE(CCallLog::Contains("RegisterEvent(" + std::to_string(movie1->ID()) + ", 2276, 0)"));
    Passes();
    EXPECT_FALSE(movie1->ScanRunning());
    const int creates = Count("$DATASET$<CREATE><QUERY>TYPE VIDEO<COLKEYS>NAME|GENRES");
    ASSERT_TRUE(Scanned());
    EXPECT_EQ(Count("$DATASET$<CREATE><QUERY>TYPE VIDEO<COLKEYS>NAME|GENRES"), creates + 1);
}

// The library stored by the scan read back; a damaged genre record leaves the library in place.
TEST_F(XiVA3MovieTest, TheFilmLibraryFileReadsBackAndADamagedOneLeavesTheLibrary) {
    Start();
    ASSERT_TRUE(Scanned());
    // The house again from its saved data: player 1 reads the stored library after start.
    ASSERT_TRUE(RestartHouse());
    link = dynamic_cast<CImergeMSInterfaceTCP*>(system->LinkByName("LYF"));
    movie1 = Component<CImergeMSDVD>("Movies 1");
    ASSERT_TRUE(link && movie1);
    EXPECT_EQ(Genres(movie1).size(), 7u);
    EXPECT_EQ(Films(movie1, 0).size(), 17u);
    EXPECT_EQ(link->GenreListValue(), 18);
    EXPECT_FALSE(movie1->ScanRunning());
    const auto scanned = link->GenreList();
    ASSERT_NE(scanned, nullptr);

    const std::u16string path = u"DAMAGED.DAT";
    {
        CQMFile file{CQMString(path.c_str())};
        ASSERT_TRUE(file.Open(CQMFile::kWrite));
        file.WriteInt(3);
        (*scanned)[0]->Write(&file, CSystem::kDataVersion);
        (*scanned)[1]->Write(&file, CSystem::kDataVersion);
        file.WriteInt(4);
    }
    const auto held = link->GenreList();
    CQMFile file{CQMString(path.c_str())};
    ASSERT_TRUE(file.Open(CQMFile::kRead));
    EXPECT_EQ(movie1->ReadDiscInfo(&file, CSystem::kDataVersion), 0);
    EXPECT_EQ(link->GenreList(), held);
}

TEST(XiVA3VideoReport, ReportsReadAsTheMoviePlayerActsOnThem) {
    using Kind = VideoReport::Kind;
    using Line = VideoReport::Line;
    const VideoReport library = ReadVideoReport(20, "#server#@video@0$UPDATE$<DATASET><ROWCOUNT>1234567<PAGECOUNT>1");
    EXPECT_EQ(library.kind, Kind::kLibrary);
    EXPECT_EQ(library.count, 123456);
    const VideoReport line = ReadVideoReport(3, "<DATASET><LINE><PLAYCURSOR><CURRSELECTION>x<CURRLINE>12345678|GUIDS|Main.Video");
    EXPECT_EQ(line.kind, Kind::kQueue);
    EXPECT_EQ(line.line, Line::kFilm);
    EXPECT_EQ(line.guid, "GUIDS");
    EXPECT_EQ(ReadVideoReport(3, "<DATASET><LINE><PLAYCURSOR>").line, Line::kNone);
    EXPECT_EQ(ReadVideoReport(3, "<DATASET><ROWCOUNT>0").count, 0);
    EXPECT_EQ(ReadVideoReport(20, "<DATASET><COLKEYS>NAME<ROWCOUNT>17").count, 17);
    EXPECT_EQ(ReadVideoReport(1, "<TRACKDB><INFO>RESET ALL").text, "RESET ALL");
    EXPECT_EQ(ReadVideoReport(1, "<WATCH><PROPERTY>Mode<VALUE>PLAYINGLONGER|1").text, "PLAYINGLO");
    EXPECT_EQ(ReadVideoReport(1, "<WATCH>ON<PROPERTY>Mode").text, "");
    EXPECT_EQ(ReadVideoReport(1, "<WATCH>ON").kind, Kind::kNone);
    EXPECT_EQ(ReadVideoReport(1, "<MODE>STOP").kind, Kind::kNone);
}

// A panel's disc service on the scanned library: genres, a genre's films, playing one, and the
// server's play-state report reaching the subscribed panel as the player's status.
TEST_F(XiVA3MovieTest, RoadFromAPanelsDiscServiceToTheZonesPlayState) {
    Start();
    ASSERT_TRUE(Scanned());
    auto ask = [&](std::int16_t id, std::initializer_list<std::int32_t> values) {
        CQMMSG record(5, id);
        for (std::int32_t value : values) record.PutInt(value);
        service.Handle(&panel, record);
        service.Drain();
    };
    const int unit = movie2->ID();
    ask(4696, {unit, kSink});
    const int before = Records(4691, panel);
    ask(4700, {unit});
    ask(4690, {unit, 3});
    EXPECT_EQ(Records(4701, panel), 1);
    EXPECT_EQ(Records(4691, panel), before + 1);
    // "Comedy": Brazil, then The Film.
    ask(4694, {unit, 1849, 3 << 16 | 1});
    ASSERT_TRUE(PassUntil([&] { return movie2->CurrentDiscGUID() == "V1" && movie2->Status() == CDVDPlayer::kPlayModePlay; }));
    EXPECT_EQ(Sent("video", "Z02").front(), "$REPLACE$<PLAYQUEUE><GUIDS>V1");
    // A film's cover asked for by a panel comes on the server link; a disc of no library does not.
    CDisc stranger;
    stranger.m_strName = CQMString("Stranger");
    EXPECT_EQ(movie2->GetDVDArtwork(&stranger, nullptr, 0, CQMString(""), 0, 0), 1);
    EXPECT_EQ(movie2->GetDVDArtwork(movie2->DiscInGenre(0, 1), nullptr, 0, CQMString(""), 0, 0), 1);
    ASSERT_TRUE(PassUntil([&] { return Traced("CImergeGetDVDArtProc: Brazil"); }));
    EXPECT_FALSE(Traced("CImergeGetDVDArtProc: Stranger"));
    Server([&] { return server.Navigate(2, "Pause"), 0; });
    const int statuses = Records(CDVDPlayer::kMsgStatus, panel);
    ASSERT_TRUE(PassUntil([&] {
        Advance(500);
        return movie2->Status() == CImergeMSDVD::kPaused && Records(CDVDPlayer::kMsgStatus, panel) > statuses;
    }));
}

}  // namespace
