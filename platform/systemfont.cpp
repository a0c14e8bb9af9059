#include "platform/systemfont.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <mutex>

#include "platform/canvas.h"

namespace platform {
namespace {

constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// One face for the process, opened on first use; FreeType faces are not shared between threads,
// so every use holds the lock.
struct SystemFace {
    SystemFace() {
        if (FT_Init_FreeType(&library) != 0) return;
        if (FT_New_Face(library, kFontPath, 0, &face) != 0 || FT_Set_Pixel_Sizes(face, 0, kSystemFontPixels) != 0) face = nullptr;
    }
    ~SystemFace() {
        if (face) FT_Done_Face(face);
        if (library) FT_Done_FreeType(library);
    }
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    std::mutex lock;
};

SystemFace& Face() {
    static SystemFace face;
    return face;
}

void DrawGlyph(Canvas& canvas, const FT_Bitmap& bitmap, int left, int top, std::uint16_t colour) {
    for (unsigned row = 0; row < bitmap.rows; ++row)
        for (unsigned column = 0; column < bitmap.width; ++column)
            if (bitmap.buffer[row * bitmap.pitch + column] >= 128)
                canvas.SetPixel(left + static_cast<int>(column), top + static_cast<int>(row), colour);
}

}  // namespace

bool DrawSystemText(Canvas& canvas, int x, int y, std::u16string_view text, std::uint16_t colour) {
    SystemFace& system = Face();
    std::lock_guard<std::mutex> lock(system.lock);
    if (!system.face) return false;
    const int baseline = y + static_cast<int>(system.face->size->metrics.ascender >> 6);
    for (char16_t c : text) {
        if (FT_Load_Char(system.face, c, FT_LOAD_RENDER) != 0) continue;
        const FT_GlyphSlot glyph = system.face->glyph;
        if (glyph->bitmap.pixel_mode == FT_PIXEL_MODE_GRAY)
            DrawGlyph(canvas, glyph->bitmap, x + glyph->bitmap_left, baseline - glyph->bitmap_top, colour);
        x += static_cast<int>(glyph->advance.x >> 6);
    }
    return true;
}

}  // namespace platform
