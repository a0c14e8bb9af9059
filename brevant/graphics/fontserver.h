#pragma once
#include <cstdint>
#include <memory>

#include "brevant/core/qmarray.h"
#include "common/qmrect.h"
#include "brevant/graphics/bitmapfont.h"
#include "common/qmoblist.h"
#include "common/qmstring.h"
#include "common/qmtypes.h"
#include "platform/systemfont.h"

class CQMDC;
using platform::LOGFONTW;

// The owner of the panel's bitmap fonts: one per pixel size of the current face, read from the
// font file "BREVANT.FONT", which is downloaded from the controller when it is missing or does
// not match. Until there is one, text is measured and drawn with a system font.
class CFontServer {
public:
    static constexpr std::int16_t kMsgFontFile = 9681;
    static constexpr const char* kFontFileName = "BREVANT.FONT";
    // A font file unpacking to more than this is refused rather than allocated.
    static constexpr std::int32_t kMaxUnpackedSize = 64 * 1024 * 1024;
    // Text is measured at sizes in this range, whatever is asked.
    static constexpr int kMinMeasuredSize = 11;
    static constexpr int kMaxMeasuredSize = 199;

    CFontServer();
    virtual ~CFontServer();
    CFontServer(const CFontServer&) = delete;
    CFontServer& operator=(const CFontServer&) = delete;

    void EnumerateFamilies();
    bool SetFont(CQMString requestName, CQMString faceName, int expectedLength);
    bool LoadFontFile(int validate);
    bool DownloadFontFile();

    int GetNearestSize(int size) const;
    CBitmapFont* FindFont(int size) const;
    CBitmapFont* GetFont(int size) const { return FindFont(size); }
    int GetSizeIndex(int size) const;
    int GetSizeAt(int index) const;
    // Without a bitmap font for the size, the system font that draws the text measures it.
    int GetFitLength(int size, const char16_t* text, int length, int maxWidth, int backLimit, int stopAtLineEnd);
    CTextExtent GetTextExtent(int size, const char16_t* text, int length);
    CTextExtent GetTextExtent(int size, const CQMString& text);
    std::uint32_t GetStateFlag() const { return stateFlags & 2; }

    LOGFONTW* FindFamily(const CQMString& name);
    LOGFONTW* GetFamilyLogFont();
    std::unique_ptr<platform::SystemFont> CreateGdiFont(int size);
    // Text without a bitmap font for its size: drawn with the system font into dc, as the bitmap
    // fonts place it (rect in screen coordinates).
    void DrawSystemText(CQMDC* dc, int size, const CQMString& text, const CQMRect& rect, int flags, COLORREF colour);

    const CQMString& GetFaceName() const { return faceName; }
    const CQMString& GetRequestName() const { return requestName; }
    int GetExpectedLength() const { return expectedLength; }
    int GetFontCount() const { return fonts.GetCount(); }

private:
    // The font of the family or, without one, the default face that a device context draws with.
    std::unique_ptr<platform::SystemFont> SystemFontFor(int size);
    bool ReadFontRecords(const std::uint8_t* data, std::size_t size, int count);
    void RemoveFonts();

    CQMObList families;
    CQMArray fonts;
    CQMString requestName;
    CQMString faceName;
    std::int32_t expectedLength = 0;
    std::uint32_t stateFlags = 0;
};

extern CFontServer* g_pFontServer;
