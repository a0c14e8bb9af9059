// The PZ6112's tunnel against the camera's simulator: the channels with their headers, the
// exchange the camera leads, pictures joined from its packets, the keep-alive, the queued
// requests, the stop, and every failure shutting the tunnel down to be built again.
#include "vivotekfixture.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace qmtest {
namespace {

using Link = VivotekCameraSimulator::Link;

// Runs the PZ6112 component against its simulator and judges it by what the simulator recorded,
// what the viewer received and what was traced. Attaching a viewer sets the worker building the
// tunnel, and detaching the last one stops it. The core moves only in steps, so tests wait with
// PassUntil instead of sleeping, and the keep-alive test moves the clock by hand. The fault tests
// break a running tunnel and expect a second one to bring the pictures back without any call to
// the camera.
class VivotekTunnelTest : public VivotekTest {
protected:
    // The camera started with a viewer that has had its first pictures.
    void StartStreaming() {
        ASSERT_NO_FATAL_FAILURE(StartCamera());
        viewer = Attach();
        ASSERT_TRUE(PassUntil([&] { return viewer->NFrames() >= 3; }));
    }
    // The outgoing control channel is opened by one POST per tunnel, so counting these requests
    // counts the tunnels asked for so far. A count of 2 means the tunnel was built again.
    int Tunnels() {
        const std::vector<std::string> requests = cameraSim->Requests();
        return static_cast<int>(std::count_if(requests.begin(), requests.end(),
                                              [](const std::string& r) { return r.rfind("POST /cgi-bin/control.cgi ", 0) == 0; }));
    }
    RecordingViewer* viewer = nullptr;
};

TEST_F(VivotekTunnelTest, TheCameraLeadsTheTunnelToItsPictures) {
    // Set before the viewer attaches, so that the first pictures already carry level 40.
    cameraSim->SetMotion(40);
    ASSERT_NO_FATAL_FAILURE(StartStreaming());
    const std::vector<std::string> requests = cameraSim->Requests();
    ASSERT_GE(requests.size(), 3u);
    const std::string common = "User-Agent: VVTK (ver=40)\r\n";
    const std::string nocache = "Pragma: no-cache\r\nCache-Control: no-cache\r\nCookie: 1234QU/LLMONTQUILLMONT\r\n";
    // The order is fixed: the incoming control channel first, then the outgoing one, and the video
    // channel last.
    EXPECT_EQ(requests[0], "GET /cgi-bin/control.cgi HTTP/1.0\r\n" + common + "Accept: application/x-vvtk-tunnelled\r\n" + nocache + "\r\n");
    EXPECT_EQ(requests[1], "POST /cgi-bin/control.cgi HTTP/1.0\r\n" + common + nocache +
                               "Content-Type: application/x-vvtk-tunnelled\r\nContent-Length: 32767\r\n"
                               "Expires: Sun, 9 Jan 1972 00:00:00 GMT\r\n\r\n");
    EXPECT_EQ(requests[2], "GET /cgi-bin/downstream.cgi?SID=0 HTTP/1.0\r\n" + common + "Accept: */*\r\nHost: 127.0.0.1:" +
                               std::to_string(cameraSim->Port()) + "\r\n\r\n");
    const std::vector<VivotekCameraSimulator::Message> messages = cameraSim->Messages();
    EXPECT_EQ(Commands(messages), (std::vector<std::string>{"SETUP", "START_STREAM", "START_ALERT_MSG", "GET_LOCATION"}));
    ASSERT_EQ(messages.size(), 4u);
    // SETUP has no Session line, as the camera has not yet named a session. The later messages
    // that carry one use 4711.
    EXPECT_EQ(messages[0].text,
              "SETUP VCM/1.0\r\nCSeq: 1\r\nChDir: downstream\r\nChNo: vonly\r\nAccept: video/jpeg,video/mp4v,\r\nTransport: HTTP\r\n\r\n");
    EXPECT_EQ(messages[1].text, "START_STREAM VCM/1.0\r\nSession: 4711\r\nCSeq: 2\r\nChDir: downstream\r\n\r\n");
    EXPECT_EQ(messages[2].text, "START_ALERT_MSG VCM/1.0\r\nAlertMsg: md;all\r\n\r\n");
    // START_ALERT_MSG carries no CSeq and uses up no number, so this message is 3 and not 4. The
    // extra blank line at its end comes from an empty last argument, which still gets its line
    // break.
    EXPECT_EQ(messages[3].text, "GET_LOCATION VCM/1.0\r\nSession: 4711\r\nCSeq: 3\r\n\r\n\r\n");
    EXPECT_TRUE(cameraSim->BadMessages().empty()) << cameraSim->BadMessages().front();
    {
        // The frames and levels are guarded by the viewer's lock, which is held only while they
        // are read.
        std::lock_guard<std::mutex> lock(viewer->m_lock);
        const std::vector<std::uint8_t>& last = viewer->frames.back();
        bool sent = false;
        // Which picture came last depends on timing, so it is compared with every picture sent so
        // far. It has to equal one of them byte for byte, which shows the packets were joined
        // without loss.
        for (int n = 0; n < cameraSim->FramesSent(); ++n) sent |= VivotekCameraSimulator::Picture(n) == last;
        EXPECT_TRUE(sent);
        EXPECT_EQ(viewer->motion.back(), 40);
    }
    EXPECT_EQ(viewer->LastWidth(), 352);
    for (const char* line : {"CreateControlIn OK", "CreateControlOut OK", "CTRL IN: OPEN VCM VCM/1.0", "SEND64: SETUP VCM/1.0",
                             "Starting Video Stream", "Startup OK", "Video Socket Connected OK", "CTRL IN: START_STREAM_ACK",
                             "MOTION 40", "Packet OK at "})
        EXPECT_TRUE(Traced(line)) << line;
    EXPECT_FALSE(Traced("Connection ShutDown"));
}

TEST_F(VivotekTunnelTest, AKeepAliveGoesOutAfterTenSecondsWithoutOne) {
    ASSERT_NO_FATAL_FAILURE(StartStreaming());
    Advance(9000);
    // The worker gets its steps before the check; without them a missing KEEP_ALIVE would prove
    // nothing.
    Passes();
    EXPECT_FALSE(Sent("KEEP_ALIVE"));
    // 9000 + 1001 = 10001 milliseconds, just past the ten seconds.
    Advance(1001);
    ASSERT_TRUE(PassUntil([&] { return Sent("KEEP_ALIVE"); }));
    EXPECT_EQ(cameraSim->Messages().back().text, "KEEP_ALIVE VCM/1.0\r\n\r\n\r\n");
    EXPECT_TRUE(cameraSim->BadMessages().empty());
}

TEST_F(VivotekTunnelTest, QueuedRequestsReachTheCamerasScripts) {
    ASSERT_NO_FATAL_FAILURE(StartStreaming());
    camera->MoveFrame(-25, 25, 0, 0);
    camera->ZoomInOut(1);
    camera->ResMode(2);
    ASSERT_TRUE(PassUntil([&] { return cameraSim->Commands().size() >= 3; }));
    const std::vector<std::string> commands = cameraSim->Commands();
    // The scripts receive the requests in the order they were queued. The move gives x = 176 - 88
    // = 88 and y = 120 + 60 = 180.
    EXPECT_EQ(commands[0], "camctrl cam=1&x=88&y=180");
    EXPECT_EQ(commands[1], "camctrl zoom=wide");
    EXPECT_EQ(commands[2].rfind("setparam video_text=&video_color=1&video_size=5&", 0), 0u) << commands[2];
    EXPECT_EQ(camera->NQueued(), 0);
    // The pictures go on.
    const int before = viewer->NFrames();
    EXPECT_TRUE(PassUntil([&] { return viewer->NFrames() >= before + 2; }));
}

TEST_F(VivotekTunnelTest, StoppingClosesTheStreamWithTheNextSequenceNumbers) {
    ASSERT_NO_FATAL_FAILURE(StartStreaming());
    Detach(viewer);
    EXPECT_FALSE(camera->WorkerRunning());
    // The worker has already stopped, but the simulator may take its last message a little later,
    // so the test waits for it.
    ASSERT_TRUE(PassUntil([&] { return Sent("CLOSE"); }));
    const std::vector<VivotekCameraSimulator::Message> messages = cameraSim->Messages();
    // Four messages open the stream and two close it. STOP_STREAM and CLOSE are found from the
    // end, and their numbers 4 and 5 follow on from GET_LOCATION's 3.
    ASSERT_GE(messages.size(), 6u);
    const VivotekCameraSimulator::Message& stop = messages[messages.size() - 2];
    EXPECT_EQ(stop.text, "STOP_STREAM VCM/1.0\r\nSession: 4711\r\nCSeq: 4\r\nChDir: downstream\r\n\r\n");
    EXPECT_EQ(messages.back().text, "CLOSE VCM/1.0\r\nSession: 4711\r\nCSeq: 5\r\n\r\n\r\n");
    EXPECT_TRUE(cameraSim->BadMessages().empty());
    EXPECT_TRUE(Traced("Thread Shutdown"));
    EXPECT_EQ(camera->ConnectionState(), CNetworkCommThread::kClosed);
    // The simulator must see its channels closed too, not only the component report itself closed.
    EXPECT_TRUE(PassUntil([&] { return cameraSim->NLinks() == 0; }));
}

struct FaultCase {
    const char* what;
    std::function<void(VivotekCameraSimulator&)> fault;
    const char* trace;
    // Whether the fault also leaves an assertion in the call log. Malformed video data does; a
    // closed channel or an overlong control message is only traced.
    bool asserts;
};

class VivotekFaultTest : public VivotekTunnelTest, public testing::WithParamInterface<FaultCase> {};

TEST_P(VivotekFaultTest, TheTunnelShutsDownAndComesBackOnItsOwn) {
    const FaultCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartStreaming());
    c.fault(*cameraSim);
    // The shutdown is awaited first, so that the checks after it look at a tunnel that has really
    // gone down.
    ASSERT_TRUE(PassUntil([&] { return Traced("Connection ShutDown"); })) << c.what;
    EXPECT_TRUE(Traced(c.trace)) << c.what;
    EXPECT_EQ(Asserted(), c.asserts) << c.what;
    ASSERT_TRUE(PassUntil([&] { return Tunnels() >= 2; })) << c.what;
    // Counted only after the second tunnel was asked for, so the three further pictures show that
    // streaming resumed.
    const int before = viewer->NFrames();
    EXPECT_TRUE(PassUntil([&] { return viewer->NFrames() >= before + 3; })) << c.what;
    EXPECT_TRUE(cameraSim->BadMessages().empty()) << c.what;
}

// Two cases have no trace line of their own and name the general shutdown line, so there the
// expected assertion is the more telling check.
INSTANTIATE_TEST_SUITE_P(
    Faults, VivotekFaultTest,
    testing::Values(FaultCase{"control-in closed", [](VivotekCameraSimulator& s) { s.Close(Link::kControlIn); },
                              "Control Socket Shutdown by Server", false},
                    FaultCase{"video closed", [](VivotekCameraSimulator& s) { s.Close(Link::kVideo); }, "Video Socket Shutdown by Server", false},
                    FaultCase{"a packet shorter than its header", [](VivotekCameraSimulator& s) { s.SendShortPacket(); }, "Connection ShutDown", true},
                    FaultCase{"an oversized frame", [](VivotekCameraSimulator& s) { s.SendOversizedFrame(); }, "Connection ShutDown", true},
                    FaultCase{"a control message longer than the buffer", [](VivotekCameraSimulator& s) { s.SendLongControlMessage(); },
                              "Control message longer than 1022 bytes", false}));

TEST_F(VivotekTunnelTest, ASilentCameraFailsTheControlChannelAfterItsWait) {
    ASSERT_NO_FATAL_FAILURE(StartCamera());
    // Silenced before the viewer attaches, because attaching starts the tunnel and the very first
    // answer has to be missing.
    cameraSim->Silent(true);
    viewer = Attach();
    {
        // The worker waits for the answer inside one of its steps: the clock moves on beside it.
        std::atomic<bool> failed{false};
        std::thread ticking([&] {
            while (!failed.load()) {
                Advance(100);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
        const bool traced = PassUntil([&] { return Traced("CreateControlIn Failed"); });
        // Set whether or not the line was traced, so the ticking thread ends in either case.
        failed.store(true);
        ticking.join();
        // Asserted only after the join: a failing ASSERT returns at once, and destroying a thread
        // that is still joinable ends the whole program.
        ASSERT_TRUE(traced);
    }
    EXPECT_TRUE(Traced("Connection ShutDown"));
    cameraSim->Silent(false);
    // The viewer stayed attached throughout, so pictures must come once the camera answers again,
    // with no new start.
    ASSERT_TRUE(PassUntil([&] { return viewer->NFrames() >= 2; }));
}

}  // namespace
}  // namespace qmtest
