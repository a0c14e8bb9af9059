#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// JPEG files made with libjpeg, as the simulators serve them and the tests decode them.
struct Rgb8 {
    int r, g, b;
};

// Packed 8-bit samples (RGB, or grey) as a JPEG of the quality; full chroma keeps every colour
// sample, as flat test areas want, else the library's usual subsampling, as a camera's; with a
// comment segment holding the bytes given, when there are any.
std::vector<std::uint8_t> EncodeJpegSamples(const std::vector<std::uint8_t>& samples, int width, int height, int quality,
                                            bool fullChroma, bool grey = false, const std::string& comment = "");

// Best quality without chroma subsampling, so that flat areas keep their colour closely; with a
// comment segment holding the bytes given, when there are any.
std::vector<std::uint8_t> MakeJpeg(int width, int height, const std::function<Rgb8(int x, int y)>& colour,
                                   bool grey = false, const std::string& comment = "");

namespace qmtest {

// A media server's cover of a title, as the bytes of a JPEG file: black above, so that a panel
// writes the title there as on any dark cover, and a band below in a colour of the title's own.
std::string CoverPicture(const std::string& title);

}  // namespace qmtest
