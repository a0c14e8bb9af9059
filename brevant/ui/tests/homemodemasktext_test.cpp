/*
 * Checks how a bit mask of home modes becomes text, where bit i stands for entry i of the mode
 * list. Fill builds that list from a message made in memory, so no controller connection is
 * involved, and Text turns the result into a plain string for comparison. The dictionary fixture
 * lets one test replace the English words with translations.
 */
#include "brevant/ui/homemodemasktext.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brevant/ui/housemodelist.h"
#include "common/qmmsg.h"
#include "common/tests/dictionaryfixture.h"

namespace {

// The list as the controller's answer 8228 fills it.
void Fill(CHouseModeList& list, const std::vector<std::string>& names) {
    CQMMSG reply(0, CHouseModeList::kMsgModeList + 1);
    reply.PutInt(static_cast<std::int32_t>(names.size()));
    for (const std::string& name : names) {
        reply.PutString(CQMString(name.c_str()));
        reply.PutString(CQMString("I_LOGO"));
    }
    // The message has just been written, so reading must restart before ReadReply takes the count.
    reply.ResetRead();
    list.ReadReply(reply);
}

std::string Text(int mask, const CHouseModeList& list) {
    CQMString text = HomeModeMaskText(mask, list);
    text.ConvertTochar();
    return static_cast<const char*>(text);
}

class HomeModeMask : public DictionaryTest {};

TEST_F(HomeModeMask, NamesTheModesOfTheMaskOrAllOrNone) {
    CHouseModeList modes;
    Fill(modes, {"Home", "Away", "Vacation"});
    struct Case {
        int mask;
        const char* text;
    };
    // 5 is 1 + 4, hence entries 0 and 2. Bit 3 has no entry here: alone (8) it names nothing, and
    // in 0xF it does not stop the three modes from counting as all.
    for (const Case& c : {Case{0, "None"}, Case{7, "All"}, Case{-1, "All"}, Case{5, "Home+Vacation"},
                          Case{2, "Away"}, Case{6, "Away+Vacation"}, Case{8, "None"}, Case{0xF, "All"}})
        EXPECT_EQ(Text(c.mask, modes), c.text) << c.mask;

    // With no modes "All" wins over "None", even for mask 0.
    CHouseModeList none;
    for (int mask : {0, 1, -1}) EXPECT_EQ(Text(mask, none), "All") << mask;
}

TEST_F(HomeModeMask, AModeWithoutANameShowsAsAnErrorAndAllAndNoneAreLocalised) {
    Install({{"All", "Home Modes", "Alle"}, {"None", "Home Modes", "Keine"}, {"ERROR", "", "FEHLER"}});
    CHouseModeList modes;
    Fill(modes, {"Home", "", "Night"});
    EXPECT_EQ(Text(3, modes), "Home+FEHLER");
    EXPECT_EQ(Text(7, modes), "Alle");
    EXPECT_EQ(Text(0, modes), "Keine");
}

TEST_F(HomeModeMask, OnlyTheMasksThirtyTwoBitsCount) {
    CHouseModeList modes;
    std::vector<std::string> names;
    for (int i = 0; i < 34; ++i) names.push_back("M" + std::to_string(i));
    Fill(modes, names);
    // All 32 bits are set, yet 34 modes are not all covered, so the names are listed instead of
    // "All".
    EXPECT_EQ(Text(-1, modes).rfind("M0+M1+", 0), 0u);  // modes 32 and 33 can never be set
    EXPECT_EQ(Text(-1, modes).find("M32"), std::string::npos);
    EXPECT_EQ(Text(1 << 31, modes), "M31");
}

}  // namespace
