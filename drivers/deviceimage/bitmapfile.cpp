#include "drivers/deviceimage/bitmapfile.h"

#include <cstring>

#include "drivers/deviceimage/rgbaimage.h"

namespace {

constexpr std::uint32_t kHeaderBytes = 54;
constexpr std::uint32_t kInfoBytes = 40;
constexpr std::uint32_t kBitFields = 3;
constexpr std::uint32_t kMasks[] = {0x7C00, 0x03E0, 0x001F};

class Writer {
public:
    explicit Writer(std::vector<std::uint8_t>& out) : m_out(out) {}
    void Word(std::uint16_t v) { Put(v, 2); }
    void Long(std::uint32_t v) { Put(v, 4); }

private:
    void Put(std::uint32_t v, int n) {
        for (int i = 0; i < n; ++i) m_out[m_at++] = static_cast<std::uint8_t>(v >> (8 * i));
    }
    std::vector<std::uint8_t>& m_out;
    std::size_t m_at = 0;
};

}  // namespace

std::vector<std::uint8_t> BitmapFile(const CRGBAImage& image) {
    const int bytesPerPixel = image.BytesPerPixel();
    if ((bytesPerPixel != 4 && bytesPerPixel != 2) || image.Width() <= 0 || image.Height() <= 0) return {};
    const bool sixteen = bytesPerPixel == 2;
    const std::uint32_t pixelBytes = static_cast<std::uint32_t>(image.Width()) * static_cast<std::uint32_t>(image.Height()) *
                                     static_cast<std::uint32_t>(bytesPerPixel);
    const std::uint32_t pixelOffset = kHeaderBytes + (sixteen ? sizeof kMasks : 0);
    const std::uint32_t length = pixelOffset + pixelBytes;
    std::vector<std::uint8_t> file((length + 3) / 4 * 4, 0);
    Writer out(file);
    out.Word('B' | 'M' << 8);
    out.Long(length);
    out.Long(0);
    out.Long(pixelOffset);
    out.Long(kInfoBytes);
    out.Long(static_cast<std::uint32_t>(image.Width()));
    out.Long(static_cast<std::uint32_t>(image.Height()));
    out.Word(1);
    out.Word(static_cast<std::uint16_t>(8 * bytesPerPixel));
    out.Long(sixteen ? kBitFields : 0);
    out.Long(pixelBytes);
    out.Long(0);
    out.Long(0);
    out.Long(sixteen ? 3 : 0);
    out.Long(0);
    if (sixteen)
        for (std::uint32_t mask : kMasks) out.Long(mask);
    std::memcpy(file.data() + pixelOffset, image.PixelAt(0, 0), pixelBytes);
    return file;
}
