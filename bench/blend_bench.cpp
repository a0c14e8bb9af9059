// Whole-screen (800x480 RGB565) alpha blends (straight, premultiplied, constant) and a bilinear scale of the off-screen surface beside
// the same operations done by pixman on the same pixels, so that one run gives the ratio.
// pixman is linked into this program only, never into the system.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <memory>
#include <vector>

#include "brevant/graphics/alphadibdc.h"
#include "brevant/graphics/dibdc.h"

namespace {

// Timings come in pairs that start from identical pixels: one function calls a CDIBDC method, its
// partner wraps the same kind of buffers as pixman images and composites them. Paint and
// PaintAlpha fill the buffers before the timed loop, and Screens or PremultipliedScreens owns them
// until the run ends. The blends never repaint the destination between iterations, so each one
// works on the previous result. The two scalers instead produce a fresh image per iteration.
// Throughput is reported as destination pixels, kPixels per iteration.
constexpr int kWidth = 800;
constexpr int kHeight = 480;
constexpr std::int64_t kPixels = kWidth * kHeight;

// The products wrap as unsigned values and the cast keeps their low 16 bits, giving a repeatable
// pattern. The seed only shifts rows: row y with seed 2 equals row y + 1 with seed 1.
void Paint(CDIBDC& dib, int seed) {
    for (int y = 0; y < dib.m_height; ++y)
        for (int x = 0; x < dib.m_width; ++x)
            *dib.GetPixelAddress(x, y) = static_cast<std::uint16_t>((x * 2654435761u) ^ ((y + seed) * 40503u));
}

// arg 0: 0 = every pixel partly transparent, 1 = an icon-like mix of clear, solid and edges.
void PaintAlpha(CDIBDC& dib, int kind) {
    dib.FillAlpha(0);
    for (int y = 0; y < dib.m_height; ++y)
        for (int x = 0; x < dib.m_width; ++x) {
            // Stays within 1 to 254, so kind 0 has no fully clear or fully solid pixel: x + y =
            // 253 gives 254, and 254 gives 1 again.
            int a = (x + y) % 254 + 1;
            // Tiles of 40 x 40 pixels cycle through clear, solid and the gradient. In the top row,
            // x = 0 gives 0, x = 40 gives 255 and x = 80 keeps its 81.
            if (kind == 1) a = (x / 40 + y / 40) % 3 == 0 ? 0 : (x / 40 + y / 40) % 3 == 1 ? 255 : a;
            *dib.GetAlphaAddress(x, y) = static_cast<std::uint8_t>(a);
        }
}

pixman_image_t* Wrap(CDIBDC& dib) {
    // pixman uses this memory in place, so the dib must outlive the image. It expects the stride
    // in bytes, hence two per 16-bit pixel.
    return pixman_image_create_bits(PIXMAN_r5g6b5, dib.m_width, dib.m_height,
                                    reinterpret_cast<std::uint32_t*>(dib.GetPixelAddress(0, 0)), dib.m_stride * 2);
}

pixman_image_t* WrapAlpha(CDIBDC& dib) {
    return pixman_image_create_bits(PIXMAN_a8, dib.m_width, dib.m_height,
                                    reinterpret_cast<std::uint32_t*>(dib.GetAlphaPlane()), dib.m_stride);
}

struct Screens {
    explicit Screens(int alphaKind) {
        Paint(source, 1);
        Paint(dest, 2);
        PaintAlpha(source, alphaKind);
    }
    CDIBDC source{kWidth, kHeight};
    CDIBDC dest{kWidth, kHeight};
};

void BltWithAlphaScreen(benchmark::State& state) {
    Screens s(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        s.dest.BltWithAlpha(&s.source, 0, 0, 0, 0, kWidth, kHeight);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kPixels);
}

// Composites the whole screen over and over, then lets the images go.
void RunOver(benchmark::State& state, pixman_image_t* src, pixman_image_t* mask, pixman_image_t* dst) {
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_OVER, src, mask, dst, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
        benchmark::ClobberMemory();
    }
    // Takes over the caller's references. The mask is released unconditionally, so a composite
    // without one needs its own loop, as in PixmanOverPremultipliedScreen.
    pixman_image_unref(src);
    pixman_image_unref(mask);
    pixman_image_unref(dst);
    state.SetItemsProcessed(state.iterations() * kPixels);
}

void PixmanOverMaskScreen(benchmark::State& state) {
    Screens s(static_cast<int>(state.range(0)));
    RunOver(state, Wrap(s.source), WrapAlpha(s.source), Wrap(s.dest));
}

void BltBlendScreen(benchmark::State& state) {
    Screens s(0);
    for (auto _ : state) {
        s.dest.BltBlend(&s.source, 0, 0, 0, 0, kWidth, kHeight, 50);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kPixels);
}

void PixmanOverSolidScreen(benchmark::State& state) {
    Screens s(0);
    // As a mask only the alpha counts: 0x8000 of 0xFFFF is about one half.
    const pixman_color_t half{0, 0, 0, 0x8000};
    RunOver(state, Wrap(s.source), pixman_image_create_solid_fill(&half), Wrap(s.dest));
}

// A premultiplied alpha image over the screen: ours with its background weights, pixman's the
// same pixels as premultiplied a8r8g8b8 (OVER: source + destination x (1 - alpha)).
struct PremultipliedScreens {
    PremultipliedScreens() {
        Paint(image, 1);
        Paint(dest, 2);
        PaintAlpha(image, 1);
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const std::uint16_t p = *image.GetPixelAddress(x, y);
                const std::uint32_t a = *image.GetAlphaAddress(x, y);
                // Widens each channel to 8 bits, then multiplies by alpha, rounding down both
                // times. A red of 16 becomes 131, and with alpha 128 ends as 65. No channel can
                // exceed its alpha, as premultiplied pixels require.
                const std::uint32_t r = (p >> 11) * 255 / 31 * a / 255, g = (p >> 5 & 63) * 255 / 63 * a / 255,
                                    b = (p & 31) * 255 / 31 * a / 255;
                argb[static_cast<std::size_t>(y) * kWidth + x] = a << 24 | r << 16 | g << 8 | b;
            }
        // Comes after the loop, which must read the colours as painted because it applies the
        // alpha itself.
        image.Premultiply();
    }
    CAlphaDIBDC image{kWidth, kHeight, 0, 0, 0};
    CDIBDC dest{kWidth, kHeight};
    // Parentheses matter here: a braced count would make a vector holding that one number.
    std::vector<std::uint32_t> argb = std::vector<std::uint32_t>(static_cast<std::size_t>(kPixels));
};

void BltPremultipliedScreen(benchmark::State& state) {
    PremultipliedScreens s;
    for (auto _ : state) {
        s.dest.BltPremultiplied(&s.image, 0, 0, 0, 0, kWidth, kHeight, 16);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kPixels);
}

void PixmanOverPremultipliedScreen(benchmark::State& state) {
    PremultipliedScreens s;
    pixman_image_t* src = pixman_image_create_bits(PIXMAN_a8r8g8b8, kWidth, kHeight, s.argb.data(), kWidth * 4);
    pixman_image_t* dst = Wrap(s.dest);
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_OVER, src, nullptr, dst, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
        benchmark::ClobberMemory();
    }
    pixman_image_unref(src);
    pixman_image_unref(dst);
    state.SetItemsProcessed(state.iterations() * kPixels);
}

// A 600x360 picture grown to the whole screen.
constexpr int kSmallWidth = 600;
constexpr int kSmallHeight = 360;

void SmoothScaleToScreen(benchmark::State& state) {
    CDIBDC small(kSmallWidth, kSmallHeight);
    Paint(small, 3);
    for (auto _ : state) {
        std::unique_ptr<CDIBDC> scaled = small.CreateSmoothScaledCopy(kWidth, kHeight, 0);
        benchmark::DoNotOptimize(scaled->m_pBits);
    }
    state.SetItemsProcessed(state.iterations() * kPixels);
}

void PixmanBilinearToScreen(benchmark::State& state) {
    CDIBDC small(kSmallWidth, kSmallHeight);
    Paint(small, 3);
    pixman_image_t* src = Wrap(small);
    pixman_transform_t scale;
    // The transform maps destination to source, so enlarging takes a factor below one: 600 / 800
    // and 360 / 480 are both 0.75.
    pixman_transform_init_scale(&scale, pixman_double_to_fixed(double(kSmallWidth) / kWidth),
                                pixman_double_to_fixed(double(kSmallHeight) / kHeight));
    pixman_image_set_transform(src, &scale);
    pixman_image_set_filter(src, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    for (auto _ : state) {
        // A new image each time, as the scaled copy is.
        CDIBDC screen(kWidth, kHeight);
        // Wrapped anew because the pixels belong to this iteration's screen, and released before
        // that screen is destroyed.
        pixman_image_t* dst = Wrap(screen);
        pixman_image_composite32(PIXMAN_OP_SRC, src, nullptr, dst, 0, 0, 0, 0, 0, 0, kWidth, kHeight);
        pixman_image_unref(dst);
        benchmark::DoNotOptimize(screen.m_pBits);
    }
    pixman_image_unref(src);
    state.SetItemsProcessed(state.iterations() * kPixels);
}

BENCHMARK(BltWithAlphaScreen)->Arg(0)->Arg(1);
BENCHMARK(PixmanOverMaskScreen)->Arg(0)->Arg(1);
BENCHMARK(BltPremultipliedScreen);
BENCHMARK(PixmanOverPremultipliedScreen);
BENCHMARK(BltBlendScreen);
BENCHMARK(PixmanOverSolidScreen);
BENCHMARK(SmoothScaleToScreen);
BENCHMARK(PixmanBilinearToScreen);

}  // namespace
