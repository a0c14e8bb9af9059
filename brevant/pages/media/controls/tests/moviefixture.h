#pragma once
// The movie pages' test kit: the real main window of 800 x 480 with a plain page, logged in to
// the fake controller, which plays a movie unit with genres, titles, a play state and covers
// made as JPEGs; a font whose glyphs are solid blocks as tall as their size.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "brevant/core/controldef.h"
#include "brevant/graphics/fontserver.h"
#include "brevant/pages/media/controls/mediacontrols.h"
#include "brevant/pages/media/movies/movielibrarypage.h"
#include "brevant/pages/photos/tests/photofixture.h"
#include "brevant/ui/controlfactory.h"
#include "brevant/ui/theme.h"
#include "platform/programpath.h"
#include "tests/support/fontfilemaker.h"
#include "tests/support/movieunit.h"

namespace movietest {

inline constexpr int kUnit = 7;
inline constexpr COLORREF kPlaying = RGB(0, 200, 0);
inline constexpr COLORREF kPaused = RGB(200, 200, 0);
inline constexpr COLORREF kThird = RGB(0, 0, 200);
inline constexpr Rgb8 kCoverColour{40, 90, 160};

// A cover of the size, all of one colour but for a black top-left block when asked: the first
// pixel of a blank cover is black.
inline std::vector<std::uint8_t> Cover(int width, int height, bool blackCorner) {
    return MakeJpeg(width, height, [blackCorner](int x, int y) {
        return blackCorner && x < 16 && y < 16 ? Rgb8{0, 0, 0} : kCoverColour;
    });
}

// Three genres; the titles' names are those the cover decoration tells apart.
inline std::vector<movieunit::Genre> Library() {
    return {{"Action", {{101, "Slot 12 - Heat"}, {102, "Slot 12"}, {103, "Heat"}, {104, "Ronin"}}},
            {"Drama", {{201, "Amelie"}, {202, "Brazil"}, {203, "Casablanca"}}},
            {"Kids", {}}};
}

class MovieTest : public phototest::PhotoTest {
protected:
    void SetUp() override {
        PhotoTest::SetUp();
        LoadFont();
        theme.SetColour(68, kPlaying);
        theme.SetColour(67, kPaused);
        theme.SetColour(69, kThird);
        RegisterMediaControls();
        // Shared with the controller's thread, which may still answer while the test ends.
        std::shared_ptr<std::atomic<int>> broken = brokenTitle;
        unit = std::make_unique<movieunit::Server>(controller, kUnit, Library(), [broken](const movieunit::CoverRequest& r) {
            if (r.values[4] == *broken) return std::vector<std::uint8_t>{0xFF, 0xD8, 1, 2, 3};
            return Cover(r.values[1], r.values[2], r.values[4] == 103);
        });
    }
    void TearDown() override {
        if (g_pMainWnd) delete g_pMainWnd;
        unit.reset();
        g_pFontServer = nullptr;
        platform::OverrideProgramPath(u"");
        PhotoTest::TearDown();
    }

    // The library the factory makes for control type 146 (text) or 148 (covers) of size value s.
    CMovieLibraryPage* Make(int type, int size = 1, CQMRect rect = {0, 60, 800, 420}) {
        CControlDef def;
        def.m_type = type;
        def.m_id = kUnit;
        def.m_variant = static_cast<std::int8_t>(size);
        auto* made = dynamic_cast<CMovieLibraryPage*>(CreateControl(nullptr, page, rect, def, 0, nullptr, 0));
        EXPECT_NE(made, nullptr);
        if (made) page->AddChild(made);
        return made;
    }
    void Drop(CMovieLibraryPage* library) {
        page->RemoveChild(library);
        delete library;
    }
    // The next record of the id the panel sent, as ints.
    std::vector<std::int32_t> Sent(std::int16_t id) {
        qmtest::WireRecord record;
        EXPECT_TRUE(controller.WaitForRecord(id, &record)) << "no " << id;
        return qmtest::Int32s(record);
    }
    // Sends the record to the panel and pumps until the predicate holds.
    template <typename Ready>
    void Push(const qmtest::WireRecord& record, Ready ready) {
        controller.SendNow(qmtest::Frame({record}));
        EXPECT_TRUE(PumpUntil(ready));
    }
    void PaintAll() {
        CQMDC dc(wnd);
        wnd->Paint(&dc, 1);
    }

    std::unique_ptr<movieunit::Server> unit;
    // The title whose cover the unit answers with bytes that are no JPEG.
    std::shared_ptr<std::atomic<int>> brokenTitle = std::make_shared<std::atomic<int>>(-1);
    CFontServer fonts;

private:
    void LoadFont() {
        platform::OverrideProgramPath(u"\\BREVANT.EXE");
        root.WriteFile("registry.txt", "Init\tLaunch20\tREG_SZ\t\\NANDFlash\\tessel.exe\n");
        qmtest::FontFileLayout layout{"Tahoma", 1252, {}};
        for (int size : {16, 20, 40, 60}) {
            qmtest::FontSize face{size, qmtest::FontSize::kCoverage, {}};
            face.glyphs.push_back(qmtest::SolidGlyph(u' ', size / 2, size, 0));
            for (char16_t c = u'!'; c < 127; ++c) face.glyphs.push_back(qmtest::SolidGlyph(c, size / 2, size, 3));
            layout.sizes.push_back(face);
        }
        const std::vector<std::uint8_t> file = qmtest::FontFile(layout);
        root.WriteFile("NANDFlash/BREVANT.FONT", std::string(file.begin(), file.end()));
        ASSERT_TRUE(fonts.LoadFontFile(0));
        g_pFontServer = &fonts;
    }
};

}  // namespace movietest
