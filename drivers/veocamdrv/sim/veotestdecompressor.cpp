/*
 * Gives tests a codec for XJPG that fills the whole picture with one colour read from the payload.
 * The maker registered with the codec manager builds a new decompressor at each call, and the
 * decoding time is one process-wide atomic that the decompressors share.
 */
#include "drivers/veocamdrv/sim/veotestdecompressor.h"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <memory>

#include "platform/clock.h"
#include "platform/videocodec.h"

namespace qmtest {
namespace {

std::atomic<std::uint32_t> g_decodeMs{0};

class TestDecompressor : public platform::VideoDecompressor {
public:
    long Begin(const platform::BITMAPINFOHEADER& in, const platform::BITMAPINFOHEADER& out) override {
        // Only an unscaled picture of 24 bits a pixel is taken.
        return in.biWidth == out.biWidth && in.biHeight == out.biHeight && out.biBitCount == 24 ? platform::ICERR_OK
                                                                                                : platform::ICERR_BADFORMAT;
    }
    long Decompress(const platform::BITMAPINFOHEADER&, const std::uint8_t* data, int bytes, const platform::BITMAPINFOHEADER& out,
                    std::uint8_t* picture) override {
        constexpr int kHeaderRest = 14;
        // 14 + 7 bytes cover the magic's four and the colour's three, so shorter data is refused
        // before it is read.
        if (bytes < kHeaderRest + 7 || !std::equal(std::begin(kVeoPayloadMagic), std::end(kVeoPayloadMagic), data + kHeaderRest))
            return platform::ICERR_BADFORMAT;
        if (const std::uint32_t ms = g_decodeMs.load()) platform::Sleep(ms);
        const std::uint8_t* colour = data + kHeaderRest + 4;
        // One or two bytes left over after the last whole triple stay as they were.
        for (std::uint32_t i = 0; i + 2 < out.biSizeImage; i += 3) std::copy(colour, colour + 3, picture + i);
        return platform::ICERR_OK;
    }
};

}  // namespace

void SetVeoTestDecodeMs(std::uint32_t ms) { g_decodeMs.store(ms); }

void RegisterVeoTestDecompressor(bool on) {
    platform::ICRegisterDecompressor(platform::MakeFourCC('X', 'J', 'P', 'G'),
                                     on ? platform::DecompressorMaker([] { return std::make_unique<TestDecompressor>(); })
                                        : platform::DecompressorMaker());
}

}  // namespace qmtest
