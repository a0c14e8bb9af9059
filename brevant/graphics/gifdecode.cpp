/*
 * Turns the bytes of a GIF into a 16 bit image, with an alpha plane on request. GifParse walks the
 * blocks in file order and yields one frame of palette indexes, which ToImage then looks up in the
 * palette. The parser carries state from block to block: the global table serves images without a
 * table of their own, and a graphic control applies to the next image. Reads go through one
 * CMemReader, so each block has to be consumed whole for the next to be found.
 */
#include "brevant/graphics/gifdecode.h"

#include <algorithm>
#include <utility>

#include "brevant/core/memreader.h"
#include "brevant/graphics/alphadibdc.h"
#include "brevant/graphics/picturesize.h"
#include "common/qmassert.h"

namespace {

constexpr std::uint8_t kExtension = 0x21;
constexpr std::uint8_t kImage = 0x2C;
constexpr std::uint8_t kTrailer = 0x3B;
constexpr std::uint8_t kGraphicControl = 0xF9;
constexpr std::uint8_t kTableFlag = 0x80;
constexpr std::uint8_t kInterlaceFlag = 0x40;
// The limit is inclusive: a side of 1999 is decoded, one of 2000 is not.
constexpr int kMaxSide = 1999;

int RoundUpTo4(int n) { return (n + 3) / 4 * 4; }

// The low byte comes first: 0x40, 0x01 is 320.
int Word(const std::uint8_t* p) { return p[0] | p[1] << 8; }

// False when the data ends inside the table. The colours are cut to 565 here, so nothing later
// sees the full 24 bits.
bool ReadTable(CMemReader& reader, std::vector<std::uint16_t>& table, int entries) {
    table.assign(entries, 0);
    for (auto& entry : table) {
        std::uint8_t rgb[3];
        if (!reader.Read(rgb, 3)) return false;
        entry = ToRGB565(RGB(rgb[0], rgb[1], rgb[2]));
    }
    return true;
}

// Size byte, that many bytes, until a size of 0; the bytes go to out when it is given.
bool ReadSubBlocks(CMemReader& reader, std::vector<std::uint8_t>* out) {
    for (;;) {
        std::uint8_t n;
        if (!reader.Read(&n, 1)) return false;
        if (n == 0) return true;
        std::uint8_t block[255];
        if (!reader.Read(block, n)) return false;
        if (out) out->insert(out->end(), block, block + n);
    }
}

// The walk over the blocks of one file, keeping the last image that decoded.
class GifParser {
public:
    GifParser(const std::uint8_t* data, int size, bool transparentToBlack)
        : m_reader(data, size), m_transparentToBlack(transparentToBlack) {}

    std::unique_ptr<CGifFrame> Parse();

private:
    bool ReadScreen();
    // False when the file ends inside the block.
    bool ReadExtension();
    bool ReadImage();
    void PadRows();

    CMemReader m_reader;
    bool m_transparentToBlack;
    std::vector<std::uint16_t> m_global;
    int m_globalBits = 0;
    int m_pendingTransparent = -1;  // from a graphic control seen since the last image
    std::unique_ptr<CGifFrame> m_frame;
};

// Only the first two letters are checked. A file that ends without a trailer still gives the frame
// held by then, and a byte that starts no known block is stepped over.
std::unique_ptr<CGifFrame> GifParser::Parse() {
    std::uint8_t header[6];
    if (!m_reader.Read(header, 6) || header[0] != 'G' || header[1] != 'I') return nullptr;
    if (!ReadScreen()) return nullptr;
    std::uint8_t block;
    bool whole = true;
    while (whole && m_reader.Read(&block, 1) && block != kTrailer) {
        if (block == kExtension)
            whole = ReadExtension();
        else if (block == kImage)
            whole = ReadImage();
    }
    if (m_frame) PadRows();
    return std::move(m_frame);
}

bool GifParser::ReadScreen() {
    std::uint8_t screen[7];
    if (!m_reader.Read(screen, 7)) return false;
    // The low three bits hold the depth less one: 1 means 2 bits and 4 entries, 7 means 8 bits and
    // 256 entries.
    m_globalBits = (screen[4] & 7) + 1;
    if (screen[4] & kTableFlag) return ReadTable(m_reader, m_global, 1 << m_globalBits);
    // Without a global table a grey ramp takes its place. It has 256 entries whatever the depth,
    // so ReadImage can copy as many as any depth asks for.
    m_global.resize(256);
    for (int i = 0; i < 256; ++i) m_global[i] = ToRGB565(RGB(i, i, i));
    return true;
}

bool GifParser::ReadExtension() {
    std::uint8_t label;
    if (!m_reader.Read(&label, 1)) return false;
    if (label != kGraphicControl) return ReadSubBlocks(m_reader, nullptr);
    std::uint8_t control[6];  // size, packed, delay (2), transparent index, terminator
    if (!m_reader.Read(control, 6)) return false;
    // Bit 0 of the packed byte says whether the index counts; -1 matches no pixel, as indexes are
    // bytes.
    m_pendingTransparent = control[1] & 1 ? control[4] : -1;
    return true;
}

bool GifParser::ReadImage() {
    m_frame.reset();
    std::uint8_t descriptor[9];
    if (!m_reader.Read(descriptor, 9)) return false;
    const int width = Word(descriptor + 4), height = Word(descriptor + 6);
    const std::uint8_t packed = descriptor[8];
    const bool local = packed & kTableFlag;
    const int bits = local ? (packed & 7) + 1 : m_globalBits;
    // Taken and cleared at once, so the index serves this image alone, even if the image is then
    // skipped.
    const int transparent = std::exchange(m_pendingTransparent, -1);
    // An image of a size no panel shows is read past but not decoded.
    const bool wideOk = width >= 1 && width <= kMaxSide, highOk = height >= 1 && height <= kMaxSide;
    if (!wideOk) QMAssert("gifdecode", 281, 1);
    if (!highOk) QMAssert("gifdecode", 282, 1);

    std::vector<std::uint16_t> palette;
    if (local) {
        if (!ReadTable(m_reader, palette, 1 << bits)) return false;
    } else {
        // The entry is blackened in the shared table itself, so it stays black for later images
        // that use that table.
        if (m_transparentToBlack && transparent >= 0 && transparent < static_cast<int>(m_global.size()))
            m_global[transparent] = 0;
        palette.assign(m_global.begin(), m_global.begin() + (1 << bits));
    }
    std::uint8_t minCodeSize;
    std::vector<std::uint8_t> codes;
    // The sub-blocks are joined because a code may run across the border of two. They are read for
    // a skipped image as well, which leaves the reader at the next block.
    if (!m_reader.Read(&minCodeSize, 1) || !ReadSubBlocks(m_reader, &codes)) return false;
    if (!wideOk || !highOk) return true;

    auto frame = std::make_unique<CGifFrame>();
    // Init resets the palette and the transparent index, so both are set after it.
    frame->Init(width, height, bits);
    frame->palette = std::move(palette);
    frame->transparent = transparent;
    if (m_transparentToBlack && transparent >= 0 && transparent < static_cast<int>(frame->palette.size()))
        frame->palette[transparent] = 0;
    // A failed decode stores no frame but doesn't end the walk, since the reader already stands
    // behind the image.
    if (GifDecodeLzw(codes.data(), static_cast<int>(codes.size()), frame->pixels.data(), minCodeSize, frame->pitch,
                     width, height, packed & kInterlaceFlag))
        m_frame = std::move(frame);
    return true;
}

// Columns past the width up to the pitch take the transparent index when that is what shows
// through, else index 0.
void GifParser::PadRows() {
    CGifFrame& f = *m_frame;
    const int fill = m_transparentToBlack && f.transparent > 0 ? f.transparent : 0;
    for (int y = 0; y < f.height; ++y)
        std::fill(f.pixels.begin() + y * f.pitch + f.width, f.pixels.begin() + (y + 1) * f.pitch,
                  static_cast<std::uint8_t>(fill));
    // The padding becomes part of the picture: a frame 5 wide has a pitch of 8 and comes out 8
    // wide. The columns must be filled before this, while width still tells where they start.
    f.width = f.pitch;
}

}  // namespace

// Rows are padded to a multiple of four, so row y starts at y * pitch and not at y * width.
void CGifFrame::Init(int w, int h, int b) {
    width = w;
    height = h;
    bits = b;
    transparent = -1;
    pitch = RoundUpTo4(w);
    palette.assign(1u << b, 0);
    pixels.assign(static_cast<std::size_t>(pitch) * h, 0);
}

// Null when the new image gives no pixel memory. With alpha, pixels of the transparent index get 0
// and the others 255; a transparent index of -1 leaves the whole picture opaque.
std::unique_ptr<CDIBDC> CGifFrame::ToImage(bool withAlpha) {
    std::unique_ptr<CDIBDC> image;
    if (withAlpha) {
        auto alphaImage = std::make_unique<CAlphaDIBDC>(width, height, 0, 0, kDecodedAlphaFlags);
        alphaImage->m_alphaState = 1;
        image = std::move(alphaImage);
    } else {
        image = std::make_unique<CDIBDC>(width, height, 0, 0, 0, 0);
    }
    if (!image->LockBits()) return nullptr;
    const int colours = static_cast<int>(palette.size());
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* index = pixels.data() + static_cast<std::size_t>(y) * pitch;
        std::uint16_t* out = image->GetPixelAddress(0, y);
        // An index past the palette is damage in the file: it shows as black.
        for (int x = 0; x < width; ++x) out[x] = index[x] < colours ? palette[index[x]] : 0;
        if (!withAlpha) continue;
        std::uint8_t* alpha = image->GetAlphaAddress(0, y);
        for (int x = 0; x < width; ++x) alpha[x] = index[x] == transparent ? 0 : 255;
    }
    return image;
}

std::unique_ptr<CGifFrame> GifParse(const std::uint8_t* data, int size, bool transparentToBlack) {
    if (!data || size <= 0) return nullptr;
    return GifParser(data, size, transparentToBlack).Parse();
}

// The same flag goes to both steps: blackening and padding with the transparent index suit only an
// image whose alpha then hides those pixels.
std::unique_ptr<CDIBDC> DecodeGif(const std::uint8_t* data, int size, int withAlpha, int /*unused*/) {
    std::unique_ptr<CGifFrame> frame = GifParse(data, size, withAlpha != 0);
    return frame ? frame->ToImage(withAlpha != 0) : nullptr;
}
