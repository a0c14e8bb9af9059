// The VideoReQuest in the core, on the simulated server: its commands and their frames, a film
// played by walking the server's list with paced keys (the server's screen ends on that film),
// the state reports and their broadcast, a dropped connection that keeps the queued frames, and
// the scan that a text message brings 150 s later.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "drivers/requestdrv/tests/videorequestfixture.h"
#include "varkel/runtime/calllog.h"

namespace {

using qmtest::VideoRequestControlPort;
using qmtest::VideoRequestFilm;

class VideoRequestTest : public qmtest::VideoRequestFixture {
protected:
    std::string Logged(const char* name, int a, int b, int c, int d) const {
        return std::string(name) + "(" + std::to_string(a) + ", " + std::to_string(b) + ", " + std::to_string(c) + ", " +
               std::to_string(d) + ")";
    }
    std::string Broadcast(int status) const {
        return "BroadcastStatus(" + std::to_string(movie->ID()) + ", 0, " + std::to_string(status) + ")";
    }
    int Broadcasts() const { return CCallLog::Count("BroadcastStatus(" + std::to_string(movie->ID()) + ","); }
    static std::uint32_t PauseAfter(int key) {
        switch (key) {
            case 0x0D: return 350;
            case 0x07:
            case 0x06: return 300;
            case 0x00: return 250;
            case 0x0B: return 500;
            default: return 0;
        }
    }
    // A library of one genre with that many films, "Film 1" and on.
    static std::vector<VideoRequestFilm> Library(int films) {
        std::vector<VideoRequestFilm> list;
        for (int i = 1; i <= films; ++i) list.push_back({100 + i, "Film " + std::to_string(i), "Drama", ""});
        return list;
    }
};

TEST_F(VideoRequestTest, CommandsAreDeclaredAndSendTheirKeys) {
    ASSERT_TRUE(Load());
    ASSERT_TRUE(Ready());
    std::set<int> valid;
    for (int id = 1844; id <= 1950; ++id)
        if (movie->CommandValid(id)) valid.insert(id);
    EXPECT_EQ(valid, (std::set<int>{1849, 1850, 1851, 1852, 1853, 1854, 1855, 1858, 1860, 1863, 1864, 1865, 1866, 1867, 1868, 1870,
                                    1873, 1874, 1875, 1876, 1877, 1878, 1879, 1880, 1881, 1882, 1883, 1897, 1898}));
    EXPECT_TRUE(CCallLog::Contains(Logged("CheckCommand", movie->ID(), 1852, 18, 1)));
    EXPECT_FALSE(CCallLog::Contains(Logged("CheckCommand", movie->ID(), 1856, 18, 1)));
    EXPECT_TRUE(CCallLog::Contains(Logged("CheckEvent", movie->ID(), 2295, 18, 0)));

    Mark();
    for (int command : {1850, 1852, 1865, 1868, 1897, 1898, 1874, 1883}) EXPECT_EQ(movie->ExecuteCommand(command, 0), 1) << command;
    EXPECT_EQ(movie->ExecuteCommand(1856, 0), 0);
    // A film that is not there: nothing queued, the event registered all the same.
    EXPECT_EQ(movie->ExecuteCommand(1849, 5 << 16), 0);
    EXPECT_TRUE(CCallLog::Contains("RegisterEvent(" + std::to_string(movie->ID()) + ", 2295, 0)"));
    ASSERT_TRUE(Walk(8));
    const std::vector<Port::Frame> sent = Since();
    ASSERT_EQ(sent.size(), 8u);
    EXPECT_EQ(Keys({sent.begin(), sent.begin() + 6}), (std::vector<int>{0x11, 0x15, 0x00, 0x0B, 0x0D, 0x1B}));
    EXPECT_EQ(sent[6].bytes, Bytes(CVideoRequestCommand::Digit(0)));
    EXPECT_EQ(sent[7].bytes, Bytes(CVideoRequestCommand::Digit(9)));
}

TEST_F(VideoRequestTest, AFilmIsPlayedByWalkingTheListAndItsStateBecomesTheStatus) {
    struct Case {
        int films, position, pages, lines;
    };
    // The last page is shown filled up to six lines, ending with the last film.
    for (const Case& c : {Case{20, 14, 2, 1}, Case{20, 20, 3, 5}, Case{1, 1, 0, 5}, Case{8, 7, 1, 4}}) {
        SCOPED_TRACE(std::to_string(c.films) + " films, position " + std::to_string(c.position));
        films.Set(Library(c.films));
        CCallLog::Clear();
        ASSERT_TRUE(Load());
        ASSERT_TRUE(Ready());
        ASSERT_EQ(movie->TotalDiscs(), c.films);
        Mark();
        ASSERT_EQ(movie->ExecuteCommand(1849, c.position - 1), 1);
        const std::size_t frames = static_cast<std::size_t>(7 + c.pages + c.lines);
        ASSERT_TRUE(Walk(frames));
        const std::vector<Port::Frame> sent = Since();
        std::vector<int> keys = {0x105, 0x19, 0x19, 0x0D, 0x07};
        keys.insert(keys.end(), static_cast<std::size_t>(c.pages), 0x06);
        keys.insert(keys.end(), static_cast<std::size_t>(c.lines), 0x00);
        keys.insert(keys.end(), {0x0B, 0x15});
        EXPECT_EQ(Keys(sent), keys);
        // Each frame waited for the pause of the one before: 350 ms after VRQ mode, 300 after All
        // Movies and each Page Down, 250 after each Line Down, 500 after Enter.
        for (std::size_t i = 1; i < sent.size(); ++i) {
            const std::uint32_t pause = PauseAfter(Keys({sent[i - 1]})[0]);
            EXPECT_GE(sent[i].gapMs, pause) << i;
            EXPECT_LE(sent[i].gapMs, pause + 150) << i;
        }
        const std::string title = "Film " + std::to_string(c.position);
        {
            auto lock = wire.Lock();
            EXPECT_EQ(control.playing, title);
            EXPECT_EQ(control.state, VideoRequestControlPort::kPlaying);
        }
        ASSERT_TRUE(PassUntil([&] { return movie->PlayStatus() == 1002 && CCallLog::Contains(Broadcast(1002)); }));
        EXPECT_EQ(NarrowText(movie->ActiveTitle()), title);
        StopCore();
    }
}

TEST_F(VideoRequestTest, TheServersStateIsBroadcastOnTheNextPassEvenWhenUnknown) {
    ASSERT_TRUE(Load());
    ASSERT_TRUE(Ready());
    {
        // The server's answers come behind stray bytes and in two pieces each.
        auto lock = wire.Lock();
        control.strayBytes = std::string("\x00\xFC\x13", 3);
        control.splitAnswers = true;
    }
    ASSERT_EQ(movie->ExecuteCommand(1853, 0), 1);
    ASSERT_TRUE(PassUntil([&] { return TraceCount(". Player State: Stopped") >= 2 && TraceCount(". On Player Page") >= 2; }));
    ASSERT_TRUE(wire.Send(VideoRequestControlPort::StateMessage(VideoRequestControlPort::kPaused)));
    ASSERT_TRUE(PassUntil([&] { return CCallLog::Contains(Broadcast(1004)); }));
    const int before = Broadcasts();
    ASSERT_TRUE(wire.Send(VideoRequestControlPort::StateMessage(3)));
    ASSERT_TRUE(PassUntil([&] { return Broadcasts() > before; }));
    EXPECT_EQ(movie->PlayStatus(), 1004);
}

TEST_F(VideoRequestTest, ADroppedConnectionKeepsItsQueuedFramesAheadOfTheNextStartFrame) {
    ASSERT_TRUE(Load());
    ASSERT_TRUE(Ready());
    wire.DropConnection();
    ASSERT_TRUE(PassUntil([&] { return movie->PlayStatus() == 1000; }));
    Mark();
    ASSERT_EQ(movie->ExecuteCommand(1852, 0), 1);
    ASSERT_TRUE(Walk(2));
    EXPECT_EQ(Keys(Since()), (std::vector<int>{0x15, 0x105}));
    EXPECT_TRUE(Traced("VideoReQuest Disconnected"));
    EXPECT_EQ(TraceCount("VideoReQuest Connected OK"), 2);
}

TEST_F(VideoRequestTest, TheCatalogueIsReadAgain150SecondsAfterTheLastTextMessage) {
    ASSERT_TRUE(Load());
    ASSERT_TRUE(Ready());
    const auto catalogues = [&] {
        int n = 0;
        for (const std::string& request : catalogue.Requests()) n += request.find("command=GetAllMedia") != std::string::npos;
        return n;
    };
    ASSERT_EQ(catalogues(), 1);
    ASSERT_TRUE(wire.Send(VideoRequestControlPort::TextMessage("Loading")));
    ASSERT_TRUE(PassUntil([&] { return Traced(". AB  text: Loading"); }));
    Advance(100000);
    // A newer text starts the wait again.
    ASSERT_TRUE(wire.Send(VideoRequestControlPort::TextMessage("Ready")));
    ASSERT_TRUE(PassUntil([&] { return Traced(". AB  text: Ready"); }));
    Advance(150000);
    Passes();
    EXPECT_EQ(catalogues(), 1);
    Advance(1);
    ASSERT_TRUE(Scanned(2));
    EXPECT_EQ(catalogues(), 2);
}

}  // namespace
