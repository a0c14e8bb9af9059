/*
 * Packs string tables into message records, loads them into CStringLib and checks what the lookups
 * return. Load reads the code page, the entry count and then the entries, so a record that was
 * just written must have its read position reset first. Entries are found by key and section, and
 * a translation whose printf arguments differ from those of its key gives way to the key. The code
 * page also decides about reordering and the letter index.
 */
#include "common/stringlib.h"

#include <gtest/gtest.h>

#include "common/localstring.h"
#include "common/qmmsg.h"
#include "common/tests/dictionaryfixture.h"

namespace {

// Expected texts go through CQMString's own conversion, so high bytes such as \xA7 widen as that
// class does it.
std::u16string Wide(const char* text) {
    CQMString wide(text);
    wide.ConvertTowchar_t();
    return static_cast<const char16_t*>(wide);
}

std::u16string Lookup(const CStringLib& dictionary, const char* key, const char* section) {
    // A lookup that finds nothing leaves its output alone, so a miss comes back as "unchanged".
    CQMString out(u"unchanged");
    dictionary.LookupXString(key, section, out);
    return static_cast<const char16_t*>(out);
}

TEST(StringLib, EmptyTableFindsNothing) {
    CStringLib dictionary;
    CQMString out(u"unchanged");
    EXPECT_EQ(dictionary.LookupXString("Play", out), 0);
    EXPECT_EQ(dictionary.LookupXString("Play", "Media", out), 0);
    EXPECT_TRUE(out == u"unchanged");
    EXPECT_EQ(dictionary.GetAt(0), nullptr);
    EXPECT_EQ(dictionary.GetCodePage(), 1252);
}

TEST(StringLib, LoadsSortedAndFindsByKeyAndSection) {
    CStringLib dictionary;
    // The entries are sent out of order, with three under "Monday", to exercise both the sorting
    // and the choice by section. The literal "Zur\xFC" "ck" is split because c is a hex digit and
    // would otherwise join the escape.
    CQMMSG record = StringTableRecord({
        {"Sunday", "Day", std::string("Sonntag")},
        {"Play", "Media", std::u16string(u"Wiedergabe")},
        {"Monday", "Day", std::string("Montag")},
        {"Monday", "", std::string("Mo.")},
        {"Monday", "Other", std::string("Montag (anders)")},
        {"Back", "", std::string("Zur\xFC" "ck")},
    });
    ASSERT_EQ(dictionary.Load(record), 1);
    ASSERT_EQ(dictionary.GetCount(), 6);
    // Equal neighbours are allowed, since the three "Monday" entries share one key.
    for (int i = 1; i < dictionary.GetCount(); ++i)
        EXPECT_LE(std::string(dictionary.GetAt(i - 1)->Key()), std::string(dictionary.GetAt(i)->Key()));

    // The key-only lookup finds the entry without a section wherever it lies among its namesakes.
    EXPECT_EQ(Lookup(dictionary, "Monday", nullptr), u"Mo.");
    EXPECT_EQ(Lookup(dictionary, "Monday", ""), u"Mo.");
    EXPECT_EQ(Lookup(dictionary, "Monday", "Day"), u"Montag");
    EXPECT_EQ(Lookup(dictionary, "Monday", "Other"), u"Montag (anders)");
    EXPECT_EQ(Lookup(dictionary, "Back", nullptr), u"Zur\u00FCck");
    EXPECT_EQ(Lookup(dictionary, "Play", "Media"), u"Wiedergabe");
    EXPECT_EQ(Lookup(dictionary, "Play", nullptr), u"unchanged");     // only a sectioned entry
    EXPECT_EQ(Lookup(dictionary, "Sunday", "Month"), u"unchanged");   // no such section
    EXPECT_EQ(Lookup(dictionary, "Tuesday", "Day"), u"unchanged");
    EXPECT_EQ(dictionary.FindKeySection("Sunday", "Day")->Section(), std::string("Day"));
    // An entry sent with an empty section reports a null one, so test for null before using it as
    // text.
    EXPECT_EQ(dictionary.FindKey("Back")->Section(), nullptr);

    CQMString out;
    EXPECT_EQ(dictionary.LookupXString("Back", out), 6);
    // "Back" was sent as single-byte text, yet the lookup hands out UTF-16.
    EXPECT_EQ(out.GetType(), CQMSTRING_WCHAR);
}

TEST(StringLib, BackslashNBecomesALineBreak) {
    CStringLib dictionary;
    // Key and text both carry a backslash and an n as two characters. The lookup below passes a
    // real line break, so the key has to be converted as well as the text.
    CQMMSG record = StringTableRecord({{"Line one\\nLine two", "", std::u16string(u"Zeile eins\\nZeile zwei")}});
    ASSERT_EQ(dictionary.Load(record), 1);
    EXPECT_EQ(Lookup(dictionary, "Line one\nLine two", nullptr), u"Zeile eins\nZeile zwei");
}

TEST(StringLib, MalformedRecordsNeitherCrashNorLoseTheTable) {
    CStringLib dictionary;
    CQMMSG good = StringTableRecord({{"Play", "", std::string("Abspielen")}, {"Stop", "", std::string("Halt")}});
    ASSERT_EQ(dictionary.Load(good), 1);

    // This record ends after the code page. Load must not adopt 1255 before it has the count, or
    // the old table would be left with the wrong page.
    CQMMSG headless(0, 17505);
    headless.PutInt(1255);
    headless.ResetRead();
    EXPECT_EQ(dictionary.Load(headless), 0);  // no count: the old table stays
    EXPECT_EQ(dictionary.GetCount(), 2);
    EXPECT_EQ(dictionary.GetCodePage(), 1252);

    CQMMSG negative(0, 17505);
    negative.PutInt(1252);
    negative.PutInt(-5);
    negative.ResetRead();
    EXPECT_EQ(dictionary.Load(negative), 0);
    EXPECT_EQ(dictionary.GetCount(), 2);

    // A count larger than the entries there, and the last entry cut short: what was whole stays.
    CQMMSG cut = StringTableRecord({{"Play", "", std::string("Lecture")}, {"Stop", "", std::string("Arret")}});
    // The count still says two, but "Stop" has lost its last four bytes. Unlike the bad headers
    // above, this replaces the old table: Load returns 0 and keeps "Play" alone.
    cut.SetDataSize(cut.DataSize() - 4);
    EXPECT_EQ(dictionary.Load(cut), 0);
    ASSERT_EQ(dictionary.GetCount(), 1);
    EXPECT_EQ(Lookup(dictionary, "Play", nullptr), u"Lecture");
}

TEST(StringLib, SaveWritesWhatLoadReads) {
    CStringLib dictionary;
    // One UTF-16 and one single-byte text go through the round trip, under a code page other than
    // the default 1252.
    CQMMSG record = StringTableRecord({{"Play", "Media", std::u16string(u"\u05E0\u05D2\u05DF")}, {"Stop", "", std::string("Halt")}},
                                      1255);
    ASSERT_EQ(dictionary.Load(record), 1);
    CQMMSG saved(0, 17505);
    ASSERT_EQ(dictionary.Save(saved), 1);
    saved.ResetRead();
    CStringLib copy;
    ASSERT_EQ(copy.Load(saved), 1);
    EXPECT_EQ(copy.GetCodePage(), 1255);
    EXPECT_EQ(Lookup(copy, "Play", "Media"), u"\u05E0\u05D2\u05DF");
    EXPECT_EQ(Lookup(copy, "Stop", nullptr), u"Halt");
}

TEST(StringLib, CodePageDecidesReorderingAndLetterIndex) {
    struct Case {
        int codePage;
        bool reorders;
        bool letterIndex;
    };
    // The two flags are not opposites: 1255 reorders and has no letter index, 1252 and 1251 have
    // the index and do not reorder, and 1256, 874 and 936 have neither.
    for (Case c : {Case{1255, true, false}, Case{1256, false, false}, Case{874, false, false},
                   Case{936, false, false}, Case{1252, false, true}, Case{1251, false, true}}) {
        CStringLib dictionary;
        CQMMSG record = StringTableRecord({}, c.codePage);
        ASSERT_EQ(dictionary.Load(record), 1);
        // The Hebrew letter stands before "ab" and has to end up behind it when the page reorders.
        CQMString text(u"\u05D0ab");
        dictionary.CorrectRTL(text);
        EXPECT_EQ(text == u"ab\u05D0", c.reorders) << c.codePage;
        EXPECT_EQ(dictionary.UsesLetterIndex(), c.letterIndex) << c.codePage;
    }
}

// A translation is a printf format wherever its key is one: it must ask for the same arguments.
TEST(StringLib, TranslationThatAsksForOtherArgumentsIsReplacedByItsKey) {
    struct Case {
        const char* key;
        const char* text;
        bool accepted;
    };
    // What counts is the sequence of arguments consumed. "%3d von %-2d" takes two ints like its
    // key, whereas "%*d" takes an extra int for the width and "%ld" reads another size.
    const Case cases[] = {
        {"%d of %d", "%d von %d", true},
        {"%d of %d", "%3d von %-2d", true},         // widths and flags are the translator's
        {"%s Zone", "Zone %s", true},
        {"Volume 100%", "Lautstaerke 100 %", true},  // neither is a working format
        {"%d%%", "%d %%", true},
        {"%d Tracks", "%s Titel", false},
        {"%d Tracks", "%d Titel %d", false},
        {"%d Tracks", "Titel", false},
        {"%d of %d", "%d", false},
        {"%s Zone", "%S Zone", false},               // other text width
        {"%d Tracks", "%ld Titel", false},
        {"%d Tracks", "%d Titel%n", false},
        {"%d of %s", "%s von %d", false},            // order counts
        {"Tracks", "%s%s%s%s", false},
        {"%d", "%*d", false},
    };
    for (const Case& c : cases) {
        // A new capture for each case, made before the load, keeps an assertion of an earlier case
        // from counting here.
        platform::DebugCapture capture;
        CStringLib dictionary;
        CQMMSG record = StringTableRecord({{c.key, "Media", std::string(c.text)}});
        ASSERT_EQ(dictionary.Load(record), 1);
        // Load still returns 1 for a refused text; the entry stays and shows its key instead.
        EXPECT_EQ(Lookup(dictionary, c.key, "Media"), Wide(c.accepted ? c.text : c.key)) << c.key << " / " << c.text;
        EXPECT_EQ(Asserted(capture, u"stringlib.cpp"), !c.accepted) << c.key << " / " << c.text;
    }
}

TEST(StringLib, RejectedUtf16TranslationKeepsItsForm) {
    CStringLib dictionary;
    CQMMSG record = StringTableRecord({{"%d Tracks", "", std::u16string(u"%s \u05E9\u05D9\u05E8\u05D9\u05DD")}});
    ASSERT_EQ(dictionary.Load(record), 1);
    // The key that replaces the text is stored as UTF-16, as the refused translation was.
    EXPECT_EQ(dictionary.GetAt(0)->Text().GetType(), CQMSTRING_WCHAR);
    EXPECT_EQ(Lookup(dictionary, "%d Tracks", nullptr), u"%d Tracks");
}

TEST(StringLib, KeyboardRowsAreKeptAsSent) {
    CStringLib dictionary;
    // The percent signs here are keyboard characters. Compared as formats, the two rows could be
    // refused, and the key would then replace the translated layout.
    CQMMSG record = StringTableRecord({{"!@#$%^&*()_+", "KYBD R1 UC 12 keys", std::string("!\"\xA7$%&/()=?`")}});
    ASSERT_EQ(dictionary.Load(record), 1);
    EXPECT_EQ(Lookup(dictionary, "!@#$%^&*()_+", "KYBD R1 UC 12 keys"), Wide("!\"\xA7$%&/()=?`"));
}

TEST(StringLib, TextSetterChecksLikeTheLoad) {
    CStringLib dictionary;
    CQMMSG record = StringTableRecord({{"%d Tracks", "", std::string("%d Titel")}});
    ASSERT_EQ(dictionary.Load(record), 1);
    EXPECT_EQ(dictionary.SetText("%d Tracks", CQMString(u"%d \u05E9\u05D9\u05E8")), 1);
    EXPECT_EQ(Lookup(dictionary, "%d Tracks", nullptr), u"%d \u05E9\u05D9\u05E8");
    // A refused text also returns 1, because the entry exists and now holds its key; 0 is the
    // answer for a key that is not there.
    EXPECT_EQ(dictionary.SetText("%d Tracks", CQMString("%s%n")), 1);
    EXPECT_EQ(Lookup(dictionary, "%d Tracks", nullptr), u"%d Tracks");
    EXPECT_EQ(dictionary.SetText("Absent", CQMString("x")), 0);
}

}  // namespace
