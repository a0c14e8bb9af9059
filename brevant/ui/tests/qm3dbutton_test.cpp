/*
 * Checks the shaded button: which face image it asks for in each state, how it paints faces, text
 * and icons, and which commands the pen makes it send. Faces come from a shared image service that
 * keeps them under a key of shape, size, colours and flags, so the tests compare image pointers to
 * see whether button and test arrive at the same key. Painted draws one window alone over black
 * for the pixel checks. Style, flags and shape have to be set before a face is asked for or
 * painted, since they enter the key.
 */
#include "brevant/ui/qm3dbutton.h"

#include <gtest/gtest.h>

#include "brevant/graphics/alphadibdc.h"
#include "brevant/graphics/colorfunctions.h"
#include "brevant/graphics/tests/pngmaker.h"
#include "brevant/ui/icon.h"
#include "brevant/ui/tests/buttonfixture.h"
#include "common/widetext.h"

namespace {

using buttontest::ButtonTest;
using Ids = std::vector<int>;

constexpr int kClick = 100, kPress = 101, kRelease = 102, kNone = CQMWindow::kNoCommand;
constexpr COLORREF kFace = RGB(60, 90, 120);
constexpr COLORREF kPressedFace = RGB(200, 40, 40);
constexpr COLORREF kWhite = RGB(255, 255, 255);

class Shaded : public ButtonTest {
protected:
    void SetUp() override {
        ButtonTest::SetUp();
        // Metric 33 is the brightness shift between the top and bottom colour of a face, and
        // colour 15 the pressed face. The expected keys are computed from the same values.
        theme.SetMetric(33, 20);
        theme.SetMetric(21, 128);
        theme.SetMetric(22, 64);
        theme.SetColour(15, kPressedFace);
    }
    CQM3DButton* Make(CQMRect rect = {10, 20, 100, 40}, CQMWindow* parent = nullptr) {
        parent = parent ? parent : owner;
        auto* button = new CQM3DButton(parent, rect, kClick);
        parent->AddChild(button);
        button->SetFaceColor(kFace);
        // The order here is radius, edge, bevel, while Keyed takes radius, bevel, edge; swapping 2
        // and 3 would ask for another face.
        button->SetShape(8, 2, 3);
        return button;
    }
    // The button painted alone into an image at its screen place.
    std::unique_ptr<CDIBDC> Painted(CQMWindow* w) {
        // The image is given the window's screen position as its origin, so what the window paints
        // at its screen place lands at pixel 0, 0. The black fill gives translucent pixels a known
        // ground.
        auto image = std::make_unique<CDIBDC>(w->GetWidth(), w->GetHeight(), w->ToScreenX(0), w->ToScreenY(0), 0, 0u);
        image->FillRect(RGB(0, 0, 0), 0, 0, w->GetWidth(), w->GetHeight());
        w->Paint(image.get(), 0);
        return image;
    }
    static std::uint16_t At(CDIBDC* image, int x, int y) { return *image->GetPixelAddress(x, y); }
    // The middle six bits of an RGB565 pixel. Green has the finest steps of the three, which helps
    // when mixed colours are compared.
    static int Green(std::uint16_t p) { return (p >> 5) & 63; }
    static int CountOf(CDIBDC* image, std::uint16_t colour) {
        int n = 0;
        for (int y = 0; y < image->m_height; ++y)
            for (int x = 0; x < image->m_width; ++x) n += At(image, x, y) == colour;
        return n;
    }
    // The face the image service keeps under that key.
    CDIBDC* Keyed(int shape, int w, int h, int radius, int bevel, int edge, COLORREF top, COLORREF bottom,
                  std::uint32_t flags) {
        // Goes to the service with the same arguments a button must use. An equal pointer
        // therefore proves an equal key; an image that merely looks alike would not pass.
        CDIBCacheEntry* entry = faces.GetImage(shape, w, h, radius, bevel, edge, static_cast<int>(top),
                                               static_cast<int>(bottom), flags, 0);
        return entry ? entry->m_pImage.get() : nullptr;
    }
};

TEST_F(Shaded, EachStateAsksTheImageServiceForItsKey) {
    COLORREF top, bottom, pressedTop, pressedBottom;
    ShiftColorBrightness(kFace, 20, top, bottom);
    ShiftColorBrightness(kPressedFace, 20, pressedTop, pressedBottom);
    // At 50 percent the pressed flat face lies half way between the dark flat colour and the
    // pressed colour: red (30 + 200) / 2 = 115.
    const COLORREF flatPressed = BlendColorPercent(0x1E1E1E, kPressedFace, 50);
    const struct {
        const char* name;
        std::uint32_t style, flags;
        int outline, state;
        int shape, radius, bevel, edge;
        COLORREF top, bottom;
        std::uint32_t keyFlags;
    } cases[] = {
        {"normal", 0, 0, -1, 0, 0, 8, 3, 2, top, bottom, 0},
        {"pressed", 0, 0, -1, 1, 0, 8, 3, 2, pressedTop, pressedBottom, 0},
        {"selected", 0, 0, -1, 3, 0, 8, 3, 2, BlendColorPercent(top, 0, 50), BlendColorPercent(bottom, 0, 25), 0},
        {"no gradient", 0, CQM3DButton::kNoGradient, -1, 0, 0, 8, 3, 2, kFace, kFace, 0},
        {"image flag", 0, CQM3DButton::kFaceImageFlag, -1, 0, 0, 8, 3, 2, top, bottom, 0x200000},
        {"flat", CQM3DButton::kFlat, 0, -1, 0, 4, 0, 0, 0, 0x1E1E1E, 0x1E1E1E, 0},
        {"flat pressed", CQM3DButton::kFlat, 0, -1, 1, 4, 0, 0, 0, flatPressed, flatPressed, 0},
        {"flat strip end", CQM3DButton::kFlat, 0, 2, 0, 4, 8, 0, 0, 0x1E1E1E, 0x1E1E1E, 2},
        {"shape 2", 0x10 | 0x40, 0, -1, 0, 2, 8, 3, 2, top, bottom, 0x40},
        {"shape 2 pressed", 0x10 | 0x40, 0, -1, 1, 2, 8, 3, 2, pressedTop, pressedBottom, 0x140},
        {"shape 3 over the parent", 0x20, 0, -1, 3, 3, 8, 3, 2, 20, 240, 0x200},
    };
    for (const auto& c : cases) {
        CQM3DButton* button = Make();
        button->SetStyle(c.style, 1);
        button->SetFlags(c.flags);
        // An outline of -1 stands for the cases without a strip position; just the strip end case
        // passes another value.
        button->SetOutlineShape(c.outline);
        // State 3 is the selected face; 0 and 1 are the normal and the pressed one.
        CDIBDC* face = c.state == 0 ? button->GetUpFace() : c.state == 1 ? button->GetDownFace() : button->GetSelectedFace();
        ASSERT_NE(face, nullptr) << c.name;
        EXPECT_EQ(face, Keyed(c.shape, 100, 40, c.radius, c.bevel, c.edge, c.top, c.bottom, c.keyFlags)) << c.name;
        delete button;
    }
}

TEST_F(Shaded, ASharedFaceShowsTheButtonsSliceOfTheParentsFace) {
    auto* strip = new CQMWindow(owner, {0, 100, 200, 40}, CQMWindow::kKindPlain);
    owner->AddChild(strip);
    strip->SetFaceColor(RGB(10, 200, 30));
    strip->SetShape(6, 2, 2);
    // The button covers columns 50 to 99 of the strip, and its place is relative to the strip, not
    // to the owner.
    CQM3DButton* button = Make({50, 0, 50, 40}, strip);
    button->SetStyle(CQM3DButton::kSharedFace, 1);
    COLORREF top, bottom;
    ShiftColorBrightness(RGB(10, 200, 30), 20, top, bottom);
    // The key has the strip's size, colour and shape 6, 2, 2; none of the button's own face colour
    // or its 8, 2, 3 from Make enters it.
    CDIBDC* whole = Keyed(0, 200, 40, 6, 2, 2, top, bottom, 0);
    ASSERT_EQ(button->GetUpFace(), whole);
    std::unique_ptr<CDIBDC> image = Painted(button);
    // The whole face drawn through its alpha over black, as the strip would show it.
    CDIBDC strip565(200, 40, 0, 0, 0, 0u);
    strip565.FillRect(RGB(0, 0, 0), 0, 0, 200, 40);
    ASSERT_NE(whole->GetAlphaDIB(), nullptr);
    static_cast<CAlphaDIBDC*>(whole->GetAlphaDIB())->DrawInto(&strip565, 0, 0, 0, 0, 200, 40, 16);
    // First, middle and last column of the button. Column x of the button must match column 50 + x
    // of the strip, otherwise the slice is shifted.
    for (int x : {0, 25, 49}) EXPECT_EQ(At(image.get(), x, 20), At(&strip565, 50 + x, 20)) << x;
}

TEST_F(Shaded, NoNormalFaceAndAFaceThatCannotBeMadeStayEmpty) {
    CQM3DButton* button = Make();
    button->SetStyle(CQM3DButton::kNoNormalFace, 1);
    EXPECT_EQ(button->GetUpFace(), nullptr);
    // The style must keep the button from even asking the service, not just from using what it
    // returns. The pressed face is still made.
    EXPECT_EQ(faces.GetCount(), 0);
    EXPECT_NE(button->GetDownFace(), nullptr);
    CQM3DButton* empty = Make({0, 0, 0, 0});
    EXPECT_EQ(empty->GetUpFace(), nullptr);
    Painted(button);  // draws without a normal face
    // The button keeps the faces it has, so they must be dropped after the service is gone;
    // otherwise GetDownFace would return the one made above. Without a service the answer is null.
    g_pImageService = nullptr;
    button->DropFaces();
    EXPECT_EQ(button->GetDownFace(), nullptr);
}

TEST_F(Shaded, AnInvalidFaceStateIsReported) {
    CQM3DButton* button = Make();
    // States 0, 1 and 3 are the ones with a face. Any drawing for 2 would add an entry to the
    // service, which is why the count is checked as well as the report.
    button->RenderFace(2);
    // The message is matched with the number in it, so a change to the reported text has to be
    // made here too.
    EXPECT_TRUE(debug.Contains(u"A: qm3dbutton(line 953)"));
    EXPECT_EQ(faces.GetCount(), 0);
}

TEST_F(Shaded, ATooSmallButtonIsClampedThenDrawnPlain) {
    CQM3DButton* small = Make({0, 0, 10, 10});
    small->SetShape(0, 4, 4);
    Painted(small);
    // Painting brings the bevel down from 4 to 3, and the small face still goes through the
    // service.
    EXPECT_EQ(small->GetBevelWidth(), 3);  // clamped to fit
    EXPECT_EQ(faces.GetCount(), 1);        // and shaded
    CQM3DButton* tiny = Make({0, 0, 3, 3});
    tiny->SetShape(0, 4, 4);
    std::unique_ptr<CDIBDC> image = Painted(tiny);
    // All 3 x 3 pixels have the plain face colour, and the service still counts just the one face
    // of the small button.
    EXPECT_EQ(CountOf(image.get(), ToRGB565(kFace)), 9);
    EXPECT_EQ(faces.GetCount(), 1);
}

TEST_F(Shaded, TheHighlightCrossFadesThePressedAndTheNormalFace) {
    // No brightness shift, no corners and no bevel: any pixel in the middle then has exactly the
    // face colour, and the mix can be computed.
    theme.SetMetric(33, 0);
    CQM3DButton* button = Make();
    button->SetShape(0, 0, 0);  // plain faces, one colour each
    const int normal = Green(At(Painted(button).get(), 50, 20));
    button->OnPenDown(60, 40, 0);
    EXPECT_EQ(button->GetHighlightLevel(), 16);
    const int pressed = Green(At(Painted(button).get(), 50, 20));
    EXPECT_EQ(pressed, Green(ToRGB565(kPressedFace)));
    EXPECT_EQ(normal, Green(ToRGB565(kFace)));
    button->OnPenUp(60, 40, 0);
    host->OnIdle(0);
    Run(100);  // level 8 of 16: half way
    ASSERT_NEAR(button->GetHighlightLevel(), 8, 1);
    // Uses the level actually reached, since it may be one off from 8. At level 8 this is 50
    // percent, so the greens of about 10 pressed and 22 normal mix to about 16.
    const int p = button->GetHighlightLevel() * 100 / 16;
    EXPECT_NEAR(Green(At(Painted(button).get(), 50, 20)), (pressed * p + normal * (100 - p)) / 100, 2);
    Run(200);
    // After 300 ms in all, the fade has run out and the normal face is back unmixed.
    EXPECT_EQ(Green(At(Painted(button).get(), 50, 20)), normal);
}

TEST_F(Shaded, FlatFacesAreAddedAndMixedWhilePressed) {
    CQM3DButton* button = Make();
    button->SetStyle(CQM3DButton::kFlat, 1);
    // The flat style also sets the font size, from metric 41 of the theme.
    EXPECT_EQ(button->GetFontSize(), theme.Metric(41));
    button->OnPenDown(60, 40, 0);
    std::unique_ptr<CDIBDC> image = Painted(button);
    // Added onto black: the pressed face itself, the dark flat colour mixed with the pressed red.
    EXPECT_EQ(At(image.get(), 50, 20), At(button->GetDownFace(), 50, 20));
    // Shifting by 11 leaves the five red bits: 30 gives 3, while the half-red mix of 115 gives 14.
    EXPECT_GT(At(image.get(), 50, 20) >> 11, ToRGB565(0x1E1E1E) >> 11);
}

TEST_F(Shaded, AFullyTransparentFacePixelTakesNoPress) {
    CQM3DButton* button = Make({10, 20, 60, 40});
    button->SetShape(12, 2, 0);
    ASSERT_NE(button->GetUpFace(), nullptr);
    // The rounded corner is judged by the face's alpha, so without an alpha image the checks below
    // would prove nothing.
    ASSERT_NE(button->GetUpFace()->GetAlphaDIB(), nullptr);
    EXPECT_EQ(button->HitTest(10, 20), 0);  // outside the rounded corner
    EXPECT_EQ(button->HitTest(40, 40), 1);
    // The button spans columns 10 to 69, so 70 is the first one outside. OnPenDown below follows
    // the same rule and refuses the press in the corner.
    EXPECT_EQ(button->HitTest(70, 40), 0);  // the right edge is not the face's
    EXPECT_EQ(button->OnPenDown(10, 20, 0), 0);
    EXPECT_EQ(button->OnPenDown(40, 40, 0), 1);
}

TEST_F(Shaded, ThePenIsFollowedWhilePressed) {
    const struct {
        int press, release;
        // Each list holds all commands so far, not just those of the last step, because the
        // owner's list is cleared once per case.
        Ids slidOff, slidBack, lifted;
    } cases[] = {
        {kPress, kRelease, {kPress, kRelease}, {kPress, kRelease, kPress}, {kPress, kRelease, kPress, kRelease}},
        {kPress, kNone, {kPress}, {kPress, kPress}, {kPress, kPress, kClick}},
        {kNone, kNone, {}, {}, {kClick}},
    };
    for (const auto& c : cases) {
        owner->sent.clear();
        CQM3DButton* button = Make();
        button->SetCommands(c.press, c.release);
        button->OnPenDown(60, 40, 0);
        // Far outside the button, yet handled, because a pressed button follows the pen wherever
        // it goes. After the lift the same call returns 0.
        EXPECT_EQ(button->OnPenMove(300, 200, 0), 1);
        EXPECT_EQ(owner->sent, c.slidOff);
        button->OnPenMove(60, 40, 0);
        EXPECT_EQ(owner->sent, c.slidBack);
        button->OnPenUp(60, 40, 0);
        EXPECT_EQ(owner->sent, c.lifted);
        EXPECT_EQ(button->OnPenMove(60, 40, 0), 0);
        delete button;
    }
}

TEST_F(Shaded, APenNoticeEndsThePressWithTheReleaseCommand) {
    CQM3DButton* button = Make();
    button->SetCommands(kNone, kRelease);
    button->OnPenDown(60, 40, 0);
    // The press has no command of its own here, so the release is the sole entry. It shows that an
    // interrupted press is still closed for whoever waits for its end.
    host->NotifyPen();
    EXPECT_EQ(button->IsPressed(), 0);
    EXPECT_EQ(owner->sent, (Ids{kRelease}));
}

TEST_F(Shaded, TextIsFittedOnceChangedAndWrappedByStyle) {
    theme.SetColour(0, kFace);
    CQM3DButton* button = Make({0, 0, 70, 60});
    button->SetTextColor(kWhite);
    button->SetFontSize(buttontest::kFontSize);
    // Eight glyphs of 10 pixels need 80 in a button 70 wide. Painting replaces the text the button
    // holds, so GetText afterwards returns the shortened one.
    button->SetText(CQMString("ABCDEFGH"), 0, 0);
    std::unique_ptr<CDIBDC> image = Painted(button);
    EXPECT_EQ(WideText(button->GetText()), u"ABC...");
    EXPECT_GT(CountOf(image.get(), ToRGB565(kWhite)), 0);

    CQM3DButton* wrapped = Make({0, 0, 70, 60});
    wrapped->SetFontSize(buttontest::kFontSize);
    // The wrap style breaks the text at its space instead of cutting it, and the stored text then
    // contains the line break.
    wrapped->SetStyle(CQM3DButton::kWrap2, 1);
    wrapped->SetText(CQMString("ABC DEF"), 0, 0);
    Painted(wrapped);
    EXPECT_EQ(WideText(wrapped->GetText()), u"ABC\nDEF");
}

TEST_F(Shaded, IconOnlyLayoutsDrawNoText) {
    for (int code : {1, 0x33, 4}) {
        CQM3DButton* button = Make({0, 0, 100, 60});
        button->SetTextColor(kWhite);
        button->SetFontSize(buttontest::kFontSize);
        button->SetText(CQMString("OK"), 0, 0);
        // As the icon never arrives, white pixels can come from the text alone. Of the three
        // layout codes just 4 leaves room for it.
        button->SetIcon(CQMString("ROOMS\\KITCHEN"), code);  // never arrives: no link
        std::unique_ptr<CDIBDC> image = Painted(button);
        EXPECT_EQ(CountOf(image.get(), ToRGB565(kWhite)) > 0, code == 4) << code;
        delete button;
    }
}

TEST_F(Shaded, AnArrivedIconIsDrawnAndAMissingOneIsNot) {
    PngMaker png;
    png.width = png.height = 8;
    // PNG colour type 2 is truecolour without alpha, so each pixel in a row below takes three
    // bytes.
    png.colorType = 2;
    for (int y = 0; y < 8; ++y) {
        std::vector<std::uint8_t> row;
        for (int x = 0; x < 8; ++x) row.insert(row.end(), {255, 0, 0});  // red
        png.rows.push_back(row);
    }
    const std::vector<std::uint8_t> file = png.Make();
    controller.OnRequest(CIcon::kMsgIconRequest, [file](const qmtest::WireRecord& request) {
        const std::string asked(request.data.begin(), request.data.end());
        // Looks for the name in single bytes and in UTF-16 with the low byte first. The second
        // pattern needs its length of 5 spelled out, as a string built from the bare literal would
        // stop at the first zero byte.
        if (asked.find("MISSING") != std::string::npos || asked.find(std::string("M\0I\0S", 5)) != std::string::npos)
            return std::vector<qmtest::WireRecord>{{request.senderId, CIcon::kMsgFailed, {0, 0, 0, 0}}};
        // The reply goes back under the sender id of the request, so it reaches the icon that
        // asked. Its data is format, file size and the file itself, filled up with zeros to a
        // multiple of 4; the size counts the file without that filling.
        qmtest::WireRecord reply{request.senderId, CIcon::kMsgIcon, {}};
        qmtest::AppendInt32(reply.data, CIcon::kFormatPng);
        qmtest::AppendInt32(reply.data, static_cast<std::int32_t>(file.size()));
        reply.data.insert(reply.data.end(), file.begin(), file.end());
        while (reply.data.size() % 4) reply.data.push_back(0);
        return std::vector<qmtest::WireRecord>{reply};
    });
    // The handler is registered before the login, so the first icon request already finds it.
    LogInToController();
    const std::uint16_t red = ToRGB565(RGB(255, 0, 0));
    CQM3DButton* shown = owner->AddIconButton({0, 0, 100, 60}, kClick, CQMString("ROOMS\\KITCHEN"), 1);
    EXPECT_GT(CountOf(Painted(shown).get(), red), 0);
    CQM3DButton* missing = owner->AddIconButton({0, 100, 100, 60}, kClick, CQMString("ROOMS\\MISSING"), 1);
    EXPECT_EQ(CountOf(Painted(missing).get(), red), 0);
    // A failed icon leaves a working button: it draws nothing in red but still sends its click.
    Tap(missing);
    EXPECT_EQ(owner->sent, (Ids{kClick}));
}

TEST_F(Shaded, TheWindowMakesShadedButtons) {
    CQM3DButton* text = owner->AddTextButton({0, 0, 80, 40}, 5, CQMString("Done"));
    CQM3DButton* alias = owner->CreateTextButton({0, 50, 80, 40}, 6, CQMString("Clear"));
    // Symbols are icons behind a number: 3 becomes the PAUSE picture, and the button then holds
    // that name as any icon button would.
    CQM3DButton* symbol = owner->AddSymbolButton({100, 0, 40, 40}, 7, 3);
    CQM3DButton* icon = owner->AddIconButton({150, 0, 40, 40}, 8, CQMString("MAIN\\96PT\\TRANSPORT\\DELETE"), 1);
    EXPECT_EQ(WideText(text->GetText()), u"Done");
    EXPECT_EQ(WideText(alias->GetText()), u"Clear");
    EXPECT_EQ(WideText(symbol->GetIconName()), u"MAIN\\96PT\\TRANSPORT\\PAUSE");
    EXPECT_EQ(WideText(icon->GetIconName()), u"MAIN\\96PT\\TRANSPORT\\DELETE");
    EXPECT_EQ(icon->GetLayoutCode(), 1);
    int n = 0;
    for (CQMWindow* c = owner->GetFirstChild(); c; c = c->GetNextSibling()) ++n;
    // The window adds the buttons as its children itself. Four calls must give four children, so a
    // caller must not add them again.
    EXPECT_EQ(n, 4);
    EXPECT_EQ(text->GetCommandId(), 5);
    EXPECT_EQ(text->GetParent(), owner);
}

TEST_F(Shaded, ActOnPressSendsAtTheTouch) {
    CQM3DButton* button = Make();
    button->SetFlags(CQMButton::kActOnPress);
    button->OnPenDown(60, 40, 0);
    EXPECT_EQ(owner->sent, (Ids{kClick}));
    // The press is over as soon as the command has gone, while the highlight still starts at its
    // full level of 16 and makes the touch visible.
    EXPECT_EQ(button->IsPressed(), 0);
    EXPECT_EQ(button->GetHighlightLevel(), 16);
}

}  // namespace
