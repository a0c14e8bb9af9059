// The movie player on the simulated device: the film library read from its menus during the
// share's scan, its covers, a film played by walking the menus again, the keys, and what the
// device reports while a film plays.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <thread>

#include "common/qmmsg.h"
#include "drivers/xperinetdrv/tests/xperinetfixture.h"
#include "platform/rootfolder.h"
#include "varkel/audio/disc.h"

namespace {

class XperinetMoviesTest : public qmtest::XperinetFixture {
protected:
    void SetUp() override {
        XperinetFixture::SetUp();
        FillLibrary();
        FillFilms(device);
        web.films = &device.films;
    }
    bool Scanned() {
        return ClockUntil([&] { return link->ShareID() > 0 && CCallLog::Contains("ScanShare(" + std::to_string(link->ShareID()) + ") done 1"); });
    }
    // Loaded and scanned, down to the read's last command, which hands the device back.
    bool LoadAndScan() {
        return Load(CXperinetInterface::kServerId, {}, 1) && movies && Scanned() && ClockUntil([&] {
                   return link->NQueued() == 0 && Device([&] { return !device.lines.empty() && device.lines.back() == "*01/set mode remote control"; });
               });
    }
    // The library read again from the menus, on a thread of its own as the share's scan runs it.
    // Commands are refused meanwhile.
    int ReadAgain() {
        std::atomic<int> result{99};
        std::thread scan([&] { result = movies->ReadDiscs(nullptr); });
        bool refused = false;
        ClockUntil([&] {
            if (movies->IsScanning() && !refused) {
                EXPECT_EQ(movies->ExecuteCommand(1865, 0), 0);
                EXPECT_EQ(movies->ExecuteCommand(CXperinetDVD::kPlayCommand, 0), 0);
                refused = true;
            }
            return result != 99;
        });
        scan.join();
        EXPECT_TRUE(refused);
        return result;
    }
    std::vector<std::string> LinesSince(std::size_t from) {
        return Device([&] { return std::vector<std::string>(device.lines.begin() + static_cast<long>(from), device.lines.end()); });
    }
    int Count(const std::string& line) {
        return Device([&] { return device.Count(line); });
    }
    std::size_t NLines() {
        return Device([&] { return device.lines.size(); });
    }
    std::string Film(int genre, int film) {
        CDisc* disc = movies->DiscInGenre(genre, film);
        return disc ? NarrowText(disc->Name()) : std::string();
    }
};

TEST_F(XperinetMoviesTest, TheSharesScanReadsEveryGenreAndFilmLineByLine) {
    ASSERT_TRUE(LoadAndScan());
    ASSERT_EQ(movies->NGenres(), 9);
    EXPECT_EQ(Film(0, 0), "G1 Film 1");
    EXPECT_EQ(Film(0, 8), "G1 Film 9");
    EXPECT_EQ(Film(0, 9), "");
    EXPECT_EQ(Film(2, 5), "G3 Film 6");
    EXPECT_EQ(Film(8, 0), "G9 Film 1");
    EXPECT_EQ(movies->DiscInGenre(2, 5)->m_nPosition, 5);
    // Two lines beyond the genre list's first page, two beyond the first genre's.
    EXPECT_EQ(Count("*01/Down"), 4);
    EXPECT_EQ(Count("*01/lib jump genre"), 1);
    EXPECT_EQ(Count("*01/lib jump genre Genre 9"), 1);
    EXPECT_EQ(Count("*01/mainmenu"), 1);
    EXPECT_EQ(Count("*01/enable auto update"), 1);
    EXPECT_TRUE(Traced("---- Done Reading Xperinet DVDs ----"));
    EXPECT_TRUE(std::filesystem::is_directory(platform::MapPath(u"C:\\CDART\\DVD")));

    // Every film's cover, as the page holds it, and the library saved.
    const std::u16string cover = movies->DiscInGenre(2, 5)->CoverArtPath(movies->ID());
    std::ifstream file(platform::MapPath(cover), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(file), {}), qmtest::XperinetCoverBytes("G3 Film 6"));
    ASSERT_TRUE(movies->CDVDPlayer::ReadDiscInfo());
    EXPECT_EQ(movies->NGenres(), 9);
    EXPECT_EQ(Film(0, 8), "G1 Film 9");

    CQMMSG genres(0, 4701);
    ASSERT_TRUE(movies->LoadGenres(&genres));
    genres.ResetRead();
    std::int32_t unit = 0, count = 0;
    CQMString name;
    ASSERT_TRUE(genres.GetInt(&unit) && genres.GetInt(&count) && genres.GetString(name));
    EXPECT_EQ(unit, movies->ID());
    EXPECT_EQ(count, 9);
    EXPECT_EQ(NarrowText(name), "Genre 1");

    CQMMSG titles(0, 4691);
    ASSERT_TRUE(movies->LoadList(2, &titles));
    titles.ResetRead();
    std::int32_t index = -1, id = -1;
    ASSERT_TRUE(titles.GetInt(&unit) && titles.GetInt(&count));
    EXPECT_EQ(count, 6);
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(titles.GetInt(&index) && titles.GetInt(&id) && titles.GetString(name));
    EXPECT_EQ(index, 5);
    EXPECT_EQ(id, movies->DiscInGenre(2, 5)->m_nDiscID);
    EXPECT_EQ(NarrowText(name), "G3 Film 6");
    CQMMSG none(0, 4691);
    ASSERT_TRUE(movies->LoadList(9, &none));
    none.ResetRead();
    ASSERT_TRUE(none.GetInt(&unit) && none.GetInt(&count));
    EXPECT_EQ(count, 0);

    // The saved library is the player's at the next start, before any scan.
    ASSERT_TRUE(RestartHouse());
    auto* again = Component<CXperinetDVD>("Movies");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->NGenres(), 9);
    ASSERT_NE(again->DiscInGenre(0, 8), nullptr);
    EXPECT_EQ(NarrowText(again->DiscInGenre(0, 8)->Name()), "G1 Film 9");
}

TEST_F(XperinetMoviesTest, AFilmIsPlayedByWalkingTheMenusAndItsReportsFollow) {
    ASSERT_TRUE(LoadAndScan());
    const std::size_t from = NLines();
    ASSERT_EQ(movies->ExecuteCommand(CXperinetDVD::kPlayCommand, (2 << 16) | 5), 1);
    // When each line reached the device, on the fake clock: the escape's wait for a stop that
    // does not come (nothing plays), and the pause before the film's own menu is taken.
    std::vector<std::uint32_t> arrived;
    ASSERT_TRUE(ClockUntil([&] {
        while (arrived.size() < NLines() - from) arrived.push_back(clock.TickCount());
        return Device([&] { return device.playingFilm; }) == "G3 Film 6";
    }));
    ASSERT_EQ(arrived.size(), 12u);
    // A line is seen at the first pass after it came, while each pass moves the clock 50 ms: a
    // busy machine can see one a few passes late, which shortens the gap after it by as much.
    constexpr std::uint32_t kSeenLate = 250;
    EXPECT_GE(arrived[1] - arrived[0], 1000u - kSeenLate);
    EXPECT_GE(arrived[11] - arrived[10], 2000u - kSeenLate);
    EXPECT_LT(arrived[3] - arrived[2], 1000u);
    std::vector<std::string> expected = {"*01/Escape", "*01/lib jump genre", "*01/Down", "*01/Down", "*01/Enter"};
    for (int i = 0; i < 5; ++i) expected.push_back("*01/Down");
    expected.push_back("*01/Enter");
    expected.push_back("*01/Enter");
    EXPECT_EQ(LinesSince(from), expected);
    ASSERT_TRUE(ClockUntil([&] { return movies->PlayState() == CDVDPlayer::kPlayModePlay; }));
    EXPECT_EQ(NarrowText(movies->CurrentTitle()), "G3 Film 6");
    EXPECT_TRUE(Traced(". Playing DVD: G3 Film 6"));
    EXPECT_TRUE(Traced(". Playing Genre: Genre 3"));
    EXPECT_TRUE(ClockUntil([&] { return CCallLog::Contains("BroadcastStatus(" + std::to_string(movies->ID()) + ", 0, 1002)"); }));

    CQMMSG status(0, 4693);
    ASSERT_TRUE(movies->GetStatus(&status));
    status.ResetRead();
    std::int32_t unit = 0, state = 0, genres = 0, first = 0, second = 0, third = 0;
    ASSERT_TRUE(status.GetInt(&unit) && status.GetInt(&state) && status.GetInt(&genres) && status.GetInt(&first) &&
                status.GetInt(&second) && status.GetInt(&third));
    EXPECT_EQ(state, 1002);
    EXPECT_EQ(genres, 9);
    EXPECT_EQ(first, -1);
    EXPECT_EQ(third, 5);

    // Stop while it plays: out of the film, to the main menu.
    const std::size_t stop = NLines();
    ASSERT_EQ(movies->ExecuteCommand(1862, 0), 1);
    ASSERT_TRUE(ClockUntil([&] { return NLines() >= stop + 2; }));
    EXPECT_EQ(LinesSince(stop)[0], "*01/Escape");
    EXPECT_EQ(LinesSince(stop)[1], "*01/mainmenu");
    EXPECT_TRUE(ClockUntil([&] { return movies->PlayState() == CDVDPlayer::kPlayModeStop; }));
}

TEST_F(XperinetMoviesTest, KeysSendTheirCommandsAndPlayOnlyOnAPlayLine) {
    ASSERT_TRUE(LoadAndScan());
    const struct {
        int command;
        const char* words;
    } keys[] = {{1851, "shutdown"}, {1854, "forward3"}, {1858, "pause"}, {1860, "togglesubtitles"}, {1863, "dvdmenu main"},
                {1865, "Down"},     {1868, "Enter"},    {1892, "zoom in"}, {1893, "zoom out"}};
    for (const auto& key : keys) {
        const std::size_t from = NLines();
        EXPECT_EQ(movies->ExecuteCommand(key.command, 0), 1) << key.words;
        ASSERT_TRUE(ClockUntil([&] { return NLines() > from; })) << key.words;
        EXPECT_EQ(LinesSince(from).back(), std::string("*01/") + key.words);
    }
    // "Escape" hands the device back to the remote unless it is there already.
    std::size_t from = NLines();
    ASSERT_EQ(movies->ExecuteCommand(1853, 0), 1);
    ASSERT_TRUE(ClockUntil([&] { return NLines() > from; }));
    Passes();
    EXPECT_EQ(LinesSince(from), std::vector<std::string>{"*01/Escape"});
    ASSERT_TRUE(Sends(qmtest::XperinetDevice::Message(1, 38, "02")));
    ASSERT_TRUE(ClockUntil([&] { return link->ControlMode() == CXperinetInterface::kModePanel; }));
    from = NLines();
    ASSERT_EQ(movies->ExecuteCommand(1853, 0), 1);
    ASSERT_TRUE(ClockUntil([&] { return NLines() >= from + 2; }));
    EXPECT_EQ(LinesSince(from), (std::vector<std::string>{"*01/Escape", "*01/set mode remote control"}));
    // The play key only on a menu whose first line is "Play".
    ASSERT_TRUE(Sends(qmtest::XperinetDevice::Message(1, 21, "Play")));
    ASSERT_TRUE(ClockUntil([&] { return TraceCount("receive Xperinet MSG: *01:21:Play") > 0; }));
    from = NLines();
    ASSERT_EQ(movies->ExecuteCommand(1852, 0), 1);
    ASSERT_TRUE(ClockUntil([&] { return NLines() >= from + 2; }));
    EXPECT_EQ(LinesSince(from), (std::vector<std::string>{"*01/PageUp", "*01/Enter"}));
    ASSERT_TRUE(Sends(qmtest::XperinetDevice::Message(1, 21, "Chapters")));
    ASSERT_TRUE(ClockUntil([&] { return TraceCount("receive Xperinet MSG: *01:21:Chapters") > 0; }));

    EXPECT_EQ(movies->ExecuteCommand(1859, 0), 0);
    EXPECT_FALSE(movies->CommandValid(1859));
    EXPECT_TRUE(movies->CommandValid(1893));
    // The last menu's first line was no "Play": the key sends nothing.
    from = NLines();
    EXPECT_EQ(movies->ExecuteCommand(1852, 0), 1);
    Passes();
    EXPECT_EQ(NLines(), from);
    // A film no genre holds plays nothing.
    EXPECT_EQ(movies->ExecuteCommand(CXperinetDVD::kPlayCommand, (9 << 16) | 0), 0);
    CDisc stray;
    stray.m_nGenreID = 42;
    EXPECT_EQ(movies->PlayDisc(stray), 0);
    Passes();
    EXPECT_EQ(NLines(), from);
}

TEST_F(XperinetMoviesTest, AGenreListThatNeverComesKeepsTheLibrary) {
    ASSERT_TRUE(LoadAndScan());
    Device([&] { return device.unanswered.insert("lib jump genre"), 0; });
    // The escape's wait and the genre list's, on the fake clock.
    const std::uint32_t start = clock.TickCount();
    EXPECT_EQ(ReadAgain(), CXperinetDVD::kNoGenreList);
    const std::uint32_t took = clock.TickCount() - start;
    EXPECT_GE(took, 19000u);
    EXPECT_LT(took, 21000u);
    EXPECT_EQ(movies->NGenres(), 9);
    EXPECT_EQ(Film(0, 8), "G1 Film 9");
}

TEST_F(XperinetMoviesTest, AListWithoutItsBottomTimesOutAndKeepsWhatWasRead) {
    ASSERT_TRUE(LoadAndScan());
    Device([&] {
        device.films.resize(2);
        device.noBottomFlag = true;
        return 0;
    });
    // The first genre's read waits its whole time for a bottom that never comes.
    const std::uint32_t start = clock.TickCount();
    EXPECT_EQ(ReadAgain(), CXperinetDVD::kMissedTitles);
    EXPECT_GE(clock.TickCount() - start, 20000u);
    ASSERT_EQ(movies->NGenres(), 2);
    EXPECT_EQ(Film(0, 8), "G1 Film 9");
    EXPECT_EQ(Film(1, 0), "G2 Film 1");
    EXPECT_TRUE(Traced("********* timeout"));
}

// The read has gone on to the next genre when the page comes: it joins no genre.
TEST_F(XperinetMoviesTest, TitlesThatComeTooLateJoinNoGenre) {
    ASSERT_TRUE(LoadAndScan());
    Device([&] {
        device.films.resize(3);
        device.late.insert("lib jump genre Genre 2");
        return 0;
    });
    // A film the core holds outlives the library it came from.
    const CDisc* held = movies->DiscInGenre(2, 5);
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(ReadAgain(), CXperinetDVD::kMissedTitles);
    EXPECT_EQ(NarrowText(held->Name()), "G3 Film 6");
    ASSERT_EQ(movies->NGenres(), 3);
    EXPECT_EQ(Film(1, 0), "");
    EXPECT_EQ(Film(2, 5), "G3 Film 6");
    ASSERT_TRUE(Sends(Device([&] { return device.TakeLate(); })));
    ASSERT_TRUE(ClockUntil([&] { return TraceCount("receive Xperinet MSG: *01:21:G2 Film 1") > 0; }));
    Passes();
    EXPECT_EQ(Film(1, 0), "");
    EXPECT_EQ(movies->DiscInGenre(1, 0), nullptr);
}

// A name is put into a command: its control bytes go, and one too long for the record is skipped.
TEST_F(XperinetMoviesTest, GenreNamesAreCleanedAndLongOnesSkipped) {
    ASSERT_TRUE(LoadAndScan());
    Device([&] {
        device.films.resize(2);
        device.films[0].name = "Bad\x01Name";
        device.films[1].name = std::string(50, 'x');
        return 0;
    });
    ReadAgain();
    ASSERT_EQ(movies->NGenres(), 2);
    CQMMSG genres(0, 4701);
    movies->LoadGenres(&genres);
    genres.ResetRead();
    std::int32_t unit = 0, count = 0;
    CQMString name;
    ASSERT_TRUE(genres.GetInt(&unit) && genres.GetInt(&count) && genres.GetString(name));
    EXPECT_EQ(NarrowText(name), "BadName");
    EXPECT_EQ(Count("*01/lib jump genre BadName"), 1);
    EXPECT_EQ(Count("*01/lib jump genre " + std::string(50, 'x')), 0);
    EXPECT_TRUE(Traced("Genre name too long for its command, skipped"));
}

TEST_F(XperinetMoviesTest, ACoverWithoutItsPictureTypeWritesNoFile) {
    web.coverless.insert("G1 Film 1");
    ASSERT_TRUE(LoadAndScan());
    const std::u16string missing = movies->DiscInGenre(0, 0)->CoverArtPath(movies->ID());
    const std::u16string present = movies->DiscInGenre(0, 1)->CoverArtPath(movies->ID());
    EXPECT_FALSE(std::filesystem::exists(platform::MapPath(missing)));
    EXPECT_TRUE(std::filesystem::exists(platform::MapPath(present)));
    EXPECT_TRUE(Traced(". failed, bad format"));
}

}  // namespace
