/*
 * Decodes JPEG data into part of an RGB565 buffer, reduced, bottom-up or enlarged as the scale
 * says. The decode calls all end in DecodeJpegRegion, which checks the target, has the library
 * work out the output size, reads the rows straight into place with ReadTwoRows and lets Enlarge
 * spread them afterwards. The two calls with progress also hold the global busy flag through a
 * BusyFlag and hand their progress object to ProgressHook.
 */
#include "brevant/graphics/jpegdecode.h"

#include <cstring>

#include "brevant/graphics/decodeprogress.h"
#include "common/jpegsession.h"

namespace {

// A read is up to two rows, so the hook is asked about every 22 rows; a picture of 20 rows ends
// before the first call.
constexpr int kReadsPerCallback = 11;

using jpegsession::WithDecompressor;

struct Region {
    std::uint16_t* pixels;
    int x, y, rowLength;
    JpegProgressHook callback;
    void* argument;

    // pixels is the start of the whole buffer and rowLength counts pixels, not bytes: with x 5, y
    // 10 and rowLength 100, Row(2) begins at pixel 1205.
    std::uint16_t* Row(int r) const { return pixels + static_cast<std::ptrdiff_t>(y + r) * rowLength + x; }
};

// Up to two rows straight into the region; false when the library gave none.
bool ReadTwoRows(jpeg_decompress_struct& cinfo, const Region& region, bool bottomUp) {
    const int height = static_cast<int>(cinfo.output_height);
    const int first = static_cast<int>(cinfo.output_scanline);
    // An odd height leaves a single row for the last read.
    const int wanted = height - first < 2 ? height - first : 2;
    int got = 0;
    while (got < wanted) {
        const int k = first + got;
        // RGB565 output takes two bytes a pixel, so the library can write its bytes directly over
        // the 16-bit row. Bottom-up, scanline 0 of a 10-row picture lands on row 9.
        JSAMPROW row = reinterpret_cast<JSAMPROW>(region.Row(bottomUp ? height - 1 - k : k));
        const int n = static_cast<int>(jpeg_read_scanlines(&cinfo, &row, 1));
        if (n == 0) return got > 0;
        got += n;
    }
    return true;
}

// Pixel replication in place: each pixel n times along its row, from the right, then each row
// n times downwards, from the bottom, so that nothing is overwritten before it is read.
void Enlarge(const Region& region, int width, int height, int n) {
    for (int r = 0; r < height; ++r) {
        std::uint16_t* row = region.Row(r);
        // With width 3 and n 2, pixel 2 goes to 4 and 5, pixel 1 to 2 and 3, pixel 0 to 0 and 1.
        for (int i = width - 1; i >= 0; --i) {
            const std::uint16_t pixel = row[i];
            for (int k = n - 1; k >= 0; --k) row[i * n + k] = pixel;
        }
        if (region.callback) region.callback(region.argument);
    }
    const std::size_t bytes = static_cast<std::size_t>(width) * n * sizeof(std::uint16_t);
    // Row r is copied to r * n and below, never above itself, so the rows still to be read stay
    // intact. The test skips copying row 0 onto itself, which memcpy does not allow.
    for (int r = height - 1; r >= 0; --r)
        for (int k = n - 1; k >= 0; --k)
            if (r * n + k != r) std::memcpy(region.Row(r * n + k), region.Row(r), bytes);
}

// Adapts a progress object to the plain function pointer; without an object the decode just goes
// on.
bool ProgressHook(void* argument) {
    return !argument || static_cast<CDecodeProgress*>(argument)->Continue(0, 1);
}

// The flag as it was before, so that a decode started from inside another's progress call does
// not clear the outer one's.
class BusyFlag {
public:
    BusyFlag() : m_previous(g_nJpegDecodeBusy) { g_nJpegDecodeBusy = 1; }
    ~BusyFlag() { g_nJpegDecodeBusy = m_previous; }

private:
    int m_previous;
};

}  // namespace

bool DecodeJpegRegion(const std::uint8_t* data, int size, std::uint16_t* pixels, int scale, int x, int y,
                      int rowLength, int rows, JpegProgressHook callback, void* argument) {
    // A scale of 0 would become a zero denominator below.
    if (!pixels || scale == 0 || x < 0 || y < 0 || rowLength <= 0 || rows <= 0) return false;
    const Region region{pixels, x, y, rowLength, callback, argument};
    return WithDecompressor(data, size, [&](jpeg_decompress_struct& cinfo) {
        const bool bottomUp = scale < 0;
        const int enlarge = bottomUp ? -scale : 1;
        cinfo.scale_num = 1;
        cinfo.scale_denom = static_cast<unsigned int>(bottomUp ? 1 : scale);
        cinfo.out_color_space = JCS_RGB565;
        cinfo.dither_mode = JDITHER_NONE;  // truncation, like every other conversion of the panel
        // Refused before the library allocates anything for the picture's size.
        jpeg_calc_output_dimensions(&cinfo);
        // The library may settle on another reduction than the one asked for, so its own output
        // size is checked. The sums are 64-bit and include the offset: 100 pixels enlarged twice
        // at x 20 need a rowLength of 220.
        const long long width = cinfo.output_width, height = cinfo.output_height;
        if (width * enlarge + x > rowLength || height * enlarge + y > rows) return false;
        jpeg_start_decompress(&cinfo);
        for (int reads = 1; cinfo.output_scanline < cinfo.output_height; ++reads) {
            if (!ReadTwoRows(cinfo, region, bottomUp)) return false;
            if (reads % kReadsPerCallback == 0 && callback && !callback(argument)) return false;
        }
        if (enlarge > 1) Enlarge(region, static_cast<int>(width), static_cast<int>(height), enlarge);
        // Reached only after the last scanline, since the library treats an earlier finish as an
        // error.
        jpeg_finish_decompress(&cinfo);
        return true;
    });
}

bool ReadJpegSize(const std::uint8_t* data, int size, int& width, int& height, int* components) {
    return WithDecompressor(data, size, [&](jpeg_decompress_struct& cinfo) {
        // The stored size, before any scale is applied.
        width = static_cast<int>(cinfo.image_width);
        height = static_cast<int>(cinfo.image_height);
        if (components) *components = cinfo.num_components;
        return true;
    });
}

bool DecodeJpeg(const std::uint8_t* data, int size, std::uint16_t* pixels, int rowLength, int rows, int scale) {
    return DecodeJpegRegion(data, size, pixels, scale, 0, 0, rowLength, rows, nullptr, nullptr);
}

bool GetJpegSize(const std::uint8_t* data, int size, int& width, int& height) {
    return ReadJpegSize(data, size, width, height, nullptr);
}

bool DecodeJpegWithProgress(const std::uint8_t* data, int size, std::uint16_t* pixels, int rowLength, int rows, int x,
                            int y, int bottomUp, int /*unused*/, CDecodeProgress* progress) {
    BusyFlag busy;
    // A scale of -1 turns the row order round without enlarging.
    return DecodeJpegRegion(data, size, pixels, bottomUp ? -1 : 1, x, y, rowLength, rows, ProgressHook, progress);
}

bool DecodeJpegScaledWithProgress(const std::uint8_t* data, int size, std::uint16_t* pixels, int rowLength, int rows,
                                  int scale, CDecodeProgress* progress) {
    BusyFlag busy;
    return DecodeJpegRegion(data, size, pixels, scale, 0, 0, rowLength, rows, ProgressHook, progress);
}
