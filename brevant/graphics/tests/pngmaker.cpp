/*
 * Writes PNG files into memory with libpng. Make() turns the maker's fields into header, palette,
 * transparency and rows, and the write callback appends each piece to the result. RgbaPng fills a
 * maker from a pixel function, while SetPngSize alters a finished file in place.
 */
#include "brevant/graphics/tests/pngmaker.h"

#include <png.h>
#include <zlib.h>

#include <stdexcept>

namespace {

// The io pointer is the vector passed to png_set_write_fn in Make().
void AppendToVector(png_structp png, png_bytep data, png_size_t n) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}

// PNG integers have the high byte first: 500 is written as 00 00 01 F4.
void PutBigEndian(std::uint8_t* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(v >> (24 - 8 * i));
}

}  // namespace

std::vector<std::uint8_t> PngMaker::Make() const {
    std::vector<std::uint8_t> out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("libpng refused the test picture");
    }
    png_set_write_fn(png, &out, AppendToVector, nullptr);
    png_set_IHDR(png, info, width, height, bitDepth, colorType, interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> colours;
    // The bound drops an incomplete triple at the end.
    for (std::size_t i = 0; i + 2 < palette.size(); i += 3) colours.push_back({palette[i], palette[i + 1], palette[i + 2]});
    if (!colours.empty()) png_set_PLTE(png, info, colours.data(), static_cast<int>(colours.size()));
    if (!transparency.empty())
        png_set_tRNS(png, info, transparency.data(), static_cast<int>(transparency.size()), nullptr);
    std::vector<png_bytep> rowPointers;
    // The pointers lead into rows, without a copy. libpng takes height pointers from the list, so
    // rows needs at least that many entries, each long enough for the width and format.
    for (const auto& row : rows) rowPointers.push_back(const_cast<png_bytep>(row.data()));
    png_set_rows(png, info, rowPointers.data());
    // No transformation, since the rows are already packed as the file stores them.
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

void SetPngSize(std::vector<std::uint8_t>& file, std::uint32_t width, std::uint32_t height) {
    // Signature (8), chunk length (4), "IHDR" (4), then width and height; the checksum covers
    // the type and the 13 data bytes.
    PutBigEndian(&file[16], width);
    PutBigEndian(&file[20], height);
    // The 17 bytes from offset 12 end at 29, where the checksum is stored, so the file must hold
    // at least 33 bytes.
    PutBigEndian(&file[29], static_cast<std::uint32_t>(crc32(0, &file[12], 17)));
}

std::vector<std::uint8_t> RgbaPng(int width, int height, const std::function<std::array<std::uint8_t, 4>(int, int)>& pixel) {
    PngMaker png;
    png.width = width;
    png.height = height;
    // 6 is PNG_COLOR_TYPE_RGBA, four bytes a pixel at the default depth of 8.
    png.colorType = 6;
    for (int y = 0; y < height; ++y) {
        std::vector<std::uint8_t> row;
        for (int x = 0; x < width; ++x) {
            const std::array<std::uint8_t, 4> p = pixel(x, y);
            row.insert(row.end(), p.begin(), p.end());
        }
        png.rows.push_back(row);
    }
    return png.Make();
}
