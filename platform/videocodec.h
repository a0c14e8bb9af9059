#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// The video codec manager as the camera drivers call it: decompressors registered by their
// four-character handler code, found by index, opened, asked for their information, begun with
// an input and an output picture format, and closed. No decompressor is built in; a program or
// a test registers the ones it has.
namespace platform {

constexpr std::uint32_t MakeFourCC(char a, char b, char c, char d) {
    return static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b) << 8 | static_cast<std::uint8_t>(c) << 16 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(d)) << 24;
}
constexpr std::uint32_t ICTYPE_VIDEO = MakeFourCC('v', 'i', 'd', 'c');
constexpr std::uint32_t BI_RGB = 0;
constexpr int ICMODE_DECOMPRESS = 4;
constexpr int ICM_DECOMPRESS_BEGIN = 0x400C;
constexpr long ICERR_OK = 0;
constexpr long ICERR_BADFORMAT = -2;
constexpr long ICERR_ERROR = -100;

struct BITMAPINFOHEADER {
    std::uint32_t biSize = 40;
    std::int32_t biWidth = 0;
    std::int32_t biHeight = 0;
    std::uint16_t biPlanes = 1;
    std::uint16_t biBitCount = 0;
    std::uint32_t biCompression = 0;
    std::uint32_t biSizeImage = 0;
    std::int32_t biXPelsPerMeter = 0;
    std::int32_t biYPelsPerMeter = 0;
    std::uint32_t biClrUsed = 0;
    std::uint32_t biClrImportant = 0;
};

struct ICINFO {
    std::uint32_t fccType = 0;
    std::uint32_t fccHandler = 0;
};

// One opened decompressor. The compressed bytes come with their count, so that no decoder reads
// past what the camera sent.
class VideoDecompressor {
public:
    virtual ~VideoDecompressor() = default;
    virtual long Begin(const BITMAPINFOHEADER& in, const BITMAPINFOHEADER& out) = 0;
    virtual long Decompress(const BITMAPINFOHEADER& in, const std::uint8_t* data, int bytes, const BITMAPINFOHEADER& out,
                            std::uint8_t* picture) = 0;
};
using HIC = struct OpenDecompressor*;
using DecompressorMaker = std::function<std::unique_ptr<VideoDecompressor>()>;

// Registers (or, with an empty maker, removes) the decompressor of a handler code.
void ICRegisterDecompressor(std::uint32_t handler, DecompressorMaker maker);

// The index-th installed codec of that type; false past the last.
bool ICInfo(std::uint32_t type, int index, ICINFO* info);
HIC ICOpen(std::uint32_t type, std::uint32_t handler, int mode);
bool ICGetInfo(HIC codec, ICINFO* info);
// ICM_DECOMPRESS_BEGIN with the input and output formats; ICERR_OK on success.
long ICSendMessage(HIC codec, int message, const BITMAPINFOHEADER* in, const BITMAPINFOHEADER* out);
long ICDecompress(HIC codec, int flags, const BITMAPINFOHEADER* in, const std::uint8_t* data, int bytes,
                  const BITMAPINFOHEADER* out, std::uint8_t* picture);
void ICClose(HIC codec);

// Loads a codec module: a shared object whose exported QMRegisterCodecs() registers its
// decompressors here. It stays loaded for the process; false, with the reason, when the file is
// no such module.
bool ICLoadCodecModule(const std::string& path, std::string* error);

}  // namespace platform
