#include "drivers/korbixdrv/flashchunk.h"

#include <cstring>
#include <numeric>
#include <string>

#include "common/stringlib.h"
#include "drivers/deviceimage/bitmapfile.h"
#include "drivers/deviceimage/picturefile.h"
#include "drivers/deviceimage/rgbaimage.h"
#include "platform/codepage.h"

namespace {

constexpr std::size_t kFontHeader = 8;
constexpr std::size_t kGlyphEntry = 8;
constexpr int kLastGlyph = 255;

std::int32_t ReadInt(const std::uint8_t* at) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
                                     static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24);
}

int CodePage() {
    const CStringLib* strings = CStringLib::Instance();
    return strings ? strings->GetCodePage() : CStringLib::kDefaultCodePage;
}

// The text's 8-bit form in the dictionary's code page.
std::string EightBit(const CQMString& text) {
    CQMString copy = text;
    if (copy.GetType() == CQMSTRING_CHAR) return std::string(static_cast<const char*>(copy), static_cast<std::size_t>(copy.GetLength()));
    return platform::WideToCodePage(std::u16string_view(static_cast<const char16_t*>(copy), static_cast<std::size_t>(copy.GetLength())), CodePage());
}

}  // namespace

CFlashChunk::CFlashChunk(const CQMString& name) : m_name(name) {}

void CFlashChunk::Clear() {
    m_data.clear();
    m_nDataSize = 0;
    m_nHasCodeTable = 0;
    m_codes.clear();
    m_widths.clear();
}

bool CFlashChunk::LoadFont(const CQMString& path) {
    Clear();
    const auto bytes = ReadWholeFile(path);
    return bytes && ReadFont(bytes->data(), bytes->size());
}

bool CFlashChunk::ReadFont(const std::uint8_t* bytes, std::size_t n) {
    Clear();
    if (n < kFontHeader) return false;
    const std::int32_t flag = ReadInt(bytes), count = ReadInt(bytes + 4);
    if (count < 0 || static_cast<std::size_t>(count) > (n - kFontHeader) / kGlyphEntry) return false;
    const std::size_t tables = kFontHeader + kGlyphEntry * static_cast<std::size_t>(count);
    m_nHasCodeTable = flag;
    for (std::size_t at = kFontHeader; at < tables; at += kGlyphEntry) {
        m_codes.push_back(static_cast<std::int16_t>(ReadInt(bytes + at)));
        m_widths.push_back(static_cast<std::uint8_t>(ReadInt(bytes + at + 4)));
    }
    // The glyph bytes and at least 4 zeros after them, to a multiple of 4.
    const std::size_t glyphBytes = n - tables;
    m_nDataSize = static_cast<int>((glyphBytes + 4 + 3) / 4 * 4);
    m_data.assign(static_cast<std::size_t>(m_nDataSize), 0);
    if (glyphBytes) std::memcpy(m_data.data(), bytes + tables, glyphBytes);
    return true;
}

bool CFlashChunk::LoadPNG(const CQMString& path, int maxWidth, int maxHeight, bool to16, std::uint32_t background) {
    const auto bytes = ReadWholeFile(path);
    const auto decoded = bytes ? DecodePNG(*bytes) : nullptr;
    std::unique_ptr<CRGBAImage> picture = decoded ? FitIntoBox(*decoded, maxWidth, maxHeight, true) : nullptr;
    if (picture && to16) picture = picture->To16Bit(background);
    if (!picture) return false;
    SetPicture(*picture);
    return true;
}

bool CFlashChunk::LoadJPEG(const CQMString& path, int maxWidth, int maxHeight) {
    const auto bytes = ReadWholeFile(path);
    const auto decoded = bytes ? DecodeJPEG(*bytes) : nullptr;
    const auto image = decoded ? JPEGFourBytes(*decoded, true, true) : nullptr;
    const auto picture = image ? FitIntoBox(*image, maxWidth, maxHeight, false) : nullptr;
    if (!picture) return false;
    SetPicture(*picture);
    return true;
}

void CFlashChunk::SetPicture(const CRGBAImage& picture) {
    Clear();
    m_data = BitmapFile(picture);
    m_nDataSize = static_cast<int>(m_data.size());
    m_nWidth = picture.Width();
    m_nHeight = picture.Height();
}

void CFlashChunk::ComputeChecksum() { m_nChecksum = std::accumulate(m_data.begin(), m_data.end(), std::uint32_t{0}); }

void CFlashChunk::ReleaseData() { std::vector<std::uint8_t>().swap(m_data); }

int CFlashChunk::FindCode(int code) const {
    for (std::size_t i = 0; i < m_codes.size(); ++i)
        if (static_cast<std::uint16_t>(m_codes[i]) == static_cast<std::uint16_t>(code)) return static_cast<int>(i);
    return -1;
}

std::vector<int> CFlashChunk::Glyphs(const CQMString& text) const {
    std::vector<int> glyphs;
    const int count = GlyphCount();
    if (!m_nHasCodeTable) {
        for (const unsigned char byte : EightBit(text))
            if (byte < count) glyphs.push_back(byte);
        return glyphs;
    }
    CQMString copy = text;
    const int n = copy.GetLength();
    const bool wide = copy.GetType() == CQMSTRING_WCHAR;
    const char16_t* units = wide ? static_cast<const char16_t*>(copy) : nullptr;
    const char* bytes = wide ? nullptr : static_cast<const char*>(copy);
    for (int i = 0; i < n; ++i) {
        const int code = wide ? units[i] : static_cast<unsigned char>(bytes[i]);
        int glyph = FindCode(code);
        if (glyph < 0 && wide) {
            const std::string eightBit = platform::WideToCodePage(std::u16string_view(units + i, 1), CodePage());
            if (eightBit.size() == 1) glyph = FindCode(static_cast<unsigned char>(eightBit[0]));
        }
        // A drawing command names a glyph in one byte.
        if (glyph >= 0 && glyph <= kLastGlyph) glyphs.push_back(glyph);
    }
    return glyphs;
}

int CFlashChunk::TextWidth(const CQMString& text) const {
    int width = 0;
    for (const int glyph : Glyphs(text)) width += m_widths[static_cast<std::size_t>(glyph)];
    return width;
}
