#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brevant/graphics/dibserv.h"
#include "brevant/graphics/fontserver.h"
#include "brevant/ui/tests/iconfixture.h"
#include "platform/programpath.h"
#include "tests/support/fontfilemaker.h"

namespace textlisttest {

inline constexpr int kFontSize = 20;  // every glyph 10 pixels wide
inline constexpr COLORREF kText = RGB(0, 255, 0);

// A host with a theme, the icon cache, the face cache and a font whose glyphs are all 10 pixels
// wide at size 20, so that text widths are exact; the lists under test go on an owner window that notes
// their commands.
class TextListTest : public icontest::IconTest {
protected:
    void SetUp() override {
        IconTest::SetUp();
        platform::OverrideProgramPath(u"\\BREVANT.EXE");
        root.WriteFile("registry.txt", "Init\tLaunch20\tREG_SZ\t\\NANDFlash\\tessel.exe\n");
        // A smaller size too, half as wide, for fitting.
        qmtest::FontFileLayout layout{"Tahoma", 1252,
                                      {qmtest::FontSize{kFontSize / 2, qmtest::FontSize::kCoverage, {}},
                                       qmtest::FontSize{kFontSize, qmtest::FontSize::kCoverage, {}}}};
        for (char16_t c : std::u16string(u"abcdefghijklmnopqrstuvwxyz-. ")) {
            layout.sizes[0].glyphs.push_back(qmtest::SolidGlyph(c, 5, kFontSize / 2, 3));
            layout.sizes[1].glyphs.push_back(qmtest::SolidGlyph(c, 10, kFontSize, 3));
        }
        const std::vector<std::uint8_t> file = qmtest::FontFile(layout);
        root.WriteFile("NANDFlash/BREVANT.FONT", std::string(file.begin(), file.end()));
        ASSERT_TRUE(fonts.LoadFontFile(0));
        g_pFontServer = &fonts;
        g_pImageService = &faces;
        theme.SetMetric(26, 4);
        MakeHost(320, 240);
    }
    void TearDown() override {
        IconTest::TearDown();
        g_pImageService = nullptr;
        g_pFontServer = nullptr;
        platform::OverrideProgramPath(u"");
    }
    // The list goes on the host at (10, 20) and is painted with the rest.
    template <class List>
    List* Place(List* list) {
        host->AddChild(list);
        list->SetFontSize(kFontSize);
        list->SetTextColor(kText);
        list->SetFaceColor(RGB(0, 0, 64));
        return list;
    }
    std::uint16_t At(const CQMWindow* w, int x, int y) { return ScreenAt(w->ToScreenX(x), w->ToScreenY(y)); }
    int Count(const CQMWindow* w, const CQMRect& r, std::uint16_t colour) {
        int n = 0;
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x) n += At(w, x, y) == colour;
        return n;
    }
    std::vector<std::uint16_t> Pixels(const CQMWindow* w) {
        std::vector<std::uint16_t> out;
        for (int y = 0; y < w->GetHeight(); ++y)
            for (int x = 0; x < w->GetWidth(); ++x) out.push_back(At(w, x, y));
        return out;
    }

    CFontServer fonts;
    CDIBServer faces;
};

}  // namespace textlisttest
