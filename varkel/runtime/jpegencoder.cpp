/*
 * Compresses a picture row by row into a buffer that libjpeg allocates, then copies it into the
 * result. An error in the library jumps back to setjmp, which skips to the shared release of
 * resources and leaves the result empty.
 */
#include "varkel/runtime/jpegencoder.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

namespace {

// libjpeg's own error handler ends the process: this one jumps back to the encoder.
struct ErrorJump {
    // Must stay the first member: JumpBack casts libjpeg's pointer to it back to the whole
    // ErrorJump.
    jpeg_error_mgr manager;
    std::jmp_buf back;
};

[[noreturn]] void JumpBack(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorJump*>(info->err)->back, 1); }

}  // namespace

std::vector<std::uint8_t> EncodeJpeg(int width, int height, const std::vector<std::uint8_t>& rgb, int quality) {
    if (width <= 0 || height <= 0 || rgb.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3)
        return {};
    jpeg_compress_struct info{};
    ErrorJump errors{};
    info.err = jpeg_std_error(&errors.manager);
    // Set after jpeg_std_error, which fills in every handler and would overwrite it.
    errors.manager.error_exit = JumpBack;
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    std::vector<std::uint8_t> out;
    if (setjmp(errors.back) == 0) {
        jpeg_create_compress(&info);
        jpeg_mem_dest(&info, &buffer, &size);
        info.image_width = static_cast<JDIMENSION>(width);
        info.image_height = static_cast<JDIMENSION>(height);
        info.input_components = 3;
        info.in_color_space = JCS_RGB;
        // Needs the colour space set above, and resets the quality, so jpeg_set_quality has to
        // follow.
        jpeg_set_defaults(&info);
        jpeg_set_quality(&info, quality, TRUE);
        jpeg_start_compress(&info, TRUE);
        const std::size_t stride = static_cast<std::size_t>(width) * 3;
        while (info.next_scanline < info.image_height) {
            JSAMPROW row = const_cast<JSAMPLE*>(rgb.data() + info.next_scanline * stride);
            jpeg_write_scanlines(&info, &row, 1);
        }
        jpeg_finish_compress(&info);
        out.assign(buffer, buffer + size);
    }
    jpeg_destroy_compress(&info);
    // jpeg_destroy_compress does not free the memory destination's buffer; that is left to the
    // caller.
    std::free(buffer);
    return out;
}
