/*
 * Decodes a JPEG held in memory with libjpeg at 1/scale and packs each row into RGB565 by dropping
 * low bits, which yields a reference picture stored row by row from the top.
 */
#include "brevant/graphics/tests/jpegmaker.h"

#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

#include <cstdlib>

std::vector<std::uint16_t> ReferenceDecode(const std::vector<std::uint8_t>& jpeg, int scale, int& width, int& height) {
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr errors;
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, jpeg.data(), jpeg.size());
    jpeg_read_header(&cinfo, TRUE);
    // Set after jpeg_read_header, which fills in defaults, and before jpeg_start_decompress, which
    // works out output_width and output_height from them.
    cinfo.scale_num = 1;
    cinfo.scale_denom = static_cast<unsigned int>(scale);
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    width = static_cast<int>(cinfo.output_width);
    height = static_cast<int>(cinfo.output_height);
    std::vector<std::uint16_t> out;
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * 3);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW rows[1] = {row.data()};
        jpeg_read_scanlines(&cinfo, rows, 1);
        // RGB (200, 100, 50) packs as 0xC800 | 0x0320 | 0x06 = 0xCB26.
        for (int x = 0; x < width; ++x)
            out.push_back(static_cast<std::uint16_t>((row[x * 3] & 0xF8) << 8 | (row[x * 3 + 1] & 0xFC) << 3 |
                                                     row[x * 3 + 2] >> 3));
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return out;
}
