// The photos tab's thumbnail answer through the controller's client server: 11054 at 160 x 120
// from a 12-megapixel JPEG of the photo folder, made anew (another box each time, so the cache
// never holds it) and from the cache. Its reference, in the same run: a plain full decode of the
// same file with the JPEG library.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "brevant/graphics/tests/jpegmaker.h"
#include "common/qmmsg.h"
#include "tests/support/loopbackclientserver.h"
#include "tests/support/rawclient.h"
#include "tests/support/temproot.h"
#include "varkel/house/house.h"
#include "varkel/panels/houseservices.h"
#include "varkel/panels/panelfolder.h"

namespace {

const std::vector<std::uint8_t>& TwelveMegapixels() {
    static const std::vector<std::uint8_t> jpeg = MakeJpeg(4000, 3000, [](int x, int y) { return Rgb8{x % 256, y % 256, (x + y) % 256}; });
    return jpeg;
}

// The gateway's services on a photo folder of one album holding the picture, and a panel.
struct PhotoGateway {
    PhotoGateway() {
        std::filesystem::create_directories(root.Path() / "photos" / "Album");
        const auto& jpeg = TwelveMegapixels();
        std::ofstream(root.Path() / "photos" / "Album" / "big.jpg", std::ios::binary)
            .write(reinterpret_cast<const char*>(jpeg.data()), static_cast<std::streamsize>(jpeg.size()));
        CHouse house;
        std::string error;
        ParseHouse(R"({ "photos": { "folder": "photos" } })", &house, &error);
        services.Configure(house);
        services.Register(server);
        if (!qmtest::StartOnLoopback(server)) return;
        panel = std::make_unique<qmtest::RawClient>(server.Port());
        ready = panel->LogIn("");
    }
    // One thumbnail asked and answered; false when none came.
    bool Thumbnail(int width) {
        panel->Send(70, 11054, {70, width, 120, 2, 0, 0});
        const auto answer = panel->Next({11000}, 20000);
        return answer && answer->data.size() > 8;
    }

    qmtest::TempRoot root;
    CPanelFolder folder;
    CHouseServices services{folder};
    CClientServer server;
    std::unique_ptr<qmtest::RawClient> panel;
    bool ready = false;
};

void BM_ThumbnailFirst(benchmark::State& state) {
    PhotoGateway gateway;
    if (!gateway.ready) return state.SkipWithError("no gateway");
    int width = 160;
    for (auto _ : state)
        if (!gateway.Thumbnail(width++)) return state.SkipWithError("no thumbnail");
}
BENCHMARK(BM_ThumbnailFirst)->Unit(benchmark::kMillisecond);

void BM_ThumbnailFromTheCache(benchmark::State& state) {
    PhotoGateway gateway;
    if (!gateway.ready || !gateway.Thumbnail(160)) return state.SkipWithError("no gateway");
    for (auto _ : state)
        if (!gateway.Thumbnail(160)) return state.SkipWithError("no thumbnail");
}
BENCHMARK(BM_ThumbnailFromTheCache)->Unit(benchmark::kMillisecond);

void BM_FullDecode(benchmark::State& state) {
    const auto& jpeg = TwelveMegapixels();
    for (auto _ : state) {
        int width = 0, height = 0;
        benchmark::DoNotOptimize(ReferenceDecode(jpeg, 1, width, height));
    }
}
BENCHMARK(BM_FullDecode)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
