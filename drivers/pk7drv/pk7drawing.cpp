// The drawing and control commands a remote's command stream carries: an opcode byte, a length
// byte and the body, little endian, each command whole in one packet.
#include <algorithm>
#include <string>

#include "common/stringlib.h"
#include "drivers/deviceimage/rgbaimage.h"
#include "drivers/pk7drv/md5.h"
#include "drivers/pk7drv/pk7remote.h"
#include "drivers/pk7drv/pk7resourcefile.h"
#include "drivers/pk7drv/pk7stream.h"
#include "varkel/runtime/assertwrap.h"

namespace {

// These values go on the wire as the first byte of each command, so they must not be renumbered.
enum Opcode : std::uint8_t {
    kFirmwareOffer = 0,
    kDrawingMode = 1,
    kLine = 2,
    kFilledRect = 3,
    kShadedRect = 4,
    kPicture = 5,
    kSelectFont = 6,
    kText = 7,
    kEndOfDrawing = 8,
    kPixelRow = 9,
};

constexpr const char* kSource = "pk7_stream";
constexpr int kNegativeLeftLine = 496;
constexpr int kNegativeTopLine = 497;
constexpr int kShadeBelowScreenLine = 520;
constexpr int kPictureOffsetLine = 623;
constexpr std::uint32_t kOpaque = 0xFF000000;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint8_t kBitsPerPixel = 16;

// Keeps the low 16 bits, so a negative coordinate goes out in two's complement: -1 as 0xFFFF.
std::uint16_t Word(int value) { return static_cast<std::uint16_t>(value); }

// The text with "\n" (or "\N") as line breaks and "\\" as one backslash; any other backslash
// pair keeps the backslash and drops the character after it.
std::vector<std::u16string> SplitLines(const std::u16string& text) {
    // Starting with one empty line means the result is never empty, which QueueLines relies on for
    // its single-line case.
    std::vector<std::u16string> lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end has no partner and is kept as an ordinary character.
        if (text[i] != u'\\' || i + 1 == text.size()) {
            lines.back() += text[i];
            continue;
        }
        const char16_t next = text[++i];
        if (next == u'n' || next == u'N')
            lines.emplace_back();
        else
            lines.back() += u'\\';
    }
    return lines;
}

std::u16string Chars(const CQMString& text) {
    CQMString wide(text);
    const char16_t* chars = wide;
    // A null pointer is turned into an empty string here, as a std::u16string must not be built
    // from null.
    return chars ? std::u16string(chars) : std::u16string();
}

// Cuts the text to kMaxTextLine. A text command's body is 8 bytes plus 2 per character and its
// length is a single byte, which 123 characters bring to 254; one more would wrap it.
CQMString Line(const std::u16string& text) {
    CQMString line;
    line.Assign16(text.data(), static_cast<int>(std::min<std::size_t>(text.size(), CPK7Stream::kMaxTextLine)));
    return line;
}

}  // namespace

// Room for the two header bytes and the body is asked for at once, which keeps the command in one
// packet. The caller must then write exactly length bytes, at most 255.
CPK7Packet* CPK7Stream::Command(std::uint8_t opcode, int length) {
    CPK7Packet* packet = LastOpenPacket(2 + length);
    packet->PutByte(opcode);
    packet->PutByte(static_cast<std::uint8_t>(length));
    return packet;
}

// Sends the edges, not the size: four shorts, 8 of the body bytes the callers declare.
void CPK7Stream::PutRect(CPK7Packet* packet, const CQMRect& rect) {
    for (int value : {rect.x, rect.y, rect.Right(), rect.Bottom()}) packet->PutShort(Word(value));
}

void CPK7Stream::DrawLine(int x1, int y1, int x2, int y2, std::uint32_t color) {
    CPK7Packet* packet = Command(kLine, 12);
    for (int value : {x1, y1, x2, y2}) packet->PutShort(Word(value));
    packet->PutColor32(color);
}

void CPK7Stream::FillRect(int left, int top, int width, int height, std::uint32_t color) {
    if (left < 0) AssertWrap(kSource, kNegativeLeftLine);
    if (top < 0) AssertWrap(kSource, kNegativeTopLine);
    CPK7Packet* packet = Command(kFilledRect, 12);
    PutRect(packet, CQMRect(left, top, width, height));
    packet->PutColor32(color);
}

void CPK7Stream::FillRectOpaque(const CQMRect& rect, std::uint32_t color) {
    // Forces the top byte to 255, so 0x102030 goes out as 0xFF102030. FillRectColor sends the
    // caller's top byte as it is.
    FillRect(rect.x, rect.y, rect.width, rect.height, color | kOpaque);
}

void CPK7Stream::FillRectColor(const CQMRect& rect, std::uint32_t color) { FillRect(rect.x, rect.y, rect.width, rect.height, color); }

void CPK7Stream::ShadeRect(const CQMRect& rect, std::uint32_t color, std::uint8_t a, std::uint8_t b, std::uint8_t c,
                           std::uint8_t d) {
    if (rect.Bottom() >= kScreenHeight) AssertWrap(kSource, kShadeBelowScreenLine);
    // 15 bytes: 8 for the rectangle, 3 for the colour and the 4 parameters.
    CPK7Packet* packet = Command(kShadedRect, 15);
    PutRect(packet, rect);
    packet->PutColor24(color);
    for (std::uint8_t byte : {a, b, c, d}) packet->PutByte(byte);
}

// Shades only the upper half in white; a height of 25 gives 12 rows. The second parameter is half
// the first, so n = 40 sends 40 and 20.
void CPK7Stream::GlossRect(const CQMRect& rect, int n) {
    ShadeRect(CQMRect(rect.x, rect.y, rect.width, rect.height / 2), kWhite, static_cast<std::uint8_t>(n),
              static_cast<std::uint8_t>(n / 2), 100, 70);
}

void CPK7Stream::DrawPicture(const CQMRect& rect, const CPK7ResourceFile* file, const CQMString& key) {
    const CPK7Resource* picture = file ? file->FindResource(key) : nullptr;
    if (!picture) return;
    // Centres the picture: in a rectangle at x 10, 100 wide, one 40 wide starts at 10 + 50 - 20 =
    // 40. A picture larger than the rectangle sticks out on both sides, as nothing is scaled or
    // clipped here.
    DrawPictureAt(rect.x + rect.width / 2 - picture->Width() / 2, rect.y + rect.height / 2 - picture->Height() / 2, file, key);
}

void CPK7Stream::DrawPictureAt(int x, int y, const CPK7ResourceFile* file, const CQMString& key) {
    const CPK7Resource* picture = file ? file->FindResource(key) : nullptr;
    if (!picture) return;
    if (picture->Offset() % 4 != 0) AssertWrap(kSource, kPictureOffsetLine);
    // The image itself is not sent: 4 bytes of position, the 16-byte digest naming the file and
    // the 4-byte offset inside it make up the 24.
    CPK7Packet* packet = Command(kPicture, 24);
    packet->PutShort(Word(x));
    packet->PutShort(Word(y));
    packet->PutBytes(file->Digest(), CMD5::kDigestSize);
    packet->PutLong(picture->Offset());
}

int CPK7Stream::DrawPixels(const CRGBAImage& image, int x, int y, int sourceX, int sourceY, int width, int rows) {
    // Only pixels the image holds are sent.
    const bool inside = image.BytesPerPixel() == 2 && sourceX >= 0 && sourceY >= 0 && width >= 0 && rows >= 0 &&
                        sourceX + width <= image.Width() && sourceY + rows <= image.Height();
    // Zero tells the caller that nothing was sent; otherwise the result is the number of rows.
    if (!inside) return 0;
    for (int row = 0; row < rows; ++row)
        for (int run = 0; run < width; run += kPixelRun) {
            const int n = std::min(kPixelRun, width - run);
            // 5 bytes of position and depth plus 2 per pixel must fit the one length byte, so
            // kPixelRun may not exceed 125. The last run of a row is shorter when the width is no
            // multiple of it.
            CPK7Packet* packet = Command(kPixelRow, 2 * n + 5);
            packet->PutShort(Word(x + run));
            packet->PutShort(Word(y + row));
            packet->PutByte(kBitsPerPixel);
            packet->PutBytes(image.PixelAt(sourceX + run, sourceY + row), 2 * n);
        }
    return rows;
}

// Fonts are looked up by their size written as text. Without an exact match the nearest one is
// taken and fontSize is changed to its size, so that the callers lay out lines with the height
// really drawn.
const CPK7Resource* CPK7Stream::TextFont(int& fontSize) {
    const CPK7ResourceFile* fonts = m_pOwner->FontFile();
    if (!fonts) return nullptr;
    if (const CPK7Resource* exact = fonts->FindResource(CQMString(std::to_string(fontSize).c_str()))) return exact;
    const CPK7Resource* nearest = fonts->NearestFont(fontSize);
    if (nearest) fontSize = nearest->PointSize();
    return nearest;
}

void CPK7Stream::QueueLines(const std::vector<CQMString>& lines, int fontSize, std::uint32_t color, const CQMRect& rect,
                            int alignment, const CPK7Resource* font) {
    // A single line keeps the whole rectangle, so SendText can still apply the vertical alignment
    // to it.
    if (lines.size() == 1) {
        m_texts.push_back({lines[0], fontSize, color, rect, alignment, font});
        return;
    }
    const int count = static_cast<int>(lines.size());
    // Several lines are stacked around the middle whatever the vertical alignment: three of size
    // 20 in a rectangle at y 0, 100 high, start at 50 - 30 = 20 and follow at 40 and 60. Each
    // strip is one font size high, so kMiddle moves nothing further.
    int top = rect.y + rect.height / 2 - count * fontSize / 2;
    for (const CQMString& line : lines) {
        m_texts.push_back({line, fontSize, color, CQMRect(rect.x, top, rect.width, fontSize), alignment, font});
        top += fontSize;
    }
}

// Right-to-left text is corrected on a copy before any splitting. Null means nothing to draw:
// empty text or no font.
const CPK7Resource* CPK7Stream::TextToDraw(const CQMString& text, int& fontSize, std::u16string& chars) {
    if (text.IsEmpty()) return nullptr;
    CQMString corrected(text);
    if (const CStringLib* strings = CStringLib::Instance()) strings->CorrectRTL(corrected);
    chars = Chars(corrected);
    return TextFont(fontSize);
}

// Nothing is sent yet: the lines wait in m_texts until FlushTexts.
void CPK7Stream::DrawText(const CQMString& text, int fontSize, std::uint32_t color, const CQMRect& rect, int alignment) {
    std::u16string chars;
    const CPK7Resource* font = TextToDraw(text, fontSize, chars);
    if (!font) return;
    std::vector<CQMString> lines;
    for (const std::u16string& line : SplitLines(chars)) lines.push_back(Line(line));
    QueueLines(lines, fontSize, color, rect, alignment, font);
}

void CPK7Stream::DrawWrappedText(const CQMString& text, int fontSize, std::uint32_t color, const CQMRect& rect,
                                 int alignment, int maxLines) {
    std::u16string rest;
    const CPK7Resource* font = TextToDraw(text, fontSize, rest);
    if (!font) return;
    std::vector<CQMString> lines;
    while (!rest.empty() && static_cast<int>(lines.size()) < maxLines) {
        const int end = font->BreakIndex(CQMString(rest.c_str()), rect.width);
        // BreakIndex gives how many characters go on this line; reaching the end of the text means
        // the rest fits whole.
        const bool fits = end >= static_cast<int>(rest.size());
        if (!fits && static_cast<int>(lines.size()) == maxLines - 1) {
            // The last line the rectangle takes: the rest, shortened.
            lines.push_back(Line(Chars(font->EllipsizeText(CQMString(rest.c_str()), rect.width))));
            break;
        }
        // At least one character is taken per pass, or a rectangle too narrow for any would keep
        // the loop from ending.
        const std::size_t n = static_cast<std::size_t>(std::max(end, 1));
        lines.push_back(Line(rest.substr(0, n)));
        // Spaces at the break are dropped so that the next line does not start with them: "Hello
        // world" broken at 5 goes on at 7, with "world".
        const std::size_t next = rest.find_first_not_of(u' ', n);
        rest = next == std::u16string::npos ? std::u16string() : rest.substr(next);
    }
    if (!lines.empty()) QueueLines(lines, fontSize, color, rect, alignment, font);
}

void CPK7Stream::SendText(const CPK7TextItem& item) {
    const int width = item.font ? item.font->TextWidth(item.text) : 0;
    int x = item.rect.x;
    // The right flag is tested later and wins over the centre one. For a text 40 wide in a
    // rectangle at x 10, 100 wide, centred gives 40 and right-aligned 10 + 100 - 40 - 1 = 69.
    if (item.alignment & kCentre) x = item.rect.x + item.rect.width / 2 - width / 2;
    if (item.alignment & kRight) x = item.rect.x + item.rect.width - width - 1;
    int y = item.rect.y;
    if (item.alignment & kMiddle) y = item.rect.y + item.rect.height / 2 - item.fontSize / 2;
    const std::u16string chars = Chars(item.text);
    CPK7Packet* packet = Command(kText, 2 * static_cast<int>(chars.size()) + 8);
    packet->PutShort(Word(x));
    packet->PutShort(Word(y));
    packet->PutColor24(item.color);
    packet->PutByte(0);
    for (char16_t c : chars) packet->PutShort(static_cast<std::uint16_t>(c));
}

// Sends the queued texts grouped by size to save font changes. With 24 selected and sizes 24, 18,
// 24 queued, both 24s go first, then font 18 is selected and the 18 follows. Texts of different
// sizes may therefore leave their queue order.
void CPK7Stream::FlushTexts() {
    const CPK7ResourceFile* fonts = m_pOwner->FontFile();
    while (fonts && !m_texts.empty()) {
        for (auto item = m_texts.begin(); item != m_texts.end();) {
            if (item->fontSize != m_nFontSize) {
                ++item;
                continue;
            }
            SendText(*item);
            item = m_texts.erase(item);
        }
        if (m_texts.empty()) break;
        const CPK7Resource* font = fonts->NearestFont(m_texts.front().fontSize);
        if (!font) break;
        CPK7Packet* packet = Command(kSelectFont, 20);
        packet->PutBytes(fonts->Digest(), CMD5::kDigestSize);
        packet->PutLong(font->Offset());
        // The text's own size is recorded, not the point size of the font found. The next pass
        // then matches at least the front item, which is what ends the loop.
        m_nFontSize = m_texts.front().fontSize;
    }
    // Texts left without a font are dropped rather than kept for a later drawing.
    m_texts.clear();
}

void CPK7Stream::BeginDrawing() { Command(kDrawingMode, 1)->PutByte(1); }

void CPK7Stream::BeginDirect() { Command(kDrawingMode, 1)->PutByte(0); }

void CPK7Stream::EndDrawing() {
    // The waiting texts belong to this drawing, so they must go out before its end marker.
    FlushTexts();
    CPK7Packet* packet = Command(kEndOfDrawing, 7);
    for (std::uint8_t byte : {1, 0, 0}) packet->PutByte(byte);
    packet->PutLong(m_pOwner->NextDrawingNumber());
}

void CPK7Stream::SendFirmwareOffer(std::uint32_t version) {
    CPK7Packet* packet = Command(kFirmwareOffer, 4);
    // The version goes highest byte first, unlike the other numbers: 0x01020304 as 1, 2, 3, 4.
    for (int shift : {24, 16, 8, 0}) packet->PutByte(static_cast<std::uint8_t>(version >> shift));
}
