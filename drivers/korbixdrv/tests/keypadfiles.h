#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "brevant/graphics/tests/pngmaker.h"
#include "common/qmmsg.h"
#include "common/qmstring.h"
#include "common/stringlib.h"
#include "drivers/korbixdrv/sim/keypadfontfile.h"
#include "tests/support/temproot.h"

namespace qmtest {

// The string dictionary in a code page for a test's length.
class CodePageScope {
public:
    explicit CodePageScope(int codePage) {
        CQMMSG record(0, 17505);
        record.PutInt(codePage);
        record.PutInt(0);
        record.ResetRead();
        CStringLib::CreateInstance()->Load(record);
    }
    ~CodePageScope() { CStringLib::DestroyInstance(); }
    CodePageScope(const CodePageScope&) = delete;
    CodePageScope& operator=(const CodePageScope&) = delete;
};

// A font without glyphs whose chunk takes size bytes (a multiple of 4, at least 4).
inline std::string FontOfSize(int size) { return KeypadFontFile(0, {}, std::string(static_cast<std::size_t>(size - 4), '\x01')); }

// A picture file of one colour, red at the top row.
inline std::string PngFile(int width, int height) {
    const auto png = RgbaPng(width, height, [](int, int y) {
        return y == 0 ? std::array<std::uint8_t, 4>{255, 0, 0, 255} : std::array<std::uint8_t, 4>{0, 0, 255, 128};
    });
    return std::string(png.begin(), png.end());
}

// The Windows path of a file written below the root: "QUILLMONT/A/B.PNG" is C:\QUILLMONT\A\B.PNG.
inline CQMString WritePath(const TempRoot& root, const std::string& relative, const std::string& bytes) {
    root.WriteFile(relative, bytes);
    std::string windows = "C:\\" + relative;
    for (char& c : windows)
        if (c == '/') c = '\\';
    return CQMString(windows.c_str());
}

}  // namespace qmtest
