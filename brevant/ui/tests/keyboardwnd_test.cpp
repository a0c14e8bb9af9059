/*
 * Taps the keys of an on-screen keyboard and checks the characters that reach its target window, a
 * probe that writes each one to the shared log. Other tests check the numbering, the captions, the
 * pixel layout and the rows translated through the string library. Keys are numbered from 0 across
 * the rows, which hold 12, 13, 11 and 10 keys and so begin at 0, 12, 25 and 36. Backspace, Enter,
 * Space and the shifts lie outside that numbering and are reached by command or by their own
 * getters.
 */
#include "brevant/ui/keyboardwnd.h"

#include <string>

#include "brevant/ui/keybutton.h"
#include "brevant/ui/qmpushbutton.h"
#include "brevant/ui/tests/buttonfixture.h"
#include "common/tests/dictionaryfixture.h"

namespace {

class KeyboardTest : public buttontest::ButtonTest {
protected:
    void SetUp() override {
        ButtonTest::SetUp();
        target = new hosttest::Probe(host.get(), {0, 0, 10, 10}, 0, log, "field");
        host->AddChild(target);
    }
    void TearDown() override {
        ButtonTest::TearDown();
        // The string library is one shared instance, so a translation loaded by one test would
        // otherwise still be there for the next. This runs after tests that never created it, too.
        CStringLib::DestroyInstance();
    }
    CKeyboardWnd* MakeKeyboard(CQMWindow* to) {
        auto* keyboard = new CKeyboardWnd(owner, {0, 0, 700, 250}, to, CQMString("Enter"));
        owner->AddChild(keyboard);
        return keyboard;
    }
    // The keyboard's button that sends the command.
    static CQMButton* Button(CKeyboardWnd* keyboard, int command) {
        for (CQMWindow* w = keyboard->GetFirstChild(); w; w = w->GetNextSibling())
            if (auto* button = dynamic_cast<CQMButton*>(w); button && button->GetCommandId() == command) return button;
        return nullptr;
    }
    static std::string Captions(CKeyboardWnd* keyboard, int from, int n) {
        std::string text;
        for (int i = from; i < from + n; ++i) {
            CQMString caption = keyboard->GetKey(i)->GetText();
            text += static_cast<const char*>(caption);
        }
        return text;
    }
    hosttest::Probe* target = nullptr;
};

TEST_F(KeyboardTest, KeysAreNumberedInTheOrderOfTheRows) {
    CKeyboardWnd* keyboard = MakeKeyboard(target);
    ASSERT_EQ(keyboard->GetKeyCount(), 46);
    for (int i = 0; i < 46; ++i) EXPECT_EQ(keyboard->GetKey(i)->GetCommandId(), 3000 + i);
    EXPECT_EQ(keyboard->GetKey(0)->GetLower(), u'1');
    EXPECT_EQ(keyboard->GetKey(12)->GetLower(), u'q');
    EXPECT_EQ(keyboard->GetKey(25)->GetLower(), u'a');
    EXPECT_EQ(keyboard->GetKey(35)->GetUpper(), u'"');
    EXPECT_EQ(keyboard->GetKey(45)->GetUpper(), u'?');
    EXPECT_EQ(Captions(keyboard, 12, 13), "QWERTYUIOP[]\\") << "letters show capitals";
}

TEST_F(KeyboardTest, SevenHundredPixelsMakeUnitsOfFifty) {
    CKeyboardWnd* keyboard = MakeKeyboard(target);
    // 700 / 14 gives the unit of 50, and 250 / 5 the row height. Backspace follows 12 keys, at 12
    // * 50 = 600, and is two units wide.
    EXPECT_EQ(Button(keyboard, CKeyboardWnd::kBackspace)->GetScreenRect(), CQMRect(600, 0, 100, 50));
    EXPECT_EQ(Button(keyboard, CKeyboardWnd::kEnter)->GetScreenRect(), CQMRect(600, 100, 100, 50));
    EXPECT_EQ(keyboard->GetLeftShift()->GetScreenRect(), CQMRect(0, 150, 75, 50));
    // The left shift takes 75 pixels and the ten keys 500, so the right shift begins at 575 and
    // fills the remaining 125.
    EXPECT_EQ(keyboard->GetRightShift()->GetScreenRect(), CQMRect(575, 150, 125, 50));
    EXPECT_EQ(Button(keyboard, CKeyboardWnd::kSpace)->GetScreenRect(), CQMRect(100, 200, 450, 50));
    EXPECT_EQ(keyboard->GetKey(0)->GetScreenRect(), CQMRect(0, 0, 50, 50));
    // 675 pixels for 13 keys: 51 each, the last one 63.
    EXPECT_EQ(keyboard->GetKey(12)->GetScreenRect(), CQMRect(25, 50, 51, 50));
    // 675 / 13 is 51 with 12 left over, and the last key takes the rest: 51 + 12 = 63, ending
    // exactly at 700.
    EXPECT_EQ(keyboard->GetKey(24)->GetScreenRect(), CQMRect(25 + 12 * 51, 50, 63, 50));
}

TEST_F(KeyboardTest, KeysTypeIntoTheTargetWithAndWithoutShift) {
    CKeyboardWnd* keyboard = MakeKeyboard(target);
    Tap(keyboard->GetKey(25));
    Tap(keyboard->GetRightShift());
    EXPECT_TRUE(keyboard->GetLeftShift()->IsSelected());
    EXPECT_TRUE(keyboard->GetRightShift()->IsSelected());
    EXPECT_EQ(Captions(keyboard, 0, 12), "!@#$%^&*()_+");
    // Shift stays on after a key is typed, so both this tap and the next give shifted characters,
    // 65 and 33. Either shift key turns it off for both.
    Tap(keyboard->GetKey(25));
    Tap(keyboard->GetKey(0));
    Tap(keyboard->GetLeftShift());
    EXPECT_FALSE(keyboard->GetRightShift()->IsSelected());
    EXPECT_EQ(Captions(keyboard, 0, 12), "1234567890-=");
    for (int command : {CKeyboardWnd::kBackspace, CKeyboardWnd::kEnter, CKeyboardWnd::kSpace})
        Tap(Button(keyboard, command));
    EXPECT_EQ(log, (hosttest::Log{"field char 97", "field char 65", "field char 33", "field char 8", "field char 13",
                                  "field char 32"}));
}

TEST_F(KeyboardTest, WithoutATargetNothingIsTyped) {
    CKeyboardWnd* keyboard = MakeKeyboard(nullptr);
    Tap(keyboard->GetKey(3));
    Tap(Button(keyboard, CKeyboardWnd::kEnter));
    Tap(keyboard->GetLeftShift());
    EXPECT_TRUE(keyboard->GetRightShift()->IsSelected()) << "shift still works";
    EXPECT_TRUE(log.empty());
    keyboard->SetTarget(target);
    Tap(keyboard->GetKey(3));
    // The shift tapped while there was no target is still on, so key 3 types 36, the dollar sign.
    EXPECT_EQ(log, (hosttest::Log{"field char 36"})) << "shifted \"4\"";
}

TEST_F(KeyboardTest, TranslatedRowsReplaceTheBuiltInLayoutKeyByKey) {
    CStringLib& dictionary = *CStringLib::CreateInstance();
    CQMMSG record = StringTableRecord({
        {"qwertyuiop[]\\", "KYBD R2 LC 13 keys", std::string("qwertzuiop\xFC")},        // two keys short
        {"zxcvbnm,./", "KYBD R4 LC 10 keys", std::u16string(u"yxcvbnm,.-\u00E4\u00F6")},  // two too many
        {"1234567890-=", "Other", std::string("abcdefghijkl")},                          // not a keyboard row
    });
    // The table is loaded before the keyboard is made, so the translations are there when its rows
    // are built.
    ASSERT_EQ(dictionary.Load(record), 1);
    CKeyboardWnd* keyboard = MakeKeyboard(target);
    EXPECT_EQ(keyboard->GetKey(12 + 5)->GetLower(), u'z');
    // The translation has 11 characters for 13 keys. The last, at index 10, is the single byte FC,
    // which comes out as U+00FC; indexes 11 and 12 have none to take.
    EXPECT_EQ(keyboard->GetKey(12 + 10)->GetLower(), u'\u00FC');
    EXPECT_EQ(keyboard->GetKey(12 + 11)->GetLower(), u']') << "beyond the translation: built-in";
    EXPECT_EQ(keyboard->GetKey(36)->GetLower(), u'y');
    // Twelve characters are given for ten keys: index 9 is the hyphen on key 45, and the two
    // letters after it are dropped.
    EXPECT_EQ(keyboard->GetKey(45)->GetLower(), u'-');
    EXPECT_EQ(keyboard->GetKeyCount(), 46) << "extra characters make no keys";
    // The digit row's text is in the table, but under a name that is not a keyboard row's, so the
    // key keeps its 1.
    EXPECT_EQ(keyboard->GetKey(0)->GetLower(), u'1');
    Tap(keyboard->GetKey(22));
    EXPECT_EQ(log, (hosttest::Log{"field char 252"}));
}

}  // namespace
