// The share's films: the genres with "All Movies" first, the films in their genre and in "All
// Movies", the cover pictures fetched from the server whatever host their address names, and the
// genre file that keeps the genres across restarts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/qmfile.h"
#include "drivers/axonixdrv/tests/axonixfixture.h"
#include "platform/rootfolder.h"
#include "varkel/audio/disc.h"
#include "varkel/audio/discgenre.h"

namespace {

// These tests run the share's whole scan against the simulated server and then read the results
// back from the genre list and from the files below the test root. A test fills the server's lists
// before Load, because the scan begins while the house is built, and compares only once Scanned
// has seen the scan's end. The helpers return names in list order, so each comparison checks the
// order and the absence of duplicates as well as the content.
class AxonixFilmsTest : public qmtest::AxonixFixture {
protected:
    std::vector<std::string> GenreNames(CAudioShareAxonix& share) {
        std::vector<std::string> names;
        for (int i = 0; i < share.NGenres(); ++i) names.push_back(NarrowText(share.Genre(i)->Name()));
        return names;
    }
    static std::vector<std::string> Films(const CDiscGenre& genre) {
        std::vector<std::string> names;
        for (int i = 0; i < genre.NDiscs(); ++i) names.push_back(NarrowText(genre.Disc(i)->Name()));
        return names;
    }
    // The share's path is mapped to the host's file system and then made relative to the root,
    // because ReadFile takes paths below the root. The result is what was stored on disk, not what
    // the server offered.
    std::string CoverOf(CAudioShareAxonix& share, const CDisc& film) const {
        return root.ReadFile(platform::MapPath(film.CoverArtPath(share.ID())).lexically_relative(root.Path()).string());
    }
    void FillFilms() {
        // The blank genre must leave neither an entry nor a gap, so Comedy ends at index 2.
        server.genres = {"Drama", "", "Comedy"};
        // Each film covers one case: Heat's address names a foreign host, Up has a negative id,
        // and Solo gives "All Movies" as its own genre and an address without a scheme. Solo has
        // no entry among the pictures below.
        server.films = {{"12", "Heat", "Drama", "http://10.9.9.9/covers/12.jpg"},
                        {"-12", "Up", "Comedy", "http://127.0.0.50/covers/up.jpg"},
                        {"7", "Solo", "All Movies", "covers/solo.jpg"}};
        server.pictures = {{"/covers/12.jpg", "\xFF\xD8 heat \xFF\xD9"}, {"/covers/up.jpg", "\xFF\xD8 up \xFF\xD9"}};
    }
};

TEST_F(AxonixFilmsTest, GenresFilmsAndCovers) {
    FillFilms();
    ASSERT_TRUE(Load());
    ASSERT_TRUE(Scanned());
    CAudioShareAxonix& share = *Share();
    ASSERT_EQ(GenreNames(share), (std::vector<std::string>{"All Movies", "Drama", "Comedy"}));
    CDiscGenre& all = *share.Genre(0);
    CDiscGenre& comedy = *share.Genre(2);
    EXPECT_EQ(Films(all), (std::vector<std::string>{"Heat", "Up", "Solo"}));
    EXPECT_EQ(Films(*share.Genre(1)), (std::vector<std::string>{"Heat"}));
    EXPECT_EQ(Films(comedy), (std::vector<std::string>{"Up"}));
    // Solo's own genre is "All Movies", so it reaches that list twice. The second time is only
    // traced, and the list above holds it once.
    EXPECT_EQ(TraceCount("     (track already exists)"), 1);
    EXPECT_EQ(comedy.m_nID, 2);
    EXPECT_EQ(comedy.m_nID2, 2);

    const CDisc& heat = *all.Disc(0);
    const CDisc& up = *comedy.Disc(0);
    // A positive id is kept in m_nDiscID. A negative one goes to m_nNegDiscID and leaves m_nDiscID
    // at 0, so -12 cannot be mistaken for 12.
    EXPECT_EQ(heat.m_nDiscID, 12);
    EXPECT_EQ(heat.m_nGenreID, 0);
    EXPECT_EQ(up.m_nNegDiscID, -12);
    EXPECT_EQ(up.m_nDiscID, 0);
    EXPECT_EQ(up.m_nGenreID, 2);
    EXPECT_EQ(NarrowText(up.ImageURL), "http://127.0.0.50/covers/up.jpg");
    // Each cover asked of the server, whatever host its address names; one without "http://" is
    // asked as it stands.
    const std::vector<std::string> lines = server.RequestLines();
    for (const char* line : {"GET /covers/12.jpg HTTP/1.1", "GET /covers/up.jpg HTTP/1.1", "GET /covers/solo.jpg HTTP/1.1"})
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << line;
    EXPECT_TRUE(Asserted("axonixshare", 1227));
    EXPECT_EQ(CoverOf(share, heat), "\xFF\xD8 heat \xFF\xD9");
    EXPECT_EQ(CoverOf(share, *all.Disc(1)), "\xFF\xD8 up \xFF\xD9");
    // The size is Heat's: two marker bytes, a space, four letters, a space and two marker bytes
    // make 10. Up's picture has 8.
    EXPECT_TRUE(Traced("     found jpeg, size: 10"));

    // The genre file is read with the share's data after a restart.
    EXPECT_TRUE(CQMFile(CQMString(share.GenreFilePath().c_str())).Exists());
    // With the server silent on both ports, the genres and films compared after the restart can
    // only come from stored data.
    server.Answer(false, false);
    ASSERT_TRUE(RestartHouse());
    // The restart builds a new house, so the link must be looked up again. The references to the
    // share, genres and films taken above belong to the old one and must not be used from here on.
    link = dynamic_cast<CAxonixInterface*>(system->LinkByName("Axonix"));
    ASSERT_NE(link, nullptr);
    ASSERT_NE(Share(), nullptr);
    EXPECT_EQ(GenreNames(*Share()), (std::vector<std::string>{"All Movies", "Drama", "Comedy"}));
    EXPECT_EQ(Films(*Share()->Genre(0)), (std::vector<std::string>{"Heat", "Up", "Solo"}));
    EXPECT_EQ(Share()->Genre(0)->Disc(1)->m_nNegDiscID, -12);
}

TEST_F(AxonixFilmsTest, NoGenresStillAllMovies) {
    // Alien names a genre the server never listed and Brazil names none. Both must appear in "All
    // Movies", and only Alien in Horror.
    server.films = {{"3", "Alien", "Horror", "http://127.0.0.50/a.jpg"}, {"4", "Brazil", "", "http://127.0.0.50/b.jpg"}};
    ASSERT_TRUE(Load());
    ASSERT_TRUE(Scanned());
    CAudioShareAxonix& share = *Share();
    EXPECT_TRUE(Traced(".. No Genres found"));
    // A film's genre that the genre list did not name joins after "All Movies".
    ASSERT_GE(share.NGenres(), 1);
    EXPECT_EQ(NarrowText(share.Genre(0)->Name()), "All Movies");
    EXPECT_EQ(Films(*share.Genre(0)), (std::vector<std::string>{"Alien", "Brazil"}));
    EXPECT_EQ(share.FindGenre(CQMString("Horror"))->NDiscs(), 1);
}

TEST_F(AxonixFilmsTest, CoverCutShortKeepsTheOldOneAndLongPathsAreCut) {
    ASSERT_TRUE(Load());
    ASSERT_TRUE(Scanned());
    CAudioShareAxonix& share = *Share();
    CDiscGenre* genre = share.FindOrAddGenre(CQMString("All Movies"));
    // The film is added by hand with an empty picture address, so the downloads below are the ones
    // the test makes itself.
    CDisc* film = share.AddDisc(genre, CQMString("Heat"), 12, CQMString(""));
    ASSERT_NE(film, nullptr);
    EXPECT_EQ(share.AddDisc(nullptr, CQMString("None"), 1, CQMString("")), nullptr);
    EXPECT_TRUE(Asserted("axonixshare", 1194));

    server.pictures = {{"/c/12.jpg", "the whole first picture"}};
    ASSERT_EQ(share.DownloadCoverArt("http://127.0.0.50/c/12.jpg", film, nullptr, 1), 1);
    EXPECT_EQ(CoverOf(share, *film), "the whole first picture");
    server.pictures = {{"/c/12.jpg", "a second picture, cut short"}};
    // The reply breaks off early. DownloadCoverArt still returns 1, so its result does not tell
    // whether the cover was replaced; only the stored file shows that the first picture stayed.
    server.pictureShort = 5;
    ASSERT_EQ(share.DownloadCoverArt("http://127.0.0.50/c/12.jpg", film, nullptr, 1), 1);
    EXPECT_EQ(CoverOf(share, *film), "the whole first picture");

    // Of the 100 characters after the slash, the request line carries the first 75 and drops the
    // other 25.
    const std::string path(100, 'p');
    share.DownloadCoverArt("http://127.0.0.50/" + path, nullptr, nullptr, 1);
    EXPECT_EQ(server.RequestLines().back(), "GET /" + path.substr(0, 75) + " HTTP/1.1");
    server.Answer(false, false);
    EXPECT_EQ(share.DownloadCoverArt("http://127.0.0.50/c/12.jpg", film, nullptr, 1), 0);
    EXPECT_TRUE(Asserted("axonixshare", 1310));
}

TEST_F(AxonixFilmsTest, GenreFilePathAndDamagedFile) {
    ASSERT_TRUE(Load());
    ASSERT_TRUE(Scanned());
    CAudioShareAxonix probe(CQMString("Probe"), link);
    // The id becomes part of the file name, padded to eight digits: 5 gives 00000005. Being the
    // probe's own, it keeps this test off the genre file of the house's share.
    probe.SetID(5);
    EXPECT_EQ(NarrowText(CQMString(probe.GenreFilePath().c_str())), "C:\\QUILLMONT\\DVDI.DAT00000005.DAT");
    EXPECT_EQ(probe.ReadGenres(), 0) << "no file yet";
    for (const char* name : {"Drama", "Comedy", "Western"}) probe.FindOrAddGenre(CQMString(name));
    ASSERT_EQ(probe.WriteGenres(), 1);

    // The file cut inside the last genre: those before it stay.
    const std::filesystem::path file = platform::MapPath(probe.GenreFilePath());
    const std::string whole = root.ReadFile(file.lexically_relative(root.Path()).string());
    root.WriteFile(file.lexically_relative(root.Path()).string(), whole.substr(0, whole.size() - 20));
    // A result of 0 does not mean an empty list: the genres read before the damage are kept.
    // Western was still in memory before this call and is gone after it, so reading replaces the
    // list instead of adding to it.
    EXPECT_EQ(probe.ReadGenres(), 0);
    EXPECT_EQ(GenreNames(probe), (std::vector<std::string>{"Drama", "Comedy"}));
}

TEST_F(AxonixFilmsTest, AnotherShareOfTheLinkTakesTheNewGenres) {
    ASSERT_TRUE(Load());
    ASSERT_TRUE(Scanned());
    // With no genres and no films on the server the scan still makes "All Movies".
    EXPECT_EQ(GenreNames(*Share()), (std::vector<std::string>{"All Movies"}));
    server.genres = {"Drama"};
    server.films = {{"12", "Heat", "Drama", "http://127.0.0.50/covers/12.jpg"}};
    // A second share of the same link and id, as one made again from older data.
    CAudioShareAxonix other(CQMString("Other"), link);
    other.SetID(Share()->ID());
    // The scan runs on the second share, but the checks below read the link's own one, so they
    // hold only if the scan passes its new genres on.
    ASSERT_EQ(other.ScanShare(), 1);
    EXPECT_EQ(GenreNames(*Share()), (std::vector<std::string>{"All Movies", "Drama"}));
    EXPECT_EQ(Films(*Share()->Genre(1)), (std::vector<std::string>{"Heat"}));
}

}  // namespace
