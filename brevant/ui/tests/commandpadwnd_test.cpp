#include "brevant/ui/commandpadwnd.h"

#include <gtest/gtest.h>

#include "brevant/core/controldef.h"
#include "brevant/ui/qm3dbutton.h"
#include "brevant/ui/tests/buttonfixture.h"

namespace {

using qmtest::WireRecord;

constexpr int kControlId = 55, kOwnerValue = 7;
constexpr int kCancel = 9, kZero = 10, kEnter = 11;
constexpr COLORREF kOverrideText = RGB(10, 20, 30), kOverrideFace = RGB(200, 180, 160);

class KeypadTest : public buttontest::ButtonTest {
protected:
    CCommandPadWnd* MakePad(int width, std::int32_t flags, int keyFlags = 0xF) {
        CControlDef def;
        def.m_id = kControlId;
        def.m_flags = flags;
        def.m_variant = static_cast<std::int8_t>(keyFlags);
        auto* pad = new CCommandPadWnd(owner, {0, 0, width, 120}, def, kOverrideText, kOverrideFace, 2, 6, 20,
                                       kOwnerValue);
        owner->AddChild(pad);
        return pad;
    }
};

TEST_F(KeypadTest, KeysAreMadeAsTheFlagsSay) {
    const struct {
        int flags;
        bool cancel, enter;
        const char *cancelText, *enterText;
    } cases[] = {
        {0, false, false, "", ""},         {0x5, false, true, "", "#"},       {0xA, true, false, "*", ""},
        {0x3, true, true, "Cancel", "Enter"}, {0xF, true, true, "*", "#"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        CQM3DButton* keys[CQMWindow::kKeypadKeys];
        owner->CreateNumericKeypad({0, 0, 150, 200}, 2, 60, CQMString(""), c.flags, keys);
        EXPECT_EQ(keys[kCancel] != nullptr, c.cancel);
        EXPECT_EQ(keys[kEnter] != nullptr, c.enter);
        if (c.cancel) {
            EXPECT_EQ(keys[kCancel]->GetText(), CQMString(c.cancelText));
        }
        if (c.enter) {
            EXPECT_EQ(keys[kEnter]->GetText(), CQMString(c.enterText));
        }
        if (c.cancel && c.enter) {
            EXPECT_EQ(keys[kCancel]->GetFontSize(), keys[kEnter]->GetFontSize());
        }
        EXPECT_EQ(keys[0]->GetCommandId(), 11001);
        EXPECT_EQ(keys[8]->GetCommandId(), 11009);
        EXPECT_EQ(keys[kZero]->GetCommandId(), 11000);
        EXPECT_EQ(keys[kZero]->GetText(), CQMString("0"));
        EXPECT_EQ(keys[0]->GetFontSize(), 40);  // capped
        if (c.cancel) {
            EXPECT_EQ(keys[kCancel]->GetCommandId(), 11010);
        }
        if (c.enter) {
            EXPECT_EQ(keys[kEnter]->GetCommandId(), 11011);
        }
        // Rows of three, row by row, 2 pixels apart.
        EXPECT_EQ(keys[1]->GetLeft() - keys[0]->GetRight() - 1, 2);
        EXPECT_EQ(keys[3]->GetTop() - keys[0]->GetBottom() - 1, 2);
        EXPECT_EQ(keys[kZero]->GetTop(), keys[6]->GetBottom() + 3);
        owner->DestroyChildren();
    }
}

TEST_F(KeypadTest, SingleCommandsGoToTheControllerWithTheControlAndOwner) {
    LogInToController();
    CCommandPadWnd* pad = MakePad(120, 0);
    Tap(pad->GetKey(2));  // the key "3"
    EXPECT_EQ(Received(CCommandPadWnd::kMsgKeyCommand), IntRecord(4632, {kControlId, 1877, kOwnerValue}));
    Tap(pad->GetKey(kCancel));
    EXPECT_EQ(Received(CCommandPadWnd::kMsgKeyCommand), IntRecord(4632, {kControlId, 1845, kOwnerValue}));
    Tap(pad->GetKey(kEnter));
    EXPECT_EQ(Received(CCommandPadWnd::kMsgKeyCommand), IntRecord(4632, {kControlId, 1868, kOwnerValue}));
    pad->SendCommand(123);  // not a key: nothing
    EXPECT_TRUE(owner->sent.empty());  // nothing passes further up
}

TEST_F(KeypadTest, PressAndReleaseModeSendsBothEvents) {
    LogInToController();
    CCommandPadWnd* pad = MakePad(120, CControlDef::kPressReleaseMode);
    CQM3DButton* three = pad->GetKey(2);
    EXPECT_EQ(three->GetCommandId(), CQMWindow::kNoCommand);
    three->OnPenDown(X(three), Y(three), 0);
    EXPECT_EQ(Received(CCommandPadWnd::kMsgKeyEvent), IntRecord(4642, {kOwnerValue, 1877, 0x4000}));
    three->OnPenUp(X(three), Y(three), 0);
    EXPECT_EQ(Received(CCommandPadWnd::kMsgKeyEvent), IntRecord(4642, {kOwnerValue, 1877, 0x8000}));
    CQM3DButton* cancel = pad->GetKey(kCancel);
    cancel->OnPenDown(X(cancel), Y(cancel), 0);
    EXPECT_EQ(Received(CCommandPadWnd::kMsgKeyEvent), IntRecord(4642, {kOwnerValue, 1930, 0x4000}));
    pad->SendCommand(5);  // outside both ranges
    EXPECT_EQ(Received(CCommandPadWnd::kMsgKeyEvent), IntRecord(4642, {kOwnerValue, 5, -1}));
}

TEST_F(KeypadTest, TheThemeIsPutBackAfterTheKeysTookTheOverrides) {
    theme.SetColour(0, RGB(1, 1, 1));
    theme.SetColour(1, RGB(2, 2, 2));
    theme.SetMetric(0, 1);
    theme.SetMetric(3, 3);
    CCommandPadWnd* pad = MakePad(120, 0);
    CQM3DButton* key = pad->GetKey(4);
    EXPECT_EQ(key->GetFaceColor(), kOverrideFace);
    EXPECT_EQ(key->GetTextColor(), kOverrideText);
    EXPECT_EQ(key->GetEdgeWidth(), 2);
    EXPECT_EQ(key->GetCornerRadius(), 6);
    EXPECT_EQ(theme.Colour(0), RGB(1, 1, 1));
    EXPECT_EQ(theme.Colour(1), RGB(2, 2, 2));
    EXPECT_EQ(theme.Metric(0), 1);
    EXPECT_EQ(theme.Metric(3), 3);
    EXPECT_EQ(pad->GetFaceColor(), owner->GetFaceColor());
}

TEST_F(KeypadTest, KeySpacingFollowsThePadWidth) {
    EXPECT_EQ(CCommandPadWnd::Spacing(120), 2);
    EXPECT_EQ(CCommandPadWnd::Spacing(400), 5);
    EXPECT_EQ(CCommandPadWnd::Spacing(30), 1);
    for (int width : {120, 400}) {
        CCommandPadWnd* pad = MakePad(width, 0);
        EXPECT_EQ(pad->GetKey(1)->GetLeft() - pad->GetKey(0)->GetRight() - 1, CCommandPadWnd::Spacing(width));
    }
}

TEST_F(KeypadTest, APadWithoutCancelAndEnterWorks) {
    LogInToController();
    CCommandPadWnd* pad = MakePad(120, 0, 0);
    EXPECT_EQ(pad->GetKey(kCancel), nullptr);
    EXPECT_EQ(pad->GetKey(kEnter), nullptr);
    Tap(pad->GetKey(kZero));
    EXPECT_EQ(Received(CCommandPadWnd::kMsgKeyCommand), IntRecord(4632, {kControlId, 1874, kOwnerValue}));
    CCommandPadWnd* events = MakePad(120, CControlDef::kPressReleaseMode, 0);
    CQM3DButton* nine = events->GetKey(8);
    nine->OnPenDown(X(nine), Y(nine), 0);
    EXPECT_EQ(Received(CCommandPadWnd::kMsgKeyEvent), IntRecord(4642, {kOwnerValue, 1883, 0x4000}));
}

}  // namespace
