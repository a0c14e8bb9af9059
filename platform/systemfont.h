#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>

#include "platform/canvas.h"

namespace platform {

// A font family as the original platform describes it: a 92-byte record whose face name is
// UTF-16. Heights follow its rule: a positive height is the whole cell, ascent plus descent.
struct LOGFONTW {
    std::int32_t lfHeight = 0;
    std::int32_t lfWidth = 0;
    std::int32_t lfEscapement = 0;
    std::int32_t lfOrientation = 0;
    std::int32_t lfWeight = 0;
    std::uint8_t lfItalic = 0;
    std::uint8_t lfUnderline = 0;
    std::uint8_t lfStrikeOut = 0;
    std::uint8_t lfCharSet = 0;
    std::uint8_t lfOutPrecision = 0;
    std::uint8_t lfClipPrecision = 0;
    std::uint8_t lfQuality = 0;
    std::uint8_t lfPitchAndFamily = 0;
    char16_t lfFaceName[32] = {};
};
static_assert(sizeof(LOGFONTW) == 92);

struct TextExtent {
    int width = 0;
    int height = 0;
};

// Calls back once for each installed family with its regular face; a callback answering 0 ends
// the walk. The families are the Debian fonts of kFontFolder.
void EnumerateFontFamilies(const std::function<int(const LOGFONTW&)>& callback);

// Whether the file is a TrueType or OpenType font that the rasteriser can read.
bool IsOutlineFontFile(const std::filesystem::path& file);
// Makes the font file's family one of the installed ones, for this program; the number of
// fonts it gave (0 when the file is no font). A family installed already keeps its file.
int AddFontResource(const std::filesystem::path& file);

// An outline font rendered at one height with anti-aliasing, the fallback for text before the
// panel's own bitmap fonts arrive.
class SystemFont {
public:
    static constexpr const char* kFontFolder = "/usr/share/fonts/truetype/dejavu";
    static constexpr const char16_t* kDefaultFace = u"DejaVu Sans";

    // The record's face at its height; null when the face is not installed.
    static std::unique_ptr<SystemFont> Create(const LOGFONTW& record);
    // The face a device context draws with when no font was selected.
    static std::unique_ptr<SystemFont> Default(int height);
    ~SystemFont();
    SystemFont(const SystemFont&) = delete;
    SystemFont& operator=(const SystemFont&) = delete;

    // One line: the sum of the advances, and the cell height.
    TextExtent Measure(const char16_t* text, int length) const;
    // One line whose cell top is at (x, y), blended into the canvas inside clip.
    void Draw(Canvas& canvas, const Rect& clip, int x, int y, const char16_t* text, int length,
              std::uint16_t colour) const;

private:
    struct Face;
    explicit SystemFont(std::unique_ptr<Face> face);
    void DrawInto(const PixelRows& rows, const Rect& clip, int x, int y, const char16_t* text, int length,
                  std::uint16_t colour) const;

    std::unique_ptr<Face> m_pFace;
};

}  // namespace platform
