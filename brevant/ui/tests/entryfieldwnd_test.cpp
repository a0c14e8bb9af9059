/*
 * Drives CEntryFieldWnd, a single-line text field, through touches, keys and characters, and
 * checks its text, caret, selection and the commands its owner receives. One field at a time is
 * active: g_pActiveEntry points to it and it holds the keyboard focus, which goes back to the
 * earlier window when editing ends. The selection lies between anchor and caret, and the two are
 * equal when nothing is selected. Edits report the change command and the end of editing reports
 * the done command, so the tests compare the whole list of sent commands. Most tests start from
 * Active, which leaves the caret at the end with nothing selected.
 */
#include "brevant/ui/entryfieldwnd.h"

#include <string>

#include "brevant/ui/keyboardwnd.h"
#include "brevant/ui/keybutton.h"
#include "brevant/ui/qmpushbutton.h"
#include "brevant/ui/tests/buttonfixture.h"
#include "brevant/ui/theme.h"
#include "brevant/ui/windowhost.h"

namespace {

constexpr int kDone = 2001;
// Both ids are handed to each field made here, so a command in the list does not tell by itself
// which field sent it.
constexpr int kChange = 2002;

// Glyphs of 10 pixels at size 20; an active field draws one size above its own 19. Edge 2: the
// caret before character i stands at 4 + 10 i.
class EntryFieldTest : public buttontest::ButtonTest {
protected:
    // The font knows only these characters. The letter z is left out on purpose: the masking test
    // needs text without a width of its own.
    EntryFieldTest() { glyphs = u"*abcdefghlmnoprstwx.:/ABC"; }
    void SetUp() override {
        ButtonTest::SetUp();
        // Something must hold the focus before a field takes it, or the tests could not see it
        // being given back.
        focus = new hosttest::Probe(host.get(), {0, 200, 10, 10}, 0, log, "focus");
        host->AddChild(focus);
        SetFocusWnd(focus);
    }
    CEntryFieldWnd* MakeField(CQMRect rect, const char* text) {
        auto* field = new CEntryFieldWnd(owner, rect, CQMString(text), kDone, kChange, -1);
        field->SetFontSize(buttontest::kFontSize - 1);
        owner->AddChild(field);
        return field;
    }
    // Activated from code, which selects the whole text, then the caret alone at the end.
    CEntryFieldWnd* Active(const char* text) {
        CEntryFieldWnd* field = MakeField({10, 10, 200, 30}, text);
        field->Activate();
        // Right drops the selection and leaves the caret at its right end, the end of the text.
        // Without it the first typed character would replace everything.
        field->OnKeyDown(CEntryFieldWnd::kKeyRight);
        // Each test then counts only the commands it causes itself.
        owner->sent.clear();
        return field;
    }
    // A touch at the place of character index i.
    static int AtIndex(CEntryFieldWnd* field, int i) { return field->ToScreenX(0) + 4 + 10 * i; }
    static void Type(CEntryFieldWnd* field, const std::u16string& chars) {
        for (char16_t c : chars) field->OnChar(c);
    }
    // Keeps one byte of each character, which is enough for the plain ASCII texts used here.
    static std::string Text(CEntryFieldWnd* field) {
        CQMString text = field->GetText();
        text.ToWide();
        std::string out;
        for (const char16_t* p = text; *p; ++p) out += static_cast<char>(*p);
        return out;
    }
    hosttest::Probe* focus = nullptr;
};

TEST_F(EntryFieldTest, ATouchActivatesAtTheTouchedCharacterAndEndsTheOtherField) {
    CEntryFieldWnd* first = MakeField({10, 10, 200, 30}, "abcd");
    CEntryFieldWnd* second = MakeField({10, 50, 200, 30}, "ef");
    first->SetOwnCommand(1001);
    second->SetOwnCommand(1002);
    ASSERT_TRUE(first->OnPenDown(AtIndex(first, 2), 20, 1));
    first->OnPenUp(AtIndex(first, 2), 20, 0);
    EXPECT_TRUE(first->IsActive());
    EXPECT_EQ(first->GetCaret(), 2);
    EXPECT_EQ(first->GetAnchor(), 2);
    EXPECT_EQ(g_pActiveEntry, first);
    EXPECT_EQ(GetFocusWnd(), first);

    // Three pixels past the place of index 1 is still nearer to it than to index 2, ten pixels
    // further on.
    ASSERT_TRUE(second->OnPenDown(AtIndex(second, 1) + 3, 60, 1));
    EXPECT_FALSE(first->IsActive());
    EXPECT_TRUE(second->IsActive());
    EXPECT_EQ(second->GetCaret(), 1);
    EXPECT_EQ(g_pActiveEntry, second);
    // The second field reports its own command before it ends the first one, whose done command
    // therefore comes last.
    EXPECT_EQ(owner->sent, (std::vector<int>{1001, 1002, kDone}));
    second->OnChar(CEntryFieldWnd::kCharEscape);
    // The focus goes to the window that had it before any field did, not to the first field,
    // although that one was active in between.
    EXPECT_EQ(GetFocusWnd(), focus) << "the focus is given back";
    EXPECT_EQ(g_pActiveEntry, nullptr);
}

TEST_F(EntryFieldTest, ActivationFromCodePutsTheCaretAtTheEnd) {
    CEntryFieldWnd* field = MakeField({10, 10, 200, 30}, "abc");
    field->Activate();
    EXPECT_EQ(field->GetCaret(), 3);
    // Anchor 0 and caret 3 select all three characters.
    EXPECT_EQ(field->GetAnchor(), 0);
    EXPECT_TRUE(owner->sent.empty()) << "no own command from code";
    field->OnChar(u'x');
    EXPECT_EQ(Text(field), "x") << "the whole text was selected";
}

TEST_F(EntryFieldTest, ArrowsAndDeleteMoveAndRemove) {
    CEntryFieldWnd* field = Active("abcd");
    // The caret already stands behind the last character, so Right has nowhere to go.
    field->OnKeyDown(CEntryFieldWnd::kKeyRight);
    EXPECT_EQ(field->GetCaret(), 4);
    field->OnKeyDown(CEntryFieldWnd::kKeyLeft);
    EXPECT_EQ(field->GetCaret(), 3);
    EXPECT_EQ(field->GetAnchor(), 3);
    // A selection from 1 to 3 made by dragging; Left leaves from its left end.
    field->OnPenDown(AtIndex(field, 1), 20, 1);
    field->OnPenMove(AtIndex(field, 3), 20, 1);
    // The anchor stays where the pen went down while the caret follows the pen.
    EXPECT_EQ(field->GetAnchor(), 1);
    EXPECT_EQ(field->GetCaret(), 3);
    field->OnKeyDown(CEntryFieldWnd::kKeyLeft);
    // Left steps on from the left end of the selection: from 1 to 0, not merely to 1.
    EXPECT_EQ(field->GetCaret(), 0);
    field->OnKeyDown(CEntryFieldWnd::kKeyDelete);
    EXPECT_EQ(Text(field), "bcd");
    field->OnKeyDown(CEntryFieldWnd::kKeyLeft);
    EXPECT_EQ(field->GetCaret(), 0);
    // Four steps over three characters: the last one is stopped at the end.
    for (int i = 0; i < 4; ++i) field->OnKeyDown(CEntryFieldWnd::kKeyRight);
    EXPECT_EQ(field->GetCaret(), 3);
    // With nothing behind the caret Delete removes nothing and sends no change command.
    field->OnKeyDown(CEntryFieldWnd::kKeyDelete);
    EXPECT_EQ(Text(field), "bcd");
    EXPECT_EQ(owner->sent, (std::vector<int>{kChange})) << "only a deletion tells";
}

TEST_F(EntryFieldTest, BackspaceTakesTheSelectionAndTheCharacterBeforeIt) {
    CEntryFieldWnd* field = Active("abcd");
    field->OnChar(CEntryFieldWnd::kCharBackspace);
    EXPECT_EQ(Text(field), "abc");
    field->OnPenDown(AtIndex(field, 2), 20, 1);
    field->OnPenMove(AtIndex(field, 3), 20, 1);
    // The selected "c" goes, and so does the "b" before it: one Backspace over a selection takes
    // one character more than was selected.
    field->OnChar(CEntryFieldWnd::kCharBackspace);
    EXPECT_EQ(Text(field), "a");
    EXPECT_EQ(field->GetCaret(), 1);
    field->OnKeyDown(CEntryFieldWnd::kKeyLeft);
    owner->sent.clear();
    field->OnChar(CEntryFieldWnd::kCharBackspace);
    EXPECT_EQ(Text(field), "a") << "nothing before the start";
    // Backspace at the start leaves the text alone but still reports a change, unlike Delete at
    // the end.
    EXPECT_EQ(owner->sent, (std::vector<int>{kChange}));
}

TEST_F(EntryFieldTest, TypedCharactersGoInAtTheCaretAsTheyAre) {
    CEntryFieldWnd* field = Active("ad");
    field->OnKeyDown(CEntryFieldWnd::kKeyLeft);
    Type(field, u"bc");
    EXPECT_EQ(Text(field), "abcd");
    Type(field, {CEntryFieldWnd::kCharTab, CEntryFieldWnd::kCharShift});
    EXPECT_EQ(Text(field), "abcd") << "tab and shift are ignored";
    // A full stop over a selection replaces it like any other character.
    field->OnPenDown(AtIndex(field, 1), 20, 1);
    field->OnPenMove(AtIndex(field, 3), 20, 1);
    // The selection 1 to 3 holds "bc"; the full stop takes its place and the caret ends up behind
    // it, at 2.
    field->OnChar(u'.');
    EXPECT_EQ(Text(field), "a.d");
    // The literal holds two characters, a backslash and an n, not a line feed.
    Type(field, u"\\n");
    EXPECT_EQ(Text(field), "a.\\nd") << "no line break is made of typed text";
    // One for each of b, c, the full stop, the backslash and the n; tab and shift add none.
    EXPECT_EQ(owner->sent, (std::vector<int>{kChange, kChange, kChange, kChange, kChange}));
    EXPECT_TRUE(field->IsModified());
}

TEST_F(EntryFieldTest, EnterEndsTheEditingAndTellsTwiceWhenNothingChanged) {
    CEntryFieldWnd* field = Active("ab");
    field->OnChar(CEntryFieldWnd::kCharEnter);
    EXPECT_FALSE(field->IsActive());
    // An unchanged text reports done twice, a changed one only once, so an owner has to cope with
    // the repeated command.
    EXPECT_EQ(owner->sent, (std::vector<int>{kDone, kDone}));

    field->Activate();
    field->OnChar(u'c');
    // Removes the change command of the typed character, leaving only what Enter sends.
    owner->sent.clear();
    field->OnChar(CEntryFieldWnd::kCharEnter);
    EXPECT_EQ(owner->sent, (std::vector<int>{kDone}));

    field->Activate();
    field->SetOptions(CEntryFieldWnd::kIgnoreNextEnter);
    field->OnChar(CEntryFieldWnd::kCharEnter);
    EXPECT_TRUE(field->IsActive()) << "one Enter skipped";
    // The option clears itself once used, which is why the next Enter ends the editing.
    EXPECT_EQ(field->GetOptions(), 0u);
    field->OnChar(CEntryFieldWnd::kCharEnter);
    EXPECT_FALSE(field->IsActive());
}

TEST_F(EntryFieldTest, LineFeedCompletesAWebAddressOnlyWhereItIsMissing) {
    struct Case {
        const char* typed;
        const char* completed;
    };
    // The start and the ending are each added only where missing, whatever the case of the
    // letters, and an empty text stays empty.
    const Case cases[] = {
        {"example", "http://example.com"},
        {"HTTP://EXAMPLE.COM", "HTTP://EXAMPLE.COM"},
        {"http://example", "http://example.com"},
        {"example.com", "http://example.com"},
        {"", ""},
    };
    for (const Case& c : cases) {
        CEntryFieldWnd* field = Active(c.typed);
        field->SetOptions(CEntryFieldWnd::kCompleteWebAddress);
        field->OnChar(CEntryFieldWnd::kCharLineFeed);
        EXPECT_EQ(Text(field), c.completed) << c.typed;
        EXPECT_FALSE(field->IsActive());
        // Removed before the next round, so that each case begins with no other field on the
        // owner.
        delete field;
    }
    CEntryFieldWnd* plain = Active("example");
    plain->OnChar(CEntryFieldWnd::kCharLineFeed);
    EXPECT_EQ(Text(plain), "example") << "without the option";
    // Without the option a line feed neither changes the text nor ends the editing.
    EXPECT_TRUE(plain->IsActive());
}

TEST_F(EntryFieldTest, EscapeGivesBackTheTextOfActivation) {
    CEntryFieldWnd* field = Active("ab");
    Type(field, u"cd");
    field->OnChar(CEntryFieldWnd::kCharEscape);
    EXPECT_EQ(Text(field), "ab");
    EXPECT_TRUE(field->IsCancelled());
    // Restoring the text also takes back the modified mark, yet the owner is still told that
    // editing is done.
    EXPECT_FALSE(field->IsModified());
    EXPECT_FALSE(field->IsActive());
    EXPECT_EQ(owner->sent.back(), kDone);
    field->Activate();
    EXPECT_FALSE(field->IsCancelled()) << "a new editing starts uncancelled";
}

TEST_F(EntryFieldTest, AMaskedFieldMeasuresOnItsStars) {
    CEntryFieldWnd* field = Active("zzz");  // no glyphs of their own in the test font
    // Characters without a glyph add no width, so the caret behind three of them stays at the
    // margin of 4.
    EXPECT_EQ(field->CaretX(3), 4);
    field->SetMasked(true);
    EXPECT_TRUE(field->GetDisplayText() == "***");
    // Measured on the stars instead: 4 plus three times 10.
    EXPECT_EQ(field->CaretX(3), 34);
    // 26 lies just behind the place of index 2, which is at 24.
    EXPECT_EQ(field->IndexAtX(2 + 20 + 4), 2);
    EXPECT_EQ(field->IndexAtX(500), 3) << "never past the end";
    EXPECT_EQ(field->IndexAtX(-40), 0);
}

TEST_F(EntryFieldTest, AnOverflowingTextKeepsItsEndInViewWhileActive) {
    owner->SetFaceColor(hosttest::kGrey);
    CEntryFieldWnd* field = MakeField({10, 10, 60, 30}, "abcdefgh");
    const std::uint16_t text = ToRGB565(CTheme::CurrentColour(3));
    field->PaintNow(0);
    // At rest the text begins at pixel 4, so pixel 3 is bare and pixel 6 lies in the first glyph.
    EXPECT_NE(ScreenAt(10 + 3, 25), text) << "the start of the text after the margin";
    EXPECT_EQ(ScreenAt(10 + 6, 25), text);
    field->Activate();
    field->PaintNow(0);
    // 80 pixels of text in a 60-pixel field move 24 to the left: "h" ends at the field's end.
    EXPECT_EQ(ScreenAt(10 + 3, 25), text);
    // Moved by 24, the last glyph covers pixels 50 to 59 of the field.
    EXPECT_EQ(ScreenAt(10 + 55, 25), text);
}

TEST_F(EntryFieldTest, DestroyingTheActiveFieldGivesTheFocusBack) {
    CEntryFieldWnd* field = Active("ab");
    EXPECT_EQ(GetFocusWnd(), field);
    // The destructor has to end the editing itself, or g_pActiveEntry would keep pointing to a
    // deleted field.
    delete field;
    EXPECT_EQ(g_pActiveEntry, nullptr);
    EXPECT_EQ(GetFocusWnd(), focus);
}

TEST_F(EntryFieldTest, TheOnScreenKeyboardTypesIntoTheField) {
    CEntryFieldWnd* field = Active("");
    auto* keyboard = new CKeyboardWnd(owner, {0, 50, 280, 150}, field, CQMString("OK"));
    owner->AddChild(keyboard);
    for (int key : {25, 26}) Tap(keyboard->GetKey(key));
    // Shift is a tap of its own before the key, and it turns the next letter into a capital.
    Tap(keyboard->GetRightShift());
    Tap(keyboard->GetKey(27));
    EXPECT_EQ(Text(field), "asD");
}

}  // namespace
