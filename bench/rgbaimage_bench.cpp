// The devices' picture preparation: a 1024 x 768 picture reduced to 120 x 120 (box filter) and to
// 240 x 320 (bilinear), and its 15-bit conversion, beside pixman doing the same on the same
// pixels, so that one run gives the ratio. pixman is linked into this program only.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstring>
#include <vector>

#include "drivers/deviceimage/rgbaimage.h"

namespace {

// Times CRGBAImage's resizing and 16-bit conversion in pairs with pixman. Both sides read the one
// picture that Picture() builds on its first call, which pixman gets by address through
// WrapPicture. Building the picture and setting up pixman's images and filters happen before the
// timed loops, and pixman writes into a buffer allocated once. Rates count target pixels, so the
// two halves of a pair must use the same size.
constexpr int kWidth = 1024;
constexpr int kHeight = 768;

CRGBAImage& Picture() {
    static CRGBAImage picture = [] {
        CRGBAImage image(kWidth, kHeight, 4);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                // Unsigned arithmetic wraps at 32 bits, so all four bytes vary, the one pixman
                // takes as alpha included: (1, 0) gives 0x9E3779B1 and (1, 1) gives 0x9E37E786.
                const std::uint32_t value = (static_cast<std::uint32_t>(x) * 2654435761u) ^ (static_cast<std::uint32_t>(y) * 40503u);
                std::memcpy(image.PixelAt(x, y), &value, 4);
            }
        return image;
    }();
    return picture;
}

pixman_image_t* WrapPicture() {
    // The pixels are not copied; they stay owned by the static picture, and the caller only unrefs
    // the wrapper. The stride of 4096 bytes relies on rows that follow each other without padding.
    return pixman_image_create_bits(PIXMAN_a8r8g8b8, kWidth, kHeight, reinterpret_cast<std::uint32_t*>(Picture().PixelAt(0, 0)), kWidth * 4);
}

void ResizeWith(benchmark::State& state, int width, int height) {
    const CRGBAImage& picture = Picture();
    for (auto _ : state) benchmark::DoNotOptimize(picture.Resize(width, height));
    state.SetItemsProcessed(state.iterations() * width * height);
}

// pixman scales the picture with the filter given, into a buffer of the target size.
void PixmanScale(benchmark::State& state, int width, int height, bool box) {
    pixman_image_t* source = WrapPicture();
    pixman_transform_t scale;
    // pixman's transform leads from target to source coordinates, so the factors are source over
    // target: for 120 x 120 they are 8.53 across and 6.4 down.
    pixman_transform_init_scale(&scale, pixman_double_to_fixed(double(kWidth) / width), pixman_double_to_fixed(double(kHeight) / height));
    pixman_image_set_transform(source, &scale);
    if (box) {
        int n = 0;
        // The two final arguments are subsample bits, giving two filter phases on each axis. n
        // receives the length of the parameter array.
        pixman_fixed_t* params = pixman_filter_create_separable_convolution(
            &n, pixman_double_to_fixed(double(kWidth) / width), pixman_double_to_fixed(double(kHeight) / height), PIXMAN_KERNEL_BOX,
            PIXMAN_KERNEL_BOX, PIXMAN_KERNEL_BOX, PIXMAN_KERNEL_BOX, 1, 1);
        pixman_image_set_filter(source, PIXMAN_FILTER_SEPARABLE_CONVOLUTION, params, n);
        // pixman_image_set_filter has made its own copy, so the array can go at once.
        free(params);
    } else {
        pixman_image_set_filter(source, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    }
    std::vector<std::uint32_t> out(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    pixman_image_t* target = pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, out.data(), width * 4);
    for (auto _ : state) {
        // The scaling itself happens here, as the transform and filter are only settings on the
        // source until it is composited.
        pixman_image_composite32(PIXMAN_OP_SRC, source, nullptr, target, 0, 0, 0, 0, 0, 0, width, height);
        benchmark::DoNotOptimize(out.data());
    }
    pixman_image_unref(target);
    pixman_image_unref(source);
    state.SetItemsProcessed(state.iterations() * width * height);
}

void BM_RGBAImageResizeBox(benchmark::State& state) { ResizeWith(state, 120, 120); }
void BM_PixmanResizeBox(benchmark::State& state) { PixmanScale(state, 120, 120, true); }
// Resize is given no filter, only a size, so the box flag on the pixman side has to be kept in
// step by hand.
void BM_RGBAImageResizeBilinear(benchmark::State& state) { ResizeWith(state, 240, 320); }
void BM_PixmanResizeBilinear(benchmark::State& state) { PixmanScale(state, 240, 320, false); }

void BM_RGBAImageTo16Bit(benchmark::State& state) {
    const CRGBAImage& picture = Picture();
    for (auto _ : state) benchmark::DoNotOptimize(picture.To16Bit(0x00FF0000));
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

// The same conversion by pixman: the picture over the background, into 5-5-5 pixels.
void BM_PixmanTo16Bit(benchmark::State& state) {
    pixman_image_t* source = WrapPicture();
    std::vector<std::uint16_t> out(static_cast<std::size_t>(kWidth) * kHeight);
    // pixman wants a stride that is a multiple of 4 bytes; 1024 x 2 = 2048 is one, but an odd
    // width would not give one.
    pixman_image_t* target = pixman_image_create_bits(PIXMAN_x1r5g5b5, kWidth, kHeight, reinterpret_cast<std::uint32_t*>(out.data()), kWidth * 2);
    const pixman_color_t blue{0, 0, 0xFFFF, 0xFFFF};
    pixman_image_t* background = pixman_image_create_solid_fill(&blue);
    for (auto _ : state) {
        // OVER blends with what the target holds, so the background is laid down anew in each
        // iteration; otherwise the picture would be blended over the previous result.
        pixman_image_composite32(PIXMAN_OP_SRC, background, nullptr, target, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
        pixman_image_composite32(PIXMAN_OP_OVER, source, nullptr, target, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
        benchmark::DoNotOptimize(out.data());
    }
    pixman_image_unref(background);
    pixman_image_unref(target);
    pixman_image_unref(source);
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

}  // namespace

BENCHMARK(BM_RGBAImageResizeBox)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PixmanResizeBox)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RGBAImageResizeBilinear)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PixmanResizeBilinear)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RGBAImageTo16Bit)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PixmanTo16Bit)->Unit(benchmark::kMicrosecond);
