#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/tests/jpegmaker.h"
#include "brevant/graphics/tests/pixelcheck.h"
#include "brevant/pages/media/kit/tests/libraryfixture.h"
#include "brevant/ui/screencopy.h"
#include "brevant/ui/tests/iconfixture.h"
#include "common/serversend.h"
#include "platform/debugoutput.h"

namespace libraryarea {

inline constexpr std::int16_t kLibraryQuery = 4318;

// A window of one colour, counting its draws.
class Solid : public CQMWindow {
public:
    Solid(CQMWindow* parent, const CQMRect& rect, COLORREF colour) : CQMWindow(parent, rect, kKindPlain), colour(colour) {
        SetColors(colour, colour);
    }
    void Draw(CQMDC* dc) override {
        dc->FillRect(colour, 0, 0, m_width, m_height);
        ++draws;
    }
    COLORREF colour;
    int draws = 0;
};

// A PNG of w x h in one colour inside a transparent border of the given width.
inline std::vector<std::uint8_t> BorderedPng(int w, int h, int border, Rgb8 colour) {
    return icontest::RgbaPng(w, h, [=](int x, int y) {
        const bool inside = x >= border && y >= border && x < w - border && y < h - border;
        return std::array<std::uint8_t, 4>{static_cast<std::uint8_t>(colour.r), static_cast<std::uint8_t>(colour.g),
                                           static_cast<std::uint8_t>(colour.b), inside ? std::uint8_t{255} : std::uint8_t{0}};
    });
}

// The library test kit with helpers for the screen and the controller's records.
class LibraryAreaTest : public librarytest::LibraryTest {
protected:
    static constexpr COLORREF kPageFace = RGB(40, 40, 40);  // what the owner page draws

    void SetUp() override {
        LibraryTest::SetUp();
        page->SetColors(kPageFace, kPageFace);
    }
    // The whole tree drawn off screen and put on the screen, as the main window's repaint does.
    void ShowTree() {
        const CQMRect all(0, 0, wnd->GetWidth(), wnd->GetHeight());
        std::unique_ptr<CDIBDC> tree = TreeAt(all);
        CQMDC screen(wnd);
        CopyImageToScreen(screen, *tree, all);
    }
    // The screen under a rectangle now.
    std::vector<std::uint16_t> ScreenRect(const CQMRect& r) {
        std::vector<std::uint16_t> pixels;
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x) pixels.push_back(ScreenAt(x, y));
        return pixels;
    }
    // The main window's picture of a screen rectangle as its tree paints it now.
    std::unique_ptr<CDIBDC> TreeAt(const CQMRect& r) { return wnd->RenderRectToImage(0, r); }
    // Every screen pixel of the rectangle is the image's (placed at the rectangle).
    void ExpectScreen(const std::string& name, const CQMRect& r, CDIBDC& image) {
        pixeltest::ExpectPixels(name, Screen(), [&](int x, int y) {
            return r.IsPointInside(x, y) ? *image.GetPixelAddress(x - r.x, y - r.y) : ScreenAt(x, y);
        });
    }
    // The records of the id the controller received after the mark, as ints.
    std::vector<std::vector<std::int32_t>> Received(std::int16_t id, std::size_t mark) {
        std::vector<std::vector<std::int32_t>> found;
        std::vector<qmtest::WireRecord> all = controller.Received();
        for (std::size_t i = mark; i < all.size(); ++i)
            if (all[i].messageId == id) found.push_back(qmtest::Int32s(all[i]));
        return found;
    }
    std::size_t Mark() { return controller.Received().size(); }
    // A fence: the controller has taken in everything sent before it.
    void Settle() {
        const std::size_t mark = Mark();
        SendInts(0, 4009, {});
        EXPECT_TRUE(PumpUntil([&] {
            std::vector<qmtest::WireRecord> all = controller.Received();
            for (std::size_t i = mark; i < all.size(); ++i)
                if (all[i].messageId == 4009) return true;
            return false;
        }));
    }
    static bool Asserted(const platform::DebugCapture& debug, const char16_t* source) {
        for (const std::u16string& line : debug.Lines())
            if (line.rfind(std::u16string(u"A: ") + source + u"(", 0) == 0) return true;
        return false;
    }
};

}  // namespace libraryarea
