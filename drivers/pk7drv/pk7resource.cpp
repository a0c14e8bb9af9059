#include "drivers/pk7drv/pk7resource.h"

#include <algorithm>
#include <string>

#include "common/qmfile.h"

namespace {

constexpr char16_t kSpace = u' ';
constexpr int kBreakLookBack = 12;

std::u16string Utf16(const CQMString& text) {
    CQMString wide(text);
    const char16_t* chars = wide;
    return chars ? std::u16string(chars, static_cast<std::size_t>(std::max(wide.GetLength(), 0))) : std::u16string();
}

// What the open file holds after its reading position.
std::int64_t Remaining(CQMFile& file) {
    const int at = file.GetReadingPosition();
    return at < 0 ? 0 : static_cast<std::int64_t>(file.GetLength()) - at;
}

bool ReadBytes(CQMFile& file, std::vector<std::uint8_t>& into, std::uint32_t n) {
    if (static_cast<std::int64_t>(n) > Remaining(file)) return false;
    into.resize(n);
    return n == 0 || file.ReadBytes(into.data(), static_cast<int>(n));
}

bool ReadWords(CQMFile& file, std::vector<std::uint16_t>& into, std::int32_t n) {
    if (n < 0 || 2 * static_cast<std::int64_t>(n) > Remaining(file)) return false;
    into.resize(static_cast<std::size_t>(n));
    return std::all_of(into.begin(), into.end(), [&](std::uint16_t& word) { return file.ReadWORD(word) != 0; });
}

}  // namespace

void CPK7Resource::Free() {
    m_data.clear();
    m_codes.clear();
    m_widths.clear();
    m_nSize = 0;
}

void CPK7Resource::SetData(std::vector<std::uint8_t> data) {
    m_data = std::move(data);
    m_nSize = static_cast<std::uint32_t>(m_data.size());
}

bool CPK7Resource::Read(CQMFile* file, int, bool withData) {
    Free();
    std::uint32_t size = 0, offset = 0;
    std::int32_t width = 0, height = 0, glyphs = 0;
    if (!file || !file->ReadString(m_name) || !file->ReadDWORD(size) || !file->ReadDWORD(offset) || !file->ReadInt(width) ||
        !file->ReadInt(height) || !file->ReadInt(glyphs))
        return false;
    m_nSize = size;
    m_nOffset = offset;
    m_nWidth = width;
    m_nHeight = height;
    if (glyphs > 0 && (!ReadWords(*file, m_codes, glyphs) || !ReadWords(*file, m_widths, glyphs))) return false;
    if (withData) return ReadBytes(*file, m_data, size);
    if (static_cast<std::int64_t>(size) > Remaining(*file)) return false;
    return file->Seek(static_cast<int>(size), 1) >= 0;
}

bool CPK7Resource::Write(CQMFile* file, int) const {
    if (!file || !file->WriteString(m_name) || !file->WriteDWORD(m_nSize) || !file->WriteDWORD(m_nOffset) || !file->WriteInt(m_nWidth) ||
        !file->WriteInt(m_nHeight) || !file->WriteInt(GlyphCount()))
        return false;
    for (const auto* table : {&m_codes, &m_widths})
        for (std::uint16_t word : *table)
            if (!file->WriteWORD(word)) return false;
    return m_data.empty() || file->WriteBytes(m_data.data(), static_cast<int>(m_data.size()));
}

bool CPK7Resource::ReadFontRecord(CQMFile* file) {
    std::int32_t glyphs = 0;
    if (!file || !file->ReadInt(glyphs) || glyphs < 0 || 4 * static_cast<std::int64_t>(glyphs) > Remaining(*file)) return false;
    m_codes.assign(static_cast<std::size_t>(glyphs), 0);
    m_widths.assign(static_cast<std::size_t>(glyphs), 0);
    for (std::size_t i = 0; i < m_codes.size(); ++i)
        if (!file->ReadWORD(m_codes[i]) || !file->ReadWORD(m_widths[i])) return false;
    std::uint32_t size = 0;
    if (!file->ReadDWORD(size) || !ReadBytes(*file, m_data, size)) return false;
    m_nSize = size;
    return true;
}

int CPK7Resource::CharWidth(char16_t c) const {
    const auto glyph = std::find(m_codes.begin(), m_codes.end(), static_cast<std::uint16_t>(c));
    return glyph == m_codes.end() ? 0 : m_widths[static_cast<std::size_t>(glyph - m_codes.begin())];
}

int CPK7Resource::TextWidth(const CQMString& text) const {
    int width = 0;
    for (char16_t c : Utf16(text)) width += CharWidth(c);
    return width;
}

CQMString CPK7Resource::EllipsizeText(const CQMString& text, int maxWidth) const {
    const std::u16string chars = Utf16(text);
    int width = TextWidth(text);
    if (width <= maxWidth) return text;
    const int room = maxWidth - TextWidth(CQMString("..."));
    std::size_t kept = chars.size();
    while (kept > 0 && width >= room) width -= CharWidth(chars[--kept]);
    if (kept == 0) return CQMString("");
    return CQMString((chars.substr(0, kept) + u"...").c_str());
}

int CPK7Resource::BreakIndex(const CQMString& text, int maxWidth) const {
    const std::u16string chars = Utf16(text);
    int width = 0;
    for (int i = 0; i < static_cast<int>(chars.size()); ++i) {
        width += CharWidth(chars[static_cast<std::size_t>(i)]);
        if (width < maxWidth) continue;
        const int last = i - 1;
        for (int p = last; p > last - std::min(kBreakLookBack, last); --p)
            if (chars[static_cast<std::size_t>(p)] == kSpace) return p;
        return last;
    }
    return static_cast<int>(chars.size());
}

int CPK7Resource::PointSize() const {
    CQMString wide(m_name);
    const char16_t* chars = wide;
    int size = 0;
    for (int i = 0; chars && i < wide.GetLength() && chars[i] >= u'0' && chars[i] <= u'9' && size < 100000; ++i)
        size = size * 10 + (chars[i] - u'0');
    return size;
}
