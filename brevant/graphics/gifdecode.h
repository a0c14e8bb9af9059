#pragma once
#include <cstdint>
#include <memory>
#include <vector>

class CDIBDC;

// One decoded GIF image: colour indices and the palette they index.
class CGifFrame {
public:
    virtual ~CGifFrame() = default;

    // Fresh buffers for a width x height image of a 2^bits palette, no transparent index.
    void Init(int width, int height, int bits);
    // The RGB565 image; with alpha the transparent index is clear and everything else opaque.
    std::unique_ptr<CDIBDC> ToImage(bool withAlpha);

    int width = 0;  // the pitch once decoding is done
    int height = 0;
    int bits = 0;
    std::vector<std::uint8_t> pixels;  // pitch x height indices
    std::vector<std::uint16_t> palette;
    int pitch = 0;
    int transparent = -1;
};

// The last image of the GIF in data, as an image of a width rounded up to 4; none when the bytes
// are no GIF, are cut short or damaged, or hold no image. The fourth argument is not read.
std::unique_ptr<CDIBDC> DecodeGif(const std::uint8_t* data, int size, int withAlpha, int unused);

std::unique_ptr<CGifFrame> GifParse(const std::uint8_t* data, int size, bool transparentToBlack);

// Expands the LZW codes into width x height indices of rows pitch apart; the bit position reached,
// 0 when the codes are damaged.
int GifDecodeLzw(const std::uint8_t* codes, int codeBytes, std::uint8_t* destination, int minCodeSize, int pitch,
                 int width, int height, bool interlaced);
