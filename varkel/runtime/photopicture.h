#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A picture as the panels get it: a JPEG this service encoded itself from the file's pixels.
struct CPanelPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> jpeg;
};

// 8-bit RGB pixels, rows top-down.
struct CRgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
};

struct CPictureSize {
    int width = 0;
    int height = 0;
};

// A JPEG file's size as its header gives it; none when the header does not read.
std::optional<CPictureSize> JpegSize(const std::vector<std::uint8_t>& file);
// A JPEG (decoded with libjpeg-turbo, scaled by its DCT when the picture is much larger than the
// box) or PNG file's bytes, turned upright by its EXIF orientation; none when it does not read.
std::optional<CRgbImage> DecodePicture(const std::vector<std::uint8_t>& file, int boxWidth, int boxHeight);
// The picture scaled to fit the box, keeping its aspect ratio (never larger than it is).
CRgbImage FitInto(const CRgbImage& image, int boxWidth, int boxHeight);
std::vector<std::uint8_t> EncodeJpeg(const CRgbImage& image, int quality = 85);
// All three: the file's picture fitting the box; none when the file does not read.
std::optional<CPanelPicture> MakePanelPicture(const std::vector<std::uint8_t>& file, int boxWidth, int boxHeight);
