// The two numeric kernels of the MPEG-2 path: the 4:2:0 to RGB565 conversion of a whole picture,
// and one block through libmpeg2's IDCT slots, with the library's own IDCT for this processor
// beside ours.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

extern "C" {
#include <mpeg2dec/mpeg2.h>
}

#include "brevant/pages/video/mpeg2idct.h"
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

}  // namespace
