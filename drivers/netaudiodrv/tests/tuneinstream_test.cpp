// The TuneIn stream processor: a station's playlist read as a URL list or a PLS file, the
// directory link's playlist URL and the station's playlist fetched from the fake directory with
// their failures, and a station played to the end of its stream: frames to the audio system,
// the ICY titles cut out, the playlist cleared.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "drivers/netaudiodrv/sim/faketuneindirectory.h"
#include "drivers/netaudiodrv/sim/icyradioserver.h"
#include "drivers/netaudiodrv/tests/servicefixture.h"
#include "drivers/netaudiodrv/tuneinservice.h"
#include "drivers/netaudiodrv/tuneinstream.h"
#include "varkel/audio/mp3source.h"
#include "varkel/runtime/calllog.h"
#include "tests/support/mp3tone.h"
#include "tests/support/waituntil.h"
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
    // The server keeps its links open; a failed exchange still ends its own.
    EXPECT_TRUE(qmtest::WaitUntil([this] { return directory.Server().NLinks() == 0; }));
    // A URL from an answer that would change the request line goes nowhere.
    EXPECT_EQ(playlistUrl(host + "/a b"), "Cannot connect to " + host + ". The URL holds a space or a control character.");
    EXPECT_EQ(playlistUrl(host + "/a\r\nHost: elsewhere"),
              "Cannot connect to " + host + ". The URL holds a space or a control character.");
    EXPECT_EQ(playlistUrl("http:///x"), "Cannot resolve: /x.");

    // A link and a station site that never answer.
    qmtest::FakeHttpServer::Reply silent;
    silent.silent = true;
    directory.ServeFileReply("Tune.ashx?id=slow", silent);
    directory.ServeFileReply("slow.pls", silent);
    std::string failure;
    Ticking([&] { failure = playlistUrl(host + "/Tune.ashx?id=slow"); });
    EXPECT_EQ(failure, "Timeout (100 sec) waiting for response with playlist URL.");
    Ticking([&] { failure = Failure([&] { processor->DownloadStationPlaylist(CQMString((host + "/slow.pls").c_str())); }); });
    EXPECT_EQ(failure, "Timeout (100 sec) waiting for response with station playlist.");
}

const std::string& Tone() {
    static const std::string tone = qmtest::Tone(1);
    return tone;
}

// A station whose directory link and playlist lead to the stream URL given.
class TuneInPlayTest : public TuneInStreamTest {
protected:
    // Before any stream thread reads them.
    void SetUp() override {
        TuneInStreamTest::SetUp();
        tunein->SetTraceOn(1);
        dynamic_cast<CStreamProcessorTuneIn*>(tunein->StreamProcessor())->SetTraceOn(1);
    }
    void Play(const std::string& streamUrl) {
        directory.ServeFile("Tune.ashx?id=s1", directory.Url("s1.pls") + "\r\n");
        directory.ServeFile("s1.pls", "[playlist]\nNumberOfEntries=1\nFile1=" + streamUrl + "\nTitle1=Jazz FM\n");
        PlayStation(directory.Url("Tune.ashx?id=s1"));
    }
    // The station of that directory link alone in the playlist, started.
    void PlayStation(const std::string& directoryUrl) {
        auto record = std::make_unique<CStationItemTuneIn>();
        record->text1 = CQMString("s1");
        record->directoryUrl = CQMString(directoryUrl.c_str());
        tunein->AddPlaylistItem(CQMString(""), CQMString(""), CQMString("Jazz FM"), 0, std::move(record));
        tunein->HandlePlayTrack(0);
    }
    // All but the frames still waiting for the bytes behind them reach the audio system, on the
    // player's next rounds.
    bool Played(long long streamed) {
        return qmtest::WaitUntil([&] { return recorder->FrameBytes() > streamed - 4000; });
    }
    bool Ended() {
        return qmtest::WaitUntil([this] { return tunein->Playlist().NItems() == 0 && Traced("Listener thread shutdown OK"); });
    }
};

TEST_F(TuneInPlayTest, AStationWithoutMetadataIsPlayedToTheEndOfItsStream) {
    qmtest::IcyRadioServer station(Tone());
    station.CloseAfter(static_cast<long>(Tone().size()) * 2);
    Play("http://" + station.StreamAddress());
    ASSERT_TRUE(Ended());
    EXPECT_TRUE(Traced("Playlist URL received from provider: " + directory.Url("s1.pls")));
    EXPECT_TRUE(Traced("Beginning stream, no meta data"));
    EXPECT_FALSE(Traced("Skipping"));
    EXPECT_FALSE(Traced("ERROR:"));
    EXPECT_TRUE(Played(static_cast<long long>(Tone().size()) * 2));
    EXPECT_TRUE(CCallLog::Contains("ProcessMP3Frame(" + std::to_string(recorder->ID()) + ", " + std::to_string(station.Frames()[0].size())));
    EXPECT_TRUE(CCallLog::Contains("PlaybackMode(" + std::to_string(recorder->ID()) + ", 1)"));
    EXPECT_TRUE(Commanded(2003));
    EXPECT_TRUE(Traced("Starting Stream with "));
    // The stream asks for no metadata.
    ASSERT_FALSE(station.Requests().empty());
    EXPECT_EQ(station.Requests()[0].find("Icy-MetaData"), std::string::npos);
}

TEST_F(TuneInPlayTest, TheTitlesOfTheMetadataBlocksAreCutOutOfTheAudio) {
    // A station that announces its metadata unasked: every 1000 audio bytes a block, the first
    // with a title, the others empty.
    constexpr std::size_t kInterval = 1000;
    std::string title = "StreamTitle='Miles Davis - So What';";
    title.resize((title.size() + 15) / 16 * 16, '\0');
    std::string stream = "ICY 200 OK\r\nicy-name:Jazz\r\nicy-metaint:1000\r\n\r\n";
    const std::string audio = Tone() + Tone();
    for (std::size_t at = 0; at < audio.size(); at += kInterval) {
        stream += audio.substr(at, kInterval);
        if (at + kInterval <= audio.size()) stream += at == 0 ? static_cast<char>(title.size() / 16) + title : std::string(1, '\0');
    }
    qmtest::FakeHttpServer::Reply reply;
    reply.bytes = stream;
    reply.close = true;
    directory.ServeFileReply("jazz", reply);
    Play(directory.Url("jazz"));
    ASSERT_TRUE(Ended());
    EXPECT_TRUE(Traced("Beginning stream MetaInterval = 1000"));
    EXPECT_TRUE(Traced("ARTIST = Miles Davis   TRACK = So What"));
    EXPECT_FALSE(Traced("Skipping"));
    EXPECT_FALSE(Traced("ERROR:"));
    EXPECT_TRUE(Played(static_cast<long long>(audio.size())));
}

TEST_F(TuneInPlayTest, TheFrameFinderSkipsGarbageAndThePlayerRebuffersWhenItRunsDry) {
    qmtest::IcyRadioServer station(Tone());
    station.GarbageAfterFrames(20, "garbage!");
    station.CloseAfter(static_cast<long>(Tone().size()) * 2);
    recorder->SetMinBufferOK(0);
    Play("http://" + station.StreamAddress());
    ASSERT_TRUE(Ended());
    EXPECT_TRUE(Traced("Skipping 8 Bytes MC = 20"));
    EXPECT_FALSE(Traced("Invalid Frame"));
    // Before the player has started, lost sync empties the frame buffer: only some frames play.
    EXPECT_TRUE(qmtest::WaitUntil([this] { return recorder->NFrames() > 0; }));
    EXPECT_TRUE(qmtest::WaitUntil([this] { return Traced("Rebuffering..."); }));
    EXPECT_FALSE(Traced("Too Many Errors, changing split"));

    // Garbage after every frame: more than ten errors before a thousand clean frames.
    qmtest::IcyRadioServer noisy(Tone());
    noisy.GarbageAfterFrames(1, "garbage!");
    noisy.CloseAfter(static_cast<long>(Tone().size()));
    Play("http://" + noisy.StreamAddress());
    ASSERT_TRUE(Ended());
    EXPECT_TRUE(Traced("Too Many Errors, changing split"));

    // A sync word whose header is no frame's: its first byte goes, and the scan finds the next frame.
    qmtest::IcyRadioServer falseSync(Tone());
    falseSync.GarbageAfterFrames(20, std::string("\xFF\xE0\x00\x00", 4));
    falseSync.CloseAfter(static_cast<long>(Tone().size()));
    const int before = recorder->NFrames();
    Play("http://" + falseSync.StreamAddress());
    ASSERT_TRUE(Ended());
    EXPECT_TRUE(Traced("StreamProcessorTuneIn: Invalid Frame"));
    EXPECT_TRUE(Traced("Skipping 3 Bytes MC = "));
    EXPECT_TRUE(qmtest::WaitUntil([&] { return recorder->NFrames() > before; }));
}

// Bytes without a frame in them fill the receive buffer: the overflow is reported, the buffer
// emptied, and the frames after them play.
TEST_F(TuneInPlayTest, AReceiveBufferThatWouldOverflowIsEmptiedAndTheStreamGoesOn) {
    qmtest::FakeHttpServer::Reply reply;
    reply.bytes = "ICY 200 OK\r\nicy-name:Jazz\r\n\r\n" + std::string(250000, 'U') + Tone();
    reply.close = true;
    directory.ServeFileReply("jazz", reply);
    Play(directory.Url("jazz"));
    ASSERT_TRUE(Ended());
    EXPECT_EQ(CCallLog::Count("AssertWrap(.\\StreamProcessorTuneIn, "), 1);
    EXPECT_FALSE(Traced("ERROR:"));
    EXPECT_TRUE(qmtest::WaitUntil([this] { return recorder->NFrames() > 0; }));
}

// A station's title is the player's track while the station plays, and its report reaches the
// zones; it goes when the station stops.
TEST_F(TuneInPlayTest, TheStationsTitleIsThePlayersTrackWhileItPlays) {
    qmtest::IcyRadioServer station(Tone(), 1000);
    station.SetHeader(qmtest::IcyRadioServer::Header::MetadataUnasked);
    station.SetTitles({"Miles Davis - So What"});
    station.StallAfter(static_cast<long>(Tone().size()));
    Play("http://" + station.StreamAddress());
    CMP3Source& source = recorder->MP3Source();
    ASSERT_TRUE(qmtest::WaitUntil([&] { return NarrowText(source.CurrentTrackTitle()) == "So What"; }));
    EXPECT_EQ(NarrowText(source.CurrentTrackArtist()), "Miles Davis ");
    const std::string reported = "StateChanged(" + std::to_string(recorder->ID()) + ")";
    const int reports = CCallLog::Count(reported);
    Advance(501);
    EXPECT_TRUE(qmtest::WaitUntil([&] { return CCallLog::Count(reported) > reports; }));
    tunein->HandlePlaylistCommand(CInternetAudioService::kStopCommand, 0);
    ASSERT_TRUE(Ended());
    EXPECT_EQ(NarrowText(source.CurrentTrackTitle()), "");
    EXPECT_EQ(NarrowText(source.CurrentTrackArtist()), "");
}

// A changed state is reported after 100 ms while the player's pre-buffer fills, after 500 ms once
// it is full. The player rebuffers and starts again on a station that plays in real time, so
// that a whole round of the player comes after the clock moved.
TEST_F(TuneInPlayTest, StateReportsComeFasterWhileThePlayerPreBuffers) {
    const std::string reported = "StateChanged(" + std::to_string(recorder->ID()) + ")";
    const std::string started = "PlaybackMode(" + std::to_string(recorder->ID()) + ", 1)";
    for (const int preBuffer : {50, 100}) {
        SCOPED_TRACE(preBuffer);
        recorder->SetPreBufferPct(preBuffer);
        recorder->SetMinBufferOK(1);
        qmtest::IcyRadioServer station(Tone());
        station.PlayInRealTime(1);
        const int starts = CCallLog::Count(started);
        Play("http://" + station.StreamAddress());
        ASSERT_TRUE(qmtest::WaitUntil([&] { return CCallLog::Count(started) > starts; }));
        const int reports = CCallLog::Count(reported);
        Advance(101);
        recorder->SetMinBufferOK(0);
        ASSERT_TRUE(qmtest::WaitUntil([&] { return CCallLog::Count(started) > starts + 1; }));
        if (preBuffer < 100) {
            EXPECT_TRUE(qmtest::WaitUntil([&] { return CCallLog::Count(reported) > reports; }));
        } else {
            EXPECT_EQ(CCallLog::Count(reported), reports);
            Advance(400);
            EXPECT_TRUE(qmtest::WaitUntil([&] { return CCallLog::Count(reported) > reports; }));
        }
        tunein->HandlePlaylistCommand(CInternetAudioService::kStopCommand, 0);
        ASSERT_TRUE(Ended());
    }
}

TEST_F(TuneInPlayTest, FailuresEndTheListenerAndClearThePlaylist) {
    qmtest::IcyRadioServer refusing(Tone());
    refusing.SetHeader(qmtest::IcyRadioServer::Header::WithoutOk);
    Play("http://" + refusing.StreamAddress());
    ASSERT_TRUE(Ended());
    EXPECT_TRUE(Traced("ERROR: Server communication error"));

    // A station that goes silent after its header.
    qmtest::IcyRadioServer silent(Tone());
    silent.StallAfter(0);
    Play("http://" + silent.StreamAddress());
    ASSERT_TRUE(qmtest::WaitUntil([this] { return Traced("Beginning stream"); }));
    Ticking([this] { ASSERT_TRUE(Ended()); });
    EXPECT_TRUE(Traced("ERROR: Timeout (100 sec) waiting for inet radio receive."));
}

// The panel's threads change the playlist's records while the listener works; a listener that read
// its station outside the service's lock races with them, which ThreadSanitizer reports.
TEST_F(TuneInPlayTest, TheListenerCopiesItsStationUnderTheServiceLock) {
    qmtest::FakeHttpServer::Reply silent;
    silent.silent = true;
    directory.ServeFileReply("Tune.ashx?id=slow", silent);
    PlayStation(directory.Url("Tune.ashx?id=slow"));
    ASSERT_TRUE(qmtest::WaitUntil([this] { return Traced("Request for playlist URL sent to provider."); }));
    tunein->UpdateRecords([this](CTrackRecord& record) {
        if (auto* station = dynamic_cast<CStationItemTuneIn*>(&record)) station->directoryUrl = CQMString(directory.Url("Tune.ashx?id=s2").c_str());
    });
    tunein->HandlePlaylistCommand(CInternetAudioService::kStopCommand, 0);
    EXPECT_TRUE(Ended());
    EXPECT_TRUE(Traced("ERROR: Stopped"));
    const std::vector<std::pair<int, std::string>> asked = directory.Server().RequestLinks();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].second, "GET /Tune.ashx?id=slow HTTP/1.1");
}

}  // namespace
}  // namespace netaudiotest
