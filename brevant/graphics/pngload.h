#pragma once
#include <cstdint>
#include <memory>

class CDIBDC;

// Flags bit: error-diffusion dither to RGB565 instead of truncation.
inline constexpr std::uint32_t kPngDither = 0x8;

// A new RGB565 image of the PNG in data, a CAlphaDIBDC when the picture has alpha; none when the
// bytes are no PNG, are damaged or cut short, or the picture is too large.
std::unique_ptr<CDIBDC> LoadPNGImage(const std::uint8_t* data, int size, std::uint32_t flags);
