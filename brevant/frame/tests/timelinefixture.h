#pragma once
// Times and a bare time-line view for the time-line tests.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brevant/frame/timeview.h"
#include "brevant/graphics/fontserver.h"
#include "platform/programpath.h"
#include "tests/support/fontfilemaker.h"
#include "tests/support/temproot.h"
#include "brevant/frame/timezoom.h"
#include "common/qmtime.h"

namespace timelinetest {

// A local date-time whose day of week follows its date.
inline CQMTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int ms = 0) {
    SYSTEMTIME st{};
    st.wYear = static_cast<std::uint16_t>(year);
    st.wMonth = static_cast<std::uint16_t>(month);
    CQMTime time(st);
    time.SetDay(day);
    time.SetHour(hour);
    time.SetMinute(minute);
    time.SetSecond(second);
    time.SetMSecond(ms);
    return time;
}

// Level, span and end of a window, in one line for a failure report.
inline void ExpectWindow(const CTimeZoom& zoom, int level, int span, const CQMTime& end) {
    CQMTime got;
    zoom.GetEnd(got);
    EXPECT_EQ(zoom.GetLevel(), level);
    EXPECT_EQ(zoom.SpanMinutes(), span);
    EXPECT_TRUE(got == end) << "end " << got.Day() << " " << got.Hour() << ":" << got.Minute() << ":"
                            << got.Second() << "." << got.MSecond();
}

// A view outside any window tree whose latest time the test sets.
class BareView : public CTimeView {
public:
    BareView(CTimeZoom* zoom, int width = 700, int rightMargin = 0)
        : CTimeView(nullptr, {0, 0, width, 300}, zoom, rightMargin, 0) {}
    void GetLatestTime(CQMTime& out, std::int32_t span) override {
        out = latest;
        spans.push_back(span);
    }
    int GetLabelColumnWidth() const override { return labelWidth; }

    CQMTime latest = At(2030, 1, 1);
    std::vector<std::int32_t> spans;
    int labelWidth = 100;
};

// A font of one size whose glyphs for the characters are all glyph pixels wide, beside the
// program, loaded and made the panel's until the object goes.
class TestFont {
public:
    TestFont(qmtest::TempRoot& root, int size, int glyph, const std::u16string& chars) {
        qmtest::FontFileLayout layout{"Tahoma", 1252, {qmtest::FontSize{size, qmtest::FontSize::kCoverage, {}}}};
        for (char16_t c : chars) layout.sizes[0].glyphs.push_back(qmtest::SolidGlyph(c, glyph, size, 3));
        const std::vector<std::uint8_t> file = qmtest::FontFile(layout);
        platform::OverrideProgramPath(u"\\BREVANT.EXE");
        root.WriteFile("registry.txt", "Init\tLaunch20\tREG_SZ\t\\NANDFlash\\tessel.exe\n");
        root.WriteFile("NANDFlash/BREVANT.FONT", std::string(file.begin(), file.end()));
        loaded = fonts.LoadFontFile(0);
        g_pFontServer = &fonts;
    }
    ~TestFont() {
        g_pFontServer = nullptr;
        platform::OverrideProgramPath(u"");
    }

    CFontServer fonts;
    bool loaded = false;
};

}  // namespace timelinetest
