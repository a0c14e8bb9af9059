// The remote's window tree drawn onto the simulated remote: each window's commands as the remote
// took them apart, field by field, and the presses, visibility and stacking that decide them.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "drivers/pk7drv/pk7basewindow.h"
#include "drivers/pk7drv/pk7button.h"
#include "drivers/pk7drv/pk7highlightwindow.h"
#include "drivers/pk7drv/pk7iconwindow.h"
#include "drivers/pk7drv/pk7listwnd.h"
#include "drivers/pk7drv/pk7progress.h"
#include "drivers/pk7drv/pk7stackwindow.h"
#include "drivers/pk7drv/pk7textwindow.h"
#include "drivers/pk7drv/tests/pk7windowfixture.h"
#include "varkel/climate/hvacserver.h"
#include "varkel/climate/temp.h"

namespace {

using pk7test::Sim;

// A page of the test's that is not the device's current one: it can say it is not ready (the
// volume bar) and writes down the commands that reach it.
class HostPage : public CPK7BaseWindow {
public:
    explicit HostPage(CPK7Device* device) : CPK7BaseWindow(device, CQMRect(0, 0, 240, 320), 50, -1, CQMString(), CQMString()) {}
    // Tests set ready to false to stand for a page that may not be drawn on just now; windows on
    // it must then leave their drawing to the device.
    bool IsReadyToDraw() override { return ready; }
    // The page takes whatever reaches it, so an entry in commands proves that the button's target
    // had refused the command or that there was none.
    bool OnCommand(int id, int value) override {
        commands.push_back("page " + std::to_string(id) + "," + std::to_string(value));
        return true;
    }
    // Notes the part and sends nothing, so key presses on this page add no flash commands to the
    // stream.
    void FlashSoftKey(int part, CPK7Stream*, bool) override { flashed.push_back(part); }

    bool ready = true;
    std::vector<std::string> commands;
    std::vector<int> flashed;
};

// A window that covers its area fully.
class OpaqueWindow : public CPK7Window {
public:
    using CPK7Window::CPK7Window;
    // The parent erases what is left of the list, so taking out its own rectangle keeps the parent
    // from painting black under this window first.
    void ExcludeOpaque(CRectList* list) override { list->Subtract(&Rect()); }
};

// A target that takes the commands it is told to.
class Target : public CPK7Window {
public:
    // Without an owner or an area it is on no page and gets no pen input; a button reaches it only
    // as its command target.
    Target() : CPK7Window(nullptr, CQMRect()) {}
    bool OnCommand(int id, int value) override {
        commands.push_back("target " + std::to_string(id) + "," + std::to_string(value));
        // The answer steers the button: false passes the command on to the page, true ends it
        // here.
        return takes;
    }
    bool takes = false;
    std::vector<std::string> commands;
};

// A window with a title, for the stack.
class TitledWindow : public CPK7Window {
public:
    TitledWindow(CPK7BaseWindow* owner, const char* title) : CPK7Window(owner, CQMRect(0, 22, 240, 276)), m_title(title) {}
    CQMString Title() override { return m_title; }

private:
    CQMString m_title;
};

using pk7test::Lines;

class PK7Windows : public pk7test::WindowFixture {
protected:
    void SetUp() override {
        WindowFixture::SetUp();
        // The page belongs to the test and is not the one the device draws by itself, so what a
        // test sees comes from its own calls unless a redraw is handed to the device. Forget then
        // starts each test with an empty command list.
        page = std::make_unique<HostPage>(device);
        Forget();
    }
    void TearDown() override {
        // The page holds a plain pointer to the device, so it has to go before the base fixture
        // takes the device down.
        page.reset();
        WindowFixture::TearDown();
    }

    std::unique_ptr<HostPage> page;
};

TEST_F(PK7Windows, ARedrawErasesAroundOpaqueChildrenPaintsAndFlushesTheTexts) {
    CPK7Window* panel = page->AddChild(std::make_unique<CPK7Window>(page.get(), CQMRect(0, 100, 240, 50)));
    // This child covers x 0 to 99 of the panel, which is why each erase below starts at x 100 and
    // not at 0.
    panel->AddChild(std::make_unique<OpaqueWindow>(page.get(), CQMRect(0, 100, 100, 50)));
    CPK7TextWindow* text = panel->AddTextWindow(CQMRect(100, 100, 140, 50), 24, 0x112233, "Hi", 0);
    Forget();
    // Rectangles are given as x, y, width and height, but the decoded commands name the last
    // pixel: a panel 240 wide from 0 and 50 high from 100 ends at 239,149.
    panel->Redraw();
    // Text x: 100 + 70 - 10 / 2; y: 100 + 25 - 24 / 2.
    EXPECT_EQ(Drawn(), (Lines{"begin", "fill 100,100-239,149 FF000000", "text 165,113 112233 Hi", "end"}));
    EXPECT_TRUE(panel->WasPainted());
    // The same text again draws nothing; another one draws the text window alone.
    EXPECT_FALSE(text->SetText("Hi", true));
    EXPECT_TRUE(Drawn().empty());
    EXPECT_TRUE(text->SetText("AB", true));
    EXPECT_EQ(Drawn(), (Lines{"begin", "fill 100,100-239,149 FF000000", "text 165,113 112233 AB", "end"}));
    // Hiding erases and draws nothing else there; hiding again does nothing.
    EXPECT_TRUE(panel->SetVisible(false, true));
    // The erase for hiding spares the opaque child's area too, so the fill is the same as for
    // drawing, only without the text.
    EXPECT_EQ(Drawn(), (Lines{"begin", "fill 100,100-239,149 FF000000", "end"}));
    EXPECT_FALSE(panel->SetVisible(false, true));
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(PK7Windows, TopBarWindowsMarkTheBarAndTheVolumeBarDefersToAWholeRedraw) {
    CPK7TextWindow* top = page->AddText(CQMRect(0, 0, 240, 22), 21, 18, 0);
    // From here on a change of text draws nothing by itself; it marks the page's top bar as dirty,
    // so that the bar can be redrawn as one piece.
    top->SetRedrawThroughOwner(true);
    Forget();
    top->SetText("ZONE", true);
    EXPECT_TRUE(Drawn().empty());
    EXPECT_TRUE(page->TopBarDirty());

    CPK7TextWindow* body = page->AddText(CQMRect(0, 50, 240, 30), 24, 18, 0);
    page->ready = false;
    body->SetText("Later", true);
    // The device draws its page whole on its next turn instead.
    const Lines drawn = Drawn();
    // These log entries come from the device erasing and painting its own current page. HostPage
    // is not that page, which is why no text command is among what was drawn.
    EXPECT_TRUE(Logged("erase") && Logged("paint"));
    EXPECT_EQ(drawn.front(), "begin");
    EXPECT_EQ(drawn.back(), "end");
    EXPECT_EQ(std::count_if(drawn.begin(), drawn.end(), [](const std::string& l) { return l.rfind("text", 0) == 0; }), 0);
    // A page redrawn for itself does not wait for its volume bar to go.
    Forget();
    // Called on the page itself, Redraw goes ahead although ready is still false, and both texts
    // set earlier appear once each.
    page->Redraw();
    const Lines whole = Drawn();
    for (const char* text : {"ZONE", "Later"})
        EXPECT_EQ(std::count_if(whole.begin(), whole.end(), [&](const std::string& l) { return l.rfind("text", 0) == 0 && l.ends_with(text); }), 1) << text;
}

TEST_F(PK7Windows, WithoutACommandStreamNothingIsDrawnAndWindowsKeepTheirState) {
    // A window without an owner has no device to ask for a stream. The setters must still store
    // the value and report the change, so that windows can be filled before they are on a page.
    CPK7Window loose(nullptr, CQMRect(0, 0, 10, 10));
    CPK7TextWindow* text = loose.AddText(CQMRect(0, 0, 10, 10), 24, 0, 0);
    EXPECT_TRUE(text->SetText("X", true));
    EXPECT_TRUE(loose.SetVisible(false, true));
    EXPECT_EQ(text->Text(), CQMString("X"));
    EXPECT_FALSE(loose.IsVisible());
    CPK7Progress progress(nullptr, CQMRect(0, 0, 240, 10));
    progress.SetPercent(50, true);
    // Half of 240 pixels, worked out from the stored percentage without any drawing.
    EXPECT_EQ(progress.FilledWidth(), 120);
    Forget();
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(PK7Windows, TextSizesAboveFortyAreNormalisedAndStored) {
    // The larger sizes come down to 40, 60 or 80: 45 becomes 40, 61 becomes 60, and both 85 and 95
    // become 80. Sizes up to 40 stay as given.
    const struct {
        int size, drawn;
    } cases[] = {{24, 24}, {40, 40}, {45, 40}, {61, 60}, {85, 80}, {95, 80}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        CPK7TextWindow* text = page->AddText(CQMRect(0, 100, 240, 100), c.size, 0, 0);
        text->SetText("A", false);
        text->Redraw();
        EXPECT_EQ(text->FontSize(), c.drawn);
        const Lines drawn = Drawn();
        // Begin, the erase, the text and end: four commands, so index 2 is the text.
        ASSERT_EQ(drawn.size(), 4u);
        EXPECT_EQ(drawn[2], "text 0,100 FFFFFF A");
        page->DeleteChild(text);
    }
}

TEST_F(PK7Windows, OverflowShortensWrapsOrCuts) {
    // "ABCDEFGHIJ" is 50 pixels in a 32-pixel window; wrapped lines are centred down the window.
    const struct {
        int overflow;
        Lines texts;
    } cases[] = {
        {0, {"text 0,100 FFFFFF ABCDE..."}},
        {2, {"text 0,100 FFFFFF ABCDEF"}},
        {1, {"text 0,126 FFFFFF ABCDE", "text 0,150 FFFFFF FGHIJ"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.overflow);
        CPK7TextWindow* text = page->AddText(CQMRect(0, 100, 32, 100), 24, 0, c.overflow);
        text->SetText("ABCDEFGHIJ", false);
        text->Redraw();
        Lines drawn = Drawn();
        // Keeps the text commands alone, because the erase and the markers around it are the same
        // in each case.
        std::erase_if(drawn, [](const std::string& line) { return line.rfind("text", 0) != 0; });
        EXPECT_EQ(drawn, c.texts);
        page->DeleteChild(text);
    }
}

TEST_F(PK7Windows, TemperaturesFollowTheHouseDisplaySetting) {
    CPK7TextWindow* text = page->AddText(CQMRect(0, 100, 100, 30), 24, 0, 0);
    // The last argument of CTemp counts decimals, so 7260 with 2 is 72.60. Formats 0 and 1 show
    // whole degrees, rounded: 72.60 gives 73 and 21.50 gives 22. Formats 2 and 3 keep one decimal.
    // A default CTemp holds no temperature and shows as empty text, without a degree sign.
    const struct {
        int format;
        CTemp temp;
        const char16_t* shown;
    } cases[] = {
        {0, CTemp(CTemp::kFahrenheit, 7260, 2), u"73\u00B0"},
        {2, CTemp(CTemp::kFahrenheit, 7250, 2), u"72.5\u00B0"},
        {3, CTemp(CTemp::kCelsius, 2150, 2), u"21.5\u00B0"},
        {1, CTemp(CTemp::kCelsius, 2150, 2), u"22\u00B0"},
        {2, CTemp(), u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        // The format is static and stays set after this test; WindowFixture::SetUp puts it back to
        // 0 for the next one.
        CHVACServer::SetTemperatureFormat(c.format);
        text->SetTemperature(c.temp, false);
        CQMString shown = text->Text();
        EXPECT_EQ(std::u16string(static_cast<const char16_t*>(shown)), std::u16string(c.shown));
    }
}

TEST_F(PK7Windows, HighlightSegmentsFollowTheirStyle) {
    // Widths must add up to the bar's 240. Style 1 leaves one pixel between its parts, 44 + 1 +
    // 150 + 1 + 44; style 3 has none, 55 + 130 + 55; style 2 leaves its first pixel free, 1 + 119
    // + 120.
    const struct {
        int style;
        std::vector<CQMRect> segments;
    } cases[] = {
        {0, {CQMRect(0, 298, 240, 22)}},
        {1, {CQMRect(0, 298, 44, 22), CQMRect(45, 298, 150, 22), CQMRect(196, 298, 44, 22)}},
        {3, {CQMRect(0, 298, 55, 22), CQMRect(55, 298, 130, 22), CQMRect(185, 298, 55, 22)}},
        {2, {CQMRect(1, 298, 119, 22), CQMRect(120, 298, 120, 22)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        CPK7HighlightWindow bar(page.get(), CQMRect(0, 298, 240, 22), false, c.style);
        EXPECT_EQ(bar.Segments(), c.segments);
    }
}

TEST_F(PK7Windows, HighlightBarsDrawTheirBevelLitOverlayAndPressedLook) {
    auto* bar = page->AddChild(std::make_unique<CPK7HighlightWindow>(page.get(), CQMRect(0, 298, 240, 22), true, 0));
    // Each byte of the colour is multiplied by four and capped: 0x40 would become 256 and is held
    // at 255, which gives the FF4028 in the shade below.
    bar->SetLitColor(0x40100A);  // 10, 16 and 64: 40, 64, 255
    bar->AddTextWindow(CQMRect(0, 298, 240, 22), 21, 0xBEBEBE, "OK", 0);
    Forget();
    bar->Redraw();
    // Top and left edges share one colour, bottom and right another, which makes the bevel. The
    // lit and the pressed drawing use the same four lines.
    const Lines edges{"line 0,298-239,298 3CFF8080", "line 0,298-0,319 3CFF8080", "line 0,319-239,319 32B46E6E",
                      "line 239,298-239,319 32B46E6E"};
    // The first fill is the redraw's own erase, the second the bar's black segment; the pressed
    // list below, which has no redraw around it, shows the second alone.
    Lines lit{"begin", "fill 0,298-239,319 FF000000", "fill 0,298-239,319 FF000000", "shade 0,298-239,319 FF4028 0 0 100 175"};
    lit.insert(lit.end(), edges.begin(), edges.end());
    // The text is flushed after the overlay, with the drawing.
    lit.insert(lit.end(), {"shade 0,298-239,308 FFFFFF 0 8 40 30", "text 115,297 BEBEBE OK", "end"});
    EXPECT_EQ(Drawn(), lit);

    bar->SetLit(false);
    bar->Redraw();
    const Lines unlit = Drawn();
    ASSERT_GE(unlit.size(), 4u);
    // Unlit, the bar gets its shading on the lower half, from 298 + 11 = 309, where the lit bar
    // has its overlay on the upper half.
    EXPECT_EQ(unlit[3], "shade 0,309-239,319 FFFFFF 0 0 35 55");

    // Pressed: the segment black, red, its edges, the children inside it and the overlay.
    bar->SetLit(true);
    CPK7Stream* stream = device->CommandStream(false);
    ASSERT_NE(stream, nullptr);
    // A style 0 bar has a single segment, so flashing the left part covers its whole width.
    // FlashPart draws straight into the stream without opening a drawing, hence no begin in the
    // expected list, and the end comes from the EndDrawing call.
    bar->FlashPart(CPK7HighlightWindow::kLeftPart, *stream, false);
    stream->EndDrawing();
    Lines pressed{"fill 0,298-239,319 FF000000", "shade 0,298-239,319 FF0000 0 0 128 255"};
    pressed.insert(pressed.end(), edges.begin(), edges.end());
    // The order differs from a redraw: here the text goes out before the overlay, because the
    // children are drawn directly instead of being collected and flushed last.
    pressed.insert(pressed.end(), {"text 115,297 BEBEBE OK", "shade 0,298-239,308 FFFFFF 0 8 40 30", "end"});
    EXPECT_EQ(Drawn(), pressed);
}

TEST_F(PK7Windows, AStyleTwoBarFlashesOneHalfAndADestroyedBarLeavesTheDevice) {
    auto bar = std::make_unique<CPK7HighlightWindow>(page.get(), CQMRect(0, 298, 240, 22), false, 2);
    // The device keeps a plain pointer to the bar. The end of this test shows that the bar's
    // destructor takes it out of the list again, so nothing is left pointing at a dead window.
    device->AddHighlight(bar.get());
    Forget();
    CPK7Stream* stream = device->CommandStream(false);
    ASSERT_NE(stream, nullptr);
    bar->FlashPart(CPK7HighlightWindow::kRightPart, *stream, false);
    stream->EndDrawing();
    const Lines drawn = Drawn();
    // Six commands for the half and the end. Flashing the middle part of a two-part bar, below,
    // does both halves in one drawing: 6 + 6 + 1 = 13.
    ASSERT_EQ(drawn.size(), 7u);
    EXPECT_EQ(drawn[0], "fill 120,298-239,319 FF000000");
    bar->FlashPart(CPK7HighlightWindow::kMiddlePart, *stream, false);
    stream->EndDrawing();
    EXPECT_EQ(Drawn().size(), 13u);  // both halves
    bar.reset();
    EXPECT_TRUE(device->Highlights().empty());
}

TEST_F(PK7Windows, IconsWithoutTheirPictureDrawNothing) {
    auto* icon = page->AddChild(std::make_unique<CPK7IconWindow>(page.get(), CQMRect(0, 0, 22, 22), 3, "LEFT"));
    // A picture that cannot be found counts as 0 by 0. The icon then erases its area and stops, so
    // nothing from an earlier drawing stays behind.
    EXPECT_EQ(icon->PictureSize(), (std::pair{0, 0}));
    Forget();
    icon->Redraw();
    EXPECT_EQ(Drawn(), (Lines{"begin", "fill 0,0-21,21 FF000000", "end"}));
    // Picture names are compared without regard to case, so left equals the LEFT set before and no
    // redraw follows. A different name is reported as a change even though it has no picture
    // either.
    EXPECT_FALSE(icon->SetPicture("left", true));
    EXPECT_TRUE(Drawn().empty());
    EXPECT_TRUE(icon->SetPicture("RIGHT", false));
}

TEST_F(PK7Windows, ButtonLooksDrawTheirBoxesLabelsAndGloss) {
    const Lines flatEdges{"line 10,50-59,50 3CFFFFFF", "line 10,50-10,79 3CFFFFFF", "line 10,79-59,79 1EFFFFFF",
                          "line 59,50-59,79 1EFFFFFF"};
    // Each row gives the commands between the erase and the label. A latched button swaps its own
    // colour for a red one, and the row with enabled false also shows the grey 646464 label.
    // Rounded looks draw their body one pixel inside the button, 11,51 to 58,78, with a corner one
    // smaller than the one set: 10 gives 9 and 3 gives 2.
    const struct {
        const char* what;
        int look, corner;
        bool latched, enabled;
        Lines box;
        // The first command after the box. For look 0 that is the gloss, and the text is added
        // separately where the expected list is put together.
        std::string label;
    } cases[] = {
        {"flat", 1, 10, false, true, {"shade 10,50-59,79 123456 0 0 50 100"}, "text 30,53 FFFFFF GO"},
        {"flat latched", 1, 10, true, true, {"shade 10,50-59,79 640000 0 0 50 100"}, "text 30,53 FFFFFF GO"},
        {"look 4", 4, 10, false, true, {"shade 10,50-59,79 123456 0 0 50 100", "shade 10,50-59,79 FFFFFF 0 0 35 55"}, "text 30,53 FFFFFF GO"},
        {"look 4 latched", 4, 10, true, false, {"shade 10,50-59,79 640000 0 0 75 255"}, "text 30,53 646464 GO"},
        {"rounded", 2, 10, false, true, {"shade 10,61-59,79 FFFFFF 0 10 0 50", "shade 11,51-58,78 123456 9 9 255 255"}, "text 30,53 FFFFFF GO"},
        {"rounded latched", 2, 10, true, true, {"shade 10,61-59,79 FFFFFF 0 10 0 50", "shade 11,51-58,78 FF0000 9 9 25 100"}, "text 30,53 FFFFFF GO"},
        {"gloss 10", 0, 10, false, true, {"shade 10,61-59,79 FFFFFF 0 10 0 50", "shade 11,51-58,78 123456 9 9 255 255"}, "shade 11,51-58,65 FFFFFF 9 5 60 50"},
        {"gloss 3", 0, 3, false, true, {"shade 10,61-59,79 FFFFFF 0 3 0 50", "shade 11,51-58,78 123456 2 2 255 255"}, "shade 11,51-58,65 FFFFFF 2 2 60 50"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto* button = page->AddChild(std::make_unique<CPK7Button>(page.get(), CQMRect(10, 50, 50, 30), "GO", 7, nullptr, c.look, 0));
        button->SetColors(0x123456, 0xFFFFFF);
        button->SetCornerSize(c.corner);
        button->SetLatched(c.latched, false);
        button->SetEnabled(c.enabled, false);
        button->Redraw();
        Lines drawn = Drawn();
        ASSERT_GE(drawn.size(), 3u);
        Lines expected{"begin", "fill 10,50-59,79 FF000000"};
        expected.insert(expected.end(), c.box.begin(), c.box.end());
        // Only the flat looks, 1 and 4, have straight edge lines; the others get their outline
        // from the shade that sticks out below the body.
        if (c.look == 1 || c.look == 4) expected.insert(expected.end(), flatEdges.begin(), flatEdges.end());
        // Label: x 10 + 25 - 10 / 2, y 50 + 15 - 24 / 2; sent with the drawing's texts.
        if (c.look == 0) expected.insert(expected.end(), {c.label, "text 30,53 FFFFFF GO"});
        else expected.insert(expected.end(), {c.label});
        expected.push_back("end");
        EXPECT_EQ(drawn, expected);
        page->DeleteChild(button);
    }
}

TEST_F(PK7Windows, AButtonPressesOnceAndReleasesOnlyInside) {
    Target target;
    auto* button = page->AddChild(std::make_unique<CPK7Button>(page.get(), CQMRect(10, 50, 50, 30), "GO", 7, &target, 1, 0));
    Forget();
    // Down, out, up: the press only, drawn pressed and then normal.
    EXPECT_TRUE(page->OnPenDown(20, 60));
    EXPECT_TRUE(button->IsPressed());
    // A move off the button is still taken, since the button keeps tracking the pen, but it shows
    // as normal again. Lifting the pen there sends no release and returns false.
    EXPECT_TRUE(page->OnPenMove(100, 60));
    EXPECT_FALSE(button->IsPressed());
    EXPECT_FALSE(page->OnPenUp());
    EXPECT_EQ(target.commands, (std::vector<std::string>{"target 7,1"}));
    // The target refused, so the same press was offered to the page. Once target.takes is true,
    // further down, the page hears nothing.
    EXPECT_EQ(page->commands, (std::vector<std::string>{"page 7,1"}));
    const Lines drawn = Drawn();
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), "shade 10,50-59,79 FF9696 0 0 50 100"), 1);
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), "shade 10,50-59,79 0 0 0 50 100"), 1);

    // Down and up inside: the press and the release; a target that takes it keeps it.
    target.takes = true;
    target.commands.clear();
    page->commands.clear();
    // 59,79 is the last pixel inside a button at 10,50 that is 50 by 30. The press at 60,60 at the
    // end of this test is one pixel too far right and misses.
    EXPECT_TRUE(page->OnPenDown(59, 79));
    EXPECT_TRUE(page->OnPenMove(30, 60));
    EXPECT_TRUE(page->OnPenUp());
    EXPECT_EQ(target.commands, (std::vector<std::string>{"target 7,1", "target 7,0"}));
    EXPECT_TRUE(page->commands.empty());

    // Disabled, hidden or missed: nothing.
    EXPECT_TRUE(button->SetEnabled(false, false));
    // Setting the state it already has returns false, the sign that nothing has changed.
    EXPECT_FALSE(button->SetEnabled(false, false));
    EXPECT_FALSE(page->OnPenDown(20, 60));
    button->SetEnabled(true, false);
    button->SetVisible(false, false);
    EXPECT_FALSE(page->OnPenDown(20, 60));
    button->SetVisible(true, false);
    EXPECT_FALSE(page->OnPenDown(60, 60));
    EXPECT_EQ(target.commands.size(), 2u);
}

TEST_F(PK7Windows, ProgressFillsAtLeastTenPixelsOnceAboveZero) {
    // Above zero the bar is at least 10 pixels wide, so that its rounded ends have room. Of 240
    // pixels 1% would be 2 and 4% would be 9, and both become 10; 5% is 12 and stands.
    const struct {
        int percent, filled;
    } cases[] = {{0, 0}, {1, 10}, {3, 10}, {4, 10}, {5, 12}, {50, 120}, {100, 240}};
    for (const auto& c : cases) {
        CPK7Progress progress(page.get(), CQMRect(0, 100, 240, 20));
        progress.SetPercent(c.percent, false);
        EXPECT_EQ(progress.FilledWidth(), c.filled) << c.percent;
    }
    auto* progress = page->AddChild(std::make_unique<CPK7Progress>(page.get(), CQMRect(0, 100, 240, 20)));
    progress->SetLabel("AB");
    Forget();
    progress->SetPercent(50, true);
    EXPECT_EQ(Drawn(), (Lines{"begin", "fill 0,100-239,119 FF000000", "shade 0,100-239,119 0 5 5 255 255",
                              "shade 0,100-239,119 808080 5 5 25 150", "shade 0,100-119,119 FF0000 5 5 50 150",
                              "text 115,98 FFFFFF AB", "end"}));
    // The percentage is unchanged, so no commands are sent; without this check a steady source
    // would redraw the bar on each report.
    progress->SetPercent(50, true);
    EXPECT_TRUE(Drawn().empty());
}

TEST_F(PK7Windows, StacksPushPopAndRebuildTheRootOnTheLeftKey) {
    auto* stack = page->AddChild(std::make_unique<CPK7StackWindow>(page.get(), CQMRect(0, 22, 240, 276)));
    stack->SetTitle("MUSIC");
    // The first argument is the window the caller believes is on top; null stands for an empty
    // stack.
    stack->Push(nullptr, std::make_unique<TitledWindow>(page.get(), "Albums"));
    CPK7Window* albums = stack->Current();
    stack->Push(albums, std::make_unique<TitledWindow>(page.get(), "Tracks"));
    EXPECT_EQ(page->TitleText(), CQMString("TRACKS"));
    EXPECT_FALSE(albums->IsVisible());
    // Covering a window takes it out of the children and keeps it aside, so one child is left
    // after two pushes. The pointer in albums stays valid, and the left key brings that same
    // window back.
    EXPECT_EQ(stack->Children().size(), 1u);
    // Soft keys and a bar mode are set here to show what stepping back undoes: the labels are gone
    // after the first left key and the mode is 0 after the second.
    page->SetSoftKeys("PLAY", "ADD", false);
    page->SetBarMode(5);
    EXPECT_TRUE(page->OnKeyDown(CPK7Device::kLeft));
    EXPECT_EQ(stack->Current(), albums);
    EXPECT_TRUE(albums->IsVisible());
    EXPECT_EQ(page->TitleText(), CQMString("ALBUMS"));
    EXPECT_EQ(page->SoftKey(0), CQMString(""));
    EXPECT_EQ(page->flashed, (std::vector<int>{2}));
    // With nothing stacked: the root view again, the bar plain and the stack's title.
    EXPECT_TRUE(page->OnKeyDown(CPK7Device::kLeft));
    EXPECT_EQ(stack->Current(), nullptr);
    EXPECT_EQ(stack->Depth(), 0);
    // The one child is now the root view, rebuilt. Albums has been dropped from the stack, so its
    // pointer must not be used from here on.
    EXPECT_EQ(stack->Children().size(), 1u);
    EXPECT_EQ(page->BarMode(), 0);
    EXPECT_EQ(page->TitleText(), CQMString("MUSIC"));
    EXPECT_TRUE(device->StateFlags() & CPK7Device::kRedraw);
    // Other keys and commands stop at the stack.
    EXPECT_FALSE(page->OnKeyDown(CPK7Device::kRight));
    EXPECT_FALSE(stack->OnCommand(1, 1));
}

TEST_F(PK7Windows, APushOverAWindowThatIsNotCurrentIsReportedAndGoesOn) {
    CPK7StackWindow stack(page.get(), CQMRect(0, 22, 240, 276));
    stack.Push(nullptr, std::make_unique<TitledWindow>(page.get(), "Albums"));
    CPK7Window stranger(page.get(), CQMRect());
    // The count is taken before the push as well, so that the single report found afterwards can
    // only come from pushing over a stranger.
    EXPECT_EQ(CCallLog::Count("AssertWrap(pk7_windows, 2931)"), 0);
    stack.Push(&stranger, std::make_unique<TitledWindow>(page.get(), "Tracks"));
    EXPECT_EQ(CCallLog::Count("AssertWrap(pk7_windows, 2931)"), 1);
    EXPECT_EQ(page->TitleText(), CQMString("TRACKS"));
    // Albums was not the window named, so it was not put aside: both windows are children and the
    // depth stays 0.
    EXPECT_EQ(stack.Children().size(), 2u);
    EXPECT_EQ(stack.Depth(), 0);
}

}  // namespace

namespace {

// A list whose rows are lettered by their text's first letter, as the media lists are.
class LetteredList : public CPK7ListWnd {
public:
    using CPK7ListWnd::CPK7ListWnd;
    // The letter of the first visible row, counted from A as 1. With no row at the top, as in an
    // empty list, the answer is 0.
    int Letter() override {
        if (Top() >= Count()) return 0;
        return LetterOf(Top());
    }
    // Goes to the first row whose letter is the one wanted or a later one, but no further than the
    // last full page: with 30 rows and 5 visible the top stops at 25. If no row qualifies, the
    // list stays where it is.
    void GoToLetter(int letter) override {
        for (int i = 0; i < Count(); ++i)
            if (LetterOf(i) >= letter) {
                ScrollBy(std::min(i, Count() - VisibleRows()) - Top());
                return;
            }
    }
    // m_texts and the list's items must keep the same order and length, since LetterOf uses a
    // row's index in m_texts. Rows therefore have to be added through Fill and not by AddItem
    // alone.
    void Fill(const std::vector<std::string>& texts) {
        for (const std::string& text : texts) {
            m_texts.push_back(text);
            AddItem(std::make_unique<CPK7ListItem>(CQMString(text.c_str()), 3, ""));
        }
    }

private:
    // Expects a text that starts with a capital letter: A gives 1 and Z gives 26.
    int LetterOf(int i) const { return m_texts[static_cast<std::size_t>(i)][0] - 'A' + 1; }
    std::vector<std::string> m_texts;
};

// A listener that takes the presses of one row.
class Listener : public CPK7Window {
public:
    Listener() : CPK7Window(nullptr, CQMRect()) {}
    bool OnListSelect(CPK7Window*, int index) override {
        pressed.push_back(index);
        // True tells the list that the press has been dealt with. The default of -1 matches no
        // row, so such a listener records presses and leaves each selection to the list.
        return index == takes;
    }
    int takes = -1;
    std::vector<int> pressed;
};

std::vector<std::string> Texts(int n) {
    std::vector<std::string> texts;
    // Gives A0, B1 and so on to Z25, then starts over with A26. With 52 rows each letter occurs
    // twice, and GoToLetter stops at the first of the two.
    for (int i = 0; i < n; ++i) texts.push_back(std::string(1, static_cast<char>('A' + i % 26)) + std::to_string(i));
    return texts;
}

}  // namespace

TEST_F(PK7Windows, ListRowsAreAboutFortyEightPixelsAndFewRowsAreCentred) {
    // As many rows of 48 as fit, but at least one, share the height: 250 holds five, so each gets
    // 50; 47 holds none and becomes a single row of 47.
    const struct {
        int height, rowHeight, rows;
    } cases[] = {{240, 48, 5}, {250, 50, 5}, {47, 47, 1}, {100, 50, 2}};
    for (const auto& c : cases) {
        CPK7ListWnd list(page.get(), CQMRect(0, 22, 240, c.height), -1, 0, nullptr);
        EXPECT_EQ(list.RowHeight(), c.rowHeight) << c.height;
        EXPECT_EQ(list.VisibleRows(), c.rows) << c.height;
    }
    auto* list = page->AddChild(std::make_unique<LetteredList>(page.get(), CQMRect(0, 40, 240, 240), 24, 0, nullptr));
    list->Fill({"AB", "CD", "EF"});
    list->Select(1);
    list->Redraw();
    // (240 - 144) / 2 below the top; the selected row shaded, its text, its gloss.
    EXPECT_EQ(Drawn(), (Lines{"begin", "fill 0,40-239,279 FF000000", "shade 0,136-239,183 640000 4 4 75 200",
                              "shade 0,136-239,159 FFFFFF 4 2 100 70", "text 4,100 FFFFFF AB", "text 4,148 FFFFFF CD",
                              "text 4,196 FFFFFF EF", "end"}));
    // A press on the second row selects it; above the rows and below them nothing happens.
    Listener listener;
    auto* listened = page->AddChild(std::make_unique<LetteredList>(page.get(), CQMRect(0, 40, 240, 240), 24, 0, &listener));
    listened->Fill({"AB", "CD", "EF"});
    // The listener takes row 0, so the list does not select it; it refuses row 1, which the list
    // then selects itself. The rows lie between 88 and 231, so the presses at 50 and 250 hit blank
    // space and are taken without reaching the listener.
    listener.takes = 0;
    EXPECT_TRUE(listened->OnPenDown(100, 88 + 5));
    EXPECT_TRUE(listened->OnPenDown(100, 136 + 5));
    EXPECT_TRUE(listened->OnPenDown(100, 50));
    EXPECT_TRUE(listened->OnPenDown(100, 250));
    EXPECT_EQ(listener.pressed, (std::vector<int>{0, 1}));
    EXPECT_EQ(listened->Selected(), 1);
}

TEST_F(PK7Windows, TheThumbShowsWhereTheListIsAndDragsIt) {
    // 10 rows, 5 shown on 240 pixels: a track of 140 and a thumb of 70.
    auto* list = page->AddChild(std::make_unique<LetteredList>(page.get(), CQMRect(0, 40, 240, 240), 24, 0, nullptr));
    list->Fill(Texts(10));
    list->Redraw();
    Lines drawn = Drawn();
    // The scroll bar is the strip of 50 pixels at the right, so its fills start at x 190. The
    // first two are the end boxes and the third is the thumb.
    std::erase_if(drawn, [](const std::string& l) { return l.rfind("fill 190", 0) != 0; });
    EXPECT_EQ(drawn, (Lines{"fill 190,40-239,89 E10A0A0A", "fill 190,230-239,279 E10A0A0A", "fill 190,90-239,159 E10A0A0A"}));
    // Five is the last possible top row for 10 rows with 5 shown. The thumb then sits at the end
    // of its free track of 140 - 70, at 90 + 70 = 160.
    list->ScrollBy(5);
    list->Redraw();
    drawn = Drawn();
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), "fill 190,160-239,229 E10A0A0A"), drawn.end());  // at the bottom
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), "text 4,52 FFFFFF F5"), drawn.end());
    // Dragging the thumb up by half the free track moves the list up by half its rows beyond.
    EXPECT_TRUE(list->OnPenDown(220, 200));
    // The pen moves up 35 of the 70 free pixels, half of the five rows that can scroll, and 2.5
    // comes out as 2. Moving on to y 0 goes beyond the track and is held at row 0.
    EXPECT_TRUE(list->OnPenMove(220, 165));
    EXPECT_EQ(list->Top(), 2);
    EXPECT_TRUE(list->OnPenMove(220, 0));
    EXPECT_EQ(list->Top(), 0);
    EXPECT_FALSE(list->OnPenUp());
    EXPECT_FALSE(list->OnPenMove(220, 200));
    // Row 7 is below the five rows shown from 0, so the list moves just far enough to make it the
    // last one: 7 - 4 = 3. Row 1 is then above the top and becomes the top row itself.
    EXPECT_EQ(list->EnsureVisible(7), 3);
    EXPECT_EQ(list->EnsureVisible(1), 1);
}

TEST_F(PK7Windows, HoldingTheBarPagesAtOnceThenRepeatsAndDrawsOnlyWhileTheRemoteKeepsUp) {
    auto* list = page->AddChild(std::make_unique<LetteredList>(page.get(), CQMRect(0, 40, 240, 240), 24, 0, nullptr));
    list->Fill(Texts(30));
    EXPECT_TRUE(list->OnPenDown(220, 270));  // below the thumb
    EXPECT_EQ(list->Top(), 5);
    // Not within 50 ms of the remote's last input.
    ASSERT_TRUE(Say(Sim::Touch(Sim::kTouchUp, 0, 0)));
    page->Tick();
    EXPECT_TRUE(list->NeedsRedraw());
    Advance(51);
    page->Tick();
    EXPECT_FALSE(list->NeedsRedraw());
    EXPECT_FALSE(Drawn().empty());
    // After 500 ms every 100 ms, up to the end.
    Advance(349);
    page->Tick();
    EXPECT_EQ(list->Top(), 5);
    Advance(100);
    page->Tick();
    EXPECT_EQ(list->Top(), 10);
    Advance(50);
    page->Tick();
    EXPECT_EQ(list->Top(), 10);
    for (int i = 0; i < 5; ++i) {
        Advance(100);
        page->Tick();
    }
    // Five more repeats of five rows would pass the end, but the top stops at 30 - 5 = 25.
    EXPECT_EQ(list->Top(), 25);
    list->OnPenUp();
    Advance(100);
    page->Tick();
    EXPECT_EQ(list->Held(), CPK7ListWnd::kNone);
    EXPECT_EQ(list->Top(), 25);
}

TEST_F(PK7Windows, TheIndexStepsLettersShowsThePopUpAndHidesItASecondAfterRelease) {
    auto* list = page->AddChild(std::make_unique<LetteredList>(page.get(), CQMRect(0, 40, 240, 240), 24, 0, nullptr));
    list->Fill(Texts(52));
    list->SetIndexMode(true);
    list->Redraw();
    const Lines bar = Drawn();
    // In index mode the bar is one filled strip from top to bottom, without end boxes or thumb.
    EXPECT_NE(std::find(bar.begin(), bar.end(), "fill 190,40-239,279 E10A0A0A"), bar.end());
    EXPECT_NE(std::find(bar.begin(), bar.end(), "text 213,118 FFFFFF A"), bar.end());
    // The lower middle quarter: one letter on, and the pop-up with it.
    EXPECT_TRUE(list->OnPenDown(220, 200));
    EXPECT_EQ(list->Top(), 1);
    Advance(100);
    page->Tick();
    Lines drawn = Drawn();
    // The pop-up is 60 by 60 and centred on the 190 pixels left of the bar: 95 - 30 = 65 across
    // and 160 - 30 = 130 down.
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), "shade 65,130-124,189 780000 8 8 150 150"), drawn.end());
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), "text 93,148 FFFFFF B"), drawn.end());
    EXPECT_TRUE(list->PopupShown());
    // After 500 ms one letter every 350 ms, the pop-up alone drawn again.
    Advance(300);
    page->Tick();
    EXPECT_EQ(list->Top(), 1);
    Advance(100);
    page->Tick();
    EXPECT_EQ(list->Top(), 2);
    Advance(100);
    page->Tick();
    drawn = Drawn();
    EXPECT_EQ(drawn.front(), "begin");
    // The erase covers the pop-up's square and not the list's whole area, so holding the index
    // costs the remote little drawing.
    EXPECT_EQ(drawn[1], "fill 65,130-124,189 FF000000");
    Advance(250);
    page->Tick();
    // The first repeat came at 500 ms; 100 and 250 more make the 350 after which the next letter
    // follows.
    EXPECT_EQ(list->Top(), 3);
    // Released: the pop-up goes a second later.
    list->OnPenUp();
    Advance(100);
    page->Tick();
    // Empties the command list, so that what is drawn later can only come from the pop-up going
    // away.
    Drawn();
    Advance(900);
    page->Tick();
    // The pop-up has had no more than its second since the release and nothing has changed on the
    // screen yet. The 101 ms below take it past the limit, and the list is drawn without it.
    EXPECT_FALSE(list->NeedsRedraw());
    Advance(101);
    page->Tick();
    EXPECT_FALSE(list->PopupShown());
    drawn = Drawn();
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), "shade 65,130-124,189 780000 8 8 150 150"), 0);
}

TEST_F(PK7Windows, FlashingTheSelectionDrawsTheListTwiceInEachColour) {
    auto* list = page->AddChild(std::make_unique<CPK7ListWnd>(page.get(), CQMRect(0, 40, 240, 96), 24, 0, nullptr));
    list->AddItem(std::make_unique<CPK7ListItem>("AB", 3, ""));
    list->SetSelection(0, false);
    list->FlashSelection(0x0000FF);
    const Lines drawn = Drawn();
    // Each full drawing of the list ends with one end command, so four of them are two rounds of
    // the given colour and the normal one. The single row of 48 is centred in 96 pixels, from 40 +
    // 24 = 64 to 111.
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), "end"), 4);
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), "shade 0,64-239,111 FF 4 4 75 200"), 2);
    EXPECT_EQ(std::count(drawn.begin(), drawn.end(), "shade 0,64-239,111 640000 4 4 75 200"), 2);
}

TEST_F(PK7Windows, TheKeysUnderTheScreenShowTheRegisteredBarsPressed) {
    auto* bar = page->AddChild(std::make_unique<CPK7HighlightWindow>(page.get(), CQMRect(0, 298, 240, 22), false, 1));
    // The device shows key presses on the bars registered with it, so without this call the keys
    // would leave this bar unchanged.
    device->AddHighlight(bar);
    // The three keys map to the three segments of a style 1 bar, whose boxes end one pixel before
    // each gap: 0 to 43, 45 to 194 and 196 to 239.
    const struct {
        std::uint8_t key;
        const char* pressed;
    } cases[] = {
        {72, "shade 0,298-43,319 FF0000 0 0 128 255"},  // 3000: the left end
        {71, "shade 45,298-194,319 FF0000 0 0 128 255"},
        {70, "shade 196,298-239,319 FF0000 0 0 128 255"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pressed);
        ASSERT_TRUE(Say(Sim::Button(Sim::kButtonDown, c.key)));
        const Lines drawn = Drawn();
        ASSERT_GE(drawn.size(), 3u);
        EXPECT_EQ(drawn[0], "begin");
        EXPECT_EQ(drawn[2], c.pressed);
        // The key is let go and what that draws is dropped, so the next case's list begins with
        // its own press.
        ASSERT_TRUE(Say(Sim::Button(Sim::kButtonUp, c.key)));
        Forget();
    }
}
