#pragma once
#include <gtest/gtest.h>

#include <string>

#include "drivers/pk7drv/pk7basewindow.h"
#include "drivers/pk7drv/tests/pk7windowfixture.h"

// The remote's own pages, made by the device's page factory, on the simulated remote. Its fonts
// of 12, 14, 16 and 24 measure digits 6 wide, "." 2, "/" 4 and "°" 6, letters 5 and the space 3.
namespace pk7test {

class PageFixture : public WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        device->SetPageMaker(nullptr);
    }
    void PrepareHouse() override {
        std::string glyphs;
        int n = 0;
        auto glyph = [&](char16_t code, int width) {
            glyphs += Le16(code) + Le16(static_cast<std::uint16_t>(width));
            ++n;
        };
        for (char16_t c = u'A'; c <= u'Z'; ++c) glyph(c, 5);
        for (char16_t c = u'a'; c <= u'z'; ++c) glyph(c, 5);
        for (char16_t c = u'0'; c <= u'9'; ++c) glyph(c, 6);
        glyph(u' ', 3);
        glyph(u'.', 2);
        glyph(u'/', 4);
        glyph(u'\u00B0', 6);
        const std::string record = Le32(static_cast<std::uint32_t>(n)) + glyphs + Le32(4) + "BITS";
        std::string pack = Le32(4);
        for (std::uint32_t size : {12, 14, 16, 24}) pack += Le32(size) + Le32(0) + record;
        root.WriteFile("QUILLMONT/TABLET/PK7/FONT_ENGLISH.DAT", pack);
    }
    // The page that the device shows after the switch, drawn and quiet.
    template <typename T>
    T* Show(int pageId) {
        device->ShowPage(pageId);
        Forget();
        return dynamic_cast<T*>(device->CurrentPage());
    }
    // A key under the screen (72 left, 71 middle, 70 right) pressed and let go; what it drew.
    Lines Press(std::uint8_t key) {
        Forget();
        EXPECT_TRUE(Say(Sim::Button(Sim::kButtonDown, key)));
        EXPECT_TRUE(Say(Sim::Button(Sim::kButtonUp, key)));
        return Drawn();
    }
    // A touch at a screen pixel, as the remote reports it.
    bool Touch(Sim::Message message, int x, int y) {
        return Say(Sim::Touch(message, (x * 62000 + 239) / 240, ((320 - y) * 62000 + 319) / 320));
    }
    bool Tap(const CQMRect& rect, bool release = true) {
        const int x = rect.x + rect.width / 2, y = rect.y + rect.height / 2;
        return Touch(Sim::kTouchDown, x, y) && (!release || Touch(Sim::kTouchUp, x, y));
    }
    static int Count(const Lines& lines, const std::string& prefix) {
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
    }
    static Lines Texts(const Lines& lines) {
        Lines texts;
        for (const std::string& l : lines)
            if (l.rfind("text ", 0) == 0) texts.push_back(l);
        return texts;
    }

    static constexpr std::uint8_t kLeftKey = 72, kMiddleKey = 71, kRightKey = 70;
};

}  // namespace pk7test
