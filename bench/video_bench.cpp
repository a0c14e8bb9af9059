// The two numeric kernels of the MPEG-2 path: the 4:2:0 to RGB565 conversion of a whole picture,
// and one block through libmpeg2's IDCT slots, with the library's own IDCT for this processor
// beside ours; and the video window's whole paths: an MPEG-2 stream of 640 x 480 decoded and
// shown (with either IDCT), and a 640 x 480 JPEG frame onto the frame surface beside the plain
// decode of the same bytes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

extern "C" {
#include <mpeg2dec/mpeg2.h>
}

#include "brevant/graphics/jpegdecode.h"
#include "brevant/graphics/tests/jpegmaker.h"
#include "brevant/graphics/tests/pixelcheck.h"
#include "brevant/pages/video/mpeg2idct.h"
#include "brevant/pages/video/tests/mpeg2fixture.h"
#include "brevant/pages/video/videownd.h"
#include "common/qmmsg.h"
#include "platform/clock.h"
#include "brevant/pages/video/mpeg2slots.h"
#include "brevant/pages/video/yuvtorgb565.h"

namespace {

void BM_ConvertYuv420ToRgb565(benchmark::State& state) {
    int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    std::mt19937 random(9);
    std::vector<std::uint8_t> luma(width * height), cb(width * height / 4), cr(width * height / 4);
    for (auto* plane : {&luma, &cb, &cr})
        for (auto& sample : *plane) sample = static_cast<std::uint8_t>(random());
    const std::uint8_t* planes[3] = {luma.data(), cb.data(), cr.data()};
    const int strides[3] = {width, width / 2, width / 2};
    std::vector<std::uint16_t> picture(width * height);
    for (auto _ : state) {
        ConvertYuv420ToRgb565(planes, strides, picture.data(), 2 * width, width, height);
        benchmark::DoNotOptimize(picture.data());
    }
    state.SetItemsProcessed(state.iterations() * width * height);
}
BENCHMARK(BM_ConvertYuv420ToRgb565)->Args({640, 480})->Args({800, 480});

enum Idct { kLibrary, kOwn };
enum Density { kDense, kSparse };

// A block as the decoder hands it over: coefficients with 4 fraction bits.
std::int16_t* Coefficients(Density density) {
    static std::int16_t blocks[2][64];
    std::mt19937 random(1180);
    std::uniform_int_distribution<int> coefficient(-256 * 16, 255 * 16);
    std::int16_t* block = blocks[density];
    for (int i = 0; i < 64; ++i) block[i] = static_cast<std::int16_t>(density == kDense ? coefficient(random) : 0);
    if (density == kSparse) {
        block[0] = 600 * 16;
        block[1] = -40 * 16;
        block[2] = 12 * 16;
    }
    return block;
}

void UseSlots(Idct idct) {
    mpeg2_accel(MPEG2_ACCEL_DETECT);
    if (idct == kOwn)
        InstallOwnIdct();
    else
        RestoreLibraryIdct();
}

// Every call clears the block, so each one starts from a fresh copy.
void BM_IdctCopySlot(benchmark::State& state) {
    UseSlots(static_cast<Idct>(state.range(0)));
    const std::int16_t* coefficients = Coefficients(static_cast<Density>(state.range(1)));
    alignas(16) std::int16_t block[64];
    alignas(16) std::uint8_t picture[16 * 8] = {};
    for (auto _ : state) {
        std::memcpy(block, coefficients, sizeof block);
        mpeg2_idct_copy(block, picture, 16);
        benchmark::DoNotOptimize(picture);
    }
}

void BM_IdctAddSlot(benchmark::State& state) {
    UseSlots(static_cast<Idct>(state.range(0)));
    const std::int16_t* coefficients = Coefficients(static_cast<Density>(state.range(1)));
    alignas(16) std::int16_t block[64];
    alignas(16) std::uint8_t picture[16 * 8];
    std::memset(picture, 128, sizeof picture);
    for (auto _ : state) {
        std::memcpy(block, coefficients, sizeof block);
        mpeg2_idct_add(64, block, picture, 16);
        benchmark::DoNotOptimize(picture);
    }
}

void IdctCases(benchmark::internal::Benchmark* b) {
    b->ArgNames({"own", "sparse"});
    for (int density : {kDense, kSparse})
        for (int idct : {kLibrary, kOwn}) b->Args({idct, density});
}
BENCHMARK(BM_IdctCopySlot)->Apply(IdctCases);
BENCHMARK(BM_IdctAddSlot)->Apply(IdctCases);

constexpr int kVideoWidth = 640, kVideoHeight = 480, kStreamFrames = 15;
constexpr int kChunkBytes = 10000;

// A record as the link delivers it.
struct Received {
    Received(std::int16_t sink, std::int16_t id, const std::vector<std::uint8_t>& data) : wire(8 + data.size()) {
        const QMT_HEADER header{sink, id, static_cast<std::int32_t>(data.size())};
        std::memcpy(wire.data(), &header, sizeof header);
        std::memcpy(wire.data() + 8, data.data(), data.size());
    }
    CQMMSG Record() const { return CQMMSG(reinterpret_cast<const QMT_HEADER*>(wire.data())); }
    std::vector<std::uint8_t> wire;
};

// A shown video window of the picture's size on a screen without a display object.
struct VideoBench {
    VideoBench() : root(nullptr, {0, 0, 800, 480}, CQMWindow::kKindPlain) {
        video = new CVideoWnd(&root, {0, 0, kVideoWidth, kVideoHeight}, kVideoWidth, kVideoHeight, nullptr, 0, 1, 2, 1);
        root.AddChild(video);
        video->Show(1, 0);
    }
    void Deliver(std::int16_t id, const std::vector<std::uint8_t>& data) {
        const Received received(video->ID(), id, data);
        CQMMSG record = received.Record();
        video->OnMessage(&record);
    }
    pixeltest::Screen screen{false};
    platform::FakeClock clock;
    CQMWindow root;
    CVideoWnd* video;
};

std::vector<std::uint8_t> Chunk(int reset, const std::string& stream, std::size_t from, std::size_t count) {
    std::vector<std::uint8_t> data(12);
    const std::int32_t head[3] = {reset, static_cast<std::int32_t>(count), 0};
    std::memcpy(data.data(), head, sizeof head);
    data.insert(data.end(), stream.begin() + static_cast<std::ptrdiff_t>(from),
                stream.begin() + static_cast<std::ptrdiff_t>(from + count));
    return data;
}

// The stream in 10000-byte chunks, each followed by idle passes, the frames calm, so that no pass
// catches up by skipping B pictures; zeros behind the stream let its last picture complete. The
// pictures shown are the stream's less the two a reset hides.
void BM_Mpeg2StreamShown(benchmark::State& state) {
    UseSlots(static_cast<Idct>(state.range(0)));
    static const std::string stream = [] {
        std::string bytes = mpeg2test::Encode(kVideoWidth, kVideoHeight, kStreamFrames, [](int t) {
            return mpeg2test::WaveFrame(kVideoWidth, kVideoHeight, t);
        });
        return bytes.empty() ? bytes : bytes + std::string(3 * kChunkBytes, '\0');
    }();
    if (stream.empty()) {
        state.SkipWithError("mpeg2enc of mjpegtools is needed");
        return;
    }
    VideoBench bench;
    for (auto _ : state) {
        for (std::size_t at = 0; at < stream.size(); at += kChunkBytes) {
            const std::size_t count = std::min<std::size_t>(kChunkBytes, stream.size() - at);
            bench.Deliver(CVideoWnd::kMsgChunk, Chunk(at == 0, stream, at, count));
            bench.clock.Advance(600);
            for (int pass = 0; pass < 4; ++pass) {
                bench.clock.AdvanceCounts(platform::FakeClock::kFrequency / 60);
                bench.video->OnIdle(0);
            }
        }
    }
    state.SetItemsProcessed(state.iterations() * (kStreamFrames - 2));
    state.counters["pictures/s"] = benchmark::Counter(static_cast<double>(kStreamFrames - 2), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Mpeg2StreamShown)->ArgName("own")->Arg(kLibrary)->Arg(kOwn)->Unit(benchmark::kMillisecond);

const std::vector<std::uint8_t>& Jpeg640() {
    static const std::vector<std::uint8_t> jpeg =
        // A camera's picture: smooth shading and edges, tens of kilobytes as a camera sends them
        // (noise would make it larger than a record may be).
        MakeJpeg(kVideoWidth, kVideoHeight, [](int x, int y) {
            return Rgb8{x * 255 / kVideoWidth, y * 255 / kVideoHeight, (x / 64 + y / 48) % 2 ? 200 : 60};
        });
    return jpeg;
}

// A whole JPEG frame record to the picture on the screen, beside the decode alone below.
void BM_JpegFrameToTheFrame(benchmark::State& state) {
    VideoBench bench;
    bench.screen.Clear(0);
    bench.Deliver(CVideoWnd::kMsgFrame, Jpeg640());
    const platform::Surface& shown = bench.screen.Pixels();
    const std::uint8_t* row = shown.Row(kVideoHeight / 2);
    if (std::all_of(row, row + kVideoWidth * 2, [](std::uint8_t byte) { return byte == 0; })) {
        state.SkipWithError("the frame was not shown");
        return;
    }
    for (auto _ : state) bench.Deliver(CVideoWnd::kMsgFrame, Jpeg640());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_JpegFrameToTheFrame)->Unit(benchmark::kMillisecond);

void BM_DecodeJpegAlone(benchmark::State& state) {
    const std::vector<std::uint8_t>& jpeg = Jpeg640();
    std::vector<std::uint16_t> pixels(static_cast<std::size_t>(kVideoWidth) * kVideoHeight);
    for (auto _ : state) {
        DecodeJpeg(jpeg.data(), static_cast<int>(jpeg.size()), pixels.data(), kVideoWidth, kVideoHeight, 1);
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DecodeJpegAlone)->Unit(benchmark::kMillisecond);

}  // namespace
