// A camera's picture stream through the Sony driver's part splitter and the hand-over into a frame
// buffer, in frames per second: a recorded stream of 640 x 480 JPEG parts with their position
// headers and sound parts, fed in 64 KB reads as loopback would bring them. Its reference, in the
// same run: a plain memmem scan for the picture marker over the same bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "drivers/sonycamdrv/sim/sonysncsimulator.h"
#include "drivers/sonycamdrv/sonycampos.h"
#include "drivers/sonycamdrv/sonycamstream.h"
#include "varkel/displays/jpegbuffer.h"

namespace {

constexpr int kFrames = 50;
constexpr int kReadBytes = 65536;
constexpr char kMarker[] = "Content-Type: image/jpeg";

const std::string& RecordedStream() {
    static const std::string stream = [] {
        std::string bytes = "HTTP/1.0 200 OK\r\nContent-Type: multipart/x-mixed-replace;boundary=myboundary\r\n\r\n";
        for (int i = 0; i < kFrames; ++i) {
            const std::vector<std::uint8_t> jpeg = qmtest::SonySncSimulator::Picture(i, 640, 480);
            bytes += "--myboundary\r\nContent-Type: image/jpeg\r\nCamPos: 01,00100020" + std::to_string(1000 + i) +
                     "\r\nContent-Length: " + std::to_string(jpeg.size()) + "\r\n\r\n" + std::string(jpeg.begin(), jpeg.end()) +
                     "\r\n--myboundary\r\nContent-Type: audio/32kadpcm\r\n\r\n" + std::string(160, '\x37') + "\r\n";
        }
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

}  // namespace

BENCHMARK_MAIN();
