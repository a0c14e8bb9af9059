/*
 * Makes controls from definitions and compares each result with the class, colours, metrics and
 * text format expected for its type and flags. Theme and definition are given different values, so
 * a result shows which of the two it came from. Where a control's own defaults matter, a plain
 * control built directly serves as the reference. The last test adds a row to the shared type
 * table and empties it again.
 */
#include "brevant/ui/controlfactory.h"

#include <gtest/gtest.h>

#include <memory>

#include "brevant/ui/commandpadwnd.h"
#include "brevant/ui/devicebutton.h"
#include "brevant/ui/iconwnd.h"
#include "brevant/ui/imagebutton.h"
#include "brevant/ui/rregion.h"
#include "brevant/ui/servervaluelabel.h"
#include "brevant/ui/tests/buttonfixture.h"
#include "brevant/ui/textlabel.h"
#include "common/widetext.h"

namespace {

// These four differ from one another, so a colour found on a control tells both its source, theme
// or definition, and its role, text or face.
constexpr COLORREF kThemeFace = RGB(10, 20, 30);
constexpr COLORREF kThemeText = RGB(40, 50, 60);
constexpr COLORREF kDefText = RGB(200, 0, 0);
constexpr COLORREF kDefFace = RGB(0, 0, 200);

class Factory : public buttontest::ButtonTest {
protected:
    void SetUp() override {
        ButtonTest::SetUp();
        // The theme must be filled before a control is made, because the tests expect these values
        // in controls at construction. The metrics 3, 4, 17 and 6 also differ from the 1, 2, 22
        // and 2 in Def().
        theme.SetColour(0, kThemeFace);
        theme.SetColour(1, kThemeText);
        theme.SetMetric(0, 3);  // edge
        theme.SetMetric(1, 4);  // bevel
        theme.SetMetric(2, 17);  // font size
        theme.SetMetric(3, 6);  // radius
    }
    // A definition with every style field set to something recognisable. Tests change single
    // fields afterwards, so a field left alone still shows up in the control.
    static CControlDef Def(int type, std::int32_t flags = 0) {
        CControlDef def;
        def.m_type = type;
        def.m_id = 5;
        def.m_caption = CQMString("Hall");
        def.m_textColor = kDefText;
        def.m_faceColor = kDefFace;
        def.m_fontSize = 22;
        def.m_textFormat = 1;
        def.m_cornerRadius = 2;
        def.m_edgeWidth = 1;
        def.m_bevelWidth = 2;
        def.m_windowOption = 9;
        def.m_flags = flags;
        return def;
    }
    // Made at a rectangle of the owner and owned by the test.
    std::unique_ptr<CQMWindow> Make(const CControlDef& def, CQMRect rect = {0, 0, 100, 60}, int fontSize = 0,
                                    const CControlDefList* defs = nullptr) {
        // A null answer from the factory becomes an empty pointer, which lets the tests compare
        // with nullptr. The control gets the owner as its parent but is not added to it, so the
        // unique_ptr is its one owner here.
        return std::unique_ptr<CQMWindow>(CreateControl(nullptr, owner, rect, def, 77, defs, fontSize));
    }
};

TEST_F(Factory, AnEmptyRectangleOrATypeWithoutControlGivesNone) {
    // Zero width, zero height and a negative width all count as empty, even with type 100, which
    // otherwise gives a label.
    for (const CQMRect& rect : {CQMRect{0, 0, 0, 10}, CQMRect{0, 0, 10, 0}, CQMRect{0, 0, -5, 10}})
        EXPECT_EQ(Make(Def(100), rect), nullptr);
    // Unknown, empty, and types whose classes register themselves elsewhere.
    for (int type : {-1, 99, 105, 112, 203, 121, 150, 180})
        EXPECT_EQ(Make(Def(type)), nullptr) << type;
}

TEST_F(Factory, EachTypeOfThisLibraryGetsItsClass) {
    // Login comes before the device buttons are made, because they are tied to a device on the
    // controller.
    LogInToController();
    // A null dynamic_cast means the wrong class. The temporary window lives until the end of the
    // full expression, so the pointer is still valid when it is tested.
    auto is = [](auto* window) { return window != nullptr; };
    EXPECT_TRUE(is(dynamic_cast<CTextLabel*>(Make(Def(100)).get())));
    EXPECT_TRUE(is(dynamic_cast<CTextLabel*>(Make(Def(111)).get())));
    EXPECT_TRUE(is(dynamic_cast<CIconWnd*>(Make(Def(113)).get())));
    EXPECT_TRUE(is(dynamic_cast<CRRegionWnd*>(Make(Def(126)).get())));
    for (int type : {123, 173, 175}) {
        // Kept in a named pointer, because the button is used after this statement and would
        // otherwise be destroyed at its end.
        std::unique_ptr<CQMWindow> window = Make(Def(type));
        auto* button = dynamic_cast<CDeviceButton*>(window.get());
        ASSERT_NE(button, nullptr) << type;
        EXPECT_EQ(button->GetDeviceId(), 5);
    }
    EXPECT_TRUE(is(dynamic_cast<CCommandPadWnd*>(Make(Def(147)).get())));
    EXPECT_TRUE(is(dynamic_cast<CServerValueLabel*>(Make(Def(149)).get())));
    for (int type : {171, 172}) {
        std::unique_ptr<CQMWindow> window = Make(Def(type));
        auto* button = dynamic_cast<CImageButton*>(window.get());
        ASSERT_NE(button, nullptr) << type;
        EXPECT_EQ(WideText(button->GetText()), u"Hall");
        // For image buttons the definition's id 5 becomes the command id; for the device buttons
        // above the same 5 is the device id.
        EXPECT_EQ(button->GetCommandId(), 5);
    }
    // The factory leaves adding to the caller.
    EXPECT_EQ(owner->GetFirstChild(), nullptr);
}

TEST_F(Factory, TheCommonFinishingAppliesTheDefinitionsStyle) {
    CControlDef def = Def(100, CControlDef::kLineBreakStyle);
    // The caption holds a backslash and the letter n as two characters. The control's text is
    // expected to have a single line break in their place.
    def.m_caption = CQMString("A\\nB");
    std::unique_ptr<CQMWindow> label = Make(def);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(WideText(label->GetText()), u"A\nB");
    EXPECT_EQ(label->GetCornerRadius(), 2);
    EXPECT_EQ(label->GetEdgeWidth(), 1);
    EXPECT_EQ(label->GetBevelWidth(), 2);
    EXPECT_EQ(label->GetFontSize(), 22);
    EXPECT_EQ(label->GetTextColor(), kDefText);
    EXPECT_EQ(label->GetFaceColor(), kDefFace);  // a label is not of kind 0
    // The definition's alignment 1 is joined with 0x10, giving 0x11.
    EXPECT_EQ(label->GetTextFormat(), 0x11);
    EXPECT_EQ(label->GetReserved1(), 9);
    EXPECT_TRUE(label->TestStyle(CQMWindow::kStyleLineBreaks));
    // With -1 the label is expected to use centred alignment: 0x12, not the 0x17 a device button
    // gives for the same value.
    def.m_textFormat = -1;
    def.m_flags = 0;
    def.m_caption = CQMString("Hall");
    label = Make(def);
    EXPECT_EQ(label->GetTextFormat(), 0x12);
    EXPECT_FALSE(label->TestStyle(CQMWindow::kStyleLineBreaks));
}

TEST_F(Factory, ThemeFlagsKeepTheThemesValues) {
    // Built without the factory, so its colours and metrics are what the label's constructor picks
    // by itself under this theme.
    const CTextLabel plain(owner, {0, 0, 100, 60}, CQMString("Hall"));
    struct Case {
        std::int32_t flags;
        COLORREF text;
        COLORREF face;
        int radius, edge, bevel, font;
    };
    const COLORREF themeLabelText = plain.GetTextColor();
    const COLORREF themeLabelFace = plain.GetFaceColor();
    // kThemeColours leaves the label's own colours alone, whether or not the text flag is set as
    // well. The text flag by itself applies theme colour 1 to the text while the face still comes
    // from the definition. The four metric flags leave the constructor's values and do not affect
    // the colours.
    const Case cases[] = {
        {CControlDef::kThemeColours, themeLabelText, themeLabelFace, 2, 1, 2, 22},
        {CControlDef::kThemeColours | CControlDef::kThemeTextColour, themeLabelText, themeLabelFace, 2, 1, 2, 22},
        {CControlDef::kThemeTextColour, kThemeText, kDefFace, 2, 1, 2, 22},
        {CControlDef::kThemeRadius | CControlDef::kThemeEdge | CControlDef::kThemeBevel | CControlDef::kThemeFontSize,
         kDefText, kDefFace, plain.GetCornerRadius(), plain.GetEdgeWidth(), plain.GetBevelWidth(), plain.GetFontSize()},
    };
    // The flags are printed in hexadecimal on failure, which tells the cases apart.
    for (const Case& c : cases) {
        std::unique_ptr<CQMWindow> label = Make(Def(100, c.flags));
        EXPECT_EQ(label->GetTextColor(), c.text) << std::hex << c.flags;
        EXPECT_EQ(label->GetFaceColor(), c.face) << std::hex << c.flags;
        EXPECT_EQ((std::vector<int>{label->GetCornerRadius(), label->GetEdgeWidth(), label->GetBevelWidth(),
                                    label->GetFontSize()}),
                  (std::vector<int>{c.radius, c.edge, c.bevel, c.font}))
            << std::hex << c.flags;
    }
}

TEST_F(Factory, ConstructorsGetTheThemesValuesWhereTheFlagsSay) {
    LogInToController();
    // The device button takes the colours and the font size from the factory's variables.
    std::unique_ptr<CQMWindow> button =
        Make(Def(123, CControlDef::kThemeColours | CControlDef::kThemeTextColour | CControlDef::kThemeFontSize));
    // The constructor is handed the theme's colours 1 and 0 and its metric 2, which is 17, in
    // place of the definition's red, blue and 22.
    EXPECT_EQ(button->GetTextColor(), kThemeText);
    EXPECT_EQ(button->GetFaceColor(), kThemeFace);
    EXPECT_EQ(button->GetFontSize(), 17);
    // A font size passed by the caller wins over the theme's: 30 is expected and not 17, although
    // the theme flag is set.
    button = Make(Def(123, CControlDef::kThemeFontSize), {0, 0, 100, 60}, 30);
    EXPECT_EQ(button->GetFontSize(), 30);
}

TEST_F(Factory, DeviceButtonsTakeTheDefinitionsAlignment) {
    LogInToController();
    struct Case {
        std::int8_t format;
        int expected;
    };
    // The low three bits of the format are kept and 0x10 is added: 0x21 gives 1 and so 0x11, and
    // -1 gives 7 and so 0x17. Zero is the exception and becomes centred, 0x12.
    for (const Case& c : {Case{0, 0x12}, Case{1, 0x11}, Case{4, 0x14}, Case{0x21, 0x11}, Case{-1, 0x17}}) {
        CControlDef def = Def(173);
        def.m_textFormat = c.format;
        EXPECT_EQ(Make(def)->GetTextFormat(), c.expected) << int(c.format);
    }
}

TEST_F(Factory, ARegionTakesOnlyItsFaceColourAndRadius) {
    // The reference for everything the factory must leave alone on a region: font size, text
    // colour and text format.
    CRRegionWnd plain(owner, {0, 0, 100, 60}, CRRegionWnd::kStyleAll);
    CControlDef def = Def(126);
    // Variant 1 is expected to give a region without the kCastsShadow flag, checked below.
    def.m_variant = 1;
    std::unique_ptr<CQMWindow> window = Make(def);
    auto* region = dynamic_cast<CRRegionWnd*>(window.get());
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(region->GetFaceColor(), kDefFace);
    EXPECT_EQ(region->GetCornerRadius(), 2);
    EXPECT_EQ(region->GetFontSize(), plain.GetFontSize());
    EXPECT_EQ(region->GetTextColor(), plain.GetTextColor());
    EXPECT_EQ(region->GetTextFormat(), plain.GetTextFormat());
    // The definition carries 9 here, so 0 shows that the window option is not passed to a region.
    EXPECT_EQ(region->GetReserved1(), 0);
    EXPECT_EQ(region->GetShadowFlags() & CRRegionWnd::kCastsShadow, 0u);
    window = Make(Def(126, CControlDef::kThemeColours | CControlDef::kThemeRadius));
    EXPECT_EQ(window->GetFaceColor(), plain.GetFaceColor());
    EXPECT_EQ(window->GetCornerRadius(), plain.GetCornerRadius());
}

TEST_F(Factory, AnotherLibraryRegistersItsOwnRows) {
    // Static, so that the lambda can store into it without a capture.
    static CQMString caption;
    RegisterControlTypes({198}, {[](CControlArgs& a) -> CQMWindow* {
                                     caption = a.caption;
                                     return new CQMWindow(a.parent, a.rect, CQMWindow::kKindButton);
                                 },
                                 CControlType::Format::kCentred});
    CControlDef def = Def(198);
    def.m_caption = CQMString("x\\ny");
    std::unique_ptr<CQMWindow> window = Make(def);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(WideText(caption), u"x\ny");
    // The row asks for centred format, so the definition's alignment 1 is not used; otherwise this
    // would be 0x11.
    EXPECT_EQ(window->GetTextFormat(), 0x12);
    EXPECT_EQ(window->GetFaceColor(), kDefFace);  // kind 4 takes the face colour
    // The table outlives the test, so the type is given an empty row again. From then on type 198
    // makes nothing, like an unknown type.
    RegisterControlTypes({198}, {});
    EXPECT_EQ(Make(def), nullptr);
}

}  // namespace
