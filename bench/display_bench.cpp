// Colour fill and copy of a whole panel screen (800x480 RGB565) beside a plain memcpy of the
// same bytes, so that one run gives the surfaces' cost against the memory bandwidth.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/surface.h"

namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 480;
constexpr std::int64_t kBytes = kWidth * kHeight * 2;

void SurfaceFill(benchmark::State& state) {
    platform::Surface surface(platform::PixelFormat::Rgb565, kWidth, kHeight);
    std::uint32_t colour = 0;
    for (auto _ : state) {
        surface.Fill(nullptr, ++colour & 0xFFFF);
        benchmark::DoNotOptimize(surface.Row(0));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kBytes);
}

void SurfaceCopy(benchmark::State& state) {
    platform::Surface from(platform::PixelFormat::Rgb565, kWidth, kHeight);
    platform::Surface to(platform::PixelFormat::Rgb565, kWidth, kHeight);
    from.Fill(nullptr, 0x1234);
    for (auto _ : state) {
        to.Blt(nullptr, from, nullptr);
        benchmark::DoNotOptimize(to.Row(0));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kBytes);
}

void Memcpy(benchmark::State& state) {
    std::vector<std::uint8_t> from(kBytes, 0x34), to(kBytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), kBytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * kBytes);
}

BENCHMARK(SurfaceFill);
BENCHMARK(SurfaceCopy);
BENCHMARK(Memcpy);

}  // namespace
