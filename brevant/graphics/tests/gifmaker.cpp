/*
 * Assembles GIF files in memory for the decoder tests. Make writes the header and global table,
 * then for each image its optional control block, descriptor, local table and code data. The codes
 * come from LiteralGifCodes unless the image brings its own, and PackGifCodes turns them into
 * bytes. Sizes, indices and codes are not checked against each other, so tests can build
 * inconsistent files on purpose.
 */
#include "brevant/graphics/tests/gifmaker.h"

#include <algorithm>

namespace {

// Low byte first, as GIF stores its 16-bit fields.
void Put16(std::vector<std::uint8_t>& out, int v) {
    out.push_back(static_cast<std::uint8_t>(v));
    out.push_back(static_cast<std::uint8_t>(v >> 8));
}

// The size field of a table: 2^(n + 1) entries.
int TableBits(const std::vector<std::uint8_t>& palette) {
    // Twelve bytes are four entries: n = 0 covers 6 bytes, n = 1 covers 12, so the field is 1.
    int n = 0;
    while ((2 << n) * 3 < static_cast<int>(palette.size())) ++n;
    return n;
}

}  // namespace

std::vector<std::uint8_t> PackGifCodes(const std::vector<int>& codes, int minCodeSize) {
    const int clear = 1 << minCodeSize;
    std::vector<std::uint8_t> out;
    // The first free code follows the clear and end codes: 4, 5 and then 6 for a minimum size of
    // 2.
    int width = minCodeSize + 1, nextFree = clear + 2, bit = 0;
    bool afterClear = true;
    for (int code : codes) {
        for (int i = 0; i < width; ++i, ++bit) {
            // A code may straddle bytes, so a new byte is started whenever the running bit count
            // reaches a multiple of eight.
            if (bit % 8 == 0) out.push_back(0);
            out.back() |= static_cast<std::uint8_t>((code >> i & 1) << (bit % 8));
        }
        if (code == clear) {
            width = minCodeSize + 1;
            nextFree = clear + 2;
            afterClear = true;
        } else if (code != clear + 1) {
            // Mirrors the decoder's table. The first code after a clear adds no entry; each later
            // one does. For minimum size 2, the clear and three codes take 3 bits; nextFree then
            // reaches 8 and the next code takes 4. Widths stop growing at 12.
            if (!afterClear && ++nextFree == 1 << width && width < 12) ++width;
            afterClear = false;
        }
    }
    return out;
}

std::vector<int> LiteralGifCodes(const std::vector<std::uint8_t>& indices, int minCodeSize) {
    const int clear = 1 << minCodeSize;
    std::vector<int> codes{clear};
    int sinceClear = 0;
    for (std::uint8_t index : indices) {
        // The clear goes in before the 4000th index, which then counts as the first of the new
        // run.
        if (++sinceClear == 4000) {
            codes.push_back(clear);
            sinceClear = 1;
        }
        codes.push_back(index);
    }
    codes.push_back(clear + 1);
    return codes;
}

std::vector<std::uint8_t> GifMaker::Make() const {
    std::vector<std::uint8_t> out{'G', 'I', 'F', '8', '9', 'a'};
    Put16(out, 0);
    Put16(out, 0);
    // Without a table the size field still sets the palette size: 256 entries then.
    out.push_back(globalPalette.empty() ? 7 : static_cast<std::uint8_t>(0x80 | TableBits(globalPalette)));
    out.push_back(0);
    out.push_back(0);
    out.insert(out.end(), globalPalette.begin(), globalPalette.end());
    for (const GifImage& image : images) {
        // Index 0 can be transparent, so only a negative value means that there is no control
        // block.
        if (image.transparent >= 0)
            out.insert(out.end(), {0x21, 0xF9, 4, 1, 0, 0, static_cast<std::uint8_t>(image.transparent), 0});
        out.push_back(0x2C);
        Put16(out, 0);
        Put16(out, 0);
        Put16(out, image.width);
        Put16(out, image.height);
        // Sets the flag only; the indices are written in the order given, so the caller must
        // already have arranged them by pass.
        std::uint8_t packed = image.interlaced ? 0x40 : 0;
        if (!image.localPalette.empty()) packed |= static_cast<std::uint8_t>(0x80 | TableBits(image.localPalette));
        out.push_back(packed);
        out.insert(out.end(), image.localPalette.begin(), image.localPalette.end());
        out.push_back(static_cast<std::uint8_t>(image.minCodeSize));
        const std::vector<std::uint8_t> data = PackGifCodes(
            image.codes.empty() ? LiteralGifCodes(image.indices, image.minCodeSize) : image.codes, image.minCodeSize);
        // Code data travels in blocks of at most 255 bytes, each behind its length: 300 bytes
        // become 255 and 45.
        for (std::size_t i = 0; i < data.size(); i += 255) {
            const std::size_t n = std::min<std::size_t>(255, data.size() - i);
            out.push_back(static_cast<std::uint8_t>(n));
            out.insert(out.end(), data.begin() + i, data.begin() + i + n);
        }
        // A block of length zero ends the image data.
        out.push_back(0);
    }
    if (trailer) out.push_back(0x3B);
    return out;
}
