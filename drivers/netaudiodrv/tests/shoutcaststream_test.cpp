// The radio's stream processor: the metadata cut out of the bytes and the frames taken from what
// is left, then whole against the simulated stream servers on loopback, with a server that
// refuses before the one that plays.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "common/qmmsg.h"
#include "drivers/netaudiodrv/shoutcastservice.h"
#include "drivers/netaudiodrv/shoutcaststream.h"
#include "drivers/netaudiodrv/sim/fakeshoutcastdirectory.h"
#include "drivers/netaudiodrv/sim/icyradioserver.h"
#include "tests/support/fakehttpserver.h"
#include "tests/support/mp3syntheticframe.h"
#include "tests/support/mp3tone.h"
#include "tests/support/plugincoretest.h"
#include "tests/support/waituntil.h"
#include "varkel/audio/dbplaylist.h"
#include "varkel/audio/playlistsink.h"
#include "varkel/audio/radioserver.h"
#include "varkel/audio/recordingaudiosystem.h"
#include "varkel/runtime/calllog.h"
#include "varkel/runtime/narrowtext.h"

namespace {

using qmtest::IcyRadioServer;
using Service = CInternetAudioServiceShoutCast;

const std::string& Tone() {
    static const std::string tone = qmtest::Tone(2);
    return tone;
}

struct State {
    std::string name, title, artist, status;
    int frameRate = 0, measuredRate = 0, third = 0, percent = 0;
};

class ShoutcastStreamTest : public qmtest::PluginCoreTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(LoadHouse(QM_NETAUDIODRV_PLUGIN, R"({ "components": [ { "name": "Recorder", "type": 5990 } ] })"));
        recorder = Component<CRecordingAudioSystem>("Recorder");
        ASSERT_NE(recorder, nullptr);
        service = std::make_unique<Service>(recorder);
        service->SetTraceOn(1);
    }
    void TearDown() override { service.reset(); }

    CStreamProcessorShoutCast& Processor() { return *static_cast<CStreamProcessorShoutCast*>(service->StreamProcessor()); }
    State GetState() {
        CQMMSG reply(0, 0);
        EXPECT_EQ(service->HandleGetState(&reply), 1);
        reply.ResetRead();
        State state;
        EXPECT_EQ(reply.X_GetInt(), 3001);
        CQMString text;
        reply.GetString(text);
        state.name = NarrowText(text);
        reply.GetString(text);
        state.title = NarrowText(text);
        reply.GetString(text);
        state.artist = NarrowText(text);
        reply.GetString(text);
        state.status = NarrowText(text);
        state.frameRate = reply.X_GetInt();
        state.measuredRate = reply.X_GetInt();
        state.third = reply.X_GetInt();
        state.percent = reply.X_GetInt();
        return state;
    }
    // The lengths of the frames the recorder was fed, in order.
    std::vector<int> FedLengths() const {
        std::vector<int> lengths;
        const std::string prefix = "ProcessMP3Frame(" + std::to_string(recorder->ID()) + ", ";
        for (const std::string& entry : CCallLog::Entries())
            if (entry.rfind(prefix, 0) == 0) lengths.push_back(std::stoi(entry.substr(prefix.size())));
        return lengths;
    }

    CRecordingAudioSystem* recorder = nullptr;
    std::unique_ptr<Service> service;
};

// The station's stream as a server sends it: frames with a metadata block after every interval.
std::string IcyStream(const std::vector<std::string>& frames, int interval, const std::vector<std::string>& blocks) {
    std::string audio;
    for (const std::string& frame : frames) audio += frame;
    std::string stream;
    std::size_t block = 0;
    for (std::size_t at = 0; at < audio.size(); at += static_cast<std::size_t>(interval)) {
        stream += audio.substr(at, static_cast<std::size_t>(interval));
        if (at + static_cast<std::size_t>(interval) > audio.size()) break;
        stream += blocks[std::min(block++, blocks.size() - 1)];
    }
    return stream;
}

void ServePlaylist(qmtest::FakeHttpServer& server, const std::string& first, const std::string& second) {
    const std::string pls = "[playlist]\r\nnumberofentries=2\r\nFile1=http://" + first + "\r\nFile2=http://" + second + "\r\nVersion=2\r\n";
    qmtest::FakeHttpServer::Reply reply;
    reply.bytes = "HTTP/1.0 200 OK\r\nContent-Type: audio/x-scpls\r\nContent-Length: " + std::to_string(pls.size()) + "\r\n\r\n" + pls;
    reply.close = true;
    server.On("GET /radio.pls HTTP/1.0", reply);
}

std::string TitleBlock(const std::string& title) {
    std::string text = "StreamTitle='" + title + "';";
    text.resize((text.size() + 15) / 16 * 16, '\0');
    return std::string(1, static_cast<char>(text.size() / 16)) + text;
}

TEST_F(ShoutcastStreamTest, MetadataIsCutOutAndTheFramesComeWholeWhateverTheReads) {
    const IcyRadioServer station(Tone());
    const std::vector<std::string> frames(station.Frames().begin(), station.Frames().begin() + 40);
    const std::string stream = IcyStream(frames, 1000, {TitleBlock("Artist - Song"), std::string(1, '\0')});
    for (const std::size_t read : {std::size_t{1}, std::size_t{7}, std::size_t{1000}, std::size_t{4096}}) {
        CStreamProcessorShoutCast processor(service.get());
        processor.SetMetaInterval(1000);
        for (std::size_t at = 0; at < stream.size(); at += read)
            processor.ProcessStream(reinterpret_cast<const std::uint8_t*>(stream.data()) + at, static_cast<int>(std::min(read, stream.size() - at)));
        std::vector<std::string> taken;
        for (CMP3Packet* packet = processor.Packets().GetFirstPacket(); packet; packet = processor.Packets().GetNextPacket())
            taken.emplace_back(reinterpret_cast<const char*>(packet->Data()), static_cast<std::size_t>(packet->Size()));
        // Frames wait while fewer than 2000 bytes are held, so the last few stay.
        ASSERT_GE(taken.size(), frames.size() - 8) << read;
        std::size_t first = 0;
        while (first < frames.size() && frames[first] != taken[0]) ++first;
        ASSERT_EQ(first, 0u) << read << " taken " << taken.size();
        for (std::size_t i = 0; i < taken.size(); ++i) EXPECT_TRUE(taken[i] == frames[i]) << read << " " << i;
    }
}

TEST_F(ShoutcastStreamTest, GarbageBetweenFramesIsSkipped) {
    const IcyRadioServer station(Tone());
    std::string stream;
    for (std::size_t i = 0; i < 30; ++i) stream += station.Frames()[i] + (i % 3 == 2 && i < 24 ? std::string("\x01\xff\x02garbage") : std::string());
    CStreamProcessorShoutCast processor(nullptr);
    processor.ProcessStream(reinterpret_cast<const std::uint8_t*>(stream.data()), static_cast<int>(stream.size()));
    std::vector<std::string> taken;
    for (CMP3Packet* packet = processor.Packets().GetFirstPacket(); packet; packet = processor.Packets().GetNextPacket())
        taken.emplace_back(reinterpret_cast<const char*>(packet->Data()), static_cast<std::size_t>(packet->Size()));
    // Each skip clears the packets taken before it while nothing plays: the frames after the
    // last garbage are left, whole and in order.
    ASSERT_GE(taken.size(), 2u);
    for (std::size_t i = 0; i < taken.size(); ++i) EXPECT_EQ(taken[i], station.Frames()[24 + i]) << i;
}

TEST(ShoutcastStreamRequestTest, TheIcyRequestLinesWithoutCompression) {
    const std::vector<std::string> lines = IcyRadioServer::Lines(CStreamProcessorShoutCast::StreamRequest("127.0.0.1:8000/live/radio"));
    const std::vector<std::string> expected = {"GET /live/radio HTTP/1.0", "Accept: */*", "User-Agent: RMA/1.0 (compatible; RealMedia)",
                                               "Icy-MetaData: 1", "Bandwidth: 50000", "ClientID: WinNT_5.1_6.0.10.505_RealPlayer_RN9GPD_en_UNK",
                                               "GUID: 00000000-0000-0000-0000-000000000000", "Language: en, *", "RegionData: 01970",
                                               "SupportsMaximumASMBandwidth: 1", "Connection: Keep-Alive", "Host: 127.0.0.1:8000/live/radio",
                                               "Accept-Language: en, *"};
    EXPECT_EQ(lines, expected);
}

TEST(ShoutcastStationTest, PlaylistFileEntriesWithoutTheScheme) {
    EXPECT_EQ(CStation::PlaylistStreams("[playlist]\r\nnumberofentries=2\r\nFile1=http://10.0.0.1:8000/live\r\nTitle1=A\r\n"
                                        "File2=10.0.0.2:80\nLength1=-1\r\nFile3=\r\nVersion=2\r\n"),
              (std::vector<std::string>{"10.0.0.1:8000/live", "10.0.0.2:80"}));
}

TEST_F(ShoutcastStreamTest, AFailingServerMakesTheNextOneTriedWhoseFramesReachThePlayer) {
    IcyRadioServer refusing(Tone());
    refusing.SetHeader(IcyRadioServer::Header::WithoutOk);
    IcyRadioServer playing(Tone(), 2000);
    playing.SetTitles({"Loopback Band - First Light"});
    qmtest::FakeHttpServer playlists;
    ServePlaylist(playlists, refusing.StreamAddress(), playing.StreamAddress());
    Processor().Station() = CStation(CQMString("Loopback Radio"), CQMString(playlists.Address().c_str()), CQMString("/radio.pls"));
    Processor().Start(3001);
    {
        // The listener's pause before the next server runs on the clock, which only the test moves.
        const qmtest::ClockTicker ticker(clock, 10);
        ASSERT_TRUE(qmtest::WaitUntil([&] { return recorder->NFrames() >= 40; }));
    }
    EXPECT_TRUE(qmtest::WaitUntil([&] { return GetState().title == "First Light"; }));
    const State state = GetState();
    EXPECT_EQ(state.artist, "Loopback Band ");
    EXPECT_EQ(state.name, "Loopback Radio");
    Processor().Stop();
    ASSERT_EQ(refusing.Requests().size(), 1u);
    ASSERT_EQ(playing.Requests().size(), 1u);
    const std::vector<std::string> lines = IcyRadioServer::Lines(playing.Requests()[0]);
    EXPECT_EQ(lines[0], "GET /stream HTTP/1.0");
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "Accept-Encoding: gzip"), 0);
    const std::vector<int> fed = FedLengths();
    ASSERT_GE(fed.size(), 40u);
    for (std::size_t i = 0; i < 40; ++i) EXPECT_EQ(fed[i], static_cast<int>(playing.Frames()[i].size())) << i;
    const std::string id = std::to_string(recorder->ID());
    EXPECT_TRUE(CCallLog::Contains("PlaybackMode(" + id + ", 1)"));
    EXPECT_TRUE(CCallLog::Contains("PlayerCommand(" + id + ", 2003)"));
    EXPECT_EQ(recorder->MP3Source().StateWord(), 3);
}

// A refusal, a header that outgrows the receive buffer, a server gone silent for 10 s (on the
// fake clock) and one that closes: each moves the listener on to the next server.
TEST_F(ShoutcastStreamTest, EachFailureOfAServerMovesOnToTheNext) {
    struct Case {
        const char* name;
        void (*script)(IcyRadioServer&);
    };
    const Case cases[] = {
        {"without OK", [](IcyRadioServer& s) { s.SetHeader(IcyRadioServer::Header::WithoutOk); }},
        {"endless header", [](IcyRadioServer& s) { s.SetHeader(IcyRadioServer::Header::Endless); }},
        {"stalled", [](IcyRadioServer& s) { s.StallAfter(6000); }},
        {"closed", [](IcyRadioServer& s) { s.CloseAfter(3000); }},
    };
    for (const Case& test : cases) {
        IcyRadioServer failing(Tone());
        test.script(failing);
        IcyRadioServer playing(Tone());
        qmtest::FakeHttpServer playlists;
        ServePlaylist(playlists, failing.StreamAddress(), playing.StreamAddress());
        Processor().Station() = CStation(CQMString("Loopback Radio"), CQMString(playlists.Address().c_str()), CQMString("/radio.pls"));
        Processor().Start(3001);
        ASSERT_TRUE(qmtest::WaitUntil([&] { return failing.Requests().size() == 1; })) << test.name;
        // Time passes only when moved; the stalled server's silence grows with it.
        EXPECT_TRUE(qmtest::WaitUntil([&] {
            Advance(500);
            return playing.Requests().size() == 1;
        })) << test.name;
        Processor().Stop();
    }
}

TEST_F(ShoutcastStreamTest, PlayAndStopCommandsStartAndEndTheStation) {
    IcyRadioServer playing(Tone());
    qmtest::FakeHttpServer playlists;
    ServePlaylist(playlists, playing.StreamAddress(), playing.StreamAddress());
    Processor().Station() = CStation(CQMString("Loopback Radio"), CQMString(playlists.Address().c_str()), CQMString("/radio.pls"));
    EXPECT_EQ(service->HandlePlaylistCommand(Service::kPlayCommand, 0), 1);
    EXPECT_EQ(service->Playlist().State(), CDBPlaylist::kPlaying);
    ASSERT_TRUE(qmtest::WaitUntil([&] { return GetState().status == "Streaming"; }));
    EXPECT_EQ(service->HandlePlaylistCommand(Service::kStopCommand, 0), 1);
    EXPECT_FALSE(Processor().IsRunning());
    EXPECT_EQ(service->Playlist().State(), CDBPlaylist::kStopRequested);
    EXPECT_TRUE(CCallLog::Contains("PlayerCommand(" + std::to_string(recorder->ID()) + ", 2000)"));
    const State stopped = GetState();
    EXPECT_EQ(stopped.status, "Stopped");
    EXPECT_EQ(stopped.title, "");
    EXPECT_EQ(stopped.percent, 0);
    EXPECT_EQ(stopped.name, "Loopback Radio");
}

// A favourite is only a name: the directory's station search gives its id, the id its playlist.
TEST_F(ShoutcastStreamTest, AFavouritePlaysThroughTheStationSearch) {
    qmtest::FakeShoutcastDirectory directory;
    IcyRadioServer playing(Tone());
    directory.AddStation("Drum & Bass", 502, "Liquid Funk Radio");
    directory.SetStreams(502, {playing.StreamAddress()});
    service->Settings().Set(Service::kDirectoryHostSetting, directory.Address());
    service->Settings().Set(Service::kStationHostSetting, directory.Address());
    CRadioServer::Instance().Clear();
    CRadioServer::Instance().AddStationToFavorites(CQMString("Drum & Bass"), CQMString("Liquid Funk Radio"));
    EXPECT_EQ(service->PlayListItem(Service::kFavoriteStation, 0, nullptr, 7), 1);
    ASSERT_TRUE(qmtest::WaitUntil([&] { return recorder->NFrames() > 10; }));
    // The station holds the player: another service taking it ends the station's stream.
    EXPECT_EQ(recorder->ActiveService(), service.get());
    recorder->SetActiveService(nullptr);
    EXPECT_FALSE(Processor().IsRunning());
    CRadioServer::Instance().Clear();
    const std::vector<std::string> lines = directory.RequestLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(qmtest::FakeShoutcastDirectory::QueryValue(lines[0], "search"), "Liquid Funk Radio");
    EXPECT_NE(lines[0].find("search=Liquid+Funk+Radio"), std::string::npos);
    EXPECT_EQ(lines[1].rfind("GET /sbin/tunein-station.pls?id=502&k=", 0), 0u);
    EXPECT_EQ(playing.Requests().size(), 1u);
}

// Every server failing gets a new list; a list that cannot be had ends the listener, while the
// player goes on until the station is stopped.
TEST_F(ShoutcastStreamTest, AllServersFailingGetANewListOnceThenTheListenerEnds) {
    IcyRadioServer first(Tone()), second(Tone());
    first.SetHeader(IcyRadioServer::Header::WithoutOk);
    second.SetHeader(IcyRadioServer::Header::WithoutOk);
    const std::string pls = "[playlist]\r\nFile1=http://" + first.StreamAddress() + "\r\nFile2=http://" + second.StreamAddress() + "\r\n";
    std::atomic<int> served{0};  // before the server, whose thread counts on it
    qmtest::FakeHttpServer playlists;
    playlists.Answer([&](const std::string&) {
        qmtest::FakeHttpServer::Reply reply;
        // The first two lists name the servers, the third nothing.
        reply.bytes = "HTTP/1.0 200 OK\r\n\r\n" + (served++ < 2 ? pls : std::string());
        reply.close = true;
        return std::optional(reply);
    });
    Processor().Station() = CStation(CQMString("Loopback Radio"), CQMString(playlists.Address().c_str()), CQMString("/radio.pls"));
    Processor().Start(3001);
    {
        // The listener's pauses between servers run on the clock, which only the test moves.
        const qmtest::ClockTicker ticker(clock, 10);
        ASSERT_TRUE(qmtest::WaitUntil([&] { return GetState().status == "Failed to Refresh Server List"; }));
    }
    EXPECT_EQ(served.load(), 3);
    EXPECT_EQ(first.Requests().size(), 2u);
    EXPECT_EQ(second.Requests().size(), 2u);
    EXPECT_EQ(GetState().percent, 100);
    EXPECT_TRUE(Processor().IsRunning());
    Processor().Stop();
}

// A now-playing sink hears, in order, what the service tells it.
class RecordingSink : public CPlaylistSink {
public:
    void OnClear() override { calls.push_back("clear"); }
    void OnLine1(const CQMString& text) override { calls.push_back("line1 " + NarrowText(text)); }
    void OnLine2(const CQMString& text) override { calls.push_back("line2 " + NarrowText(text)); }
    void OnProgress(int percent) override { calls.push_back("progress " + std::to_string(percent)); }
    void OnPlayState(int playing) override { calls.push_back("playing " + std::to_string(playing)); }
    std::vector<std::string> calls;
};

TEST_F(ShoutcastStreamTest, ASinkIsToldWhatPlaysAndTheServiceHasAPictureOfItsOwn) {
    service->UpdateNowPlaying("First Light", "Loopback Band ", "Player Buffering", -1, -1, -1, 40, 0x32ff32);
    for (const int state : {CDBPlaylist::kStopRequested, CDBPlaylist::kPlaying}) {
        service->Playlist().SetState(state);
        RecordingSink sink;
        EXPECT_EQ(service->HandleUpdateSink(&sink), 1);
        const std::vector<std::string> expected = {"clear", "line1 Loopback Band ", "line2 First Light", "progress 40",
                                                   state == CDBPlaylist::kPlaying ? "playing 1" : "playing 0"};
        EXPECT_EQ(sink.calls, expected);
    }
    EXPECT_EQ(service->HandleUpdateSink(nullptr), 0);
    CAudioService& base = *service;
    EXPECT_EQ(base.HasStaticAlbumArt(), 1);
    EXPECT_EQ(NarrowText(base.StaticAlbumArtPath()), "C:\\QUILLMONT\\APPLET\\ICONS\\MISC\\SHOUTCAST.JPG");
}


// A processor whose listener found no station and ended: the test hands it the stream as its
// listener would, while its player feeds the recorder.
class ShoutcastPlayerTest : public ShoutcastStreamTest {
protected:
    void SetUp() override {
        ShoutcastStreamTest::SetUp();
        recorder->SetNormBufferOK(0);
        recorder->SetNormBufferPct(30);
        recorder->SetPreBufferPct(50);
        Processor().Start(3001);
        ASSERT_TRUE(qmtest::WaitUntil([&] { return GetState().status == "Cannot Find any Stream Servers"; }));
    }
    void TearDown() override {
        Processor().Stop();
        ShoutcastStreamTest::TearDown();
    }
    void Stream(const std::string& bytes) {
        Processor().ProcessStream(reinterpret_cast<const std::uint8_t*>(bytes.data()), static_cast<int>(bytes.size()));
    }
    // Streams frames in rounds, each played away before the next: a pass of the player that
    // began after the first round has looked at the time since it last broadcast the state (a
    // pass plays what is there, so one pass could take two rounds only by a hair's breadth).
    void Feed() {
        for (int round = 0; round < 3; ++round) {
            const int before = recorder->NFrames();
            Stream(qmtest::SyntheticFrames(10, 9, '\x22'));
            ASSERT_TRUE(qmtest::WaitUntil([&] { return recorder->NFrames() > before && Processor().Packets().Count() == 0; }));
        }
    }
    int Broadcasts() const { return CCallLog::Count("StateChanged(" + std::to_string(recorder->ID()) + ")"); }
    // The state is broadcast once more time than the pace has passed, not before.
    void ExpectPace(std::uint32_t pace) {
        Advance(1000);
        Feed();
        const int before = Broadcasts();
        Advance(pace - 10);
        Feed();
        EXPECT_EQ(Broadcasts(), before) << pace;
        Advance(20);
        Feed();
        EXPECT_EQ(Broadcasts(), before + 1) << pace;
    }
    int Commands(int command) const {
        return CCallLog::Count("PlayerCommand(" + std::to_string(recorder->ID()) + ", " + std::to_string(command) + ")");
    }
};

TEST_F(ShoutcastPlayerTest, ThePlayerBuffersStartsAndRebuffersReportingTheStateAtItsPace) {
    Feed();
    State state = GetState();
    EXPECT_EQ(state.status, "Buffering 30%");
    EXPECT_EQ(state.percent, 30);
    ExpectPace(500);

    // The audio system's buffer fills: the stream starts, and while the player pre-buffers the
    // state goes out more often.
    recorder->SetNormBufferOK(1);
    Feed();
    EXPECT_EQ(recorder->MP3Source().StateWord(), 3);
    EXPECT_TRUE(CCallLog::Contains("PlaybackMode(" + std::to_string(recorder->ID()) + ", 1)"));
    EXPECT_EQ(Commands(2003), 1);
    state = GetState();
    EXPECT_EQ(state.status, "Player Buffering");
    EXPECT_EQ(state.percent, 50);
    ExpectPace(100);
    recorder->SetPreBufferPct(100);
    Feed();
    EXPECT_EQ(GetState().status, "Streaming");

    // The stream runs dry: the player stops and buffers again, then starts once more.
    const int stops = Commands(2000);
    recorder->SetMinBufferOK(0);
    ASSERT_TRUE(qmtest::WaitUntil([&] { return Commands(2000) == stops + 1; }));
    EXPECT_EQ(GetState().status, "Buffering");
    recorder->SetMinBufferOK(1);
    Feed();
    EXPECT_EQ(Commands(2003), 2);
}

// The frame bit rate is the mean of the last hundred frames' rates; the measured rate counts the
// bytes that came since it was last measured, more than a second before.
TEST_F(ShoutcastPlayerTest, TheFrameRateIsTheMeanOfTheLastHundredFramesAndTheMeasuredRateTheBytesThatCame) {
    Advance(2000);
    Stream(qmtest::SyntheticFrames(300, 9, '\x22'));
    EXPECT_EQ(GetState().measuredRate, 300 * 417 * 8 / 2 / 10 * 10);
    EXPECT_EQ(GetState().frameRate, 128000);
    EXPECT_EQ(GetState().third, 44100);
    Stream(qmtest::SyntheticFrames(150, 5, '\x22'));
    EXPECT_EQ(GetState().frameRate, 64000);
}

// Past 100,000 packets not yet played the oldest goes for each new one.
TEST_F(ShoutcastStreamTest, ThePacketsNotYetPlayedAreCappedOldestFirst) {
    CStreamProcessorShoutCast processor(nullptr);
    std::string frames;
    for (int i = 0; i < CStreamProcessorShoutCast::kMaxPackets + 100; ++i) {
        frames += qmtest::SyntheticFrame(5, static_cast<char>(1 + i % 100));
        if (frames.size() < 20000) continue;
        processor.ProcessStream(reinterpret_cast<const std::uint8_t*>(frames.data()), static_cast<int>(frames.size()));
        frames.clear();
    }
    processor.ProcessStream(reinterpret_cast<const std::uint8_t*>(frames.data()), static_cast<int>(frames.size()));
    ASSERT_EQ(processor.Packets().Count(), CStreamProcessorShoutCast::kMaxPackets + 1);
    // The packets left are consecutive frames, the first of them no longer the stream's first.
    std::vector<int> fills;
    for (CMP3Packet* packet = processor.Packets().GetFirstPacket(); packet; packet = processor.Packets().GetNextPacket())
        fills.push_back(packet->Data()[4]);
    EXPECT_NE(fills.front(), 1);
    for (std::size_t i = 1; i < fills.size(); ++i)
        if (fills[i] != fills[i - 1] % 100 + 1) FAIL() << i;
}

}  // namespace
