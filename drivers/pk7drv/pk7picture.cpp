#include "drivers/pk7drv/pk7picture.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "common/qmfile.h"
#include "drivers/deviceimage/bitmapfile.h"
#include "drivers/deviceimage/rgbaimage.h"
#include "drivers/pk7drv/pk7manifestentry.h"
#include "drivers/pk7drv/pk7resource.h"
#include "varkel/runtime/videodecoder.h"

namespace {

constexpr int kOpaque = 255;
// Photo pixels brighter than this (the sum of their three bytes) fade out towards white.
constexpr int kWhiteFrom = 700;
constexpr int kWhiteRange = 65;

std::optional<std::vector<std::uint8_t>> ReadWhole(const CQMString& path) {
    CQMFile file(path);
    if (!file.Open(CQMFile::kRead)) return std::nullopt;
    const int length = file.GetLength();
    if (length <= 0) return std::nullopt;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length));
    if (!file.ReadBytes(bytes.data(), length)) return std::nullopt;
    return bytes;
}

int Length(const std::vector<std::uint8_t>& bytes) { return static_cast<int>(bytes.size()); }

std::unique_ptr<CRGBAImage> DecodePng(const std::vector<std::uint8_t>& bytes) {
    int width = 0, height = 0;
    if (!CVideoDecoder::GetPNGDimensions(bytes.data(), Length(bytes), width, height)) return nullptr;
    auto image = std::make_unique<CRGBAImage>(width, height, 4);
    if (image->Width() != width || !CVideoDecoder::DecompressPNG(bytes.data(), Length(bytes), image->PixelAt(0, 0), 0)) return nullptr;
    return image;
}

// The decoder's 3-byte picture, rows from the top.
std::unique_ptr<CRGBAImage> DecodeJpeg(const std::vector<std::uint8_t>& bytes) {
    int width = 0, height = 0, components = 0;
    if (!CVideoDecoder::GetJPEGDimensions(bytes.data(), Length(bytes), width, height, components)) return nullptr;
    auto image = std::make_unique<CRGBAImage>(width, height, 3);
    if (image->Width() != width || !CVideoDecoder::DecompressJPEG(bytes.data(), Length(bytes), image->PixelAt(0, 0))) return nullptr;
    return image;
}

// The 4-byte picture of a decoded JPEG: rows from the bottom when bottomUp (as the bitmap files
// hold them), the decoder's colour bytes in order (it gives blue, green, red) and the alpha
// from brightness when fadeWhite, else opaque.
std::unique_ptr<CRGBAImage> FourBytes(const CRGBAImage& decoded, bool bottomUp, bool fadeWhite) {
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

// The picture's size in the box with its proportions kept; a width set by the box height is
// rounded up to 4 when asked.
std::pair<int, int> Fit(int width, int height, int boxWidth, int boxHeight, bool roundWidth) {
    if (width <= 0 || height <= 0 || boxWidth <= 0 || boxHeight <= 0) return {0, 0};
    const long long w = width, h = height;
    if (w * 1000 / h > static_cast<long long>(boxWidth) * 1000 / boxHeight) return {boxWidth, static_cast<int>(boxWidth * h / w)};
    int newWidth = static_cast<int>(boxHeight * w / h);
    if (roundWidth) newWidth = (newWidth + 3) / 4 * 4;
    return {newWidth, boxHeight};
}

std::unique_ptr<CRGBAImage> FitResize(const CRGBAImage& image, int boxWidth, int boxHeight, bool roundWidth) {
    const auto [width, height] = Fit(image.Width(), image.Height(), boxWidth, boxHeight, roundWidth);
    return image.Resize(width, height);
}

}  // namespace

bool BuildPicture(const CPK7ManifestEntry& entry, CPK7Resource& resource) {
    const auto bytes = ReadWhole(entry.Path());
    if (!bytes) return false;
    const bool photo = entry.Type() == CPK7ManifestEntry::kPhoto;
    std::unique_ptr<CRGBAImage> source;
    if (photo) {
        if (const auto decoded = DecodeJpeg(*bytes)) source = FourBytes(*decoded, true, true);
    } else {
        source = DecodePng(*bytes);
    }
    if (!source) return false;
    if (entry.Type() == CPK7ManifestEntry::kImage) source->ScaleAlpha(entry.Opacity());
    std::unique_ptr<CRGBAImage> picture = FitResize(*source, entry.Width(), entry.Height(), !photo);
    if (picture && entry.Type() == CPK7ManifestEntry::kFlatImage) picture = picture->To16Bit(entry.Background());
    if (!picture) return false;
    resource.SetSize(picture->Width(), picture->Height());
    resource.SetData(BitmapFile(*picture));
    return true;
}

std::unique_ptr<CRGBAImage> LoadJPEGImage(const CQMString& path, int boxWidth, int boxHeight, int bits) {
    const auto bytes = ReadWhole(path);
    if (!bytes) return nullptr;
    const auto decoded = DecodeJpeg(*bytes);
    if (!decoded) return nullptr;
    const auto image = FourBytes(*decoded, false, false);
    if (!image) return nullptr;
    std::unique_ptr<CRGBAImage> fitted = FitResize(*image, boxWidth, boxHeight, false);
    if (fitted && bits == 16) fitted = fitted->To16Bit(0);
    return fitted;
}
