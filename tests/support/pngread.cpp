/*
 * Reads a PNG through libpng's simplified interface, which converts the file's pixels to RGB.
 */
#include "tests/support/pngread.h"

#include <png.h>

bool ReadPng(const std::string& path, RgbImage& out) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
    // Must precede PNG_IMAGE_SIZE, which depends on the format: 10 by 4 pixels need 120 bytes.
    image.format = PNG_FORMAT_RGB;
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    out.rgb.assign(PNG_IMAGE_SIZE(image), 0);
    bool ok = png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr) != 0;
    png_image_free(&image);
    return ok;
}
