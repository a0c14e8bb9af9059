// The streaming music service's track player against the fake content gateway host (over the
// core's TCP transport) and a fake media host: tracks asked for their details and fetched in
// order, their frames fed to the player once its buffer allows, garbage skipped, a stalled or
// refused track, a station's next tracks, and tracks without details.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <mutex>
#include <thread>

#include "drivers/netaudiodrv/rhapsodyservice.h"
#include "drivers/netaudiodrv/sim/fakecontentgateway.h"
#include "drivers/netaudiodrv/tests/mp3frames.h"
#include "drivers/netaudiodrv/tests/servicefixture.h"
#include "platform/networkadapters.h"
#include "tests/support/fakehttpserver.h"
#include "tests/support/mp3tone.h"
#include "tests/support/waituntil.h"
#include "varkel/links/dwyrneltcpgateway.h"
#include "varkel/runtime/narrowtext.h"

namespace netaudiotest {
namespace {

using Service = CInternetAudioServiceRhapsody;

// The Content-Length comes from the full body, so a test that truncates this text or cuts the
// connection halfway gets a response that promises more bytes than arrive. The stalled and the cut
// track both rest on that.
std::string Answer(const std::string& body) {
    return "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

// Runs the real service and TCP transport against two local hosts: the gateway, which answers
// record requests, and the media host, which serves the MP3 bytes. Tests first register details
// and tracks, then call Play, and then watch the recorder, the trace and the requests received by
// the hosts.
class RhapsodyStreamTest : public ServiceTest {
protected:
    // The transport is installed and the gateway's answers are registered before the service is
    // built, so that its first request already finds both.
    void SetUp() override {
        ServiceTest::SetUp();
        ASSERT_TRUE(host.Listening());
        ASSERT_TRUE(media.Listening());
        platform::NetworkAdapter eth0;
        eth0.name = "eth0";
        eth0.hardwareAddress = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
        adapters = std::make_unique<platform::FakeNetworkAdapters>(std::vector<platform::NetworkAdapter>{eth0});
        transport = std::make_unique<CDwyrnelTcpGateway>(host.Address());
        CDwyrnelGateway::Install(transport.get());
        CQMMSG login(0, Service::kLoginReply);
        login.PutInt(0);
        login.PutInt(42);
        login.PutString(CQMString("session"));
        host.On(Service::kLoginRequest, login);
        CQMMSG accepted(0, Service::kAccountReply);
        accepted.PutInt(0);
        accepted.PutBYTE(1);
        accepted.PutString(CQMString("welcome"));
        host.On(Service::kAccountRequest, accepted);
        // Details are answered from m_details, looked up by the track id that follows three
        // integers in the request. Returning nullopt leaves a request to the replies registered
        // with On: the login and account requests get theirs that way, and so does a details
        // request for a track nobody has served.
        host.Answer([this](CQMMSG& request) -> std::optional<std::vector<CQMMSG>> {
            if (request.MessageID() != Service::kDetailsRequest) return std::nullopt;
            for (int i = 0; i < 3; ++i) request.X_GetInt();
            std::lock_guard lock(m_detailsLock);
            const auto found = m_details.find(NarrowText(request.GetString()));
            if (found == m_details.end()) return std::nullopt;
            return std::vector<CQMMSG>{found->second};
        });
        rhapsody = std::make_unique<Service>(recorder);
    }
    // The service goes first because it uses the gateway. The installed pointer is then cleared
    // before the transport it points to is freed, so that it never dangles.
    void TearDown() override {
        rhapsody.reset();
        CDwyrnelGateway::Install(nullptr);
        transport.reset();
        ServiceTest::TearDown();
    }

    std::string Url(const std::string& path) { return "http://" + media.Address() + "/" + path; }
    // The gateway's details of a track, in answer to the requests for it: its media URL on the
    // media host.
    void ServeDetails(const std::string& trackId) {
        // The fields must stay in this order, since the service reads them in sequence.
        CQMMSG details(Service::kDetailsSender, Service::kDetailsReply);
        details.PutInt(0);
        details.PutString(CQMString(trackId.c_str()));
        details.PutString(CQMString(Url(trackId + ".mp3").c_str()));
        details.PutInt(1);
        details.PutString(CQMString(("report " + trackId).c_str()));
        details.PutInt(7);
        details.PutString(CQMString(""));
        std::lock_guard lock(m_detailsLock);
        // emplace keeps an existing entry, so a second call for the same track id changes nothing.
        m_details.emplace(trackId, details);
    }
    // The answer is the whole raw response, status line included, so a test can also serve a
    // refusal. It is matched by the exact request line.
    void ServeTrack(const std::string& trackId, const std::string& answer) {
        qmtest::FakeHttpServer::Reply reply;
        reply.bytes = answer;
        media.On("GET /" + trackId + ".mp3 HTTP/1.1", reply);
    }
    // Track items (a station text makes station items), played from the first.
    void Play(const std::vector<std::string>& trackIds, const std::string& station = "") {
        for (const std::string& id : trackIds) {
            auto item = std::make_unique<CRhapsodyItem>();
            item->text1 = CQMString(station.c_str());
            item->text2 = CQMString(id.c_str());
            item->value1 = 60;
            // Just a station's items carry their media URL from the start. A plain track has none,
            // which is what makes the service ask the gateway for its details.
            if (!station.empty()) item->mediaUrl = CQMString(Url(id + ".mp3").c_str());
            rhapsody->AddPlaylistItem(CQMString("Artist"), CQMString("Album"), CQMString(id.c_str()), 60000, std::move(item));
        }
        // The order is reset once all items are in, and playing then starts at index 0.
        rhapsody->ResetPlayOrder();
        rhapsody->HandlePlayTrack(0);
    }
    std::vector<int> Fed() { return FedFrameLengths(recorder->ID()); }
    // The gateway's requests of that id so far.
    std::vector<std::unique_ptr<CQMMSG>> Requests(std::int16_t messageId) {
        // The host hands out each request once, so everything received is moved into taken before
        // filtering. Looking for one id therefore does not lose the requests of another, and a
        // later call returns the earlier matches again. The zero wait means that a request still
        // on its way is missed: poll when one is expected.
        for (std::unique_ptr<CQMMSG> request; host.WaitForRequest(&request, 0);) taken.push_back(std::move(request));
        std::vector<std::unique_ptr<CQMMSG>> found;
        for (const auto& request : taken)
            if (request->MessageID() == messageId) found.emplace_back(request->CreateCopy());
        return found;
    }
    // Stopped by the player's own stop (its start also stops the player first).
    bool Stopped() {
        return rhapsody->Playlist().State() == CDBPlaylist::kStopRequested &&
               CCallLog::Count(Call("PlayerCommand", recorder->ID(), 2000)) >= 2;
    }
    // What must not happen is given a few of the threads' passes.
    static void Passes() { std::this_thread::sleep_for(std::chrono::milliseconds(400)); }

    std::unique_ptr<platform::FakeNetworkAdapters> adapters;
    qmtest::FakeContentGateway host;
    qmtest::FakeHttpServer media;
    std::unique_ptr<CDwyrnelTcpGateway> transport;
    std::unique_ptr<Service> rhapsody;
    // Requests drained from the host so far, in order of arrival.
    std::vector<std::unique_ptr<CQMMSG>> taken;

private:
    // Guards m_details, which the gateway's answer handler reads while a test may be adding to it.
    std::mutex m_detailsLock;
    std::map<std::string, CQMMSG> m_details;  // by track id
};

TEST_F(RhapsodyStreamTest, TracksAreAskedForFetchedAndFedInOrderPastGarbageThenReported) {
    const std::string one = qmtest::Tone(1), two = qmtest::Tone(2);
    ServeDetails("t1");
    ServeDetails("t2");
    // The 100 bytes before the first frame must be skipped and reported without costing a frame of
    // the tone behind them.
    ServeTrack("t1", Answer(std::string(100, 'x') + one));
    ServeTrack("t2", Answer(two));
    Play({"t1", "t2"});
    std::vector<int> expected = FrameLengths(one);
    const std::vector<int> second = FrameLengths(two);
    expected.insert(expected.end(), second.begin(), second.end());
    ASSERT_TRUE(qmtest::WaitUntil([&] { return Stopped(); }, 20000)) << "the playlist's end stops playback";
    EXPECT_EQ(Fed(), expected);
    EXPECT_EQ(TraceCount("Bad MP3, skipped 100 bytes"), 1);
    // This shorter text also matches the report of 100 bytes, so a count of one shows that nothing
    // else was skipped, not even where the second track joins the first.
    EXPECT_EQ(TraceCount("Bad MP3, skipped"), 1);

    std::string request;
    ASSERT_TRUE(media.WaitForRequest(&request));
    EXPECT_EQ(request, "GET /t1.mp3 HTTP/1.1\r\nConnection: Keep-Alive\r\nHost: " + media.Address() + "\r\n\r\n");
    const auto details = Requests(Service::kDetailsRequest);
    ASSERT_EQ(details.size(), 2u);
    for (const auto& asked : details) {
        EXPECT_EQ(asked->SenderID(), Service::kDetailsSender);
        // Three integers precede the track id, as in the fixture's answer handler.
        for (int i = 0; i < 3; ++i) asked->X_GetInt();
    }
    EXPECT_EQ(NarrowText(details[0]->GetString()), "t1");
    EXPECT_EQ(NarrowText(details[1]->GetString()), "t2");
    EXPECT_TRUE(CCallLog::Contains("PlaybackMode(" + std::to_string(recorder->ID()) + ", 1)"));
    EXPECT_TRUE(Commanded(2003));

    // Each finished track's played seconds go to the gateway on idle passes.
    rhapsody->OnIdle();
    rhapsody->OnIdle();
    ASSERT_TRUE(qmtest::WaitUntil([&] { return Requests(Service::kPlayReport).size() == 2; })) << "two play reports";
    // Requests returns both reports again, so index 1 is the second track's. Its 2 seconds match
    // the length of that tone.
    auto report = std::move(Requests(Service::kPlayReport)[1]);
    for (int i = 0; i < 3; ++i) report->X_GetInt();
    EXPECT_EQ(NarrowText(report->GetString()), "t2");
    EXPECT_EQ(report->X_GetInt(), 2) << "seconds played";
    EXPECT_EQ(NarrowText(report->GetString()), "report t2");
}

TEST_F(RhapsodyStreamTest, PlaybackStartsOnlyOnTheNormalBufferThoughFramesCameBefore) {
    recorder->SetNormBufferOK(0);
    // The player still holds audio: the track goes on.
    recorder->SetOutBufferMSEC(1000);
    ServeDetails("t1");
    ServeTrack("t1", Answer(qmtest::Tone(1)));
    Play({"t1"});
    // Waiting for a frame first shows that the download works, so the missing 2003 can be put down
    // to the buffer alone.
    ASSERT_TRUE(qmtest::WaitUntil([&] { return recorder->NFrames() > 0; }));
    Passes();
    EXPECT_FALSE(Commanded(2003));
    recorder->SetNormBufferOK(1);
    EXPECT_TRUE(qmtest::WaitUntil([&] { return Commanded(2003); }));
}

TEST_F(RhapsodyStreamTest, ATrackIsFedOnlyWhilePlaying) {
    // With the player not ready for frames, playback gets going before one is fed, so the count is
    // still zero when the pause comes.
    recorder->SetReadyMP3Frame(0);
    ServeDetails("t1");
    ServeTrack("t1", Answer(qmtest::Tone(1)));
    Play({"t1"});
    ASSERT_TRUE(qmtest::WaitUntil([&] { return Commanded(2003) && rhapsody->Playlist().State() == CDBPlaylist::kPlaying; }));
    // The pause is set before the player is made ready; the other way round, frames could slip in
    // between and the zero below would fail.
    rhapsody->Playlist().SetState(CDBPlaylist::kPaused);
    recorder->SetReadyMP3Frame(1);
    Passes();
    EXPECT_EQ(recorder->NFrames(), 0);
    rhapsody->Playlist().SetState(CDBPlaylist::kPlaying);
    EXPECT_TRUE(qmtest::WaitUntil([&] { return recorder->NFrames() > 0; }));
}

TEST_F(RhapsodyStreamTest, AStalledTrackStopsPlaybackAfter45SecondsUnlessPaused) {
    const std::string tone = qmtest::Tone(2);
    ServeDetails("t1");
    qmtest::FakeHttpServer::Reply stalled;
    // The header takes 37 bytes plus the digits of the length, so 40 plus half the tone delivers
    // about half of the promised body.
    stalled.bytes = Answer(tone).substr(0, 40 + tone.size() / 2);
    // The callback adds no bytes and keeps the connection open, so the track ends by the timeout
    // and not by a closed connection.
    stalled.stream = [](std::string*) { return true; };
    media.On("GET /t1.mp3 HTTP/1.1", stalled);
    Play({"t1"});
    ASSERT_TRUE(qmtest::WaitUntil([&] { return recorder->NFrames() > 0; }));
    Passes();
    rhapsody->Playlist().SetState(CDBPlaylist::kPaused);
    // 50 seconds is past the 45 second limit, so it would trip the timeout if paused time counted.
    Advance(50000);
    Passes();
    EXPECT_FALSE(Traced("ERROR: Inactivity timeout.")) << "a paused player does not count";
    rhapsody->Playlist().SetState(CDBPlaylist::kPlaying);
    // Gives the threads time to notice that playing has resumed before the clock moves on by
    // exactly the limit.
    Passes();
    Advance(45000);
    EXPECT_TRUE(qmtest::WaitUntil([&] { return Stopped(); }));
    EXPECT_TRUE(Traced("ERROR: Inactivity timeout."));
}

TEST_F(RhapsodyStreamTest, ARefusedOrCutTrackEndsAndTheNextPlays) {
    const std::string tone = qmtest::Tone(1);
    for (const char* id : {"t1", "t2", "t3"}) ServeDetails(id);
    ServeTrack("t1", "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
    qmtest::FakeHttpServer::Reply cut;
    cut.bytes = Answer(tone);
    // Half of the bytes holds the header and part of the tone, so some frames are fed before the
    // connection closes.
    cut.cutAfter = static_cast<int>(cut.bytes.size() / 2);
    media.On("GET /t2.mp3 HTTP/1.1", cut);
    ServeTrack("t3", Answer(tone));
    Play({"t1", "t2", "t3"});
    ASSERT_TRUE(qmtest::WaitUntil([&] { return Stopped(); }, 20000));
    EXPECT_TRUE(Traced("ERROR: HTTP/1.1 404 Not Found"));
    EXPECT_TRUE(Traced("ERROR: Provider closed the connection before the whole track came."));
    const std::vector<int> fed = Fed(), whole = FrameLengths(tone);
    // How many frames of the cut track get through is not fixed, so just the tail is compared. The
    // size check also keeps the iterator arithmetic below within the vector.
    ASSERT_GT(fed.size(), whole.size()) << "part of the cut track, then the whole last one";
    EXPECT_EQ(std::vector<int>(fed.end() - static_cast<std::ptrdiff_t>(whole.size()), fed.end()), whole);
}

TEST_F(RhapsodyStreamTest, ThreeTracksInARowWithoutDetailsStopPlayback) {
    CQMMSG error(0, Service::kErrorReply);
    error.PutString(CQMString("No such track"));
    // No details are served here, so the fixture's handler passes these requests on to this error
    // reply.
    host.On(Service::kDetailsRequest, error);
    // Without repeat the two-item playlist would simply end after t2. With it, the stop must come
    // from the third failure in a row.
    rhapsody->Playlist().SetRepeat(1);
    Play({"t1", "t2"});
    ASSERT_TRUE(qmtest::WaitUntil([&] { return Stopped(); }));
    EXPECT_EQ(Requests(Service::kDetailsRequest).size(), 3u) << "t1, t2 and t1 again";
    EXPECT_TRUE(Traced("ERROR (Dwyrnel): Track Metadata request failed."));
    std::string request;
    EXPECT_FALSE(media.WaitForRequest(&request, 0));
}

TEST_F(RhapsodyStreamTest, AStationAsksForItsNextTrackAfterEachAndItsPlaylistEmptiesAtTheEnd) {
    const std::string one = qmtest::Tone(1), two = qmtest::Tone(1);
    ServeTrack("s1", Answer(one));
    ServeTrack("s2", Answer(two));
    CQMMSG next(0, Service::kStationItemReply);
    next.PutInt(0);
    for (const char* text : {"station-9", "s2", "Artist", "Album", "Second"}) next.PutString(CQMString(text));
    next.PutInt(60);
    next.PutString(CQMString(Url("s2.mp3").c_str()));
    next.PutString(CQMString("report"));
    next.PutInt(7);
    next.PutString(CQMString(""));
    next.PutBYTE(0);
    // The same reply answers every station request, so s2 can come again and again. The checks
    // below therefore ask for at least both tracks' frames and at least one request, not for exact
    // counts.
    host.On(Service::kStationTrackRequest, next);
    Play({"s1"}, "station-9");
    const std::size_t both = FrameLengths(one).size() + FrameLengths(two).size();
    ASSERT_TRUE(qmtest::WaitUntil([&] { return Fed().size() >= both; }, 20000));
    const auto asked = Requests(Service::kStationTrackRequest);
    ASSERT_FALSE(asked.empty());
    for (int i = 0; i < 3; ++i) asked[0]->X_GetInt();
    EXPECT_EQ(NarrowText(asked[0]->GetString()), "station-9");
    EXPECT_TRUE(Requests(Service::kDetailsRequest).empty()) << "a station's items come with their media URL";
    rhapsody->HandlePlaylistCommand(CInternetAudioService::kStopCommand, 0);
    EXPECT_EQ(rhapsody->Playlist().NItems(), 0);
}

}  // namespace
}  // namespace netaudiotest
