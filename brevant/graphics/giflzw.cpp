#include <cstdint>
#include <vector>

#include "brevant/graphics/gifdecode.h"

namespace {

constexpr int kTableSize = 8192;
constexpr int kStackSize = 8193;
constexpr int kMaxCodeWidth = 12;

// Codes packed least significant bit first; a code that would reach past the data is none.
class CodeReader {
public:
    CodeReader(const std::uint8_t* data, int bytes) : m_data(data), m_bits(static_cast<std::int64_t>(bytes) * 8) {}

    int Next(int width) {
        if (m_position + width > m_bits) return -1;
        int code = 0;
        for (int i = 0; i < width; ++i, ++m_position)
            code |= (m_data[m_position >> 3] >> (m_position & 7) & 1) << i;
        return code;
    }
    int Position() const { return static_cast<int>(m_position); }

private:
    const std::uint8_t* m_data;
    std::int64_t m_bits;
    std::int64_t m_position = 0;
};

// Where each decoded index goes: rows in order, or the four passes of an interlaced image.
class PixelWriter {
public:
    PixelWriter(std::uint8_t* destination, int pitch, int width, int height, bool interlaced)
        : m_dest(destination), m_pitch(pitch), m_width(width), m_height(height), m_interlaced(interlaced) {}

    bool Full() const { return m_row >= m_height; }
    void Put(std::uint8_t index) {
        if (Full()) return;
        m_dest[static_cast<std::size_t>(m_row) * m_pitch + m_x] = index;
        if (++m_x < m_width) return;
        m_x = 0;
        if (!m_interlaced) {
            ++m_row;
            return;
        }
        static constexpr int kStart[] = {0, 4, 2, 1}, kStep[] = {8, 8, 4, 2};
        m_row += kStep[m_pass];
        while (m_row >= m_height && ++m_pass < 4) m_row = kStart[m_pass];
    }

private:
    std::uint8_t* m_dest;
    int m_pitch, m_width, m_height;
    bool m_interlaced;
    int m_x = 0, m_row = 0, m_pass = 0;
};

}  // namespace

int GifDecodeLzw(const std::uint8_t* codes, int codeBytes, std::uint8_t* destination, int minCodeSize, int pitch,
                 int width, int height, bool interlaced) {
    if (minCodeSize < 2 || minCodeSize >= kMaxCodeWidth) return 0;
    const int clear = 1 << minCodeSize, end = clear + 1;
    std::vector<std::uint16_t> prefix(kTableSize);
    std::vector<std::uint8_t> suffix(kTableSize);
    std::vector<std::uint8_t> stack(kStackSize);
    CodeReader reader(codes, codeBytes);
    PixelWriter writer(destination, pitch, width, height, interlaced);
    int codeWidth = minCodeSize + 1, nextFree = clear + 2, previous = -1;
    std::uint8_t first = 0;  // the first index of the previous string

    while (!writer.Full()) {
        const int code = reader.Next(codeWidth);
        if (code < 0 || code == end) break;
        if (code == clear) {
            codeWidth = minCodeSize + 1;
            nextFree = clear + 2;
            previous = -1;
            continue;
        }
        if (previous < 0) {
            // Nothing to extend yet: only a literal can start the stream.
            if (code >= clear) return 0;
            writer.Put(first = static_cast<std::uint8_t>(code));
            previous = code;
            continue;
        }
        if (code > nextFree) return 0;
        // Expand backwards onto the stack; a code not yet in the table is the previous string
        // followed by its own first index.
        int depth = 0;
        int walk = code;
        if (code == nextFree) {
            stack[depth++] = first;
            walk = previous;
        }
        while (walk >= clear) {
            if (depth >= kStackSize - 1) return 0;
            stack[depth++] = suffix[walk];
            walk = prefix[walk];
        }
        stack[depth++] = static_cast<std::uint8_t>(walk);
        first = static_cast<std::uint8_t>(walk);
        while (depth > 0) writer.Put(stack[--depth]);

        prefix[nextFree] = static_cast<std::uint16_t>(previous);
        suffix[nextFree] = first;
        if (++nextFree >= kTableSize) return 0;
        if (nextFree == 1 << codeWidth && codeWidth < kMaxCodeWidth) ++codeWidth;
        previous = code;
    }
    return reader.Position();
}
