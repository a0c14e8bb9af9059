// The model tables and the listen-mode reports, on their own.
#include "drivers/denondrv/denonlistenmodes.h"

#include <gtest/gtest.h>

#include "drivers/denondrv/denonavrmodel.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/audio/modecategory.h"
#include "varkel/plugins/systemcomponentdef.h"

namespace {

// One report line from a receiver of the given type, with the category, option and sub-mode it
// should lead to. A subMode of -1 means that the option is matched without one.
struct ListenCase {
    int typeId;
    const char* line;
    int category;       // -1: the line belongs to none
    const char* option;  // null: no option matches
    int subMode;
};

TEST(DenonListenModes, ReportsFindTheirOptionAsEachModelReportsThem) {
    // On the newer models the end of a line can select a sub-mode: "MSDOLBY PL2 C" on 10108 finds
    // the option "MSDOLBY DIGITAL" with sub-mode 1, and the ending G gives 2. Type 10016 has
    // "MSDOLBY PL2" as an option of its own and finds nothing once " C" is added.
    const ListenCase cases[] = {
        {10108, "MSSTEREO", 0, "MSSTEREO", -1},
        {10108, "MSDOLBY PL2 C", 0, "MSDOLBY DIGITAL", 1},
        {10108, "MSDTS NEO:6 M", 0, "MSDTS SURROUND", 0},
        {10108, "MSDOLBY PL2X IC", 0, "MSDOLBY DIGITAL", 3},
        {10108, "MSDOLBY PL2 G", 0, "MSDOLBY DIGITAL", 2},
        {10139, "MSPL2X C+T", 0, "MSHOME THX CINEMA", 1},
        {10139, "MSTHX GAMES", 0, "MSHOME THX CINEMA", 2},
        {10095, "MS5CH STEREO", 0, "MS7CH STEREO", -1},
        {10016, "MSDOLBY PL2 C", 0, nullptr, -1},  // the older models take only the whole line
        {10016, "MSDOLBY PL2", 0, "MSDOLBY PL2", -1},
        {10080, "PSNIGHT_LOW", 3, "PSNIGHT_LOW", -1},
        {10095, "PSNIGHT LOW", 3, "PSNIGHT LOW", -1},
        {10108, "PSDYNSET EVE", 4, "PSDYNSET EVE", -1},
        {10143, "PSDYNVOL DAY", 3, "PSDYNVOL DAY", -1},
        {10137, "PSDYNVOL OFF", 2, "PSDYNVOL OFF", -1},
        {10163, "PSDYNVOL MED", 1, "PSDYNVOL MED", -1},
        {10143, "PSSB:ON", 2, "PSSB:ON", -1},
        {10136, "PSSB:ON", -1, nullptr, -1},
        {10139, "PSDYN VOL", -1, nullptr, -1},
        {10095, "TFAN105000", -1, nullptr, -1},
    };
    for (const ListenCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.typeId) + " " + c.line);
        // Definition and controller are new for each row, so the modes added for one model cannot
        // mix with another's.
        CSystemComponentDef def(c.typeId, "", "", 0, 0);
        CAudioZoneCtlr controller(&def);
        denon::AddListenModes(&controller, c.typeId);
        // The same text can belong to different categories, or to none, depending on the model:
        // "PSSB:ON" is category 2 on 10143 and -1 on 10136.
        const int category = denon::ListenModeCategoryOfLine(c.typeId, c.line);
        ASSERT_EQ(category, c.category);
        // A negative category is no index, so the row ends before ModeCategory is called with it.
        if (category < 0) continue;
        denon::CListenModeMatch match;
        const bool found = denon::MatchListenMode(controller.ModeCategory(category), category, c.typeId, c.line, &match);
        ASSERT_EQ(found, c.option != nullptr);
        // The match is examined only after a successful search.
        if (!found) continue;
        // match.option is a position within the category, so it is turned back into its command
        // text for the comparison.
        EXPECT_EQ(controller.ModeCategory(category)->OptionData(match.option), c.option);
        EXPECT_EQ(match.subMode, c.subMode);
    }
}

TEST(DenonListenModes, CategoriesFollowTheModel) {
    struct Case {
        int typeId;
        std::vector<const char*> categories;
        int surroundOptions;
    };
    // The position in each list is the category number used by the report table above. "Dynamic
    // Volume Setting" is at 4 on 10108, which is why "PSDYNSET EVE" is expected there, but at 1 on
    // 10164.
    const Case cases[] = {
        {10016, {"Listening Mode"}, 39},
        {10095, {"Surround Mode", "Pro Logic, DTS Mode", "Surround Back Mode", "Night Mode"}, 16},
        {10108, {"Surround Mode", "Pro Logic, DTS Mode", "Surround Back Mode", "Dynamic Volume", "Dynamic Volume Setting"}, 12},
        {10139, {"Surround Mode", "Pro Logic, DTS Mode", "Surround Back Mode", "Night Mode", "Dynamic Equalizer",
                 "Dynamic Volume Setting"}, 16},
        {10159, {"Surround Mode", "Pro Logic, DTS Mode", "Surround Back Mode", "Dynamic Volume Setting"}, 15},
        {10144, {"Surround Mode", "Pro Logic, DTS Mode", "Surround Back Mode", "Dynamic Volume Setting"}, 15},
        {10164, {"Surround Mode", "Dynamic Volume Setting"}, 11},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typeId);
        CSystemComponentDef def(c.typeId, "", "", 0, 0);
        CAudioZoneCtlr controller(&def);
        denon::AddListenModes(&controller, c.typeId);
        // The sizes must agree before the loop uses the expected list's positions on the
        // controller.
        ASSERT_EQ(controller.NModeCategories(), static_cast<int>(c.categories.size()));
        for (std::size_t i = 0; i < c.categories.size(); ++i)
            EXPECT_EQ(controller.ModeCategory(static_cast<int>(i))->Name(), c.categories[i]);
        EXPECT_EQ(controller.ModeCategory(0)->NOptions(), c.surroundOptions);
    }
}

TEST(DenonModels, InputsAreSelectedAndRecognisedByModel) {
    // The last argument is the zone, counted from 0. The main zone selects with the prefix SI and
    // zone 1 with Z2.
    EXPECT_EQ(denon::InputSelectCommand(10095, 13, 0), "SICDR/TAPE1");
    EXPECT_EQ(denon::InputSelectCommand(10095, 1, 1), "Z2DVD");
    // Zone 2 is addressed as Z1 on 10007 but as Z3 on 10095; the power commands below follow the
    // same rule for 10007.
    EXPECT_EQ(denon::InputSelectCommand(10007, 12, 2), "Z1CD");
    EXPECT_EQ(denon::InputSelectCommand(10095, 12, 2), "Z3CD");
    // Name to id depends on the model, and several names can share an id: USB and PANDORA both
    // give 22 on 10095.
    EXPECT_EQ(denon::InputTypeOfName(10095, "IPOD"), 20);
    EXPECT_EQ(denon::InputTypeOfName(10143, "IPOD"), 29);
    EXPECT_EQ(denon::InputTypeOfName(10095, "USB"), 22);
    EXPECT_EQ(denon::InputTypeOfName(10095, "PANDORA"), 22);
    // Only a full name in its exact case is recognised, so a combined name and a lower-case one
    // both give -1.
    EXPECT_EQ(denon::InputTypeOfName(10095, "USB/IPOD"), -1);
    EXPECT_EQ(denon::InputTypeOfName(10095, "dvd"), -1);
    EXPECT_EQ(denon::InputDisplayName(10095, 17), "VCR/IPOD");
    EXPECT_EQ(denon::InputDisplayName(10143, 17), "VCR");
    // An id without a name on this model yields the text "Error", not an empty string.
    EXPECT_EQ(denon::InputDisplayName(10143, 38), "Error");
    EXPECT_EQ(denon::ZonePowerCommand(10007, 2, true), "Z1ON");
    EXPECT_EQ(denon::ZonePowerCommand(10139, 3, false), "Z4OFF");
    // Zone 3 is sent as Z4; index 4 is past the last zone and yields an empty command.
    EXPECT_EQ(denon::ZonePowerCommand(10139, 4, true), "");
    EXPECT_EQ(denon::ReceiverCommandCount(10074), 32);
    EXPECT_EQ(denon::ReceiverCommandCount(10080), 49);
    EXPECT_EQ(denon::ReceiverCommandCount(10143), 0);
    // 49 equals the largest command count above, so as a zero-based index it is one past the end.
    EXPECT_EQ(denon::ReceiverCommandName(49), "ERROR");
}

}  // namespace
