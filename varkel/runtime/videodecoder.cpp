#include "varkel/runtime/videodecoder.h"

#include <png.h>

#include "common/jpegsession.h"

namespace {

bool Allowed(long long width, long long height) {
    return width > 0 && height > 0 && width <= CVideoDecoder::kMaxSide && height <= CVideoDecoder::kMaxSide &&
           width * height <= CVideoDecoder::kMaxPixels;
}

// The picture's header read into png, which the caller frees; false for no PNG or one beyond
// the limits.
bool BeginPNG(png_image& png, const std::uint8_t* bytes, int length) {
    png = png_image{};
    png.version = PNG_IMAGE_VERSION;
    if (!bytes || length <= 0 || !png_image_begin_read_from_memory(&png, bytes, static_cast<std::size_t>(length))) return false;
    return Allowed(png.width, png.height);
}

}  // namespace

bool CVideoDecoder::GetPNGDimensions(const std::uint8_t* bytes, int length, int& width, int& height) {
    png_image png;
    const bool ok = BeginPNG(png, bytes, length);
    if (ok) {
        width = static_cast<int>(png.width);
        height = static_cast<int>(png.height);
    }
    png_image_free(&png);
    return ok;
}

bool CVideoDecoder::DecompressPNG(const std::uint8_t* bytes, int length, std::uint8_t* pixels, int) {
    png_image png;
    if (!pixels || !BeginPNG(png, bytes, length)) {
        png_image_free(&png);
        return false;
    }
    png.format = PNG_FORMAT_BGRA;
    // A negative stride has libpng write the rows from the end of the buffer upwards.
    const png_int_32 stride = -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(png));
    const bool ok = png_image_finish_read(&png, nullptr, pixels, stride, nullptr) != 0;
    png_image_free(&png);
    return ok;
}

bool CVideoDecoder::GetJPEGDimensions(const std::uint8_t* bytes, int length, int& width, int& height, int& components) {
    return jpegsession::WithDecompressor(bytes, length, [&](jpeg_decompress_struct& cinfo) {
        if (!Allowed(cinfo.image_width, cinfo.image_height)) return false;
        width = static_cast<int>(cinfo.image_width);
        height = static_cast<int>(cinfo.image_height);
        components = cinfo.num_components;
        return true;
    });
}

bool CVideoDecoder::DecompressJPEG(const std::uint8_t* bytes, int length, std::uint8_t* pixels) {
    if (!pixels) return false;
    return jpegsession::WithDecompressor(bytes, length, [&](jpeg_decompress_struct& cinfo) {
        if (!Allowed(cinfo.image_width, cinfo.image_height)) return false;
        cinfo.out_color_space = JCS_EXT_BGR;
        jpeg_start_decompress(&cinfo);
        const std::size_t rowBytes = static_cast<std::size_t>(cinfo.output_width) * 3;
        while (cinfo.output_scanline < cinfo.output_height) {
            JSAMPROW row = pixels + static_cast<std::size_t>(cinfo.output_scanline) * rowBytes;
            if (jpeg_read_scanlines(&cinfo, &row, 1) == 0) return false;
        }
        jpeg_finish_decompress(&cinfo);
        return true;
    });
}
