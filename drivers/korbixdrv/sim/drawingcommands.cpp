/*
 * Decodes one message's command bytes into text lines in a single forward pass. A Reader holds the
 * position, and each read moves it on, so the order of the reads is the byte layout of the
 * command. DrawingCommands checks the full fixed size of a command with Has before reading any of
 * it, since the reads themselves check nothing. The first command that fails this check ends the
 * pass, because without its length the start of the next one can't be found.
 */
#include "drivers/korbixdrv/sim/drawingcommands.h"

#include <cstdio>

namespace qmtest {

namespace {

class Reader {
public:
    // Keeps a reference, not a copy, so the vector must outlive the Reader.
    explicit Reader(const std::vector<std::uint8_t>& bytes) : m_bytes(bytes) {}
    bool Has(std::size_t n) const { return m_at + n <= m_bytes.size(); }
    bool AtEnd() const { return m_at >= m_bytes.size(); }
    std::size_t At() const { return m_at; }
    unsigned Byte() { return m_bytes[m_at++]; }
    unsigned Word() {
        // The low byte is read in its own statement because C++ leaves the order of the two
        // operands of | open. Bytes 34 12 give 0x1234.
        const unsigned low = Byte();
        return low | Byte() << 8;
    }
    unsigned Colour() {
        const unsigned low = Word();
        return low | Byte() << 16;
    }
    unsigned Long() {
        const unsigned low = Word();
        return low | Word() << 16;
    }

private:
    const std::vector<std::uint8_t>& m_bytes;
    std::size_t m_at = 0;
};

// Output beyond 95 characters is cut off, so text of variable length must be joined on outside
// this function.
std::string Print(const char* format, auto... values) {
    char line[96];
    std::snprintf(line, sizeof line, format, values...);
    return line;
}

std::string Corners(Reader& in) {
    // Declarators in one declaration are evaluated left to right, which keeps these reads in byte
    // order; as arguments of one call they would have no fixed order.
    const unsigned x0 = in.Word(), y0 = in.Word(), x1 = in.Word(), y1 = in.Word();
    return Print("%u,%u-%u,%u", x0, y0, x1, y1);
}

}  // namespace

std::vector<std::string> DrawingCommands(const std::vector<std::uint8_t>& message) {
    std::vector<std::string> commands;
    Reader in(message);
    while (!in.AtEnd()) {
        const std::size_t start = in.At();
        const unsigned code = in.Byte();
        if (code == 1) {
            // Decoding goes on after this command; bytes that follow are read as further commands.
            commands.push_back("end");
        } else if (code == 3 && in.Has(12)) {
            const std::string corners = Corners(in);
            const unsigned colour = in.Colour();
            in.Byte();
            commands.push_back("fill " + corners + Print(" %06X", colour));
        } else if (code == 4 && in.Has(15)) {
            const std::string corners = Corners(in);
            const unsigned colour = in.Colour();
            const unsigned c1 = in.Byte(), c2 = in.Byte(), l1 = in.Byte(), l2 = in.Byte();
            commands.push_back("shade " + corners + Print(" %06X %u %u %u %u", colour, c1, c2, l1, l2));
        } else if (code == 5 && in.Has(8)) {
            const unsigned x = in.Word(), y = in.Word();
            commands.push_back(Print("picture %u,%u @%u", x, y, in.Long()));
        } else if (code == 6 && in.Has(4)) {
            commands.push_back(Print("font @%u", in.Long()));
        } else if (code == 7 && in.Has(9)) {
            const unsigned x = in.Word(), y = in.Word(), colour = in.Colour();
            in.Byte();
            const unsigned count = in.Byte();
            // The glyph count is known only now, so the glyphs need a second length check. The
            // offset reported is that of the command's code, not of the missing bytes.
            if (!in.Has(count)) {
                commands.push_back(Print("bad %zu", start));
                break;
            }
            std::string glyphs;
            for (unsigned i = 0; i < count; ++i) glyphs += static_cast<char>(in.Byte());
            commands.push_back(Print("text %u,%u %06X '", x, y, colour) + glyphs + "'");
        } else if (code == 11 && in.Has(1)) {
            commands.push_back(Print("screen %u", in.Byte()));
        } else {
            commands.push_back(Print("bad %zu", start));
            break;
        }
    }
    return commands;
}

}  // namespace qmtest
