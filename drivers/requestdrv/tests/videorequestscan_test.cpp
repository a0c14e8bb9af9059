// The VideoReQuest's film library scan against the simulated catalogue service: the requests
// byte for byte, the genres by the fixed table, the films' running positions, the covers (whole
// ones installed, short ones left out), the library kept when no films came and saved when they
// did, read again when the house comes up, and a scan stopped part-way.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "drivers/requestdrv/tests/videorequestfixture.h"
#include "drivers/requestdrv/videorequestcatalogue.h"
#include "platform/rootfolder.h"
#include "varkel/audio/disc.h"
#include "varkel/runtime/htmlpage.h"

namespace {

using qmtest::VideoRequestCatalogue;
using qmtest::VideoRequestFilm;

std::string Contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class VideoRequestScanTest : public qmtest::VideoRequestFixture {
protected:
    std::string Header() const {
        return "POST /java/com.request.net.web.UploadCoverArt HTTP/1.1\r\n"
               "User-Agent: Jakarta Commons-HttpClient/2.0final\r\n"
               "Host: 127.0.0.1:" +
               std::to_string(catalogue.Port()) + "\r\n";
    }
    static std::string Form(const std::string& body) {
        return "Content-Length: " + std::to_string(body.size()) + "\r\nContent-Type: application/x-www-form-urlencoded\r\n\r\n" + body;
    }
    std::filesystem::path Cover(const CDisc& film) const { return platform::MapPath(film.CoverArtPath(movie->ID())); }
    std::filesystem::path LibraryFile() const { return platform::MapPath(movie->DiscInfoPath()); }
    std::vector<std::string> Titles(int genre) {
        std::vector<std::string> titles;
        for (int i = 0; CDisc* film = movie->DiscInGenre(genre, i); ++i) titles.push_back(NarrowText(film->Name()));
        return titles;
    }
    // The house again from its saved data, its first scan done.
    bool Restarted(int scans) { return RestartHouse() && (movie = Component<CVideoRequest>("Movies")) && Scanned(scans); }
};

TEST_F(VideoRequestScanTest, TheCatalogueBecomesGenresOfFilmsWithTheirCovers) {
    ASSERT_TRUE(Load());
    ASSERT_TRUE(Ready());
    const std::vector<std::string> requests = catalogue.Requests();
    ASSERT_EQ(requests.size(), 4u);
    // Each request as the service takes it, the sender's NUL after its body.
    EXPECT_EQ(requests[0], Header() + Form("command=GetAllMedia") + std::string(1, '\0'));
    EXPECT_EQ(requests[1], Header() +
                               "Content-Length: 29\r\nContent-Type: application/x-www-form-urlencoded\r\n\r\n"
                               "command=GetCoverArt&mediaid=7" +
                               std::string(1, '\0'));
    EXPECT_NE(requests[2].find("Content-Length: 31\r\n"), std::string::npos);
    EXPECT_NE(requests[2].find("command=GetCoverArt&mediaid=512"), std::string::npos);

    EXPECT_EQ(Genres(), (std::vector<std::string>{"Action", "Science Fiction"}));
    EXPECT_EQ(Titles(0), (std::vector<std::string>{"Heat", "Ronin"}));
    EXPECT_EQ(Titles(1), (std::vector<std::string>{"Arrival"}));
    // Running numbers in reply order, across the genres.
    EXPECT_EQ(movie->DiscInGenre(0, 0)->m_nPosition, 1);
    EXPECT_EQ(movie->DiscInGenre(1, 0)->m_nPosition, 2);
    EXPECT_EQ(movie->DiscInGenre(0, 1)->m_nPosition, 3);
    EXPECT_EQ(movie->DiscInGenre(0, 1)->m_nGenreID, 1);
    EXPECT_EQ(movie->DiscInGenre(1, 0)->m_nGenreID, 29);
    EXPECT_EQ(movie->TotalDiscs(), 3);
    EXPECT_EQ(movie->DiscInGenre(2, 0), nullptr);
    EXPECT_EQ(movie->DiscInGenre(0, 2), nullptr);
    // Each film its own cover file; one without a picture has none.
    EXPECT_EQ(Contents(Cover(*movie->DiscInGenre(0, 0))), "\xFF\xD8 Heat \xFF\xD9");
    EXPECT_EQ(Contents(Cover(*movie->DiscInGenre(0, 1))), "\xFF\xD8 Ronin \xFF\xD9");
    EXPECT_FALSE(std::filesystem::exists(Cover(*movie->DiscInGenre(1, 0))));
    EXPECT_TRUE(std::filesystem::is_directory(platform::MapPath(u"C:\\CDART\\DVD")));
    EXPECT_TRUE(std::filesystem::exists(LibraryFile()));

    // The panels' lists: a genre past the last gives the unit and 0.
    CQMMSG list(0, 4691);
    EXPECT_EQ(movie->LoadList(2, &list), 1);
    list.ResetRead();
    std::int32_t unit = 0, count = -1;
    list.GetInt(&unit);
    list.GetInt(&count);
    EXPECT_EQ(unit, movie->ID());
    EXPECT_EQ(count, 0);
}

TEST_F(VideoRequestScanTest, GenresByTheFixedTable) {
    for (const auto& [text, number] : {std::pair{"Comedy Drama", 7}, {"Comedy", 8}, {"Historical Film", 19}, {"History", 20},
                                       {"Warfare", 37}, {"action", 0}, {"", 0}, {"Spy", 32}, {"Western", 38}, {"Sci", 0}})
        EXPECT_EQ(GenreNumber(text), number) << text;
    // Films whose genres the table does not know share genre 0, named after the first of them.
    films.Set({{1, "Up", "Cartoons", ""}, {2, "Heat", "Action", ""}, {3, "Akira", "Anime", ""}});
    ASSERT_TRUE(Load());
    ASSERT_TRUE(Ready());
    EXPECT_EQ(Genres(), (std::vector<std::string>{"Cartoons", "Action"}));
    EXPECT_EQ(Titles(0), (std::vector<std::string>{"Up", "Akira"}));
}

TEST_F(VideoRequestScanTest, ACoverCutShortLeavesTheOldOneInPlace) {
    ASSERT_TRUE(Load());
    ASSERT_TRUE(Ready());
    const std::filesystem::path heat = Cover(*movie->DiscInGenre(0, 0));
    ASSERT_EQ(Contents(heat), "\xFF\xD8 Heat \xFF\xD9");
    std::vector<VideoRequestFilm> changed = films.All();
    changed[0].cover = "\xFF\xD8 a new picture of Heat \xFF\xD9";
    films.Set(changed);
    catalogue.coverShortBy = 4;
    ASSERT_TRUE(Restarted(2));
    EXPECT_TRUE(Traced("   cover incomplete: 23 of 27 bytes"));
    EXPECT_EQ(Contents(heat), "\xFF\xD8 Heat \xFF\xD9");
    catalogue.coverShortBy = 0;
    ASSERT_TRUE(Restarted(3));
    EXPECT_EQ(Contents(heat), changed[0].cover);
}

TEST_F(VideoRequestScanTest, TheLibraryIsReplacedOnlyWhenFilmsCameAndIsReadWhenTheHouseComesUp) {
    ASSERT_TRUE(Load());
    ASSERT_TRUE(Ready());
    const std::string saved = Contents(LibraryFile());
    // No catalogue: the library read from its file stays, and the file too.
    catalogue.catalogue = VideoRequestCatalogue::Answer::kNone;
    ASSERT_TRUE(Restarted(2));
    EXPECT_EQ(Genres(), (std::vector<std::string>{"Action", "Science Fiction"}));
    EXPECT_EQ(Titles(0), (std::vector<std::string>{"Heat", "Ronin"}));
    EXPECT_EQ(Contents(LibraryFile()), saved);
    // A catalogue cut after its first film: that film is the library, saved.
    catalogue.catalogue = VideoRequestCatalogue::Answer::kPartly;
    ASSERT_TRUE(Restarted(3));
    EXPECT_EQ(Genres(), (std::vector<std::string>{"Action"}));
    EXPECT_EQ(Titles(0), (std::vector<std::string>{"Heat"}));
    EXPECT_NE(Contents(LibraryFile()), saved);
    // A catalogue without films leaves the library as it was.
    films.Set({});
    catalogue.catalogue = VideoRequestCatalogue::Answer::kWhole;
    ASSERT_TRUE(Restarted(4));
    EXPECT_EQ(Titles(0), (std::vector<std::string>{"Heat"}));
}

TEST_F(VideoRequestScanTest, AScanStoppedAfterTwoFilmsLeavesThoseTwo) {
    std::vector<VideoRequestFilm> fifty;
    for (int i = 1; i <= 50; ++i) fifty.push_back({i, "Film " + std::to_string(i), "Drama", ""});
    films.Set(fifty);
    ASSERT_TRUE(Load());
    ASSERT_TRUE(Ready());
    ASSERT_EQ(movie->TotalDiscs(), 50);
    // The second film's cover keeps the scan waiting until the stop has been asked for.
    fifty[1].cover = "\xFF\xD8 two \xFF\xD9";
    films.Set(fifty);
    catalogue.slowCoverId = 2;
    catalogue.slowCoverMs = 1000;
    ASSERT_TRUE(wire.Send(qmtest::VideoRequestControlPort::TextMessage("new films")));
    ASSERT_TRUE(PassUntil([&] { return Traced(". AB  text: new films"); }));
    Advance(150001);
    ASSERT_TRUE(PassUntil([&] { return catalogue.Requests().size() >= 54; }));
    EXPECT_NE(catalogue.Requests().back().find("mediaid=2"), std::string::npos);
    std::thread stop([&] { movie->OnSystemStop(); });
    ASSERT_TRUE(PassUntil([&] { return movie->ScanAborting() != 0; }));
    Advance(1000);
    stop.join();
    EXPECT_FALSE(movie->ScanRunning());
    EXPECT_TRUE(Traced("... Abort VideoRequest DVD Scan"));
    EXPECT_EQ(Titles(0), (std::vector<std::string>{"Film 1", "Film 2"}));
    EXPECT_EQ(movie->TotalDiscs(), 2);
}

TEST_F(VideoRequestScanTest, AFilmHandedOutStaysWholeWhileTheScanReplacesTheLibrary) {
    ASSERT_TRUE(Load());
    ASSERT_TRUE(Ready());
    const CDisc* held = movie->DiscInGenre(0, 0);
    ASSERT_NE(held, nullptr);
    std::atomic<bool> done{false};
    // A panel's thread reads the lists all through the scan.
    std::thread reader([&] {
        while (!done) {
            CQMMSG list(0, 4691), status(0, 4693);
            movie->LoadList(0, &list);
            movie->GetStatus(&status);
            if (CDisc* film = movie->DiscInGenre(1, 0)) NarrowText(film->Name());
        }
    });
    ASSERT_TRUE(wire.Send(qmtest::VideoRequestControlPort::TextMessage("new films")));
    ASSERT_TRUE(PassUntil([&] { return Traced(". AB  text: new films"); }));
    Advance(150001);
    const bool scanned = Scanned(2);
    done = true;
    reader.join();
    ASSERT_TRUE(scanned);
    EXPECT_EQ(NarrowText(held->Name()), "Heat");
    EXPECT_EQ(Titles(0), (std::vector<std::string>{"Heat", "Ronin"}));
}

TEST_F(VideoRequestScanTest, CatalogueLinesAndCoverRepliesAsTheScanReadsThem) {
    const CHTMLPage page(std::string("<Tree>\r\n<Node>\r\n<Node id=\"12x\" title=\"A\"/>\r\nNode id=3\r\n"
                                     "<Node mediaid=\"5\" genre='War'/>\r\n</Tree>"));
    const std::vector<CVideoRequestNode> nodes = ReadCatalogue(page);
    ASSERT_EQ(nodes.size(), 3u);
    EXPECT_EQ(nodes[0].id, "");
    EXPECT_EQ(MediaId(nodes[0].id), 0);
    EXPECT_EQ(MediaId(nodes[1].id), 12);
    EXPECT_EQ(NarrowText(nodes[1].title), "A");
    EXPECT_EQ(NarrowText(nodes[1].genre), "");
    EXPECT_EQ(nodes[2].id, "");
    EXPECT_EQ(NarrowText(nodes[2].genre), "War");
    EXPECT_EQ(MediaId("99999999999"), 999999999);

    CVideoRequestCover cover;
    const CHTMLPage whole(VideoRequestCatalogue::CoverReply("\xFF\xD8pic\r\n\r\nture\xFF\xD9", 0));
    ASSERT_TRUE(ReadCoverReply(whole, &cover));
    EXPECT_EQ(cover.announced, 15);
    EXPECT_EQ(cover.available, 15);
    EXPECT_EQ(std::string(whole.Data() + cover.start, 15), "\xFF\xD8pic\r\n\r\nture\xFF\xD9");
    EXPECT_FALSE(ReadCoverReply(CHTMLPage("HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nabc"), &cover));
}

}  // namespace
