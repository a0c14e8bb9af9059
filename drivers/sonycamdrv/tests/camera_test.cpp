// The camera's worker with its viewers: started by the first, stopped with the last; its pictures,
// sound and position reaching them; a camera that cannot be reached or restarts, and the faults of
// its stream.
#include "sonycamfixture.h"

#include <cmath>
#include <filesystem>
#include <functional>

#include "varkel/runtime/videodecoder.h"

namespace qmtest {
namespace {

TEST_F(SonyCamTest, TheFirstViewerStartsOneWorkerAndTheLastOneStopsIt) {
    ASSERT_NO_FATAL_FAILURE(Start(CSonyCamera::kRZ30N));
    EXPECT_FALSE(camera->WorkerRunning());
    RecordingViewer* first = Attach();
    ASSERT_TRUE(PassUntil([&] { return first->NFrames() >= 2; }));
    RecordingViewer* second = Attach();
    ASSERT_TRUE(PassUntil([&] { return second->NFrames() >= 2; }));
    // Both viewers have pictures by now, so a count of one shows that the second shares the first
    // one's connection.
    EXPECT_EQ(sim->StreamsServed(), 1);
    Detach(second);
    EXPECT_TRUE(camera->WorkerRunning());
    Detach(first);
    EXPECT_FALSE(camera->WorkerRunning());
    EXPECT_EQ(camera->ConnectionState(), CNetworkCommThread::kClosed);
    // The worker clears these three flags as it leaves its loop, so their sum is 0 only once it
    // has ended in order.
    EXPECT_EQ(camera->IsConnected() + camera->IsConnecting() + camera->HasConnectionError(), 0);
    // The simulator sees the closed socket a little later than the camera closes it, hence the
    // wait.
    ASSERT_TRUE(PassUntil([&] { return sim->NLinks() == 0; }));
}

TEST_F(SonyCamTest, PicturesReachTheViewersAsTheCamerasJPEGsMarkedRecentOnlyAtFirst) {
    ASSERT_NO_FATAL_FAILURE(Start(CSonyCamera::kRZ30N));
    RecordingViewer* viewer = Attach();
    ASSERT_TRUE(PassUntil([&] { return viewer->NFrames() >= 3; }));
    std::string request;
    ASSERT_TRUE(sim->WaitForRequest(&request));
    const std::string host = "127.0.0.1:" + std::to_string(sim->Port());
    EXPECT_EQ(request, "GET http://" + host + "/image?speed=30&AudioIn=on HTTP/1.1\r\nHost: " + host +
                           "\r\nConnection: close\r\nCache-Control: no-cache\r\n\r\n");
    std::vector<std::uint8_t> jpeg;
    {
        std::lock_guard<std::mutex> lock(viewer->m_lock);
        jpeg = viewer->frames.back();
        EXPECT_EQ(viewer->recent.front(), 1);
    }
    int width = 0, height = 0, components = 0;
    ASSERT_TRUE(CVideoDecoder::GetJPEGDimensions(jpeg.data(), static_cast<int>(jpeg.size()), width, height, components));
    EXPECT_EQ(width, SonySncSimulator::kDefaultWidth);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height * 3);
    ASSERT_TRUE(CVideoDecoder::DecompressJPEG(jpeg.data(), static_cast<int>(jpeg.size()), pixels.data()));
    // A pixel away from the moving bar: blue, green, red.
    const std::uint8_t* corner = &pixels[(static_cast<std::size_t>(height / 2) * width + width - 1) * 3];
    // JPEG is lossy, so the colours are compared within 6 steps instead of exactly.
    EXPECT_NEAR(corner[0], SonySncSimulator::kBlue, 6);
    EXPECT_NEAR(corner[1], SonySncSimulator::kGreen, 6);
    EXPECT_NEAR(corner[2], SonySncSimulator::kRed, 6);

    // RecentFlag counts from the camera's construction and holds below 1500 ms, so moving the
    // clock by exactly 1500 is enough to end it.
    Advance(CSonyCamera::kRecentMs);
    // Waiting for a frame beyond this count makes sure that the flag checked last belongs to a
    // picture delivered after the clock moved.
    const int before = viewer->NFrames();
    ASSERT_TRUE(PassUntil([&] { return viewer->NFrames() > before; }));
    std::lock_guard<std::mutex> lock(viewer->m_lock);
    EXPECT_EQ(viewer->recent.back(), 0);
}

TEST_F(SonyCamTest, AViewerThatTakesNoJPEGFramesGetsNone) {
    ASSERT_NO_FATAL_FAILURE(Start(CSonyCamera::kRZ30N));
    RecordingViewer* plain = Attach();
    RecordingViewer* other = Attach();
    other->SetFlags(0);
    // Three frames at the first viewer prove that pictures were flowing, so the other one's zero
    // is not just a matter of timing.
    ASSERT_TRUE(PassUntil([&] { return plain->NFrames() >= 3; }));
    EXPECT_EQ(other->NFrames(), 0);
}

TEST_F(SonyCamTest, TheCamerasSoundReachesAViewerAsItsTone) {
    ASSERT_NO_FATAL_FAILURE(Start(CSonyCamera::kRZ25N));
    RecordingViewer* viewer = Attach(true);
    camera->SetAudioOn(1);
    ASSERT_TRUE(PassUntil([&] { return viewer->NSamples() >= 4000; }));
    std::lock_guard<std::mutex> lock(viewer->m_lock);
    // A 1 kHz tone at 8000 samples a second crosses zero twice every 8 samples, at its amplitude.
    int crossings = 0;
    double energy = 0;
    const std::vector<std::int16_t>& pcm = viewer->samples;
    // The first 1000 samples are left out, since the adaptive decoder starts from its reset state
    // and needs a while to follow the tone. The wait above guarantees the 4000 samples that this
    // loop indexes.
    for (std::size_t i = 1000; i < 4000; ++i) {
        if ((pcm[i - 1] < 0) != (pcm[i] < 0)) ++crossings;
        energy += static_cast<double>(pcm[i]) * pcm[i];
    }
    // Two crossings in 8 samples make 750 over the 3000 samples, and 710 to 790 pass.
    EXPECT_NEAR(crossings, 3000 / 4, 40);
    // The root mean square of a sine is its amplitude divided by the square root of 2.
    EXPECT_NEAR(std::sqrt(energy / 3000), SonySncSimulator::kToneAmplitude / std::sqrt(2.0), 800);
}

TEST_F(SonyCamTest, TheCamPosHeaderMovesThePercentAndIsBroadcastOnlyWhenItChanged) {
    sim = std::make_unique<SonySncSimulator>(CSonyCamera::kRZ30N);
    // Set before the camera starts, so the first picture already carries it. Pan 0x0990 is 2448,
    // or 100 percent; tilt 0x033C is 828, or 0; zoom 0x4000 is 16384, or 100.
    sim->SetPosition(0x0990, 0x033C, 0x4000);
    ASSERT_NO_FATAL_FAILURE(Start(CSonyCamera::kRZ30N));
    RecordingViewer* viewer = Attach();
    ASSERT_TRUE(PassUntil([&] { return viewer->NFrames() >= 4; }));
    // At least four pictures carried the same position, yet one entry is expected: repeats must
    // not be broadcast.
    EXPECT_EQ(viewer->Positions(), (std::vector<std::vector<int>>{{100, 0, 100}}));
    EXPECT_EQ(camera->Pan(), 0x0990);
    EXPECT_EQ(CCallLog::Count("BroadcastCamPos(" + std::to_string(camera->ID()) + ", 100, 0, 100)"), 1);
    // Pan 0xF670 is 63088, the 0 percent end; tilt 0 is the middle, 50 percent; zoom 0 stays 0.
    sim->SetPosition(0xF670, 0, 0);
    ASSERT_TRUE(PassUntil([&] { return viewer->Positions().size() == 2; }));
    EXPECT_EQ(viewer->Positions().back(), (std::vector<int>{0, 50, 0}));
}

TEST_F(SonyCamTest, AnUnreachableCameraIsTriedEveryPassAndCountsEachFailure) {
    ASSERT_NO_FATAL_FAILURE(StartOn(CSonyCamera::kRZ30N, FreePort()));
    Attach();
    ASSERT_TRUE(PassUntil([&] { return camera->GetStatistics().nConnectionFailures >= 3; }));
    const CGeneralCommThread::Statistics s = camera->GetStatistics();
    EXPECT_GE(s.nConnectionAttempts, s.nConnectionFailures);
    // One attempt at most can be under way when the numbers are read, so attempts equal failures
    // or exceed them by one.
    EXPECT_LE(s.nConnectionAttempts, s.nConnectionFailures + 1);
    EXPECT_EQ(camera->ConnectionState(), CNetworkCommThread::kConnectFailed);
}

TEST_F(SonyCamTest, ACameraThatRestartsIsConnectedAgainWhileTheViewerStays) {
    ASSERT_NO_FATAL_FAILURE(Start(CSonyCamera::kRZ30N));
    const std::uint16_t port = sim->Port();
    RecordingViewer* viewer = Attach();
    ASSERT_TRUE(PassUntil([&] { return viewer->NFrames() >= 2; }));
    sim.reset();
    // Either state may be seen: the link error comes first, and a failed attempt to connect again
    // can replace it before this looks.
    ASSERT_TRUE(PassUntil([&] { return camera->ConnectionState() == CNetworkCommThread::kLinkError ||
                                       camera->ConnectionState() == CNetworkCommThread::kConnectFailed; }));
    // The same port has to be used again, because the camera keeps the address it was started
    // with.
    sim = std::make_unique<SonySncSimulator>(CSonyCamera::kRZ30N, port);
    ASSERT_TRUE(sim->Listening());
    // Counted only after the restart, so the two further frames must come over the new connection.
    const int before = viewer->NFrames();
    ASSERT_TRUE(PassUntil([&] { return viewer->NFrames() >= before + 2; }));
    EXPECT_EQ(camera->ConnectionState(), CNetworkCommThread::kConnected);
    EXPECT_GE(camera->GetStatistics().nReceiveErrors, 1);
}

// Each fault of the camera's stream costs pictures or sound for a while; the worker goes on, the
// viewer never gets the bad part, and the stream's pictures and sound come again.
TEST_F(SonyCamTest, TheStreamsFaultsCostPicturesButTheWorkerGoesOn) {
    // One row of the table: make brings the fault on, end takes it back where it lasts, and trace
    // is the line to wait for, or null when none is checked.
    struct Fault {
        const char* what;
        std::function<void(SonySncSimulator&)> make, end;
        const char* trace;
    };
    const Fault faults[] = {
        {"no marker", [](SonySncSimulator& s) { s.LeaveOutMarker(true); }, [](SonySncSimulator& s) { s.LeaveOutMarker(false); },
         "WARNING: No Boundary at 100k"},
        {"a part larger than the buffer", [](SonySncSimulator& s) { s.SendOversizedPart(); }, {}, nullptr},
        {"a sound part without its end", [](SonySncSimulator& s) { s.SendUnendedAudio(); }, {}, nullptr},
        {"a link cut in a part", [](SonySncSimulator& s) { s.DropMidPart(); }, {}, nullptr},
    };
    ASSERT_NO_FATAL_FAILURE(Start(CSonyCamera::kRZ25N, true));
    RecordingViewer* viewer = Attach(true);
    camera->SetAudioOn(1);
    ASSERT_TRUE(PassUntil([&] { return viewer->NFrames() >= 2 && viewer->NSamples() > 0; }));
    for (const Fault& fault : faults) {
        fault.make(*sim);
        if (fault.trace) {
            EXPECT_TRUE(PassUntil([&] { return Traced(fault.trace); })) << fault.what;
        }
        // The one-shot faults have an empty function here, and calling an empty std::function
        // would throw.
        if (fault.end) fault.end(*sim);
        // Taken once the fault is over, so that only pictures and sound arriving after it count as
        // recovery.
        const int frames = viewer->NFrames(), samples = viewer->NSamples();
        EXPECT_TRUE(PassUntil([&] { return viewer->NFrames() >= frames + 3 && viewer->NSamples() > samples; })) << fault.what;
    }
    std::lock_guard<std::mutex> lock(viewer->m_lock);
    for (const std::vector<std::uint8_t>& frame : viewer->frames) {
        // Four bytes are needed for the reads below: a JPEG starts with FF D8 and ends with FF D9,
        // so a cut or joined picture would show here.
        ASSERT_GE(frame.size(), 4u);
        EXPECT_TRUE(frame[0] == 0xFF && frame[1] == 0xD8 && frame[frame.size() - 2] == 0xFF && frame.back() == 0xD9);
    }
}

// Walking the directory opens a descriptor of its own, which is counted too. It is there in every
// call, so differences between two counts stay right.
int OpenDescriptors() {
    int n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
    return n;
}

// Each receive error closes its socket: a camera that closes every link leaves none open behind.
TEST_F(SonyCamTest, ACameraThatClosesEveryLinkLeavesNoSocketOpen) {
    ASSERT_NO_FATAL_FAILURE(Start(CSonyCamera::kRZ30N));
    Attach();
    sim->Refuse(true);
    ASSERT_TRUE(PassUntil([&] { return camera->GetStatistics().nReceiveErrors >= 2; }));
    // Measured after two errors, when the descriptors that stay open in normal running already
    // exist.
    const int before = OpenDescriptors();
    const int errors = camera->GetStatistics().nReceiveErrors;
    // Thirty more closed links: one socket left behind by each would raise the count far above the
    // allowance of 2.
    ASSERT_TRUE(PassUntil([&] { return camera->GetStatistics().nReceiveErrors >= errors + 30; }));
    EXPECT_LE(OpenDescriptors(), before + 2);  // the link of the moment, at either end
}

TEST_F(SonyCamTest, TheBytesOfAPassAreCountedOnceWithTheSoundOn) {
    ASSERT_NO_FATAL_FAILURE(Start(CSonyCamera::kRZ25N));
    RecordingViewer* viewer = Attach(true);
    camera->SetAudioOn(1);
    ASSERT_TRUE(PassUntil([&] { return viewer->NFrames() >= 3; }));
    // This is the only viewer, so detaching it stops the worker and the statistics no longer
    // change while they are compared.
    Detach(viewer);
    const CGeneralCommThread::Statistics s = camera->GetStatistics();
    // No more than the simulator sent: the header and its parts.
    std::size_t sent = 0;
    // Each picture is built again for its size, with 400 bytes added for the headers and sound
    // sent along with it.
    for (int i = 0; i < sim->FramesSent(); ++i) sent += SonySncSimulator::Picture(i, 320, 240).size() + 400;
    // The sound path copies the same bytes into a second buffer; counting them there again would
    // push the total towards twice what was sent.
    EXPECT_LE(s.nBytesReceived, static_cast<int>(sent));
    EXPECT_GT(s.nReceives, 0);
}

}  // namespace
}  // namespace qmtest
