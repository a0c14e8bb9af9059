#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "common/qmstring.h"

class CRGBAImage;

// The controller's picture files as the devices' pictures start from them.

// The whole file; none when it cannot be read or is empty.
std::optional<std::vector<std::uint8_t>> ReadWholeFile(const CQMString& path);
// A PNG file's 4-byte picture, or null when it does not decode.
std::unique_ptr<CRGBAImage> DecodePNG(const std::vector<std::uint8_t>& bytes);
// A JPEG file's 3-byte picture as the decoder gives it (rows from the top), or null.
std::unique_ptr<CRGBAImage> DecodeJPEG(const std::vector<std::uint8_t>& bytes);
// The 4-byte picture of a decoded JPEG: rows from the bottom when bottomUp (as the bitmap files
// hold them), the decoder's colour bytes in order, and the alpha from brightness when fadeWhite,
// else opaque.
std::unique_ptr<CRGBAImage> JPEGFourBytes(const CRGBAImage& decoded, bool bottomUp, bool fadeWhite);
// The picture resized into the box with its proportions kept; a width set by the box height is
// rounded up to a multiple of 4 when roundWidth. Null for an empty box or picture.
std::unique_ptr<CRGBAImage> FitIntoBox(const CRGBAImage& image, int boxWidth, int boxHeight, bool roundWidth);
