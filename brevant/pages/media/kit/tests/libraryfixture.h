/*
 * Builds a real main window against a fake controller, so that tests can drive library lists and
 * pages and read back the painted pixels. SetUp writes and loads a font file, logs in, makes the
 * window with its owner page, then makes a zone and waits until it is on source 7. Place and Make
 * put a list or a page on the owner page, and the waiting helpers pump until the controller's
 * answers have arrived. Lists and pages are handed a plain pointer to the zone, so TearDown
 * deletes the window before the zone.
 */
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "brevant/frame/tests/mainwndfixture.h"
#include "brevant/graphics/dibserv.h"
#include "brevant/graphics/fontserver.h"
#include "brevant/graphics/tests/jpegmaker.h"
#include "brevant/pages/media/kit/auddata.h"
#include "brevant/pages/media/kit/audiolb.h"
#include "brevant/pages/media/kit/lbaudioitem.h"
#include "platform/programpath.h"
#include "tests/support/fontfilemaker.h"
#include "tests/support/musiclibrary.h"
#include "tests/support/zonerecords.h"

namespace librarytest {

inline constexpr int kFontSize = 20;  // every glyph 10 pixels wide
inline constexpr COLORREF kText = RGB(0, 255, 0);
inline constexpr COLORREF kFace = RGB(0, 0, 64);
inline constexpr int kSource = 7;

// The page the lists go on.
using Owner = mainwndtest::CommandPage;

// A library of 80 artists, albums with cover art, tracks, genres and playlists.
inline musiclibrary::Library SmallLibrary() {
    musiclibrary::Library library;
    for (const char* name : {"10cc", "ABBA", "Adele", "Air", "Bach", "Beck", "Blur", "Cher", "Coldplay", "Doves"})
        library.artists.push_back(name);
    for (int i = 0; i < 70; ++i) library.artists.push_back("Zed " + std::to_string(i));
    library.genres = {"Jazz", "Pop", "Rock", "Soul"};
    for (int i = 0; i < 6; ++i) {
        // The name and the first two numbers are unique to an album: i = 5 gives "Album f", 105
        // and 205. The last two repeat across albums.
        musiclibrary::Album album{"Album " + std::string(1, static_cast<char>('a' + i)), 100 + i, 200 + i, i % 3, i % 2,
                                  {}};
        // Green rises by 40 per album and ends at 200 for the sixth, so each cover has its own
        // colour and the value fits a byte.
        album.art = MakeJpeg(64, 64, [i](int, int) { return Rgb8{200, 40 * i, 0}; });
        library.albums.push_back(album);
    }
    for (int i = 0; i < 12; ++i) library.tracks.push_back({"Track " + std::to_string(i), i % 6});
    musiclibrary::Playlist party{"Party", {}};
    // Forty entries over twelve tracks: entry 39 is track 3. Tracks repeat and the playlist is
    // longer than the track list, while "Quiet" below is the empty case.
    for (int i = 0; i < 40; ++i) party.tracks.push_back(i % 12);
    library.playlists = {{"Dinner", {3, 1}}, party, {"Quiet", {}}};
    return library;
}

// A list with its row buttons' commands in view.
template <class List>
class Shown : public List {
public:
    using List::List;
    std::vector<int> Buttons() const {
        std::vector<int> ids;
        // The base class is a template parameter, so the member is found only when it is named
        // through this.
        for (const auto& button : this->m_rowButtons) ids.push_back(button->commandId);
        return ids;
    }
};

// The real main window with an owner page, a font whose glyphs are 10 pixels wide at size 20,
// a logged-in zone on source 7 and the music library on the fake controller.
class LibraryTest : public mainwndtest::MainWndTest {
protected:
    void SetUp() override {
        MainWndTest::SetUp();
        platform::OverrideProgramPath(u"\\BREVANT.EXE");
        root.WriteFile("registry.txt", "Init\tLaunch20\tREG_SZ\t\\NANDFlash\\tessel.exe\n");
        qmtest::FontFileLayout layout{"Tahoma", 1252,
                                      {qmtest::FontSize{kFontSize / 2, qmtest::FontSize::kCoverage, {}},
                                       qmtest::FontSize{kFontSize, qmtest::FontSize::kCoverage, {}}}};
        // Only these characters get a glyph in either size. A test that paints other text has to
        // add its characters here first.
        std::u16string chars = u"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-.# %";
        for (char16_t c : chars) {
            layout.sizes[0].glyphs.push_back(qmtest::SolidGlyph(c, 5, kFontSize / 2, 3));
            layout.sizes[1].glyphs.push_back(qmtest::SolidGlyph(c, 10, kFontSize, 3));
        }
        const std::vector<std::uint8_t> file = qmtest::FontFile(layout);
        root.WriteFile("NANDFlash/BREVANT.FONT", std::string(file.begin(), file.end()));
        // A failed ASSERT leaves SetUp at once and skips the test body, but TearDown still runs,
        // with wnd, page and zone still empty.
        ASSERT_TRUE(fonts.LoadFontFile(0));
        // Both globals point at members of this fixture, so they must be cleared again before it
        // is destroyed.
        g_pFontServer = &fonts;
        g_pImageService = &faces;
        LogInToController();
        // Handles the link's coming up now, before a zone exists to be told of it.
        server.Pump(0);
        wnd = MakeMainWnd(800, 480);
        page = new Owner(wnd, {0, 0, 800, 480}, CQMWindow::kKindPlain);
        wnd->SetPage(page);
        zone = std::make_unique<CAudioZoneData>(3, CQMString("Kitchen"), 32767, 0x30001);
        zone->AddSource(kSource, 3000, CQMString("Music"), CQMString("music.png"));
        // The source is set by the controller's answer, not by AddSource, so a test must not start
        // before it has come.
        ASSERT_TRUE(PumpUntil([this] { return zone->GetCurrentSourceID() == kSource; }));
    }
    void TearDown() override {
        if (g_pMainWnd) delete g_pMainWnd;  // the page and its lists go with it
        zone.reset();
        g_pImageService = nullptr;
        g_pFontServer = nullptr;
        platform::OverrideProgramPath(u"");
        MainWndTest::TearDown();
    }

    // The list on the page, in the fixture's font and colours.
    template <class List>
    List* Place(List* list) {
        // The page takes the list over and deletes it with the window; a test must not delete it
        // too.
        page->AddChild(list);
        list->SetFontSize(kFontSize);
        list->SetTextColor(kText);
        list->SetFaceColor(kFace);
        list->SetTextHeight(30);
        list->SetRowHeight(30);
        return list;
    }
    void PaintAll() {
        CQMDC dc(wnd);
        wnd->Paint(&dc, 1);
    }
    // Pixels of the text colour inside the window's rectangle (window coordinates).
    int TextPixels(const CQMWindow* w, const CQMRect& r) {
        int n = 0;
        // The comparison is exact in the screen's 16-bit format, so pixels blended with the
        // background do not count.
        const std::uint16_t text = ToRGB565(kText);
        for (int y = r.y; y < r.y + r.height; ++y)
            for (int x = r.x; x < r.x + r.width; ++x) n += ScreenAt(w->ToScreenX(x), w->ToScreenY(y)) == text;
        return n;
    }
    // The current source's capability flags, as the controller reports them.
    void SourceFlags(int flags) {
        // The wait makes sure the zone has the new flags before the test goes on. A timeout ends
        // just this helper, as an ASSERT does not stop its caller.
        responder.Push(zonerecords::ZoneState(0, kSource, 3000 | flags, 0, {}, 4004));
        ASSERT_TRUE(PumpUntil([&] { return zone->GetSourceFlags() == flags; }));
    }
    // The cast is unchecked, so the list must hold audio items. A null item stays null, which
    // Loaded relies on.
    CLBAudioItem* Row(CAudioListBox* list, int i) { return static_cast<CLBAudioItem*>(list->GetItemAt(i)); }
    bool Complete(CAudioListBox* list) { return PumpUntil([list] { return list->IsComplete() != 0; }); }
    bool Loaded(CAudioListBox* list, int row) {
        // The row may not exist until the list's own reply has come, hence the null test before
        // IsLoaded.
        return PumpUntil([&] { return Row(list, row) && Row(list, row)->IsLoaded(); });
    }
    // A library page of the zone on the owner page, shown.
    template <class Page>
    Page* Make() {
        // Fits page classes whose constructor takes parent, zone, rectangle and a fourth argument
        // that may be null; CAddMusicPage has a different one.
        auto* made = new Page(page, zone.get(), CQMRect{0, 0, 800, 480}, nullptr);
        page->AddChild(made);
        made->Show(1, 1);
        return made;
    }
    std::u16string ColumnText(CLBAudioItem* row, int column) {
        int length = 0;
        const char16_t* chars = row->GetColumnText(column, &length);
        return std::u16string(chars, static_cast<std::size_t>(length));
    }
    // Runs the main loop until the condition holds (bounded in real time).
    bool LoopUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        bool met = false;
        // The condition is tested before the deadline, so one that is met late still counts. The
        // result travels in met; the quit codes are not looked at.
        page->onIdle = [&] {
            if (done()) {
                met = true;
                platform::PostQuitMessage(0);
            } else if (std::chrono::steady_clock::now() > deadline) {
                platform::PostQuitMessage(9);
            }
        };
        wnd->RunMainLoop();
        // The handler refers to local variables of this call, so it must be gone before the
        // function returns.
        page->onIdle = nullptr;
        return met;
    }

    CFontServer fonts;
    CDIBServer faces;
    zonerecords::Zone state;
    // Members are built in the order they are declared, so state has to stay above the responder
    // that is given it.
    zonerecords::ZoneResponder responder{controller, state};
    musiclibrary::Server library{controller, SmallLibrary()};
    mainwndtest::TestMainWnd* wnd = nullptr;
    Owner* page = nullptr;
    std::unique_ptr<CAudioZoneData> zone;
};

}  // namespace librarytest
