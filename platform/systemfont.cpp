/*
 * Finds installed fonts, opens them with FreeType and draws text into 16-bit pixels. Library scans
 * the font folder on its first use and maps each family to one file; Create looks a name up there
 * and takes a face from FaceAt, which shares one SizedFace among the fonts of the same file and
 * height. Measure and Draw get their glyphs from that face, rendered on first use. There is one
 * lock for the library and one for each SizedFace. FaceAt, IsOutlineFontFile and AddFontResource
 * take the library's lock themselves, so they must be called without it.
 */
#include "platform/systemfont.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <filesystem>
#include <map>
#include <fstream>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/codepage.h"
#include "platform/utf8.h"

namespace platform {

namespace {

struct SizedFace;

// The library and the installed families, made once; faces are created under the lock because
// the library object is shared. Like a system's own font cache, a face once made at a height is
// kept for the life of the program and shared by every font of that face and height.
struct FontLibrary {
    FT_Library library = nullptr;
    std::mutex lock;
    // Family name -> file of its regular face, in name order.
    std::map<std::u16string, std::string> families;
    // (file, requested height) -> the face at that height.
    std::map<std::pair<std::string, int>, std::shared_ptr<SizedFace>> faces;
};

bool IsRegularStyle(const char* style) {
    const std::string s = style ? style : "";
    return s == "Book" || s == "Regular";
}

FontLibrary& Library() {
    // The initializer runs once even when threads race here, and the object is never deleted, so
    // references to it stay valid until the program ends.
    static FontLibrary* fonts = [] {
        auto* made = new FontLibrary;
        if (FT_Init_FreeType(&made->library) != 0) return made;
        std::error_code error;
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(SystemFont::kFontFolder, error))
            if (entry.path().extension() == ".ttf") files.push_back(entry.path());
        // Directory order is not fixed; sorting makes the choice between files of one family
        // repeatable.
        std::sort(files.begin(), files.end());
        std::map<std::u16string, bool> regular;
        for (const auto& file : files) {
            FT_Face face = nullptr;
            if (FT_New_Face(made->library, file.c_str(), 0, &face) != 0) continue;
            if (face->family_name && face->style_flags == 0) {
                const std::u16string family = FromUtf8(face->family_name);
                const bool isRegular = IsRegularStyle(face->style_name);
                // The first file of a family is taken, and the first regular one replaces it. With
                // a Condensed file before a Book and a Regular one, the Book file is kept.
                if (!made->families.count(family) || (isRegular && !regular[family])) {
                    made->families[family] = file.string();
                    regular[family] = isRegular;
                }
            }
            FT_Done_Face(face);
        }
        return made;
    }();
    return *fonts;
}

std::u16string FaceName(const LOGFONTW& record) {
    const char16_t* end = std::find(std::begin(record.lfFaceName), std::end(record.lfFaceName), u'\0');
    return std::u16string(record.lfFaceName, end);
}

// 26.6 fixed point to whole pixels, rounded.
int Pixels(FT_Pos value) { return static_cast<int>((value + 32) >> 6); }

std::uint16_t Blend(std::uint16_t d, std::uint16_t c, int coverage) {
    // Coverage becomes a weight in eighths: 255 gives 8, 128 gives 4, and a value below 16 gives 0
    // and leaves the pixel as it was.
    const int w = (coverage * 8 + 127) / 255;
    // Red and blue are blended in one sum, as the empty green bits between them take the three
    // extra bits of the multiplication; the mask then drops the fraction of red that falls there.
    const int rb = ((w * (c & 0xF81F) + (8 - w) * (d & 0xF81F)) / 8) & 0xF81F;
    const int g = ((w * (c & 0x07E0) + (8 - w) * (d & 0x07E0)) / 8) & 0x07E0;
    return static_cast<std::uint16_t>(rb | g);
}

// A glyph as drawn: its advance and its coverage bitmap, placed from the pen on the baseline.
struct Glyph {
    bool loaded = false;
    int advance = 0;
    int left = 0;
    int top = 0;
    int width = 0;
    int rows = 0;
    std::vector<unsigned char> coverage;  // rows of width bytes
};

// One face at one height and the glyphs drawn with it so far, each rendered once.
struct SizedFace {
    FT_Face face = nullptr;
    int height = 0;
    int ascent = 0;
    std::mutex lock;  // the face and the glyphs
    std::unordered_map<char16_t, Glyph> glyphs;

    // Under lock.
    const Glyph& GlyphOf(char16_t code) {
        Glyph& glyph = glyphs[code];
        if (glyph.loaded) return glyph;
        // Set before loading, so that a character FreeType cannot render is tried once and stays
        // an empty glyph with no advance.
        glyph.loaded = true;
        if (FT_Load_Char(face, code, FT_LOAD_RENDER) != 0) return glyph;
        const FT_GlyphSlot slot = face->glyph;
        const FT_Bitmap& bitmap = slot->bitmap;
        glyph.advance = Pixels(slot->advance.x);
        glyph.left = slot->bitmap_left;
        glyph.top = slot->bitmap_top;
        glyph.width = static_cast<int>(bitmap.width);
        glyph.rows = static_cast<int>(bitmap.rows);
        glyph.coverage.resize(static_cast<std::size_t>(glyph.width) * static_cast<std::size_t>(glyph.rows));
        for (int row = 0; row < glyph.rows; ++row)
            std::copy_n(bitmap.buffer + static_cast<std::ptrdiff_t>(row) * bitmap.pitch, glyph.width,
                        glyph.coverage.begin() + static_cast<std::ptrdiff_t>(row) * glyph.width);
        return glyph;
    }
};

// The face of the file at the height, made the first time it is asked for; null when FreeType
// cannot make it.
std::shared_ptr<SizedFace> FaceAt(const std::string& file, int requestedHeight) {
    FontLibrary& fonts = Library();
    std::lock_guard<std::mutex> hold(fonts.lock);
    // This is a reference to the map's slot, filled at the end. A failure leaves it null, so the
    // next request tries again. Heights of 20 and -20 are separate keys.
    std::shared_ptr<SizedFace>& cached = fonts.faces[{file, requestedHeight}];
    if (cached) return cached;
    auto made = std::make_shared<SizedFace>();
    if (FT_New_Face(fonts.library, file.c_str(), 0, &made->face) != 0) return nullptr;
    // A positive height is the cell (ascent plus descent); a negative one the em size.
    const int height = std::abs(requestedHeight);
    FT_Size_RequestRec request{requestedHeight > 0 ? FT_SIZE_REQUEST_TYPE_REAL_DIM : FT_SIZE_REQUEST_TYPE_NOMINAL, 0,
                               static_cast<FT_Long>(height) << 6, 0, 0};
    if (FT_Request_Size(made->face, &request) != 0) {
        // SizedFace has no destructor that closes the face, so the failing path has to do it here.
        FT_Done_Face(made->face);
        return nullptr;
    }
    made->ascent = Pixels(made->face->size->metrics.ascender);
    // For a cell height the request itself is the line height, free of rounding; for an em size it
    // is ascent plus descent, the descender being negative below the baseline.
    made->height = requestedHeight > 0 ? height : made->ascent - Pixels(made->face->size->metrics.descender);
    cached = made;
    return made;
}

}  // namespace

struct SystemFont::Face {
    std::shared_ptr<SizedFace> sized;
};

void EnumerateFontFamilies(const std::function<int(const LOGFONTW&)>& callback) {
    for (const auto& [family, file] : Library().families) {
        LOGFONTW record;
        std::copy_n(family.begin(), std::min<std::size_t>(family.size(), 31), record.lfFaceName);
        record.lfWeight = 400;
        if (!callback(record)) return;
    }
}

bool IsOutlineFontFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    char tag[4] = {};
    if (!in.read(tag, sizeof tag)) return false;
    const std::string_view signature(tag, sizeof tag);
    // The tag is checked first because FreeType also opens bitmap fonts. The length is spelled out
    // because a plain literal would end at its first zero byte.
    if (signature != std::string_view("\0\1\0\0", 4) && signature != "OTTO" && signature != "true") return false;
    FontLibrary& fonts = Library();
    std::lock_guard<std::mutex> hold(fonts.lock);
    FT_Face face = nullptr;
    if (!fonts.library || FT_New_Face(fonts.library, file.c_str(), 0, &face) != 0) return false;
    const bool named = face->family_name != nullptr;
    FT_Done_Face(face);
    return named;
}

int AddFontResource(const std::filesystem::path& file) {
    // This call takes and releases the library's lock, so it has to come before the one below; the
    // mutex is not recursive. It also makes sure that the file has a family name, which is used
    // unchecked further down.
    if (!IsOutlineFontFile(file)) return 0;
    FontLibrary& fonts = Library();
    std::lock_guard<std::mutex> hold(fonts.lock);
    FT_Face face = nullptr;
    if (FT_New_Face(fonts.library, file.c_str(), 0, &face) != 0) return 0;
    const std::u16string family = FromUtf8(face->family_name);
    FT_Done_Face(face);
    // A family installed already keeps its file.
    fonts.families.emplace(family, file.string());
    return 1;
}

SystemFont::SystemFont(std::unique_ptr<Face> face) : m_pFace(std::move(face)) {}
SystemFont::~SystemFont() = default;

std::unique_ptr<SystemFont> SystemFont::Create(const LOGFONTW& record) {
    FontLibrary& fonts = Library();
    const std::u16string wanted = FaceName(record);
    std::string file;
    {
        // The block ends this lock before FaceAt, which takes it again.
        std::lock_guard<std::mutex> hold(fonts.lock);
        auto found = std::find_if(fonts.families.begin(), fonts.families.end(),
                                  [&](const auto& entry) { return EqualNoCase(entry.first, wanted); });
        if (found == fonts.families.end() || record.lfHeight == 0) return nullptr;
        file = found->second;
    }
    std::shared_ptr<SizedFace> sized = FaceAt(file, record.lfHeight);
    if (!sized) return nullptr;
    return std::unique_ptr<SystemFont>(new SystemFont(std::make_unique<Face>(Face{std::move(sized)})));
}

std::unique_ptr<SystemFont> SystemFont::Default(int height) {
    LOGFONTW record;
    std::u16string_view face(kDefaultFace);
    std::copy(face.begin(), face.end(), record.lfFaceName);
    // At least 1, as Create refuses 0 and a negative height would mean the em size.
    record.lfHeight = std::max(height, 1);
    return Create(record);
}

// The width is the sum of the advances, without kerning; empty text has width 0 but still the
// face's full height.
TextExtent SystemFont::Measure(const char16_t* text, int length) const {
    SizedFace& sized = *m_pFace->sized;
    TextExtent extent{0, sized.height};
    std::lock_guard<std::mutex> hold(sized.lock);
    for (int i = 0; i < length; ++i) extent.width += sized.GlyphOf(text[i]).advance;
    return extent;
}

void SystemFont::Draw(Canvas& canvas, const Rect& clip, int x, int y, const char16_t* text, int length,
                      std::uint16_t colour) const {
    canvas.WithRows([&](const PixelRows& rows) { DrawInto(rows, clip, x, y, text, length, colour); });
}

void SystemFont::DrawInto(const PixelRows& rows, const Rect& clip, int x, int y, const char16_t* text, int length,
                          std::uint16_t colour) const {
    const int left = std::max(clip.left, 0);
    const int top = std::max(clip.top, 0);
    const int right = std::min(clip.right, rows.width);
    const int bottom = std::min(clip.bottom, rows.height);
    SizedFace& sized = *m_pFace->sized;
    // y is the top of the text cell. With y = 10, an ascent of 15 and a glyph.top of 12, the
    // baseline is 25 and the bitmap starts at row 13.
    const int baseline = y + sized.ascent;
    std::lock_guard<std::mutex> hold(sized.lock);
    for (int i = 0; i < length; ++i) {
        const Glyph& glyph = sized.GlyphOf(text[i]);
        const int gx = x + glyph.left;
        const int gy = baseline - glyph.top;
        // The bitmap's columns are cut to the clip: with gx = 97, left 100 and right 102, columns
        // 3 and 4 are drawn. A glyph wholly outside gives an empty range.
        const int from = std::max(left - gx, 0), to = std::min(right - gx, glyph.width);
        for (int row = std::max(top - gy, 0); row < glyph.rows && gy + row < bottom; ++row) {
            const unsigned char* coverage = glyph.coverage.data() + static_cast<std::ptrdiff_t>(row) * glyph.width;
            // The pitch counts pixels here, not bytes, as pBits points to 16-bit values.
            std::uint16_t* line = rows.pBits + static_cast<std::ptrdiff_t>(gy + row) * rows.pitch;
            for (int col = from; col < to; ++col)
                if (coverage[col]) line[gx + col] = Blend(line[gx + col], colour, coverage[col]);
        }
        // The pen moves on even when the glyph was clipped away, so later glyphs keep their
        // places.
        x += glyph.advance;
    }
}

}  // namespace platform
