/*
 * Checks that CQMString's two-argument constructor and LoadLocalString look a key up in a section
 * of the installed dictionary and fall back to the key itself. The first tests run without a
 * dictionary; the LocalStringTest ones call Install. The lookup happens when the string is built,
 * so the order of Install and construction decides the text.
 */
#include "common/localstring.h"

#include <gtest/gtest.h>

#include "common/tests/dictionaryfixture.h"

namespace {

TEST(LocalString, WithoutDictionaryTheKeyShowsAs8BitText) {
    CQMString text("Play", "Media");
    EXPECT_TRUE(text == "Play");
    EXPECT_EQ(text.GetType(), CQMSTRING_CHAR);
    EXPECT_TRUE(LoadLocalString("Play", "Media", 1) == "PLAY");
}

TEST(LocalString, TwoEightBitStringsStillJoinWithPlus) {
    CQMString left("Zone ");
    CQMString right("2");
    CQMString joined = left + right;
    EXPECT_TRUE(joined == "Zone 2");
    EXPECT_EQ(joined.GetType(), CQMSTRING_CHAR);
    CQMString wideLeft(u"Zone ");
    EXPECT_TRUE(wideLeft + right == "Zone 2");
}

using LocalStringTest = DictionaryTest;

TEST_F(LocalStringTest, TranslationReplacesTheKey) {
    // Translations may be UTF-16 or 8-bit text, where byte FC reads as U+00FC. That literal is
    // split because a hex escape would swallow the following c as a digit.
    Install({
        {"Play", "Media", std::u16string(u"Wiedergabe")},
        {"Back", "", std::string("Zur\xFC" "ck")},
        {"Stop", "Media", std::string("")},
    });
    CQMString play("Play", "Media");
    EXPECT_TRUE(play == u"Wiedergabe");
    EXPECT_EQ(play.GetType(), CQMSTRING_WCHAR);
    // A null section and an empty one reach the same entry.
    EXPECT_TRUE(CQMString("Back", nullptr) == u"Zur\u00FCck");
    EXPECT_TRUE(CQMString("Back", "") == u"Zur\u00FCck");
    EXPECT_TRUE(CQMString("Play", "Menu") == "Play");  // other section
    EXPECT_TRUE(CQMString("Stop", "Media") == "Stop");  // empty translation
    EXPECT_TRUE(CQMString("Pause", "Media") == "Pause");

    EXPECT_TRUE(LoadLocalString("Back", "", 1) == u"ZUR\u00DCCK");  // the translation is upper-cased
    EXPECT_TRUE(LoadLocalString("Play", "Media", 0) == u"Wiedergabe");
}

TEST_F(LocalStringTest, TextBuiltBeforeTheDictionaryKeepsTheKey) {
    CQMString early("Play", "Media");
    Install({{"Play", "Media", std::string("Lecture")}});
    EXPECT_TRUE(early == "Play");
    EXPECT_TRUE(CQMString("Play", "Media") == "Lecture");
}

TEST_F(LocalStringTest, HostileTranslationFormatsAsTheKey) {
    // A translation serves as a format, so its placeholders must agree with the key's. Five
    // conversions against a single %d bring the key back, while "%d von %d" matches "%d of %d" and
    // is used.
    Install({{"%d Tracks", "Media", std::string("%s%s%s%s%n")}, {"%d of %d", "Media", std::string("%d von %d")}});
    CQMString format("%d Tracks", "Media");
    CQMString text;
    text.Format(static_cast<const char16_t*>(format), 12);
    EXPECT_TRUE(text == "12 Tracks");
    CQMString ofFormat("%d of %d", "Media");
    text.Format(static_cast<const char16_t*>(ofFormat), 3, 7);
    EXPECT_TRUE(text == "3 von 7");
}

}  // namespace
