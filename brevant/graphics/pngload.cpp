#include "brevant/graphics/pngload.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <vector>

#include "brevant/graphics/alphadibdc.h"
#include "brevant/graphics/picturesize.h"
#include "brevant/graphics/pixel565.h"

namespace {

constexpr int kSignatureBytes = 8;

struct MemorySource {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t position;

    std::size_t Read(std::uint8_t* out, std::size_t wanted) {
        const std::size_t n = std::min(wanted, size - position);
        std::memcpy(out, data + position, n);
        position += n;
        return n;
    }
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t wanted) {
    auto* source = static_cast<MemorySource*>(png_get_io_ptr(png));
    if (source->Read(out, wanted) != wanted) png_error(png, "Read Error");
}

// A damaged file must not end the panel: every libpng error comes back to the setjmp of the
// step that ran into it.
void OnPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnPngWarning(png_structp, png_const_charp) {}

// The read and info structures, released on every way out.
struct PngDecoder {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~PngDecoder() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

// The steps that may run into a libpng error. Nothing with a destructor lives in these frames,
// so the jump back skips no clean-up.
bool ReadHeader(png_structp png, png_infop info) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_sig_bytes(png, kSignatureBytes);
    png_read_info(png, info);
    // Every colour type and depth comes out as 8-bit RGB or RGBA.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return true;
}

bool ReadRows(png_structp png, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_image(png, rows);
    return true;
}

void ConvertPlain(const std::uint8_t* in, int channels, int width, std::uint16_t* out) {
    for (int x = 0; x < width; ++x, in += channels) out[x] = ToRGB565(RGB(in[0], in[1], in[2]));
}

// Error diffusion along the row: the truncation loss of each channel is summed, and once it
// passes half a step the next pixel is moved one step the other way.
void ConvertDithered(const std::uint8_t* in, int channels, int width, std::uint16_t* out) {
    int eR = 0, eG = 0, eB = 0;
    for (int x = 0; x < width; ++x, in += channels) {
        const int r = in[0] * 248 / 255, g = in[1] * 252 / 255, b = in[2] * 248 / 255;
        int r5 = r * 31 / 248, g6 = g * 63 / 252, b5 = b * 31 / 248;
        r5 += eR > 8 ? -1 : eR < -8 ? 1 : 0;
        g6 += eG > 4 ? -1 : eG < -4 ? 1 : 0;
        b5 += eB > 8 ? -1 : eB < -8 ? 1 : 0;
        r5 = std::clamp(r5, 0, 31);
        g6 = std::clamp(g6, 0, 63);
        b5 = std::clamp(b5, 0, 31);
        out[x] = pixel565::Pack(r5, g6, b5);
        eR += r5 * 8 - r;
        eG += g6 * 4 - g;
        eB += b5 * 8 - b;
    }
}

}  // namespace

std::unique_ptr<CDIBDC> LoadPNGImage(const std::uint8_t* data, int size, std::uint32_t flags) {
    if (!data || size < kSignatureBytes) return nullptr;
    MemorySource source{data, static_cast<std::size_t>(size), 0};
    std::uint8_t signature[kSignatureBytes];
    source.Read(signature, kSignatureBytes);
    if (png_sig_cmp(signature, 0, kSignatureBytes) != 0) return nullptr;

    PngDecoder decoder;
    decoder.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
    if (!decoder.png) return nullptr;
    decoder.info = png_create_info_struct(decoder.png);
    if (!decoder.info) return nullptr;
    png_set_read_fn(decoder.png, &source, ReadFromMemory);
    png_set_user_limits(decoder.png, kMaxPictureSide, kMaxPictureSide);
    if (!ReadHeader(decoder.png, decoder.info)) return nullptr;

    const int width = static_cast<int>(png_get_image_width(decoder.png, decoder.info));
    const int height = static_cast<int>(png_get_image_height(decoder.png, decoder.info));
    const int channels = png_get_channels(decoder.png, decoder.info);
    const bool hasAlpha = (png_get_color_type(decoder.png, decoder.info) & PNG_COLOR_MASK_ALPHA) != 0;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
    if (!IsPictureSizeAllowed(width, height) || channels != (hasAlpha ? 4 : 3) ||
        png_get_rowbytes(decoder.png, decoder.info) > rowBytes)
        return nullptr;

    std::vector<std::uint8_t> pixels(rowBytes * height);
    std::vector<png_bytep> rows(height);
    for (int r = 0; r < height; ++r) rows[r] = pixels.data() + r * rowBytes;
    if (!ReadRows(decoder.png, rows.data())) return nullptr;

    std::unique_ptr<CDIBDC> image = hasAlpha ? std::make_unique<CAlphaDIBDC>(width, height, 0, 0, kDecodedAlphaFlags)
                                             : std::make_unique<CDIBDC>(width, height, 0, 0, 0, 0);
    const auto convert = flags & kPngDither ? ConvertDithered : ConvertPlain;
    for (int y = 0; y < height; ++y) {
        convert(rows[y], channels, width, image->GetPixelAddress(0, y));
        if (!hasAlpha) continue;
        std::uint8_t* alpha = image->GetAlphaAddress(0, y);
        for (int x = 0; x < width; ++x) alpha[x] = rows[y][x * 4 + 3];
    }
    return image;
}
