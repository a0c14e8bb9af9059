// The movie server on its simulated server: the library scan with its covers, the command table,
// the one command awaiting its response, the play status and the server's own lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/qmfile.h"
#include "drivers/escientdrv/tests/moviefixture.h"
#include "varkel/audio/disc.h"
#include "varkel/audio/pictureserver.h"
#include "varkel/runtime/calllog.h"
#include "varkel/runtime/narrowtext.h"

namespace {

using qmtest::FireballServer;

// Drives the movie player against a simulated server on a real wire, with the test moving time
// forward itself. A test first completes a library scan, then issues commands or sends server
// lines and waits with PassUntil until the player's state, the server's log or the call log shows
// the effect. The server's log and settings are shared with the wire, so they are touched under
// its lock. The helpers decode what the player reports into plain vectors that can be compared
// whole.
class EscientDVDTest : public qmtest::MovieFixture {
protected:
    // Has the player write the genre's list into a message and reads it back from the start. The
    // layout is the unit's ID, the row count, then for each row its position, a second number and
    // the name. A genre that does not exist yields a count of 0 and so an empty vector.
    std::vector<std::string> Titles(int genre) {
        CQMMSG msg(0, 4691);
        movie->LoadList(genre, &msg);
        msg.ResetRead();
        std::vector<std::string> titles;
        const int unit = msg.X_GetInt(), count = msg.X_GetInt();
        EXPECT_EQ(unit, movie->ID());
        for (int i = 0; i < count; ++i) {
            const int position = msg.X_GetInt();
            // Read and dropped: skipping this number would make the name be read from the wrong
            // place.
            msg.X_GetInt();
            CQMString name = msg.GetString();
            name.ConvertTochar();
            titles.push_back(std::to_string(position) + " " + static_cast<const char*>(name));
        }
        return titles;
    }
    // Reads numbers until the message runs out, so comparing the vector also checks how many
    // values the status holds.
    std::vector<int> Status() {
        CQMMSG msg(0, 4693);
        movie->GetStatus(&msg);
        msg.ResetRead();
        std::vector<int> values;
        std::int32_t value = 0;
        while (msg.GetInt(&value)) values.push_back(value);
        return values;
    }
    // Picks the codes of class 10 commands out of the server's log in order of arrival; scan
    // requests and plays have class 20 and are left out.
    std::vector<int> KeysSent() {
        std::vector<int> codes;
        auto lock = movieWire.Lock();
        for (const FireballServer::Command& command : movieServer.log)
            if (command.messageClass == 10) codes.push_back(command.code);
        return codes;
    }
};

TEST_F(EscientDVDTest, TheScanFillsTheGenresWithTheirCoversAndSavesThem) {
    ASSERT_TRUE(Scanned());
    EXPECT_EQ(Genres(), (std::vector<std::string>{"Action", "Comedy", "Kids"}));
    EXPECT_EQ(Titles(0), (std::vector<std::string>{"0 Die Hard", "1 Speed"}));
    EXPECT_EQ(Titles(2), (std::vector<std::string>{"0 Cars"}));
    EXPECT_EQ(Titles(3), std::vector<std::string>{});
    EXPECT_EQ(movie->ConnectionState(), CGeneralCommThread::kConnected);
    // Both arguments count from 0: genre 0 is Action and place 1 its second film, Speed.
    const CDisc* speed = movie->DiscInGenre(0, 1);
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(NarrowText(speed->ImageURL), movieServer.PictureAddress(1, 2));
    EXPECT_EQ(std::filesystem::file_size(platform::MapPath(speed->CoverArtPath(movie->ID()))),
              FireballServer::PictureBytes(1, 2).size());
    // Comedy has one film, so place 1 is past its end and gives null.
    EXPECT_EQ(movie->DiscInGenre(1, 1), nullptr);
    EXPECT_TRUE(Traced("Loading 2 Items from Group Action"));
    EXPECT_TRUE(Traced("Getting Artwork for: Cars"));
    EXPECT_TRUE(CCallLog::Contains("BroadcastDiscInfo(" + std::to_string(movie->ID()) + ")"));
    EXPECT_TRUE(std::filesystem::exists(platform::MapPath(movie->DiscInfoPath())));
    std::vector<std::string> asked;
    // The first three fields are joined to keep the expected values short. Each film is asked for
    // on its own: 0500010001 and 0500010002 are the two in Action, 0500020001 the one in Comedy,
    // and Kids comes under 06 with its own group 1.
    for (const auto& command : MovieSent(20, 3)) asked.push_back(command.fields[0] + command.fields[1] + command.fields[2]);
    EXPECT_EQ(asked, (std::vector<std::string>{"0500010001", "0500010002", "0500020001", "0600010001"}));
}

TEST_F(EscientDVDTest, PicturesOffTheServerAreNotFetched) {
    {
        auto lock = movieWire.Lock();
        // Must be set before the scan, because the scan itself fetches the covers.
        movieServer.pictureHost = "203.0.113.9";
    }
    // A cover that is not fetched does not fail the scan; the films are listed without picture
    // files.
    ASSERT_TRUE(Scanned());
    EXPECT_TRUE(Traced("is not on the server; it is not fetched"));
    EXPECT_TRUE(Traced("ERROR: Can't Get Cover Art"));
    EXPECT_FALSE(std::filesystem::exists(platform::MapPath(movie->DiscInGenre(0, 0)->CoverArtPath(movie->ID()))));
}

TEST_F(EscientDVDTest, CommandsBecomeTheServersKeys) {
    ASSERT_TRUE(Scanned());
    // Pairs of the command given to the player and the key code the server must receive. Two
    // commands may share one key, as 1862 and 1914 both send 40.
    const std::vector<std::pair<int, int>> table = {{1850, 8},  {1862, 40}, {1914, 40}, {1874, 10}, {1883, 19},
                                                    {1887, 52}, {1927, 30}, {1948, 45}, {1868, 5}};
    std::vector<int> expected;
    for (const auto& [command, code] : table) {
        EXPECT_TRUE(movie->CommandValid(command));
        EXPECT_TRUE(movie->ExecuteCommand(command, 0)) << command;
        expected.push_back(code);
    }
    EXPECT_FALSE(movie->ExecuteCommand(1884, 0));
    EXPECT_FALSE(movie->CommandValid(1884));
    EXPECT_FALSE(movie->ExecuteCommand(1951, 0));
    // Commands leave one at a time as responses arrive, so the wait covers both the last key
    // reaching the server and the queue running empty.
    EXPECT_TRUE(PassUntil([&] { return KeysSent().size() == expected.size() && movie->NQueuedCommands() == 0; }));
    EXPECT_EQ(KeysSent(), expected);
}

TEST_F(EscientDVDTest, PlayingADiscSendsItsGroupAndTitle) {
    ASSERT_TRUE(Scanned());
    // The genre sits in the upper 16 bits and the place in the lower, both from 0. 0x00000001 is
    // genre 0, place 1, or Speed; 0x00020000 is genre 2, place 0, or Cars. The two refused values
    // name a second film in Comedy and a fourth genre, neither of which exists.
    EXPECT_TRUE(movie->ExecuteCommand(1849, 0x00000001));
    EXPECT_TRUE(movie->ExecuteCommand(1849, 0x00020000));
    EXPECT_FALSE(movie->ExecuteCommand(1849, 0x00010001));
    EXPECT_FALSE(movie->ExecuteCommand(1849, 0x00030000));
    // The event is registered for the two refused plays as well, hence four.
    EXPECT_EQ(CCallLog::Count("RegisterEvent(" + std::to_string(movie->ID()) + ", 2295, 0)"), 4);
    // Each play waits through its acknowledgement for a reply that never comes.
    ASSERT_TRUE(PassUntil([&] { return MovieSent(20, 5).size() == 1; }));
    // Extra passes give the second play a chance to leave too early; it must still be waiting
    // behind the first.
    Passes(5);
    EXPECT_EQ(MovieSent(20, 5).size(), 1u);
    Advance(CEscientDVD::kResponseMs);
    ASSERT_TRUE(PassUntil([&] { return MovieSent(20, 5).size() == 2; }));
    EXPECT_TRUE(Traced("Timeout Waiting for Response"));
    // Places become numbers from 1 on the wire: genre 0, place 1 goes out as group 0001, title
    // 0002.
    EXPECT_EQ(MovieSent(20, 5)[0].fields, (std::vector<std::string>{"05", "0001", "0002", "0001"}));
    EXPECT_EQ(MovieSent(20, 5)[1].fields, (std::vector<std::string>{"06", "0001", "0001", "0001"}));
}

TEST_F(EscientDVDTest, ACommandIsHeldUntilItsResponseOrTheTimeOut) {
    ASSERT_TRUE(Scanned());
    {
        auto lock = movieWire.Lock();
        // From here the server takes commands but holds back its responses until Release.
        movieServer.late = true;
    }
    movie->ExecuteCommand(1850, 0);
    movie->ExecuteCommand(1851, 0);
    ASSERT_TRUE(PassUntil([&] { return KeysSent().size() == 1; }));
    Passes(5);
    EXPECT_EQ(KeysSent(), std::vector<int>{8});
    {
        auto lock = movieWire.Lock();
        // Frees the first command's response. The late setting stays on, so the second command
        // goes out and then gets no response.
        movieServer.Release();
    }
    ASSERT_TRUE(PassUntil([&] { return KeysSent().size() == 2; }));
    Passes(5);
    // A command counts as queued until it is answered or timed out, so the one already sent is
    // still here.
    EXPECT_EQ(movie->NQueuedCommands(), 1);
    // One millisecond short of the limit the command must still be held; the next millisecond,
    // which makes the wait exactly kResponseMs, drops it.
    Advance(CEscientDVD::kResponseMs - 1);
    Passes(5);
    EXPECT_EQ(movie->NQueuedCommands(), 1);
    Advance(1);
    EXPECT_TRUE(PassUntil([&] { return movie->NQueuedCommands() == 0; }));
    // One time-out, not two: the first command ended with its response.
    EXPECT_EQ(TraceCount("Timeout Waiting for Response"), 1);
}

TEST_F(EscientDVDTest, ThePlayStatusNamesTheDiscAndIsBroadcast) {
    ASSERT_TRUE(Scanned());
    const std::string id = std::to_string(movie->ID());
    ASSERT_TRUE(movieWire.Send(FireballServer::MovieStatus(1, "Speed")));
    ASSERT_TRUE(PassUntil([&] { return movie->CurrentDisc() == "Speed"; }));
    EXPECT_TRUE(PassUntil([&] { return CCallLog::Contains("BroadcastStatus(" + id + ", 0, 1002)"); }));
    EXPECT_EQ(Status(), (std::vector<int>{movie->ID(), 1002, 3, 1, -1, -1}));
    // Server states and the play modes they become. States 2 and 7 both give 1001, and the last
    // pair brings the player back to 1002.
    const std::vector<std::pair<int, int>> states = {{3, 1004}, {2, 1001}, {7, 1001}, {1, 1002}};
    for (const auto& [state, mode] : states) {
        // Copied because a lambda cannot portably capture a structured binding.
        const int expected = mode;
        ASSERT_TRUE(movieWire.Send(FireballServer::MovieStatus(state, "")));
        EXPECT_TRUE(PassUntil([&] { return movie->m_nPlayMode == expected; })) << state;
    }
    // The four states were sent with an empty title, which must not wipe the name of the disc.
    EXPECT_EQ(movie->CurrentDisc(), "Speed");
}

TEST_F(EscientDVDTest, TheServersLibraryChangeScansAgainAndAFailedScanKeepsTheLibrary) {
    ASSERT_TRUE(Scanned());
    const std::size_t asked = MovieSent(20, 1).size();
    // The foreign line comes first in the same send, so the change notice is seen only if the
    // player skips that line and reads on.
    ASSERT_TRUE(movieWire.Send("NOT ESCIENT\r" + FireballServer::Message(2, 7)));
    // A full scan makes two of these requests, hence asked + 2 for the scan the server's notice
    // started.
    ASSERT_TRUE(PassUntil([&] { return MovieSent(20, 1).size() == asked + 2 && movie->NProcedures() == 0; }));
    {
        auto lock = movieWire.Lock();
        // Comedy goes from the server while scans are refused. If a failed scan touched the stored
        // library, the genre would be missing from the check below.
        movieServer.groups[5].pop_back();
        movieServer.refuseCode = 4;
        movieServer.refuseClass = 20;
    }
    movie->ExecuteCommand(1844, 0);
    // The refused scan gives up after one request, so the count rises by one, not two.
    ASSERT_TRUE(PassUntil([&] { return MovieSent(20, 1).size() == asked + 3 && movie->NProcedures() == 0; }));
    Passes(5);
    EXPECT_EQ(Genres(), (std::vector<std::string>{"Action", "Comedy", "Kids"}));
    {
        auto lock = movieWire.Lock();
        movieServer.refuseCode = 0;
    }
    movie->ExecuteCommand(1844, 0);
    EXPECT_TRUE(PassUntil([&] { return Genres() == std::vector<std::string>{"Action", "Kids"}; }));
}

TEST_F(EscientDVDTest, AFullReceiveBufferIsEmptied) {
    ASSERT_TRUE(Scanned());
    // Longer than the line buffer and without a carriage return, so no complete line can be taken
    // out to make room.
    ASSERT_TRUE(movieWire.Send(std::string(CEscientDVD::kLineBuffer + 10, 'x')));
    ASSERT_TRUE(PassUntil([&] { return Traced("WARNING: Recv Buffer Full"); }));
    EXPECT_TRUE(Asserted("escient", 800));
    // The leading carriage return ends what is left of the overlong text. Without it the status
    // would be glued to those bytes and not be read as a message.
    ASSERT_TRUE(movieWire.Send("\r" + FireballServer::MovieStatus(1, "Cars")));
    EXPECT_TRUE(PassUntil([&] { return movie->CurrentDisc() == "Cars"; }));
}

TEST_F(EscientDVDTest, ACoverAskedForReachesTheClient) {
    ASSERT_TRUE(Scanned());
    CDisc* cars = movie->DiscInGenre(2, 0);
    ASSERT_NE(cars, nullptr);
    // With the saved cover gone, the picture has to be fetched from the server again.
    std::filesystem::remove(platform::MapPath(cars->CoverArtPath(movie->ID())));
    ASSERT_TRUE(movie->GetDVDArtwork(cars, &panel, 420, CQMString(""), 200, 300));
    ASSERT_TRUE(PassUntil([&] { return !Replies(CPictureServer::kMsgPicture).empty(); }));
    const std::vector<std::uint8_t> picture = Replies(CPictureServer::kMsgPicture).back();
    const std::string bytes = FireballServer::PictureBytes(1, 1);
    // Guards the subtraction below, which would step before the start of a shorter reply.
    ASSERT_GE(picture.size(), bytes.size());
    // The picture is the tail of the reply, after the message's own fields, so the comparison is
    // made from the end.
    EXPECT_EQ(std::string(picture.end() - static_cast<long>(bytes.size()), picture.end()), bytes);
}

TEST_F(EscientDVDTest, AStoredLibraryIsReadAndOldSettingsLoseTheUnknownCommands) {
    ASSERT_TRUE(Scanned());
    CQMFile file(CQMString("C:\\SAVED.DAT"));
    ASSERT_TRUE(file.Open(CQMFile::kWrite));
    ASSERT_TRUE(movie->WriteData(&file, 254));
    file.Close();
    ASSERT_TRUE(file.Open(CQMFile::kRead));
    const int scans = movie->NProcedures();
    ASSERT_TRUE(movie->ReadData(&file, 254));
    // The disc information file written by the first scan is still there, so reading the settings
    // starts no new scan.
    EXPECT_EQ(movie->NProcedures(), scans);
    const std::string id = std::to_string(movie->ID());
    EXPECT_TRUE(CCallLog::Contains("DeleteCommand(" + id + ", 1845)"));
    EXPECT_TRUE(CCallLog::Contains("DeleteCommand(" + id + ", 1950)"));
    EXPECT_FALSE(CCallLog::Contains("DeleteCommand(" + id + ", 1849)"));
    EXPECT_FALSE(CCallLog::Contains("DeleteCommand(" + id + ", 1914)"));

    // Without its disc information the player scans the server again.
    ASSERT_TRUE(std::filesystem::remove(platform::MapPath(movie->DiscInfoPath())));
    // Closed and opened again so that the second read starts at the beginning of the file.
    file.Close();
    ASSERT_TRUE(file.Open(CQMFile::kRead));
    ASSERT_TRUE(movie->ReadData(&file, 255));
    EXPECT_EQ(movie->NProcedures(), scans + 1);
    // Two broadcasts in all: one from the scan at the start and one from the scan that ReadData
    // has just begun.
    ASSERT_TRUE(PassUntil([&] { return movie->NProcedures() == 0 && CCallLog::Count("BroadcastDiscInfo(" + id + ")") == 2; }));
}

// A core thread that took a disc before a rescan still reads it after the library was replaced.
TEST_F(EscientDVDTest, ADiscInUseOutlivesTheRescanThatReplacesIt) {
    ASSERT_TRUE(Scanned());
    const CDisc* speed = movie->DiscInGenre(0, 1);
    ASSERT_NE(speed, nullptr);
    const std::string broadcast = "BroadcastDiscInfo(" + std::to_string(movie->ID()) + ")";
    movie->ExecuteCommand(1844, 0);
    ASSERT_TRUE(PassUntil([&] { return CCallLog::Count(broadcast) == 2; }));
    // The new library holds a new object for the same film. The old pointer is then read on
    // purpose: it stays valid only as long as the player keeps replaced discs alive.
    EXPECT_NE(movie->DiscInGenre(0, 1), speed);
    EXPECT_EQ(NarrowText(speed->Name()), "Speed");
}

}  // namespace
