#pragma once
// The weather views' test kit: the calendar fixture's logged-in main window, a font of solid
// glyphs half as wide as high at the sizes the views use, and the records of the weather report
// and of the forecast icons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brevant/core/weatherreport.h"
#include "brevant/frame/tests/calendarfixture.h"
#include "brevant/graphics/fontserver.h"
#include "brevant/graphics/tests/jpegmaker.h"
#include "brevant/pages/weather/forecasticon.h"
#include "brevant/ui/tests/iconfixture.h"
#include "platform/programpath.h"
#include "tests/support/fontfilemaker.h"
#include "tests/support/weatherrecords.h"

namespace weathertest {

using qmtest::WireRecord;
using namespace weatherrecords;
inline constexpr int kSmallFont = 24;  // theme metric 7
inline constexpr int kLargeFont = 20;  // theme metric 4
inline constexpr COLORREF kTextColour = RGB(0, 255, 0);  // theme colour 3
inline constexpr COLORREF kFaceColour = RGB(0, 0, 96);   // theme colour 2

inline std::vector<std::uint8_t> RedJpeg(int width, int height) {
    return MakeJpeg(width, height, [](int, int) { return Rgb8{255, 0, 0}; });
}

// Opaque blue inside the rectangle, clear outside it.
inline std::vector<std::uint8_t> BluePng(int width, int height, const CQMRect& opaque) {
    return icontest::PngInside(width, height, opaque, 0, 0, 255);
}

inline std::vector<std::int32_t> IntsOf(const WireRecord& record) { return qmtest::Int32s(record); }

class WeatherTest : public calendartest::CalendarTest {
protected:
    void SetUp() override {
        CalendarTest::SetUp();
        platform::OverrideProgramPath(u"\\BREVANT.EXE");
        qmtest::FontFileLayout layout{"Tahoma", 1252, {}};
        for (int size : {kLargeFont, kSmallFont}) {
            qmtest::FontSize fontSize{size, qmtest::FontSize::kCoverage, {}};
            std::u16string characters;
            for (char16_t c = u' '; c < 0x7F; ++c) characters += c;
            characters += u"\u00B0\u00BA";
            for (char16_t c : characters) fontSize.glyphs.push_back(qmtest::SolidGlyph(c, size / 2, size, 3));
            layout.sizes.push_back(fontSize);
        }
        const std::vector<std::uint8_t> file = qmtest::FontFile(layout);
        root.WriteFile("registry.txt", "Init\tLaunch20\tREG_SZ\t\\NANDFlash\\tessel.exe\n");
        root.WriteFile("NANDFlash/BREVANT.FONT", std::string(file.begin(), file.end()));
        ASSERT_TRUE(m_fonts.LoadFontFile(0));
        g_pFontServer = &m_fonts;
    }
    void TearDown() override {
        for (CQMWindow* window : m_placed) {
            wnd->RemoveChild(window);
            delete window;
        }
        CalendarTest::TearDown();
        g_pFontServer = nullptr;
        platform::OverrideProgramPath(u"");
    }
    // The window with the theme the views read; the link's coming up set the theme anew.
    void Open(int width = 800, int height = 480) {
        MakeWindow(width, height);
        theme.SetMetric(7, kSmallFont);
        theme.SetMetric(4, kLargeFont);
        theme.SetColour(3, kTextColour);
        theme.SetColour(2, kFaceColour);
    }
    // The view on the main window, deleted with the test.
    template <class Window>
    Window* Put(Window* window) {
        m_placed.push_back(Place(window));
        return window;
    }
    // The controller answers every icon request with the record made for it.
    void ServeIcons(std::function<WireRecord(const WireRecord& request)> answer) {
        controller.OnRequest(CForecastIcon::kMsgRequest, [answer](const WireRecord& request) {
            return std::vector<WireRecord>{answer(request)};
        });
    }
    // Idle passes of the window tree on the fake clock.
    void Idle(std::uint32_t ms) {
        clock.Advance(ms);
        wnd->CQMWindow::OnIdle(0);
    }

private:
    std::vector<CQMWindow*> m_placed;
    CFontServer m_fonts;
};

}  // namespace weathertest
