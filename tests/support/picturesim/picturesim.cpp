/*
 * Makes JPEG files in memory with libjpeg. MakeJpeg asks a colour function for each pixel, row by
 * row from the top, and passes the packed samples to EncodeJpegSamples. CoverPicture uses it to
 * draw a two-part image whose lower colour follows from a hash of the title.
 */
#include "tests/support/picturesim/picturesim.h"

// The JPEG library's headers need size_t and FILE declared first.
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

#include <cstdlib>

std::vector<std::uint8_t> EncodeJpegSamples(const std::vector<std::uint8_t>& samples, int width, int height, int quality,
                                            bool fullChroma, bool grey, const std::string& comment) {
    jpeg_compress_struct cinfo;
    jpeg_error_mgr errors;
    // The standard handler ends the process on a fatal libjpeg error, so no failure comes back to
    // the caller.
    cinfo.err = jpeg_std_error(&errors);
    jpeg_create_compress(&cinfo);
    // Null and zero make libjpeg allocate the buffer itself; both variables are final only after
    // jpeg_finish_compress.
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = static_cast<JDIMENSION>(width);
    cinfo.image_height = static_cast<JDIMENSION>(height);
    cinfo.input_components = grey ? 1 : 3;
    cinfo.in_color_space = grey ? JCS_GRAYSCALE : JCS_RGB;
    // Needs in_color_space set already, and resets quality and sampling, so both are adjusted
    // after it.
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    if (fullChroma)
        for (int c = 0; c < cinfo.num_components; ++c) cinfo.comp_info[c].h_samp_factor = cinfo.comp_info[c].v_samp_factor = 1;
    jpeg_start_compress(&cinfo, TRUE);
    // libjpeg accepts extra markers only between the start of compression and the first scanline.
    if (!comment.empty())
        jpeg_write_marker(&cinfo, JPEG_COM, reinterpret_cast<const JOCTET*>(comment.data()), static_cast<unsigned>(comment.size()));
    // An RGB row of 120 pixels takes 360 bytes, so row 2 starts at sample 720; samples must hold
    // height such rows.
    const std::size_t rowBytes = static_cast<std::size_t>(width) * cinfo.input_components;
    while (cinfo.next_scanline < cinfo.image_height) {
        auto* row = const_cast<JSAMPROW>(&samples[cinfo.next_scanline * rowBytes]);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    std::vector<std::uint8_t> out(buffer, buffer + size);
    std::free(buffer);
    return out;
}

std::vector<std::uint8_t> MakeJpeg(int width, int height, const std::function<Rgb8(int x, int y)>& colour, bool grey, const std::string& comment) {
    const int components = grey ? 1 : 3;
    std::vector<std::uint8_t> samples(static_cast<std::size_t>(width) * height * components);
    std::uint8_t* at = samples.data();
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Rgb8 c = colour(x, y);
            *at++ = static_cast<std::uint8_t>(c.r);
            // A grey picture takes its sample from red alone.
            if (grey) continue;
            *at++ = static_cast<std::uint8_t>(c.g);
            *at++ = static_cast<std::uint8_t>(c.b);
        }
    return EncodeJpegSamples(samples, width, height, 100, true, grey, comment);
}

namespace qmtest {

std::string CoverPicture(const std::string& title) {
    constexpr int kWidth = 120, kHeight = 160;
    const std::size_t hash = std::hash<std::string>{}(title);
    // Each channel uses its own seven bits of the hash, giving 64 to 191: bits of 0x7F give 64 +
    // 127 = 191. The band is thus never as dark as the black half.
    const Rgb8 band{64 + static_cast<int>(hash & 0x7F), 64 + static_cast<int>(hash >> 8 & 0x7F), 64 + static_cast<int>(hash >> 16 & 0x7F)};
    const std::vector<std::uint8_t> jpeg =
        MakeJpeg(kWidth, kHeight, [&](int, int y) { return y < kHeight / 2 ? Rgb8{0, 0, 0} : band; });
    return std::string(jpeg.begin(), jpeg.end());
}

}  // namespace qmtest
