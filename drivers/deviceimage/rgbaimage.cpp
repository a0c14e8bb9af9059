#include "drivers/deviceimage/rgbaimage.h"

#include <algorithm>
#include <cstring>

namespace {

// Larger pictures than this are refused: the devices show 320 rows at most.
constexpr std::int64_t kMaxBytes = 256LL * 1024 * 1024;
constexpr int kWeightOne = 128;
constexpr int kWeightShift = 14;  // two weights of 1/128
constexpr int kUnit = 256;

// One axis of a bilinear resize: for each destination index the two source indexes and the
// weight of the second in 1/128.
struct Taps {
    std::vector<int> first, second, weight;
    Taps(int from, int to) : first(static_cast<std::size_t>(to)), second(first.size()), weight(first.size()) {
        for (int i = 0; i < to; ++i) {
            const int s = static_cast<int>(static_cast<std::int64_t>(i) * from / to);
            first[static_cast<std::size_t>(i)] = s;
            second[static_cast<std::size_t>(i)] = s + 1 < from ? s + 1 : s;
            weight[static_cast<std::size_t>(i)] = static_cast<int>(static_cast<std::int64_t>(i) * from * kWeightOne / to - s * kWeightOne);
        }
    }
};

std::uint8_t Byte(std::uint32_t value, int index) { return static_cast<std::uint8_t>(value >> (8 * index)); }

}  // namespace

CRGBAImage::CRGBAImage(int width, int height, int bytesPerPixel) {
    if (width <= 0 || height <= 0 || bytesPerPixel <= 0 ||
        static_cast<std::int64_t>(width) * height * bytesPerPixel > kMaxBytes)
        return;
    m_nWidth = width;
    m_nHeight = height;
    m_nBytesPerPixel = bytesPerPixel;
    m_pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * static_cast<std::size_t>(bytesPerPixel));
}

std::uint32_t CRGBAImage::PixelValue(int x, int y) const {
    std::uint32_t value;
    std::memcpy(&value, PixelAt(x, y), sizeof value);
    return value;
}

std::unique_ptr<CRGBAImage> CRGBAImage::Resize(int newWidth, int newHeight) const {
    if (m_nBytesPerPixel != 4 || newWidth <= 0 || newHeight <= 0) return nullptr;
    auto to = std::make_unique<CRGBAImage>(newWidth, newHeight, 4);
    if (to->Width() == 0) return nullptr;
    if (newWidth < m_nWidth / 2 && newHeight < m_nHeight / 2) {
        for (int y = 0; y < newHeight; ++y)
            for (int x = 0; x < newWidth; ++x) {
                const std::uint32_t value = SampleArea(x, y, newWidth, newHeight);
                std::memcpy(to->PixelAt(x, y), &value, sizeof value);
            }
    } else {
        ResizeBilinear(*to);
    }
    return to;
}

void CRGBAImage::ResizeBilinear(CRGBAImage& to) const {
    const Taps columns(m_nWidth, to.Width());
    const Taps rows(m_nHeight, to.Height());
    for (int j = 0; j < to.Height(); ++j) {
        const auto row = static_cast<std::size_t>(j);
        const int fy = rows.weight[row];
        for (int i = 0; i < to.Width(); ++i) {
            const auto column = static_cast<std::size_t>(i);
            const int right = columns.weight[column];
            const int left = kWeightOne - right;
            const std::uint8_t* topLeft = PixelAt(columns.first[column], rows.first[row]);
            const std::uint8_t* topRight = PixelAt(columns.second[column], rows.first[row]);
            const std::uint8_t* bottomLeft = PixelAt(columns.first[column], rows.second[row]);
            const std::uint8_t* bottomRight = PixelAt(columns.second[column], rows.second[row]);
            std::uint8_t* out = to.PixelAt(i, j);
            for (int b = 0; b < 4; ++b)
                out[b] = static_cast<std::uint8_t>(((left * bottomLeft[b] + right * bottomRight[b]) * fy +
                                                    (kWeightOne - fy) * (left * topLeft[b] + right * topRight[b])) >>
                                                   kWeightShift);
        }
    }
}

std::uint32_t CRGBAImage::SampleArea(int x, int y, int newWidth, int newHeight) const {
    if (m_nBytesPerPixel != 4 || newWidth <= 0 || newHeight <= 0 || x < 0 || y < 0 || x >= newWidth || y >= newHeight) return 0;
    const auto span = [](int at, int from, int to) { return static_cast<int>(static_cast<std::int64_t>(at) * from * kUnit / to); };
    const int x0 = span(x, m_nWidth, newWidth), x1 = span(x + 1, m_nWidth, newWidth);
    const int y0 = span(y, m_nHeight, newHeight), y1 = span(y + 1, m_nHeight, newHeight);
    const int cx0 = x0 / kUnit, cx1 = std::min((x1 - 1) / kUnit, m_nWidth - 1);
    const int cy0 = y0 / kUnit, cy1 = std::min((y1 - 1) / kUnit, m_nHeight - 1);
    const int wl = (cx0 + 1) * kUnit - x0, wr = x1 - cx1 * kUnit;
    const int wt = (cy0 + 1) * kUnit - y0, wb = y1 - cy1 * kUnit;
    std::int64_t sums[4] = {};
    std::int64_t total = 0;
    for (int cy = cy0; cy <= cy1; ++cy) {
        const int wy = cy == cy0 ? wt : cy == cy1 ? wb : kUnit;
        for (int cx = cx0; cx <= cx1; ++cx) {
            const int wx = cx == cx0 ? wl : cx == cx1 ? wr : kUnit;
            // Corners take the product of both edge weights, rounded down; edges and inner pixels
            // come out whole.
            const int weight = wx * wy / kUnit;
            const std::uint32_t value = PixelValue(cx, cy);
            for (int b = 0; b < 4; ++b) sums[b] += static_cast<std::int64_t>(weight) * Byte(value, b);
            total += weight;
        }
    }
    if (total == 0) return PixelValue(cx0, cy0);  // a sliver of one pixel
    std::uint32_t result = 0;
    for (int b = 0; b < 4; ++b) result |= static_cast<std::uint32_t>(sums[b] / total) << (8 * b);
    return result;
}

std::unique_ptr<CRGBAImage> CRGBAImage::To16Bit(std::uint32_t background) const {
    if (m_nBytesPerPixel != 4) return nullptr;
    auto to = std::make_unique<CRGBAImage>(m_nWidth, m_nHeight, 2);
    const int rb = Byte(background, 0), gb = Byte(background, 1), bb = Byte(background, 2);
    const auto mix = [](int c, int a, int back) { return (c * a + (255 - a) * back) * 31 / 65025; };
    for (int y = 0; y < m_nHeight; ++y)
        for (int x = 0; x < m_nWidth; ++x) {
            const std::uint8_t* p = PixelAt(x, y);
            const int a = p[3];
            const auto value = static_cast<std::uint16_t>(mix(p[2], a, rb) << 10 | mix(p[1], a, gb) << 5 | mix(p[0], a, bb));
            std::uint8_t* out = to->PixelAt(x, y);
            out[0] = static_cast<std::uint8_t>(value);
            out[1] = static_cast<std::uint8_t>(value >> 8);
        }
    return to;
}

void CRGBAImage::ScaleAlpha(int percent) {
    if (percent >= 100 || m_nBytesPerPixel != 4) return;
    percent = std::max(percent, 0);
    for (std::size_t at = 3; at < m_pixels.size(); at += 4) m_pixels[at] = static_cast<std::uint8_t>(m_pixels[at] * percent / 100);
}
