#pragma once
#include <cstdint>

// The largest picture the panel decodes: sizes come from outside, so they are checked before
// anything of that size is allocated. Generous for a panel screen and a camera still.
inline constexpr int kMaxPictureSide = 8192;
inline constexpr std::int64_t kMaxPicturePixels = 4 * 1024 * 1024;

inline bool IsPictureSizeAllowed(std::int64_t width, std::int64_t height) {
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
           width * height <= kMaxPicturePixels;
}

// The flags of the alpha images the decoders make.
inline constexpr std::uint32_t kDecodedAlphaFlags = 0x400;
