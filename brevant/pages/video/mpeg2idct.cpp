#include "brevant/pages/video/mpeg2idct.h"

#include <array>
#include <cstdint>
#include <cstring>

extern "C" {
#include <mpeg2dec/mpeg2.h>
}

#include "brevant/pages/video/idct.h"
#include "brevant/pages/video/mpeg2slots.h"

namespace {

using Layout = std::array<std::uint8_t, 64>;  // row-major index -> position in the library's block

// The two scans of MPEG-2 as row-major indices: zigzag, and the alternate scan of interlaced
// pictures.
constexpr Layout MakeZigzag() {
    Layout scan{};
    int i = 0;
    for (int diagonal = 0; diagonal < 15; ++diagonal) {
        int first = diagonal < 8 ? 0 : diagonal - 7;
        int last = diagonal < 8 ? diagonal : 7;
        for (int k = first; k <= last; ++k) {
            int row = diagonal % 2 ? k : diagonal - k;
            scan[i++] = static_cast<std::uint8_t>(8 * row + diagonal - row);
        }
    }
    return scan;
}
constexpr Layout kZigzag = MakeZigzag();
constexpr Layout kAlternate = {0,  8,  16, 24, 1,  9,  2,  10, 17, 25, 32, 40, 48, 56, 57, 49,
                               41, 33, 26, 18, 3,  11, 4,  12, 19, 27, 34, 42, 50, 58, 35, 43,
                               51, 59, 20, 28, 5,  13, 6,  14, 21, 29, 36, 44, 52, 60, 37, 45,
                               53, 61, 22, 30, 7,  15, 23, 31, 38, 46, 54, 62, 39, 47, 55, 63};

Layout g_layout;
void (*g_libraryCopy)(std::int16_t*, std::uint8_t*, int) = nullptr;
void (*g_libraryAdd)(int, std::int16_t*, std::uint8_t*, int) = nullptr;

// The layout the library's scan tables imply, when both scans agree on one permutation.
bool ReadLibraryLayout(Layout& layout) {
    bool seen[64] = {};
    for (int i = 0; i < 64; ++i) {
        std::uint8_t position = mpeg2_scan_norm[i];
        if (position >= 64 || seen[position]) return false;
        seen[position] = true;
        layout[kZigzag[i]] = position;
    }
    for (int i = 0; i < 64; ++i)
        if (mpeg2_scan_alt[i] != layout[kAlternate[i]]) return false;
    return true;
}

void Gather(const std::int16_t* block, std::int16_t* rowMajor) {
    for (int n = 0; n < 64; ++n) rowMajor[n] = block[g_layout[n]];
}

// The block keeps what the entry left of it (all cleared, or all but two coefficients that
// were 0 already).
void Scatter(const std::int16_t* rowMajor, std::int16_t* block) {
    for (int n = 0; n < 64; ++n) block[g_layout[n]] = rowMajor[n];
}

void CopySlot(std::int16_t* block, std::uint8_t* dest, int stride) {
    std::int16_t rowMajor[64];
    Gather(block, rowMajor);
    IdctCopyEntry(rowMajor, dest, stride);
    std::memset(block, 0, sizeof rowMajor);
}

void AddSlot(int last, std::int16_t* block, std::uint8_t* dest, int stride) {
    std::int16_t rowMajor[64];
    Gather(block, rowMajor);
    IdctAddEntry(last, rowMajor, dest, stride);
    Scatter(rowMajor, block);
}

}  // namespace

bool InstallOwnIdct() {
    // The library picks its IDCT and permutes its scan tables once, on the first call.
    mpeg2_accel(MPEG2_ACCEL_DETECT);
    if (!g_libraryCopy) {
        g_libraryCopy = mpeg2_idct_copy;
        g_libraryAdd = mpeg2_idct_add;
    }
    Layout layout;
    if (!ReadLibraryLayout(layout)) return false;
    g_layout = layout;
    mpeg2_idct_copy = CopySlot;
    mpeg2_idct_add = AddSlot;
    return true;
}

void RestoreLibraryIdct() {
    if (!g_libraryCopy) return;
    mpeg2_idct_copy = g_libraryCopy;
    mpeg2_idct_add = g_libraryAdd;
}
