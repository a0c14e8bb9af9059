#include "drivers/deviceimage/picturefile.h"

#include <utility>

#include "common/qmfile.h"
#include "drivers/deviceimage/rgbaimage.h"
#include "varkel/runtime/videodecoder.h"

namespace {

constexpr int kOpaque = 255;
// Photo pixels brighter than this (the sum of their three bytes) fade out towards white.
constexpr int kWhiteFrom = 700;
constexpr int kWhiteRange = 65;

int Length(const std::vector<std::uint8_t>& bytes) { return static_cast<int>(bytes.size()); }

// The picture's size in the box with its proportions kept.
std::pair<int, int> Fit(int width, int height, int boxWidth, int boxHeight, bool roundWidth) {
    if (width <= 0 || height <= 0 || boxWidth <= 0 || boxHeight <= 0) return {0, 0};
    const long long w = width, h = height;
    if (w * 1000 / h > static_cast<long long>(boxWidth) * 1000 / boxHeight) return {boxWidth, static_cast<int>(boxWidth * h / w)};
    int newWidth = static_cast<int>(boxHeight * w / h);
    if (roundWidth) newWidth = (newWidth + 3) / 4 * 4;
    return {newWidth, boxHeight};
}

}  // namespace

std::optional<std::vector<std::uint8_t>> ReadWholeFile(const CQMString& path) {
    CQMFile file(path);
    if (!file.Open(CQMFile::kRead)) return std::nullopt;
    const int length = file.GetLength();
    if (length <= 0) return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
    if (!file.ReadBytes(bytes.data(), length)) return std::nullopt;
    return bytes;
}

std::unique_ptr<CRGBAImage> DecodePNG(const std::vector<std::uint8_t>& bytes) {
    int width = 0, height = 0;
    if (!CVideoDecoder::GetPNGDimensions(bytes.data(), Length(bytes), width, height)) return nullptr;
    auto image = std::make_unique<CRGBAImage>(width, height, 4);
    if (image->Width() != width || !CVideoDecoder::DecompressPNG(bytes.data(), Length(bytes), image->PixelAt(0, 0), 0)) return nullptr;
    return image;
}

std::unique_ptr<CRGBAImage> DecodeJPEG(const std::vector<std::uint8_t>& bytes) {
    int width = 0, height = 0, components = 0;
    if (!CVideoDecoder::GetJPEGDimensions(bytes.data(), Length(bytes), width, height, components)) return nullptr;
    auto image = std::make_unique<CRGBAImage>(width, height, 3);
    if (image->Width() != width || !CVideoDecoder::DecompressJPEG(bytes.data(), Length(bytes), image->PixelAt(0, 0))) return nullptr;
    return image;
}

std::unique_ptr<CRGBAImage> JPEGFourBytes(const CRGBAImage& decoded, bool bottomUp, bool fadeWhite) {
    const int width = decoded.Width(), height = decoded.Height();
    auto image = std::make_unique<CRGBAImage>(width, height, 4);
    if (image->Width() != width) return nullptr;
    for (int r = 0; r < height; ++r)
        for (int x = 0; x < width; ++x) {
            const std::uint8_t* in = decoded.PixelAt(x, bottomUp ? height - 1 - r : r);
            std::uint8_t* out = image->PixelAt(x, r);
            const int sum = in[0] + in[1] + in[2];
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
            out[3] = static_cast<std::uint8_t>(!fadeWhite || sum <= kWhiteFrom ? kOpaque : kOpaque - (sum - kWhiteFrom) * kOpaque / kWhiteRange);
        }
    return image;
}

std::unique_ptr<CRGBAImage> FitIntoBox(const CRGBAImage& image, int boxWidth, int boxHeight, bool roundWidth) {
    const auto [width, height] = Fit(image.Width(), image.Height(), boxWidth, boxHeight, roundWidth);
    return image.Resize(width, height);
}
