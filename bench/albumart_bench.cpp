// Album cover thumbnails from a 500 x 500 cover, in one run: the way the album art list makes
// them (libjpeg decodes at a quarter of the size, then that is scaled to 50 x 50) beside a full
// decode reduced to 50 x 50 by area averaging. The ratio of the two goes on record.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/jpegdecode.h"
#include "brevant/graphics/tests/jpegmaker.h"
#include "brevant/pages/media/library/albumartitem.h"

namespace {

constexpr int kCover = 500;
constexpr int kThumb = CAlbumArtItem::kThumbSize;

// A cover with detail everywhere, so that no part of it decodes for free.
const std::vector<std::uint8_t>& Cover() {
    static const std::vector<std::uint8_t> jpeg = MakeJpeg(kCover, kCover, [](int x, int y) {
        return Rgb8{(x * 7 + y * 3) & 0xFF, (x * y) & 0xFF, (x ^ y) & 0xFF};
    });
    return jpeg;
}

void BM_ThumbnailReducedDecode(benchmark::State& state) {
    const std::vector<std::uint8_t>& jpeg = Cover();
    for (auto _ : state) {
        std::unique_ptr<CDIBDC> thumb = CAlbumArtItem::MakeThumbnail(jpeg.data(), static_cast<int>(jpeg.size()), nullptr);
        benchmark::DoNotOptimize(thumb);
    }
}
BENCHMARK(BM_ThumbnailReducedDecode)->Unit(benchmark::kMicrosecond);

void BM_ThumbnailFullDecodeAreaAverage(benchmark::State& state) {
    const std::vector<std::uint8_t>& jpeg = Cover();
    for (auto _ : state) {
        CDIBDC full(kCover, kCover);
        DecodeJpeg(jpeg.data(), static_cast<int>(jpeg.size()), full.GetPixelAddress(0, 0), full.GetRowPixels(), kCover,
                   1);
        std::unique_ptr<CDIBDC> thumb = full.CreateAreaScaledCopy(kThumb, kThumb, 0);
        thumb->DrawBevelEdge();
        benchmark::DoNotOptimize(thumb);
    }
}
BENCHMARK(BM_ThumbnailFullDecodeAreaAverage)->Unit(benchmark::kMicrosecond);

}  // namespace
