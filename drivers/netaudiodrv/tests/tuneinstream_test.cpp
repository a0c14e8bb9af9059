// The TuneIn stream processor: a station's playlist read as a URL list or a PLS file, the
// directory link's playlist URL and the station's playlist fetched from the fake directory with
// their failures, and a play request run to its end.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "drivers/netaudiodrv/sim/faketuneindirectory.h"
#include "drivers/netaudiodrv/tests/servicefixture.h"
#include "drivers/netaudiodrv/tuneinservice.h"
#include "drivers/netaudiodrv/tuneinstream.h"
#include "varkel/runtime/narrowtext.h"

namespace netaudiotest {
namespace {

using qmtest::FakeTuneInDirectory;
using Entries = std::vector<std::pair<std::string, std::string>>;

Entries Read(const StationPlaylistTuneIn& playlist) {
    Entries entries;
    for (const auto& entry : playlist) entries.emplace_back(NarrowText(entry.url), NarrowText(entry.title));
    return entries;
}

TEST(StationPlaylistTuneIn, ReadsUrlListsAndPlsFiles) {
    const struct {
        const char* text;
        Entries entries;
    } cases[] = {
        {"http://a.example/live\r\n http://b.example:8000/x \nhttp://c.example", {{"http://a.example/live", ""}, {"http://b.example:8000/x", ""}, {"http://c.example", ""}}},
        {"[playlist]\r\nnumberofentries=1\r\nFile1=http://a.example/live\r\nTitle1= Jazz \r\n", {{"http://a.example/live", "Jazz"}}},
        // Announced two, holds one.
        {"[playlist]\nNumberOfEntries=2\nFILE1=http://a.example/1\n", {{"http://a.example/1", ""}}},
        {"[playlist]\nNUMBEROFENTRIES=99999999\nfile1=http://a.example/1\r\nfile2=\thttp://a.example/2\r\ntitle2=Two", {{"http://a.example/1", ""}, {"http://a.example/2", "Two"}}},
        {"[playlist]\nFile1=http://a.example/1\n", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Read(ParseStationPlaylist(c.text)), c.entries) << c.text;
    for (const char* text : {"", "<asx><ref href=\"http://a.example\"/></asx>", " http://a.example"}) {
        try {
            ParseStationPlaylist(text);
            ADD_FAILURE() << text;
        } catch (const CQMString& failure) {
            EXPECT_EQ(NarrowText(failure), "Unsupported station playlist type");
        }
    }
}

class TuneInStreamTest : public ServiceTest {
protected:
    void SetUp() override {
        ServiceTest::SetUp();
        ASSERT_TRUE(directory.Listening());
        tunein = std::make_unique<CInternetAudioServiceTuneIn>(recorder);
        ASSERT_TRUE(tunein->SetSetting("TuneInHost", directory.Host()));
        processor = std::make_unique<CStreamProcessorTuneIn>(tunein.get());
        processor->SetTraceOn(1);
    }
    void TearDown() override {
        processor.reset();
        tunein.reset();
        ServiceTest::TearDown();
    }
    // The failure text the call raises, or "" when it raises none.
    template <typename Call>
    static std::string Failure(Call call) {
        try {
            call();
        } catch (const CQMString& failure) {
            return NarrowText(failure);
        }
        return "";
    }
    // While the call runs, the process clock moves a second at a time.
    template <typename Call>
    void Ticking(Call call) {
        std::atomic<bool> done{false};
        std::thread ticking([&] {
            while (!done) {
                clock.Advance(1000);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
        call();
        done = true;
        ticking.join();
    }

    FakeTuneInDirectory directory;
    std::unique_ptr<CInternetAudioServiceTuneIn> tunein;
    std::unique_ptr<CStreamProcessorTuneIn> processor;
};

TEST_F(TuneInStreamTest, TheDirectoryLinkAnswersThePlaylistUrlTrimmed) {
    directory.ServeFile("Tune.ashx?id=s1", " \t\r\nhttp://station.example/live.pls \r\n");
    EXPECT_EQ(NarrowText(processor->RequestPlaylistURL(CQMString(directory.Url("Tune.ashx?id=s1").c_str()))),
              "http://station.example/live.pls");
    std::string request;
    ASSERT_TRUE(directory.Server().WaitForRequest(&request));
    EXPECT_EQ(request, CStreamProcessorTuneIn::RequestText(directory.Host(), "Tune.ashx?id=s1"));
    EXPECT_EQ(request.rfind("GET /Tune.ashx?id=s1 HTTP/1.1\r\nAccept: */*\r\nUser-Agent: Windows-Media-Player/12.0.7601.17514\r\n", 0), 0u);
    // Nothing is decompressed, so nothing compressed is asked for.
    EXPECT_EQ(request.find("Accept-Encoding"), std::string::npos);
    EXPECT_TRUE(Traced("Connecting to http://" + directory.Host() + " ..."));
    EXPECT_TRUE(Traced("Request for playlist URL sent to provider."));
    EXPECT_TRUE(Traced("Playlist URL received from provider: http://station.example/live.pls"));
    EXPECT_TRUE(Traced("Disconnected from http://" + directory.Host() + "."));
}

TEST_F(TuneInStreamTest, TheStationPlaylistIsDownloadedAndRead) {
    directory.ServeFile("live.pls", "[playlist]\r\nnumberofentries=2\r\nFile1=http://a.example/1\r\nTitle1=One\r\n");
    EXPECT_EQ(Read(processor->DownloadStationPlaylist(CQMString(directory.Url("live.pls").c_str()))),
              (Entries{{"http://a.example/1", "One"}}));
    EXPECT_TRUE(Traced("Request for station playlist sent to station website."));
    EXPECT_TRUE(Traced("Station playlist downloaded"));
}

TEST_F(TuneInStreamTest, ExchangesFailWithTheirTexts) {
    directory.ServeFile("odd.txt", "#EXTM3U\r\n");
    const std::string host = "http://" + directory.Host();
    const auto playlistUrl = [this](const std::string& url) {
        return Failure([&] { processor->RequestPlaylistURL(CQMString(url.c_str())); });
    };
    EXPECT_EQ(Failure([&] { processor->DownloadStationPlaylist(CQMString((host + "/odd.txt").c_str())); }),
              "Unsupported station playlist type");
    EXPECT_EQ(playlistUrl(host + "/missing"), "HTTP/1.1 404 Not Found");
    // A URL from an answer that would change the request line goes nowhere.
    EXPECT_EQ(playlistUrl(host + "/a b"), "Cannot connect to " + host + ". The URL holds a space or a control character.");
    EXPECT_EQ(playlistUrl(host + "/a\r\nHost: elsewhere"),
              "Cannot connect to " + host + ". The URL holds a space or a control character.");
    EXPECT_EQ(playlistUrl("http:///x"), "Cannot resolve: /x.");

    qmtest::FakeHttpServer::Reply silent;
    silent.silent = true;
    directory.ServeFileReply("slow.pls", silent);
    std::string failure;
    Ticking([&] { failure = Failure([&] { processor->DownloadStationPlaylist(CQMString((host + "/slow.pls").c_str())); }); });
    EXPECT_EQ(failure, "Timeout (100 sec) waiting for response with station playlist.");
}

}  // namespace
}  // namespace netaudiotest
