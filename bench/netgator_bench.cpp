// The NetGator input's MPEG-1 path: the fixture's stream (352 x 240) fed to the interface's
// decoder in the link's pieces, decoded to RGB and scaled to 320 x 240, in pictures a second,
// beside libmpeg2 decoding the same stream alone.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

extern "C" {
#include <mpeg2dec/mpeg2.h>
}

#include "brevant/pages/video/tests/mpeg2fixture.h"
#include "drivers/mpegcamdrv/netgatordecoder.h"
#include "drivers/mpegcamdrv/netgatorpicture.h"

namespace {

// The fixture as the server streams it: without its end code, over and over.
const std::string& Stream() {
    // Built on the first call and shared by both benchmarks, so encoding happens once. It stays
    // empty when the encoder gives nothing, which both check before their loops.
    static const std::string stream = [] {
        std::string mpeg = mpeg2test::Encode(352, 240, 24, [](int t) { return mpeg2test::WaveFrame(352, 240, t); }, 0);
        if (mpeg.size() >= 4) mpeg.resize(mpeg.size() - 4);
        return mpeg;
    }();
    return stream;
}

// Hands out the stream in order and wraps to its start. substr cuts the last piece short: 10000
// bytes in pieces of 4096 come as 4096, 4096 and 1808, then at is 0 again. An empty stream would
// give empty pieces for ever.
std::string NextPiece(std::size_t& at, std::size_t size) {
    const std::string piece = Stream().substr(at, size);
    at = at + size >= Stream().size() ? 0 : at + size;
    return piece;
}

void BM_NetGatorDecodeAndScale(benchmark::State& state) {
    if (Stream().empty()) {
        state.SkipWithError("mpeg2enc of mjpegtools is needed");
        return;
    }
    CNetGatorDecoder decoder;
    const std::string header = "HTTP/1.0 200 OK\r\nContent-Type: video/mpeg\r\n";
    // Fed once, before the timed loop; the wrap in NextPiece repeats only the MPEG bytes.
    decoder.Feed(reinterpret_cast<const std::uint8_t*>(header.data()), static_cast<int>(header.size()));
    std::size_t at = 0;
    std::vector<std::uint8_t> rgb;
    int width = 0, height = 0;
    for (auto _ : state) {
        while (!decoder.Decode(rgb, width, height, 1351680)) {
            const std::string piece = NextPiece(at, CNetGatorDecoder::kHandBytes);
            const auto* bytes = reinterpret_cast<const std::uint8_t*>(piece.data());
            // NextPiece has already moved on, so the same piece must be offered again after Drain
            // or the stream would have a gap.
            if (decoder.Feed(bytes, static_cast<int>(piece.size())) == CNetGatorDecoder::Fed::kFull) {
                decoder.Drain();
                decoder.Feed(bytes, static_cast<int>(piece.size()));
            }
        }
        const std::vector<std::uint8_t> scaled = netgator::ScalePicture(rgb, width, height, 320, 240, false);
        benchmark::DoNotOptimize(scaled.data());
    }
    // One iteration yields one picture, so the item rate reads as pictures a second.
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NetGatorDecodeAndScale)->Unit(benchmark::kMillisecond);

void BM_Libmpeg2Alone(benchmark::State& state) {
    if (Stream().empty()) {
        state.SkipWithError("mpeg2enc of mjpegtools is needed");
        return;
    }
    // Without mpeg2_convert the frames stay in YUV, so this loop holds neither RGB conversion nor
    // scaling.
    mpeg2dec_t* decoder = mpeg2_init();
    const mpeg2_info_t* info = mpeg2_info(decoder);
    std::size_t at = 0;
    // mpeg2_buffer keeps only pointers, so the piece must outlive an iteration: a picture can be
    // complete while bytes of it are still unparsed.
    std::string piece;
    for (auto _ : state) {
        for (bool shown = false; !shown;) {
            switch (mpeg2_parse(decoder)) {
                case STATE_BUFFER:
                    piece = NextPiece(at, CNetGatorDecoder::kHandBytes);
                    mpeg2_buffer(decoder, reinterpret_cast<std::uint8_t*>(piece.data()), reinterpret_cast<std::uint8_t*>(piece.data()) + piece.size());
                    break;
                case STATE_SLICE:
                    // display_fbuf is null until a picture is due in display order, so the first
                    // slices may show none and parsing goes on.
                    shown = info->display_fbuf != nullptr;
                    break;
                default: break;
            }
        }
        benchmark::DoNotOptimize(info->display_fbuf);
    }
    state.SetItemsProcessed(state.iterations());
    mpeg2_close(decoder);
}
BENCHMARK(BM_Libmpeg2Alone)->Unit(benchmark::kMillisecond);

}  // namespace
