/*
 * Chooses the font for a pixel size and measures or draws text with it. SetFont fills the list of
 * bitmap fonts from the local file or, failing that, from a download, and the size lookups walk
 * that list. The measuring methods try a bitmap font first and turn to a system font when FindFont
 * gives none. System fonts are created for each call from the families that EnumerateFamilies
 * collected, so that has to run before a face can be found by name.
 */
#include "brevant/graphics/fontserver.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "brevant/core/launcherpath.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/textblock.h"
#include "common/downloader.h"
#include "common/qmmsg.h"
#include "common/qmregistry.h"
#include "common/widetext.h"

CFontServer* g_pFontServer = nullptr;

namespace {

CBitmapFont* FontOf(CQMArrayItem* item) { return static_cast<CBitmapFont*>(item); }

// The right and bottom edges lie one past the last pixel: x 5 and width 10 give 5 to 15.
platform::Rect Edges(const CQMRect& r) { return {r.x, r.y, r.x + r.width, r.y + r.height}; }

}  // namespace

CFontServer::CFontServer() : faceName("Tahoma") {
    CQMRegistry registry(CQMString("UserInterface"));
    registry.ReadString(CQMString("DefaultFont"), faceName);
}

// The family records were allocated one by one in EnumerateFamilies and the list holds plain
// pointers, so they are deleted here.
CFontServer::~CFontServer() {
    RemoveFonts();
    while (!families.IsEmpty()) delete static_cast<LOGFONTW*>(families.RemoveHead());
}

void CFontServer::RemoveFonts() { fonts.RemoveAll(); }

void CFontServer::EnumerateFamilies() {
    platform::EnumerateFontFamilies([this](const LOGFONTW& family) {
        families.AddTail(new LOGFONTW(family));
        return 1;
    });
}

// The old face is compared before it is overwritten. The new values must be in place before
// loading, because LoadFontFile checks the file against them and DownloadFontFile sends the
// request name.
bool CFontServer::SetFont(CQMString request, CQMString face, int length) {
    const bool sameFace = face.CompareNoCase(faceName) == 0;
    requestName = request;
    faceName = face;
    expectedLength = length;
    // Loaded fonts of the same face are kept, even when the expected length has changed.
    if (sameFace && fonts.GetCount() > 0) return true;
    RemoveFonts();
    if (LoadFontFile(1)) return true;
    return DownloadFontFile() && LoadFontFile(0);
}

bool CFontServer::DownloadFontFile() {
    CQMString path;
    GetLauncherFilePath(path, CQMString(kFontFileName));
    // The browser page's progress hook belongs to the web page, which this panel does not have.
    CDownloader downloader(nullptr, path);
    CQMMSG request(downloader.ID(), kMsgFontFile, 0, 1);
    request.PutString(requestName);
    return downloader.Download(&request) == 1;
}

// Gives the largest height not above size, or the smallest there is. With heights 11, 14 and 18,
// size 16 gives 14, size 9 gives 11 and size 30 gives 18; an empty list gives 0.
int CFontServer::GetNearestSize(int size) const {
    int last = 0;
    for (CQMArrayItem* item = fonts.Head(); item; item = item->next) {
        const int height = FontOf(item)->GetHeight();
        if (height > size) return last ? last : height;
        last = height;
    }
    return last;
}

// The nearest size is the height of a listed font, so this is null only while the list is empty.
// One loaded font is therefore enough to keep the measuring methods off the system font.
CBitmapFont* CFontServer::FindFont(int size) const {
    const int nearest = GetNearestSize(size);
    for (CQMArrayItem* item = fonts.Head(); item; item = item->next)
        if (FontOf(item)->GetHeight() == nearest) return FontOf(item);
    return nullptr;
}

// With heights 11, 14 and 18, size 16 stops at index 2 and gives 1, and size 9 gives 0. An empty
// list gives -1, which GetSizeAt answers with 0.
int CFontServer::GetSizeIndex(int size) const {
    int index = 0;
    for (CQMArrayItem* item = fonts.Head(); item; item = item->next, ++index)
        if (FontOf(item)->GetHeight() > size) return std::max(0, index - 1);
    return fonts.GetCount() - 1;
}

int CFontServer::GetSizeAt(int index) const {
    if (index < 0 || index >= fonts.GetCount()) return 0;
    return FontOf(fonts.GetAt(index))->GetHeight();
}

int CFontServer::GetFitLength(int size, const char16_t* text, int length, int maxWidth, int backLimit,
                              int stopAtLineEnd) {
    if (const CBitmapFont* font = FindFont(size)) return font->GetFitLength(text, length, maxWidth, backLimit, stopAtLineEnd);
    // Zero and negative heights have meanings of their own in a LOGFONTW, so the size is kept at 1
    // or more.
    std::unique_ptr<platform::SystemFont> font = SystemFontFor(std::max(size, 1));
    if (!font) return length;
    int measured = 0;
    return FitTextLength(text, length, maxWidth, backLimit, stopAtLineEnd, [&](int index) {
        // A character's width is the growth of the measured prefix: prefixes of 7, 13 and 20 give
        // 7, 6 and 7. This holds only when the indexes are asked for in order from 0.
        const int width = font->Measure(text, index + 1).width;
        return width - std::exchange(measured, width);
    });
}

CTextExtent CFontServer::GetTextExtent(int size, const char16_t* text, int length) {
    size = std::max(std::min(size, kMaxMeasuredSize), kMinMeasuredSize);
    if (const CBitmapFont* font = FindFont(size)) return font->GetTextExtent(text, length);
    std::unique_ptr<platform::SystemFont> font = SystemFontFor(size);
    if (!font) return {};
    const platform::TextExtent extent = font->Measure(text, length);
    return {extent.width, extent.height};
}

CTextExtent CFontServer::GetTextExtent(int size, const CQMString& text) {
    const std::u16string wide = WideText(text);
    return GetTextExtent(size, wide.data(), static_cast<int>(wide.size()));
}

LOGFONTW* CFontServer::FindFamily(const CQMString& name) {
    for (CQMPos pos = families.GetHeadPosition(); pos;) {
        auto* family = static_cast<LOGFONTW*>(families.GetNext(pos));
        if (CQMString(family->lfFaceName).CompareNoCase(name) == 0) return family;
    }
    return nullptr;
}

// Null when neither the face nor Tahoma is listed, as before the families are enumerated;
// SystemFontFor then takes the default font.
LOGFONTW* CFontServer::GetFamilyLogFont() {
    LOGFONTW* family = FindFamily(faceName);
    return family ? family : FindFamily(CQMString("Tahoma"));
}

std::unique_ptr<platform::SystemFont> CFontServer::CreateGdiFont(int size) {
    const LOGFONTW* family = GetFamilyLogFont();
    if (!family) return nullptr;
    // A copy is changed, so the listed family keeps its own values for the next size.
    LOGFONTW record = *family;
    record.lfHeight = std::min(size, kMaxMeasuredSize);
    record.lfWidth = 0;
    record.lfWeight = 400;
    record.lfQuality = 5;
    return platform::SystemFont::Create(record);
}

std::unique_ptr<platform::SystemFont> CFontServer::SystemFontFor(int size) {
    std::unique_ptr<platform::SystemFont> font = CreateGdiFont(size);
    return font ? std::move(font) : platform::SystemFont::Default(std::min(size, kMaxMeasuredSize));
}

void CFontServer::DrawSystemText(CQMDC* dc, int size, const CQMString& text, const CQMRect& rect, int flags,
                                 COLORREF colour) {
    std::unique_ptr<platform::SystemFont> font = SystemFontFor(std::max(size, 1));
    const std::u16string wide = WideText(text);
    if (!dc || !font || wide.empty()) return;
    const int length = static_cast<int>(wide.size());
    CTextExtent extent;
    std::vector<int> widths;
    // The first pass collects every line's width and the total height, because the block can't be
    // placed until its full extent is known.
    ForEachTextLine(wide.data(), length, [&](int start, int count, int) {
        const platform::TextExtent line = font->Measure(wide.data() + start, count);
        widths.push_back(line.width);
        extent.width = std::max(extent.width, line.width);
        extent.height += line.height;
    });
    if (extent.width < 1 || extent.height < 1) return;
    // A height of at least 1 means a line was measured, so the divisor is not zero. Heights of 16,
    // 16 and 17 give 49 / 3 = 16 for each line.
    const int lineHeight = extent.height / static_cast<int>(widths.size());
    const CQMRect block = PlaceTextBlock(rect, extent.width, extent.height, flags);

    std::unique_ptr<platform::Canvas> owned;
    platform::Canvas* canvas = nullptr;
    CQMRect clip = rect;
    if (CDIBDC* dib = dc->GetDIB()) {
        owned = std::make_unique<platform::Canvas>(
            platform::PixelRows{dib->LockBits(), dib->GetRowPixels(), dib->m_width, dib->m_height});
        clip = clip.IntersectWith(dib->GetDrawableRect());
    } else {
        owned = dc->OpenSurfaceCanvas();
        // The pointer is owned here and freed after use. The clip is relative to the origin of dc
        // while rect is in screen coordinates, so it is moved before the two are intersected.
        if (std::unique_ptr<CQMRect> local{dc->GetLocalClip()}) {
            local->Translate(dc->GetOrigin().x, dc->GetOrigin().y);
            clip = clip.IntersectWith(*local);
        }
    }
    // owned must live until the drawing is done; the canvas from GetHDC is used only when none was
    // opened here.
    canvas = owned ? owned.get() : dc->GetHDC();
    if (!canvas || clip.IsEmpty()) return;
    const std::uint16_t colour565 = ToRGB565(colour);
    // The text is split just as in the first pass, so index finds the width measured for the same
    // line.
    ForEachTextLine(wide.data(), length, [&](int start, int count, int index) {
        font->Draw(*canvas, Edges(clip), AlignTextLine(block, widths[static_cast<std::size_t>(index)], flags),
                   block.y + index * lineHeight, wide.data() + start, count, colour565);
    });
}
