#include "tests/support/picturesim/picturesim.h"

// The JPEG library's headers need size_t and FILE declared first.
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

#include <cstdlib>

std::vector<std::uint8_t> MakeJpeg(int width, int height, const std::function<Rgb8(int x, int y)>& colour, bool grey, const std::string& comment) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr errors;
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = grey ? 1 : 3;
    cinfo.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 100, TRUE);
    for (int c = 0; c < cinfo.num_components; ++c) cinfo.comp_info[c].h_samp_factor = cinfo.comp_info[c].v_samp_factor = 1;
    jpeg_start_compress(&cinfo, TRUE);
    if (!comment.empty())
        jpeg_write_marker(&cinfo, JPEG_COM, reinterpret_cast<const JOCTET*>(comment.data()), static_cast<unsigned>(comment.size()));
    std::vector<JSAMPLE> row(static_cast<std::size_t>(width) * 3);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const Rgb8 c = colour(x, y);
            if (grey) {
                row[x] = static_cast<JSAMPLE>(c.r);
                continue;
            }
            row[x * 3] = static_cast<JSAMPLE>(c.r);
            row[x * 3 + 1] = static_cast<JSAMPLE>(c.g);
            row[x * 3 + 2] = static_cast<JSAMPLE>(c.b);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&cinfo, rows, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::vector<std::uint8_t> out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

namespace qmtest {

std::string CoverPicture(const std::string& title) {
    constexpr int kWidth = 120, kHeight = 160;
    const std::size_t hash = std::hash<std::string>{}(title);
    const Rgb8 band{64 + static_cast<int>(hash & 0x7F), 64 + static_cast<int>(hash >> 8 & 0x7F), 64 + static_cast<int>(hash >> 16 & 0x7F)};
    const std::vector<std::uint8_t> jpeg =
        MakeJpeg(kWidth, kHeight, [&](int, int y) { return y < kHeight / 2 ? Rgb8{0, 0, 0} : band; });
    return std::string(jpeg.begin(), jpeg.end());
}

}  // namespace qmtest
