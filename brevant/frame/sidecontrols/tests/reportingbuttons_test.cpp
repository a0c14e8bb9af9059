// The layout buttons that report their presses to the controller themselves.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "brevant/core/controldef.h"
#include "brevant/frame/sidecontrols/tests/sidecontrolfixture.h"
#include "brevant/frame/sidecontrols/valuecommandbutton.h"
#include "brevant/frame/sidecontrols/zbutton.h"
#include "brevant/ui/entryfieldwnd.h"
#include "brevant/ui/textentrypopup.h"
#include "brevant/ui/theme.h"
#include "common/qmassert.h"

namespace {

using sidetest::Ints;
using sidetest::WireRecord;

constexpr int kId = 3301;
// Only the command button reports this, ahead of its id; CZButton reports its id and its value.
constexpr int kLayoutParameter = 77;

// The caption, colours and font size are filled in whatever the flags say, so a themed case shows
// that the button passes them over.
CControlDef Definition(int type, std::int32_t flags) {
    CControlDef def;
    def.m_type = type;
    def.m_id = kId;
    def.m_caption = CQMString("Party");
    def.m_textColor = RGB(10, 20, 30);
    def.m_faceColor = RGB(40, 50, 60);
    def.m_fontSize = 23;
    def.m_flags = flags;
    return def;
}

class ReportingButtonTest : public sidetest::SideControlTest {
protected:
    // The records other than the panel's own housekeeping that reached the controller.
    std::vector<std::int16_t> Reports() {
        // Each call sets a new fence, so a bare Reports() discards the records of the steps before
        // it.
        std::vector<std::int16_t> ids = SentSinceFence();
        std::erase_if(ids, [](std::int16_t id) {
            return id != CValueCommandButton::kMsgPress && id != CZButton::kMsgPress && id != CZButton::kMsgText;
        });
        return ids;
    }
};

TEST_F(ReportingButtonTest, ACommandButtonTakesItsLookFromTheDefinitionUnlessTheFlagsKeepTheTheme) {
    // A plain button supplies the theme's colours and font size, so the themed case needs no fixed
    // numbers of its own.
    CQM3DButton plain(nullptr, {0, 0, 10, 10}, 1);
    struct Case {
        std::int32_t flags;
        COLORREF text;
        COLORREF face;
        int fontSize;
    };
    const std::int32_t themed = CControlDef::kThemeTextColour | CControlDef::kThemeColours | CControlDef::kThemeFontSize;
    for (const Case& c : {Case{0, RGB(10, 20, 30), RGB(40, 50, 60), 23},
                          Case{themed, plain.GetTextColor(), plain.GetFaceColor(), plain.GetFontSize()}}) {
        CValueCommandButton button(nullptr, {0, 0, 120, 60}, kLayoutParameter, Definition(169, c.flags));
        EXPECT_EQ(button.GetText(), CQMString("Party"));
        EXPECT_EQ(button.GetTextColor(), c.text) << c.flags;
        EXPECT_EQ(button.GetFaceColor(), c.face) << c.flags;
        EXPECT_EQ(button.GetFontSize(), c.fontSize) << c.flags;
        EXPECT_TRUE(button.GetIconName().IsEmpty());
    }
    CControlDef symbol = Definition(169, 0);
    // The variant is the symbol number for this button. The expected icon name comes from a
    // reference button given the same symbol, and the second style becomes the layout code.
    symbol.m_variant = 8;  // play
    symbol.m_style2 = 0x25;
    CValueCommandButton play(nullptr, {0, 0, 120, 60}, kLayoutParameter, symbol);
    CQM3DButton reference(nullptr, {0, 0, 10, 10}, 1);
    reference.SetSymbol(8);
    EXPECT_EQ(play.GetIconName(), reference.GetIconName());
    EXPECT_FALSE(play.GetIconName().IsEmpty());
    EXPECT_EQ(play.GetLayoutCode(), 0x25);
}

TEST_F(ReportingButtonTest, ACommandButtonSendsItsLayoutParameterAndIdAndPassesOtherCommandsUp) {
    auto* button = Place(new CValueCommandButton(owner, {100, 100, 120, 60}, kLayoutParameter, Definition(169, 0)));
    PaintScreen();
    Reports();
    Tap(button);
    const WireRecord press = NextRecord(CValueCommandButton::kMsgPress);
    EXPECT_EQ(press.senderId, 0);
    EXPECT_EQ(press.data, Ints({kLayoutParameter, kId}));
    // The button takes its own command itself, and the owner hears nothing of the press.
    EXPECT_TRUE(owner->commands.empty());
    Reports();

    // 4321 is not the button's own command, so it climbs to the owner and causes no report.
    button->SendCommand(4321);
    EXPECT_EQ(owner->commands, std::vector<int>{4321});
    EXPECT_TRUE(Reports().empty());
}

TEST_F(ReportingButtonTest, APressButtonSendsItsIdAndSignedValueAndKeepsTheSelectionItWasGiven) {
    CControlDef def = Definition(CZButton::kTypePress, 0);
    // A negative value shows that the sign survives the widening to 32 bits: the same byte read as
    // unsigned would arrive as 253.
    def.m_variant = -3;
    // A value of 1 makes the button start selected.
    def.m_value = 1;
    def.m_text2 = CQMString("MAIN\\96PT\\LIGHTS\\ON");
    def.m_style2 = 0x24;
    auto* button = Place(new CZButton(owner, {100, 100, 160, 80}, def));
    EXPECT_EQ(button->GetIconName(), CQMString("MAIN\\96PT\\LIGHTS\\ON"));
    EXPECT_EQ(button->GetLayoutCode(), 0x24);
    EXPECT_EQ(button->GetFontSize(), 23);
    EXPECT_EQ(button->GetValue(), -3);
    EXPECT_TRUE(button->IsSelected());
    PaintScreen();
    Reports();
    Tap(button);
    const WireRecord press = NextRecord(CZButton::kMsgPress);
    EXPECT_EQ(press.senderId, 0);
    EXPECT_EQ(press.data, Ints({kId, -3}));
    EXPECT_TRUE(button->IsSelected()) << "a tap leaves the controller's selection";
    EXPECT_EQ(wnd->GetPopupContent(), nullptr);

    button->SendCommand(4321);
    EXPECT_EQ(owner->commands, std::vector<int>{4321});
}

TEST_F(ReportingButtonTest, TheTextPopupOpensAroundTheButtonAndEndsAtTheScreenBottom) {
    struct Case {
        CQMRect button;
        CQMRect popup;
    };
    // The popup spans the screen's width, starts 10 above the button and is 270 higher than it. A
    // button at 100 with height 50 gives top 90 and height 320, ending at 410. At 300 it would end
    // at 610, so the top moves up to 480 - 320 = 160. Only the bottom is held to the screen: a
    // button at 0 gives a top of -10.
    for (const Case& c : {Case{{300, 100, 160, 50}, {0, 90, 800, 320}}, Case{{300, 300, 160, 50}, {0, 160, 800, 320}},
                          Case{{300, 0, 160, 40}, {0, -10, 800, 310}}}) {
        const CQMRect r = CZButton::PopupRect(c.button, 800, 480);
        EXPECT_EQ(r.x, c.popup.x);
        EXPECT_EQ(r.y, c.popup.y) << c.button.y;
        EXPECT_EQ(r.width, c.popup.width);
        EXPECT_EQ(r.height, c.popup.height) << c.button.y;
    }
}

TEST_F(ReportingButtonTest, ATextButtonSendsNothingOnAPressAndTheDoneEntryWithAtMostTenCharacters) {
    CControlDef def = Definition(CZButton::kTypeText, 0);
    def.m_variant = 5;
    def.m_text2 = CQMString("MAIN\\96PT\\LIGHTS\\ON");
    auto* button = Place(new CZButton(owner, {100, 100, 160, 80}, def));
    EXPECT_TRUE(button->GetIconName().IsEmpty()) << "the second text is not an icon here";
    EXPECT_FALSE(button->IsSelected());
    PaintScreen();
    Reports();
    // Opening the popup is animated, so the click has to run inside Animated.
    Animated([&] { button->Click(); });
    EXPECT_TRUE(Reports().empty());
    CTextEntryPopup* popup = button->GetPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(wnd->GetPopupContent(), popup);
    const CQMRect place = CZButton::PopupRect(button->GetScreenRect(), wnd->GetWidth(), wnd->GetHeight());
    EXPECT_EQ(popup->GetScreenRect().y, place.y);
    EXPECT_EQ(popup->GetHeight(), place.height);
    // The entry starts with the button's caption.
    EXPECT_EQ(popup->GetText(), CQMString("Party"));

    CEntryFieldWnd* field = popup->GetEntryField();
    // Typing replaces the caption instead of adding to it. Of these 13 characters the first ten,
    // "Living roo", reach the controller.
    for (const char16_t* p = u"Living room 2"; *p; ++p) field->OnChar(*p);
    field->OnChar(CEntryFieldWnd::kCharEnter);
    Animated([&] { wnd->OnIdle(0); });
    EXPECT_EQ(wnd->GetPopupContent(), nullptr);
    EXPECT_EQ(button->GetPopup(), nullptr);

    // The expected data is built with the same message class, so the string's encoding need not be
    // spelled out. The order is id, value, text.
    CQMMSG expected(0, CZButton::kMsgText);
    expected.PutInt(kId);
    expected.PutInt(5);
    expected.PutString(CQMString(u"Living roo"));
    const WireRecord text = NextRecord(CZButton::kMsgText);
    EXPECT_EQ(text.senderId, 0);
    EXPECT_EQ(text.data, WireRecord::From(expected).data);
    // Done and closed both go on up to the owner (the closing notice also reaches it directly).
    ASSERT_FALSE(owner->commands.empty());
    // The done command comes last, after both closing notices.
    EXPECT_EQ(owner->commands.back(), CZButton::kCommandTextDone);
    EXPECT_EQ(std::count(owner->commands.begin(), owner->commands.end(), CZButton::kCommandPopupClosed), 2);
}

TEST_F(ReportingButtonTest, AnOpenTextPopupIsReportedTimesOutAndNeverOutlivesItsButton) {
    auto* button = Place(new CZButton(owner, {100, 100, 160, 80}, Definition(CZButton::kTypeText, 0)));
    PaintScreen();
    Animated([&] { button->Click(); });
    CTextEntryPopup* popup = button->GetPopup();
    ASSERT_NE(popup, nullptr);
    // Sends the press command straight to the button while its popup is open. The press is
    // reported as an assert and the open popup stays.
    button->SendCommand(CZButton::kOwnCommand);
    EXPECT_TRUE(controller.WaitForRecord(kMsgAssertReport));
    EXPECT_EQ(button->GetPopup(), popup) << "no second popup over the first";
    EXPECT_EQ(wnd->GetPopupContent(), popup);

    // Closed without the notice, the field is stale: the next press reports it and opens anew.
    wnd->OpenPopupWindow(nullptr);
    // The button still holds the pointer to the closed popup, and must notice that it is no longer
    // the window's popup before opening another.
    Animated([&] { button->SendCommand(CZButton::kOwnCommand); });
    EXPECT_TRUE(controller.WaitForRecord(kMsgAssertReport));
    ASSERT_NE(button->GetPopup(), nullptr);
    EXPECT_EQ(wnd->GetPopupContent(), button->GetPopup());

    // The popup gives up after 20 s, and the closing notice clears the field.
    // (The zoom's frames move the fake clock on by an amount of their own.)
    wnd->OnIdle(0);
    // An idle pass before the time is up leaves the popup open, so it is the advance of the clock
    // that ends it.
    EXPECT_NE(wnd->GetPopupContent(), nullptr);
    clock.Advance(CZButton::kPopupTimeoutMs);
    Animated([&] { wnd->OnIdle(0); });
    EXPECT_EQ(wnd->GetPopupContent(), nullptr);
    EXPECT_EQ(button->GetPopup(), nullptr);
    Reports();

    Animated([&] { button->Click(); });
    ASSERT_NE(wnd->GetPopupContent(), nullptr);
    // The button is deleted with its popup open. The popup must go with it, and the unfinished
    // entry must not be sent.
    Remove(button);
    EXPECT_EQ(wnd->GetPopupContent(), nullptr);
    EXPECT_TRUE(Reports().empty());
}

}  // namespace
