// The share's music walk: artists, albums and tracks in the share's database and the house's,
// file paths on the server's network shares with their lengths, the music folder tests, and
// the walk going on past a failed level.
#include <gtest/gtest.h>
#include <lame/lame.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/qmfile.h"
#include "drivers/axonixdrv/tests/axonixfixture.h"
#include "tests/support/mp3tone.h"
#include "varkel/audio/audioserver.h"

namespace {

// Seconds of a tone at a variable bit rate, with the header that says so.
std::string VariableTone(int seconds) {
    constexpr int kRate = 44100;
    lame_global_flags* lame = lame_init();
    lame_set_in_samplerate(lame, kRate);
    lame_set_num_channels(lame, 1);
    lame_set_mode(lame, MONO);
    // A variable bit rate means the length cannot be worked out from one frame's rate and the file
    // size. With the tag switched on, the encoder reserves the first frame for the header that
    // tells the frame count.
    lame_set_VBR(lame, vbr_default);
    lame_set_bWriteVbrTag(lame, 1);
    EXPECT_GE(lame_init_params(lame), 0);
    std::vector<short> pcm(static_cast<std::size_t>(kRate * seconds));
    // A sawtooth that stays between 0 and 15999 and so fits a short. It starts over about every
    // 432 samples, roughly 102 times a second.
    for (std::size_t i = 0; i < pcm.size(); ++i) pcm[i] = static_cast<short>((i * 37) % 16000);
    // Room for the worst case of encoding and flushing: two seconds are 88200 samples, which gives
    // 110250 + 7200 = 117450 bytes.
    std::vector<unsigned char> mp3(pcm.size() * 5 / 4 + 7200);
    int n = lame_encode_buffer(lame, pcm.data(), nullptr, static_cast<int>(pcm.size()), mp3.data(), static_cast<int>(mp3.size()));
    n += lame_encode_flush(lame, mp3.data() + n, static_cast<int>(mp3.size()) - n);
    unsigned char tag[2880];
    // The header can be filled in only after the flush, when all frames are counted, and must be
    // fetched before the encoder is closed. It is copied over the frame reserved at the start, so
    // n does not change.
    const std::size_t tagged = lame_get_lametag_frame(lame, tag, sizeof tag);
    std::memcpy(mp3.data(), tag, tagged);
    lame_close(lame);
    // Only the n encoded bytes are returned; the rest of the buffer is unused zeros.
    return std::string(mp3.begin(), mp3.begin() + n);
}

// The tests here share one way of reading a database back: the vector is sized to the track count
// first, since Track fills a record that the caller provides.
class AxonixMusicTest : public qmtest::AxonixFixture {
protected:
    std::vector<QMT_TRACK> Tracks(const CAudioDatabase& database) {
        std::vector<QMT_TRACK> tracks(static_cast<std::size_t>(database.NTracks()));
        for (int i = 0; i < database.NTracks(); ++i) database.Track(i, &tracks[static_cast<std::size_t>(i)]);
        return tracks;
    }
};

TEST_F(AxonixMusicTest, WalkFillsBothDatabasesWithPathsAndLengths) {
    const std::string music = kMusic;
    root.WriteFile(music + "/Abba/Arrival/01 Dancing Queen.mp3", qmtest::Tone(3));
    root.WriteFile(music + "/Abba/Arrival/03 Knowing.mp3", VariableTone(2));
    root.WriteFile(music + "/ACDC/Hells Bells.mp3", qmtest::Tone(1));
    // Outside the drive's share, where a path with parent steps would lead.
    root.WriteFile("NETWORK/127.0.0.50/Media Drive N/secret.mp3", qmtest::Tone(1));
    // Seven tracks are listed and five arrive. Track 102 has no title and is passed over, and Hush
    // is never asked for because its artist's album request goes unanswered. The artist without a
    // name is dropped, while Silent stays as an artist without albums.
    server.artists = {
        {"Abba",
         {{"Arrival",
           {{"M:\\Media\\Music\\Abba\\Arrival\\01 Dancing Queen.mp3", "101", "Dancing Queen"},
            {"M:\\Media\\Music\\Abba\\Arrival\\02.mp3", "102", ""},
            {"M:\\Media\\Music\\Abba\\Arrival\\03 Knowing.mp3", "103", "Knowing Me"},
            {"M:\\..\\Media Drive N\\secret.mp3", "104", "Escape"},
            {"Abba\\Arrival\\05.mp3", "105", "No Drive"}}}}},
        {"", {}},
        {"Silent", {{"Quiet", {{"M:\\q.mp3", "301", "Hush"}}}}},
        {"AC/DC & Co", {{"Back in Black", {{"M:\\Media\\Music\\ACDC\\Hells Bells.mp3", "201", "Hells Bells"}}}}},
    };
    server.unanswered = {"artist=Silent&album=*"};
    // The server's counts are now higher than the lines it sends, so the walk must stop at the end
    // of each reply and add nothing for the surplus.
    server.extraCount = 2;
    ASSERT_TRUE(Load());
    ASSERT_TRUE(Scanned());
    CAudioShareAxonix* share = Share();
    ASSERT_NE(share, nullptr);

    EXPECT_TRUE(Traced(". test Music path: \\\\127.0.0.50\\Media Drive M\\Media\\Music"));
    // Three drive folders are tried, and only the one on drive M was made above.
    EXPECT_EQ(TraceCount(".. OK"), 1);
    EXPECT_EQ(TraceCount(".. Failed"), 2);
    EXPECT_FALSE(Asserted("axonixshare", 271));
    EXPECT_TRUE(std::filesystem::is_directory(root.Path() / "CDART" / "DVD"));
    // The album request of one artist went unanswered; the walk went on with the next.
    EXPECT_TRUE(Asserted("axonixshare", 575));

    // One walk fills the share's own database and the house's, so the same expectations must hold
    // for both.
    for (CAudioDatabase* database : {&share->Database(), &CAudioServer::Instance()->Database()}) {
        EXPECT_EQ(Names(*database, false), (std::vector<std::string>{"Abba", "Silent", "AC/DC & Co"}));
        EXPECT_EQ(Names(*database, true), (std::vector<std::string>{"Arrival", "Back in Black"}));
        EXPECT_NE(database->X_Artist(0).nTypes & 256, 0);
        EXPECT_NE(database->X_Album(1).nTypes & 256, 0);
        const std::vector<QMT_TRACK> tracks = Tracks(*database);
        ASSERT_EQ(tracks.size(), 5u);
        struct Expected {
            const char* title;
            const char* tag;
            int number;
            const char* path;
            int length;
        };
        // Numbers count the tracks kept, not those in the file names: "03 Knowing.mp3" becomes 2
        // after the untitled one is skipped, and the next album starts at 1 again. Paths that
        // cannot be placed on a drive share stay as the server gave them and get length 0. The
        // escaping one would show 1 if its file had been opened.
        const Expected expected[] = {
            {"Dancing Queen", "101", 1, "\\\\127.0.0.50\\Media Drive M\\Media\\Music\\Abba\\Arrival\\01 Dancing Queen.mp3", 3},
            {"Knowing Me", "103", 2, "\\\\127.0.0.50\\Media Drive M\\Media\\Music\\Abba\\Arrival\\03 Knowing.mp3", 2},
            {"Escape", "104", 3, "M:\\..\\Media Drive N\\secret.mp3", 0},
            {"No Drive", "105", 4, "Abba\\Arrival\\05.mp3", 0},
            {"Hells Bells", "201", 1, "\\\\127.0.0.50\\Media Drive M\\Media\\Music\\ACDC\\Hells Bells.mp3", 1},
        };
        for (std::size_t i = 0; i < tracks.size(); ++i) {
            EXPECT_EQ(NarrowText(tracks[i].name), expected[i].title);
            EXPECT_EQ(NarrowText(tracks[i].tag), expected[i].tag);
            EXPECT_EQ(tracks[i].nTrackNum, expected[i].number) << i;
            EXPECT_EQ(NarrowText(tracks[i].path), expected[i].path);
            EXPECT_EQ(tracks[i].nLength, expected[i].length) << expected[i].title;
            EXPECT_EQ(tracks[i].nType, 256);
            EXPECT_EQ(tracks[i].nShareID, share->ID());
        }
    }
    EXPECT_TRUE(Traced("CALC VBR LEN DONE"));
    EXPECT_TRUE(Traced("     length: 3"));

    const std::vector<std::string> lines = server.RequestLines();
    const auto asked = [&](const std::string& line) { return std::find(lines.begin(), lines.end(), line) != lines.end(); };
    EXPECT_TRUE(asked("GET /remote.php?com=getmedia&db=DB_AUDIO&artist=* HTTP/1.1"));
    // The artist is percent-encoded. A bare "&" would end the parameter early, and the server
    // would look for "AC/DC " alone.
    EXPECT_TRUE(asked("GET /remote.php?com=getmedia&db=DB_AUDIO&artist=AC%2FDC%20%26%20Co&album=* HTTP/1.1"));
    EXPECT_TRUE(asked("GET /remote.php?com=getmedia&db=DB_AUDIO&artist=AC%2FDC%20%26%20Co&album=Back%20in%20Black&file=1 HTTP/1.1"));
    const std::string first = server.Requests().at(0);
    EXPECT_NE(first.find("\r\nAccept: */*\r\nUser-Agent: Quillmont\r\nHost: 127.0.0.50\r\nConnection: Keep-Alive\r\n\r\n"),
              std::string::npos);
}

TEST_F(AxonixMusicTest, MusicFolderTests) {
    ASSERT_TRUE(Load());
    ASSERT_TRUE(Scanned());
    EXPECT_TRUE(Asserted("axonixshare", 271));
    CAudioShareAxonix probe(CQMString("Probe"), link);
    const std::string network = "NETWORK/127.0.0.50/";
    struct Case {
        const char* folder;  // made before the scan, added to those of the cases before
        bool asserted;
        int obsolete;  // traces of the older folder so far
        int ok;        // drive folders found so far
    };
    // The older folder counts only while "Media/Music" is missing, so its total stays at 1 from
    // the second case on. Drive folders add up over the scans: one found with N, then N and O
    // together, gives 1 + 2 = 3. The assert comes only when no folder exists at all.
    const Case cases[] = {{nullptr, true, 0, 0},
                          {"Music", false, 1, 0},
                          {"Media/Music", false, 1, 0},
                          {"Media Drive N/Media/Music", false, 1, 1},
                          {"Media Drive O/Media/Music", false, 1, 3}};
    for (const Case& c : cases) {
        if (c.folder) std::filesystem::create_directories(root.Path() / (network + c.folder));
        // Clearing the call log keeps an assert of an earlier scan from counting for this one. The
        // trace counts below still run on from case to case.
        CCallLog::Clear();
        ASSERT_EQ(probe.ScanShare(), 1);
        EXPECT_EQ(Asserted("axonixshare", 271), c.asserted) << (c.folder ? c.folder : "none");
        EXPECT_EQ(TraceCount(". Found obsolete Music path: \\\\127.0.0.50\\Music"), c.obsolete) << (c.folder ? c.folder : "none");
        EXPECT_EQ(TraceCount(".. OK"), c.ok) << (c.folder ? c.folder : "none");
    }
}

TEST_F(AxonixMusicTest, TrackPathsStayOnTheirDriveShare) {
    ASSERT_TRUE(Load());
    ASSERT_TRUE(Scanned());
    CAudioShareAxonix* share = Share();
    ASSERT_NE(share, nullptr);
    struct Case {
        const char* path;
        char drive;
        const char* network;
    };
    // The first three show what is accepted: either kind of slash, a drive letter in lower case, a
    // "." step, and no slash after the colon. The others are refused with drive 0: steps above the
    // drive's root, a second drive or a network share inside the path, a drive that is not shared,
    // and no drive at all.
    const Case cases[] = {
        {"M:\\Media\\Music\\a.mp3", 'M', "\\\\127.0.0.50\\Media Drive M\\Media\\Music\\a.mp3"},
        {"p:/Media/./b.mp3", 'P', "\\\\127.0.0.50\\Media Drive P\\Media\\b.mp3"},
        {"O:Music\\c.mp3", 'O', "\\\\127.0.0.50\\Media Drive O\\Music\\c.mp3"},
        {"M:\\Media\\..\\..\\Windows\\d.mp3", 0, nullptr},
        {"M:\\..\\Media Drive N\\e.mp3", 0, nullptr},
        {"M:\\C:\\f.mp3", 0, nullptr},
        {"M:\\\\\\other\\share\\g.mp3", 0, nullptr},
        {"C:\\Windows\\h.mp3", 0, nullptr},
        {"Media\\Music\\i.mp3", 0, nullptr},
        {"", 0, nullptr},
    };
    for (const Case& c : cases) {
        std::string network;
        EXPECT_EQ(share->NetworkPath(c.path, network), c.drive) << c.path;
        // A path that is not made a network path stays as the server gave it.
        EXPECT_EQ(network, c.network ? c.network : c.path) << c.path;
    }
}

TEST_F(AxonixMusicTest, RequestTooLongForItsBufferIsNotSent) {
    ASSERT_TRUE(Load());
    ASSERT_TRUE(Scanned());
    CAudioShareAxonix* share = Share();
    ASSERT_NE(share, nullptr);
    // Counted after the scan has ended, so a request of its own cannot disturb the comparison.
    const std::size_t before = server.Requests().size();
    // Each "/" goes as three characters.
    const CQMString name(std::string(700, '/').c_str());
    const int artist = share->Database().AddArtist(name);
    // The 700 slashes encode to 2100 characters, which is more than the request buffer takes. The
    // call must give up before sending, since a shortened request would ask for a different
    // artist.
    share->EnumAllArtistAlbums(artist, CAudioServer::Instance()->Database(), name);
    EXPECT_EQ(server.Requests().size(), before);
    EXPECT_TRUE(Traced(".. album request too long"));
}

TEST_F(AxonixMusicTest, RepliesWithoutTheirCountLineFailAndTheScanGoesOn) {
    server.artists = {{"Abba", {}}};
    server.genres = {"Drama"};
    // Without the count line a reply is a failure and not an empty list. That is why not even "All
    // Movies" is made here, although a scan that receives an empty list does make it.
    server.leaveOut = "MM-returned-records:";
    ASSERT_TRUE(Load());
    ASSERT_TRUE(Scanned());
    // This trace and the one checked below differ only by a space after the dot, and they are two
    // separate messages.
    EXPECT_TRUE(Traced(".GET Failed"));
    EXPECT_TRUE(Asserted("axonixshare", 397));
    EXPECT_TRUE(Traced(". GET Failed"));
    EXPECT_TRUE(Asserted("axonixshare", 805));
    EXPECT_TRUE(Asserted("axonixshare", 1020));
    EXPECT_EQ(Share()->Database().NArtists(), 0);
    EXPECT_EQ(Share()->NGenres(), 0);
    // The genre file is written all the same, and the scan ends.
    EXPECT_TRUE(CQMFile(CQMString(Share()->GenreFilePath().c_str())).Exists());
    EXPECT_TRUE(Traced("..Axonix share scan complete"));
}

}  // namespace
