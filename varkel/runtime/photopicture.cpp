/*
 * Turns the bytes of a JPEG or PNG file into an upright JPEG that fits a box. MakePanelPicture
 * runs the whole path: DecodePicture picks the decoder by the file's first bytes and turns a JPEG
 * by its orientation tag, FitInto shrinks the pixels, and EncodeJpeg writes the result. For a JPEG
 * the decoder already does the coarse shrinking in powers of two, which leaves FitInto the
 * remainder. Input that does not decode ends as an empty optional; libjpeg's errors get there by a
 * longjmp into the function that holds the JpegSource.
 */
#include "varkel/runtime/photopicture.h"

// The JPEG library's headers need size_t and FILE declared first.
#include <cstddef>
#include <cstdio>

#include <jpeglib.h>
#include <libexif/exif-data.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <memory>

namespace {

constexpr int kMaxSide = 20000;
// 67,108,864 pixels, or 192 MiB as RGB. A PNG of 10000 x 7000 is refused by this limit although
// each of its sides is within kMaxSide.
constexpr std::size_t kMaxPixels = 64u * 1024 * 1024;

// The manager has to stay the first member: libjpeg hands back a pointer to it, and OnJpegError
// casts that pointer to the whole struct to reach the jump.
struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

// libjpeg requires that error_exit does not return; its default ends the process, so this one
// jumps out instead.
void OnJpegError(j_common_ptr info) { std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1); }
void Quiet(j_common_ptr) {}
void QuietMessage(j_common_ptr, int) {}

// A quiet decoder over a file's bytes: the reader sets the jump (setjmp on `errors.jump`) before
// `Start` reads the header, and an error anywhere after lands there.
struct JpegSource {
    jpeg_decompress_struct info{};
    JpegErrors errors{};

    // Only the error manager is set up here, because jpeg_create_decompress in Start can already
    // report an error through it.
    JpegSource() {
        info.err = jpeg_std_error(&errors.manager);
        errors.manager.error_exit = OnJpegError;
        errors.manager.output_message = Quiet;
        errors.manager.emit_message = QuietMessage;
    }
    ~JpegSource() { jpeg_destroy_decompress(&info); }
    JpegSource(const JpegSource&) = delete;
    JpegSource& operator=(const JpegSource&) = delete;

    void Start(const std::vector<std::uint8_t>& file) {
        jpeg_create_decompress(&info);
        // libjpeg reads from the caller's bytes without copying them, so the vector must outlive
        // the decoding and stay unchanged.
        jpeg_mem_src(&info, file.data(), static_cast<unsigned long>(file.size()));
        jpeg_read_header(&info, TRUE);
    }
};

// The size tests come first in both checks, so a short or empty file is refused before its bytes
// are read.
bool IsJpeg(const std::vector<std::uint8_t>& file) { return file.size() > 3 && file[0] == 0xFF && file[1] == 0xD8; }
bool IsPng(const std::vector<std::uint8_t>& file) { return file.size() > 8 && png_sig_cmp(file.data(), 0, 8) == 0; }

// The largest DCT scale (1/1 to 1/8) that leaves the picture at least as large as the box.
int ScaleDenominator(int width, int height, int boxWidth, int boxHeight) {
    // For 4000 x 3000 and a box of 800 x 600, 2 leaves 2000 x 1500 and 4 leaves 1000 x 750, but 8
    // would leave 500 x 375, so the answer is 4.
    int denominator = 1;
    while (denominator < 8 && width / (denominator * 2) >= boxWidth && height / (denominator * 2) >= boxHeight) denominator *= 2;
    return denominator;
}

std::optional<CRgbImage> DecodeJpeg(const std::vector<std::uint8_t>& file, int boxWidth, int boxHeight) {
    JpegSource source;
    jpeg_decompress_struct& info = source.info;
    CRgbImage image;
    // An error in any libjpeg call below returns here a second time with 1, so this must run
    // before Start.
    if (setjmp(source.errors.jump)) return std::nullopt;
    source.Start(file);
    // The header's sizes are checked before they decide how much memory is taken.
    if (info.image_width == 0 || info.image_height == 0 || info.image_width > kMaxSide || info.image_height > kMaxSide)
        return std::nullopt;
    // The colour space and scale must be set between reading the header and starting the
    // decompression, which fixes the output size from them.
    info.out_color_space = JCS_RGB;
    info.scale_num = 1;
    info.scale_denom = static_cast<unsigned>(ScaleDenominator(static_cast<int>(info.image_width), static_cast<int>(info.image_height),
                                                              std::max(boxWidth, 1), std::max(boxHeight, 1)));
    jpeg_start_decompress(&info);
    image.width = static_cast<int>(info.output_width);
    image.height = static_cast<int>(info.output_height);
    image.rgb.resize(static_cast<std::size_t>(image.width) * image.height * 3);
    while (info.output_scanline < info.output_height) {
        // output_scanline is the next row libjpeg will deliver and moves on with each read, so it
        // serves as both loop counter and row offset.
        JSAMPROW row = image.rgb.data() + static_cast<std::size_t>(info.output_scanline) * image.width * 3;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    return image;
}

std::optional<CRgbImage> DecodePng(const std::vector<std::uint8_t>& file) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, file.data(), file.size())) return std::nullopt;
    if (png.width == 0 || png.height == 0 || png.width > kMaxSide || png.height > kMaxSide ||
        static_cast<std::size_t>(png.width) * png.height > kMaxPixels) {
        // After a successful begin the image holds libpng's read state, which must be freed when
        // the reading is given up before png_image_finish_read.
        png_image_free(&png);
        return std::nullopt;
    }
    // Makes libpng convert palette, grey and 16-bit files to 8-bit RGB. PNG_IMAGE_SIZE below
    // depends on the format, so it is set first.
    png.format = PNG_FORMAT_RGB;
    CRgbImage image;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.rgb.resize(PNG_IMAGE_SIZE(png));
    // A transparent picture is shown over black.
    png_color black{0, 0, 0};
    if (!png_image_finish_read(&png, &black, image.rgb.data(), 0, nullptr)) {
        png_image_free(&png);
        return std::nullopt;
    }
    return image;
}

// The EXIF orientation tag (1-8) of a JPEG's bytes; 1 (upright) without one.
int ExifOrientation(const std::vector<std::uint8_t>& file) {
    std::unique_ptr<ExifData, decltype(&exif_data_unref)> exif(exif_data_new_from_data(file.data(), static_cast<unsigned>(file.size())),
                                                               exif_data_unref);
    if (!exif) return 1;
    ExifEntry* entry = exif_data_get_entry(exif.get(), EXIF_TAG_ORIENTATION);
    // The format and count are checked before exif_get_short takes two bytes from the entry's
    // data.
    if (!entry || entry->format != EXIF_FORMAT_SHORT || entry->components < 1) return 1;
    // The number is stored in the byte order that the EXIF block declares, which differs between
    // files.
    const int value = exif_get_short(entry->data, exif_data_get_byte_order(exif.get()));
    return value >= 1 && value <= 8 ? value : 1;
}

// Turns the stored pixels so that the picture stands as its orientation tag says it was taken.
CRgbImage Upright(const CRgbImage& image, int orientation) {
    if (orientation <= 1) return image;
    // Orientations 5 to 8 involve a quarter turn, so width and height change places.
    const bool swaps = orientation >= 5;
    CRgbImage turned;
    turned.width = swaps ? image.height : image.width;
    turned.height = swaps ? image.width : image.height;
    turned.rgb.resize(image.rgb.size());
    const int w = image.width, h = image.height;
    for (int y = 0; y < turned.height; ++y)
        for (int x = 0; x < turned.width; ++x) {
            int sx = x, sy = y;  // the stored pixel shown at (x, y)
            // Works backwards from each target pixel, so every one is filled exactly once. With
            // orientation 6 and a stored 4 x 3 picture the result is 3 x 4, and its top left pixel
            // (0, 0) comes from stored (0, 2), the bottom left: a quarter turn clockwise.
            switch (orientation) {
            case 2: sx = w - 1 - x; break;
            case 3: sx = w - 1 - x; sy = h - 1 - y; break;
            case 4: sy = h - 1 - y; break;
            case 5: sx = y; sy = x; break;
            case 6: sx = y; sy = h - 1 - x; break;
            case 7: sx = w - 1 - y; sy = h - 1 - x; break;
            default: sx = w - 1 - y; sy = x; break;  // 8
            }
            std::copy_n(&image.rgb[(static_cast<std::size_t>(sy) * w + sx) * 3], 3, &turned.rgb[(static_cast<std::size_t>(y) * turned.width + x) * 3]);
        }
    return turned;
}

}  // namespace

std::optional<CPictureSize> JpegSize(const std::vector<std::uint8_t>& file) {
    if (!IsJpeg(file)) return std::nullopt;
    JpegSource source;
    if (setjmp(source.errors.jump)) return std::nullopt;
    source.Start(file);
    // The size is that of the stored pixels: the orientation tag is not applied, so a picture
    // tagged 5 to 8 stands with these two exchanged after DecodePicture.
    return CPictureSize{static_cast<int>(source.info.image_width), static_cast<int>(source.info.image_height)};
}

std::optional<CRgbImage> DecodePicture(const std::vector<std::uint8_t>& file, int boxWidth, int boxHeight) {
    // A PNG is decoded at full size whatever the box, and no orientation is read for it.
    if (IsPng(file)) return DecodePng(file);
    if (!IsJpeg(file)) return std::nullopt;
    const int orientation = ExifOrientation(file);
    // A turned picture's box is turned too while it decodes.
    const bool swaps = orientation >= 5;
    // A stored 4000 x 3000 picture tagged 6 for a box of 600 x 800 is decoded against 800 x 600,
    // which allows a quarter of its size. The unturned box would allow only half.
    std::optional<CRgbImage> image = DecodeJpeg(file, swaps ? boxHeight : boxWidth, swaps ? boxWidth : boxHeight);
    if (!image) return std::nullopt;
    return Upright(*image, orientation);
}

// Each target pixel averages the source pixels it covers (a box filter).
CRgbImage FitInto(const CRgbImage& image, int boxWidth, int boxHeight) {
    if (image.width <= 0 || image.height <= 0) return image;
    // The tighter side decides, and the 1.0 keeps a small picture from being enlarged.
    const double scale = std::min({1.0, static_cast<double>(boxWidth) / image.width, static_cast<double>(boxHeight) / image.height});
    CRgbImage fitted;
    // A very flat picture keeps at least one pixel: 2000 x 1 in a box of 100 x 100 has scale 0.05,
    // which would give height 0.
    fitted.width = std::max(1, static_cast<int>(image.width * scale));
    fitted.height = std::max(1, static_cast<int>(image.height * scale));
    if (fitted.width == image.width && fitted.height == image.height) return image;
    fitted.rgb.resize(static_cast<std::size_t>(fitted.width) * fitted.height * 3);
    for (int y = 0; y < fitted.height; ++y) {
        // Neighbouring ranges meet without gap or overlap: 5 rows fitted to 2 give rows 0-1 and
        // 2-4. At least one row is always taken, so count below cannot be 0.
        const int y0 = y * image.height / fitted.height, y1 = std::max(y0 + 1, (y + 1) * image.height / fitted.height);
        for (int x = 0; x < fitted.width; ++x) {
            const int x0 = x * image.width / fitted.width, x1 = std::max(x0 + 1, (x + 1) * image.width / fitted.width);
            unsigned sum[3] = {0, 0, 0};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx)
                    for (int c = 0; c < 3; ++c) sum[c] += image.rgb[(static_cast<std::size_t>(sy) * image.width + sx) * 3 + c];
            const unsigned count = static_cast<unsigned>((y1 - y0) * (x1 - x0));
            for (int c = 0; c < 3; ++c)
                fitted.rgb[(static_cast<std::size_t>(y) * fitted.width + x) * 3 + c] = static_cast<std::uint8_t>(sum[c] / count);
        }
    }
    return fitted;
}

std::vector<std::uint8_t> EncodeJpeg(const CRgbImage& image, int quality) {
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // libjpeg allocates the buffer and may replace it as the output grows; the pointer and size
    // are final only after jpeg_finish_compress.
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = static_cast<JDIMENSION>(image.width);
    info.image_height = static_cast<JDIMENSION>(image.height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        // libjpeg's row type is not const, but compression only reads the rows.
        JSAMPROW row = const_cast<std::uint8_t*>(image.rgb.data()) + static_cast<std::size_t>(info.next_scanline) * image.width * 3;
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    std::vector<std::uint8_t> jpeg(buffer, buffer + size);
    jpeg_destroy_compress(&info);
    // The buffer belongs to the caller and came from malloc; jpeg_destroy_compress does not
    // release it.
    std::free(buffer);
    return jpeg;
}

std::optional<CPanelPicture> MakePanelPicture(const std::vector<std::uint8_t>& file, int boxWidth, int boxHeight) {
    if (boxWidth <= 0 || boxHeight <= 0 || boxWidth > kMaxSide || boxHeight > kMaxSide) return std::nullopt;
    std::optional<CRgbImage> image = DecodePicture(file, boxWidth, boxHeight);
    if (!image) return std::nullopt;
    // The decoder leaves a JPEG at or above the box where it can: 4000 x 3000 for 800 x 600
    // arrives as 1000 x 750 and is brought to 800 x 600 here.
    const CRgbImage fitted = FitInto(*image, boxWidth, boxHeight);
    return CPanelPicture{fitted.width, fitted.height, EncodeJpeg(fitted)};
}
