#include "brevant/pages/video/yuvtorgb565.h"

#include <array>
#include <cstring>

namespace {

// A byte table addressed with a signed index: 0 below 0, the index up to Max, Max above.
template <int Low, int High, int Max>
class ClampTable {
public:
    constexpr ClampTable() {
        for (int i = Low; i <= High; ++i) m_values[i - Low] = static_cast<std::uint8_t>(i < 0 ? 0 : i > Max ? Max : i);
    }
    constexpr std::uint8_t operator[](int index) const { return m_values[index - Low]; }

private:
    std::array<std::uint8_t, High - Low + 1> m_values{};
};

constexpr ClampTable<-52, 95, 31> kClamp5;
constexpr ClampTable<-104, 191, 63> kClamp6;

// The chroma part of the three channels, formed once for the four luma samples it covers.
struct ChromaTerms {
    int r, g, b;
    ChromaTerms(std::uint8_t cb, std::uint8_t cr) {
        int u = cb - 128;
        int v = cr - 128;
        r = 9 * v;
        g = -403 * u - 595 * v;
        b = 65 * u;
    }
};

std::uint16_t Pixel(int y, const ChromaTerms& c) {
    return static_cast<std::uint16_t>(kClamp5[(8 * y + c.r) >> 6] << 11 | kClamp6[(1024 * y + c.g) >> 12] << 5 |
                                      kClamp5[(32 * y + c.b) >> 8]);
}

// Destination rows are addressed in bytes; a store through memcpy needs no alignment.
void Store(std::uint8_t* row, int x, std::uint16_t pixel) { std::memcpy(row + 2 * x, &pixel, 2); }

// Two rows that share one row of chroma; the lower row's pixel goes first.
void ConvertRowPair(const std::uint8_t* luma, int lumaStride, const std::uint8_t* cb, const std::uint8_t* cr,
                    std::uint8_t* dest, int destStride, int width) {
    const std::uint8_t* luma2 = luma + lumaStride;
    std::uint8_t* dest2 = dest + destStride;
    for (int x = 0; x < width; x += 2) {
        ChromaTerms c(cb[x / 2], cr[x / 2]);
        Store(dest2, x, Pixel(luma2[x], c));
        Store(dest, x, Pixel(luma[x], c));
        if (x + 1 == width) break;  // an odd last column
        Store(dest2, x + 1, Pixel(luma2[x + 1], c));
        Store(dest, x + 1, Pixel(luma[x + 1], c));
    }
}

void ConvertRow(const std::uint8_t* luma, const std::uint8_t* cb, const std::uint8_t* cr, std::uint8_t* dest,
                int width) {
    for (int x = 0; x < width; x += 2) {
        ChromaTerms c(cb[x / 2], cr[x / 2]);
        Store(dest, x, Pixel(luma[x], c));
        if (x + 1 < width) Store(dest, x + 1, Pixel(luma[x + 1], c));
    }
}

}  // namespace

int ConvertYuv420ToRgb565(const std::uint8_t* const planes[3], const int strides[3], std::uint16_t* dest,
                          int destStride, int width, int height) {
    const std::uint8_t* luma = planes[0];
    const std::uint8_t* cb = planes[1];
    const std::uint8_t* cr = planes[2];
    auto* out = reinterpret_cast<std::uint8_t*>(dest);
    int y = 0;
    for (; height - y >= 2; y += 2) {
        ConvertRowPair(luma, strides[0], cb, cr, out, destStride, width);
        luma += 2 * strides[0];
        cb += strides[1];
        cr += strides[2];
        out += 2 * destStride;
    }
    if (y < height) ConvertRow(luma, cb, cr, out, width);
    return 0;
}
