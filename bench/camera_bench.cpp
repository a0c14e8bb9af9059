// A camera's picture stream through the Sony driver's part splitter and the hand-over into a frame
// buffer, in frames per second: a recorded stream of 640 x 480 JPEG parts with their position
// headers and sound parts, fed in 64 KB reads as loopback would bring them. Its reference, in the
// same run: a plain memmem scan for the picture marker over the same bytes.
// Then the same stream served over loopback as fast as it is read, to the plug-in in a core of
// this process: the frames a viewer of the camera gets from the worker each second, and beside
// them the frames a panel client gets through the controller's camera service, acknowledging each.
// Both are bounded by the core's idle loop, which hands out the frames that queued since its last
// pass.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "common/messagesink.h"
#include "common/qmmsg.h"
#include "common/qmserver.h"
#include "drivers/sonycamdrv/sim/sonysncsimulator.h"
#include "drivers/sonycamdrv/sonycampos.h"
#include "drivers/sonycamdrv/sonycamstream.h"
#include "tests/support/fakehttpserver.h"
#include "tests/support/loopbackclientserver.h"
#include "tests/support/waituntil.h"
#include "varkel/displays/jpegbuffer.h"
#include "varkel/displays/videosink.h"
#include "varkel/displays/videosystem.h"
#include "varkel/house/house.h"
#include "varkel/panels/cameraservice.h"
#include "varkel/panels/clientserver.h"
#include "varkel/runtime/idlewake.h"
#include "varkel/system/system.h"

namespace {

constexpr int kFrames = 50;
constexpr int kReadBytes = 65536;
constexpr char kMarker[] = "Content-Type: image/jpeg";
constexpr char kHeader[] = "HTTP/1.0 200 OK\r\nContent-Type: multipart/x-mixed-replace;boundary=myboundary\r\n\r\n";
// Frames counted in each round of the benchmarks on loopback.
constexpr int kRoundFrames = 25;
constexpr std::int16_t kWindowSink = 2;

// Each picture with its sound part after it.
const std::vector<std::string>& RecordedParts() {
    static const std::vector<std::string> parts = [] {
        std::vector<std::string> made;
        for (int i = 0; i < kFrames; ++i) {
            const std::vector<std::uint8_t> jpeg = qmtest::SonySncSimulator::Picture(i, 640, 480);
            made.push_back("--myboundary\r\nContent-Type: image/jpeg\r\nCamPos: 01,00100020" + std::to_string(1000 + i) +
                           "\r\nContent-Length: " + std::to_string(jpeg.size()) + "\r\n\r\n" + std::string(jpeg.begin(), jpeg.end()) +
                           "\r\n--myboundary\r\nContent-Type: audio/32kadpcm\r\n\r\n" + std::string(160, '\x37') + "\r\n");
        }
        return made;
    }();
    return parts;
}

const std::string& RecordedStream() {
    static const std::string stream = [] {
        std::string bytes = kHeader;
        for (const std::string& part : RecordedParts()) bytes += part;
        return bytes;
    }();
    return stream;
}

class HandOver : public CSonyCamStream::Receiver {
public:
    void OnPicturePart(const std::uint8_t* part, int length) override {
        SonyCamPos pos;
        ReadCamPos(part, length, &pos);
        int start = 0, size = 0;
        if (CHTTPBuffer::FindJPEG(part, length, &start, &size)) {
            frame.SetData(part + start, size);
            ++frames;
        }
    }
    void OnPCM(const std::uint8_t*, int) override {}
    CJPEGBuffer frame;
    long frames = 0;
};

void BM_SplitAndHandOver(benchmark::State& state) {
    const std::string& stream = RecordedStream();
    CSonyCamStream splitter;
    HandOver handOver;
    for (auto _ : state) {
        splitter.Restart();
        for (std::size_t at = 0; at < stream.size();) {
            CHTTPBuffer& video = splitter.Video();
            const int n = video.Append(reinterpret_cast<const std::uint8_t*>(stream.data()) + at,
                                       static_cast<int>(std::min<std::size_t>(kReadBytes, stream.size() - at)));
            at += static_cast<std::size_t>(n);
            splitter.Received(n, true, handOver);
        }
    }
    state.SetItemsProcessed(handOver.frames);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.size()));
}
BENCHMARK(BM_SplitAndHandOver)->Unit(benchmark::kMillisecond);

void BM_MemmemScan(benchmark::State& state) {
    const std::string& stream = RecordedStream();
    long found = 0;
    for (auto _ : state) {
        const char* at = stream.data();
        const char* end = stream.data() + stream.size();
        while ((at = static_cast<const char*>(memmem(at, static_cast<std::size_t>(end - at), kMarker, sizeof kMarker - 1)))) {
            ++found;
            at += sizeof kMarker - 1;
        }
    }
    state.SetItemsProcessed(found);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.size()));
}
BENCHMARK(BM_MemmemScan)->Unit(benchmark::kMillisecond);

// The camera's web server playing the recording over and over, each part as soon as the last
// was taken, and the house's camera on it in a core of this process with the camera service.
class LoopbackCamera {
public:
    LoopbackCamera() {
        server.On("GET http://", Stream(), true);
        CHouse house;
        std::string error;
        if (!system.LoadPlugIn(QM_SONYCAM_PLUGIN) ||
            !ParseHouse(R"({ "components": [ { "name": "Camera", "type": 8012, "tcp": { "host": "127.0.0.1", "port": )" +
                            std::to_string(server.Port()) + R"( }, "settings": { "user": "admin", "password": "admin" } } ] })",
                        &house, &error) ||
            !system.BuildHouse(house))
            return;
        for (CSystemComponent* component : system.Components())
            if ((camera = dynamic_cast<CVideoSystem*>(component))) break;
        if (!camera) return;
        system.Start();
        m_loop = std::thread([this] {
            while (!m_bStop) {
                system.IdlePass();
                CIdleWake::Wait(kIdlePassMs);
            }
        });
        clients.AddService(service);
        ready = qmtest::StartOnLoopback(clients);
    }
    ~LoopbackCamera() {
        clients.Stop();
        m_bStop = true;
        if (m_loop.joinable()) m_loop.join();
        system.Stop();
    }

    qmtest::FakeHttpServer server;
    CSystem system;
    CVideoSystem* camera = nullptr;
    CCameraService service;
    CClientServer clients;
    bool ready = false;

private:
    // The core's idle loop as the gateway runs it: a pass at the latest this often, and at once
    // when a link took input.
    static constexpr std::uint32_t kIdlePassMs = 100;

    static qmtest::FakeHttpServer::Reply Stream() {
        qmtest::FakeHttpServer::Reply reply;
        reply.bytes = kHeader;
        reply.stream = [next = std::size_t{0}](std::string* part) mutable {
            *part = RecordedParts()[next++ % RecordedParts().size()];
            return true;
        };
        return reply;
    }

    std::atomic<bool> m_bStop{false};
    std::thread m_loop;
};

class CountingViewer : public CVideoSink {
public:
    int AcceptFrame(int) override { return 1; }
    void OnFrame(const CFrameData&) override { ++frames; }
    void OnAudio(const std::uint8_t*, int) override {}
    void OnCamPos(int, int, int, int) override {}
    std::atomic<long> frames{0};
};

// Rounds of kRoundFrames frames on the real clock; items are frames.
template <typename Frames, typename Pump>
void CountRounds(benchmark::State& state, Frames frames, Pump pump) {
    long counted = 0;
    for (auto _ : state) {
        const long target = frames() + kRoundFrames;
        if (!qmtest::SpinUntil([&] {
                pump();
                return frames() >= target;
            }, 60000))
            return state.SkipWithError("no frames");
        counted += kRoundFrames;
    }
    state.SetItemsProcessed(counted);
}

void BM_WorkerFrames(benchmark::State& state) {
    LoopbackCamera road;
    if (!road.ready) return state.SkipWithError("no camera");
    CountingViewer viewer;
    road.camera->AddViewer(&viewer);
    CountRounds(state, [&] { return viewer.frames.load(); }, [] {});
    road.camera->RemoveViewer(&viewer);
}
BENCHMARK(BM_WorkerFrames)->UseRealTime()->Iterations(4)->Unit(benchmark::kMillisecond);

// A video window's sink: every frame acknowledged as it comes.
class WindowSink : public CMessageSink {
public:
    explicit WindowSink(CQMServer& panel) : m_panel(panel) { SetID(kWindowSink); }
    void OnMessage(CQMMSG* record) override {
        if (record->MessageID() != 6080) return;
        ++frames;
        CQMMSG ack(kWindowSink, 6001);
        ack.PutInt(record->MessageSize());
        m_panel.Send(&ack);
    }
    long frames = 0;

private:
    CQMServer& m_panel;
};

void BM_PanelClientFrames(benchmark::State& state) {
    LoopbackCamera road;
    CQMServer panel;
    if (!road.ready || !qmtest::LogInTo(panel, road.clients)) return state.SkipWithError("no camera");
    WindowSink window(panel);
    panel.AddSink(&window);
    CQMMSG start(kWindowSink, 6018);
    for (std::int32_t value : {road.camera->ID(), static_cast<int>(kWindowSink), 640, 480, 7, 2}) start.PutInt(value);
    panel.Send(&start);
    CountRounds(state, [&] { return window.frames; }, [&] { panel.Pump(1); });
    panel.RemoveSink(&window);
    panel.Disconnect();
}
BENCHMARK(BM_PanelClientFrames)->UseRealTime()->Iterations(4)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
