/*
 * Feeds command texts straight to the tuner simulator, with no wire between, and compares the
 * complete list of reports each one returns. The first test sends its table to a single tuner, so
 * a row starts from the band, station and channel left by the rows above it and the order matters.
 * The second uses another feature set, in which the plain and HD tuning forms are refused. A
 * refused command shows as an empty list.
 */
#include "drivers/denondrv/sim/denontuner.h"

#include <gtest/gtest.h>

namespace qmtest {
namespace {

using Reports = std::vector<std::string>;

TEST(DenonTunerSim, AnswersTheTunerCommandsOfItsModel) {
    DenonTuner::Features features;
    features.hd = true;
    features.xm = true;
    DenonTuner tuner(features);
    // Frequencies count hundredths of a megahertz: 9810 is 98.10 MHz and is reported as
    // TFHD009810.
    tuner.AddStation({9810, "WXYZ", 2, "A", "T"});
    tuner.AddStation({10110, "", 0, "", ""});
    tuner.SetPreset(10, 10110);
    tuner.SetChannel(12, {"Jazz", "Miles", "So What"});
    struct Case {
        const char* command;
        Reports answer;
    };
    // The second TFHDUP wraps from 101.10 back to 98.10, where the current channel is 1 again
    // although TFHDMC2 had chosen 2 earlier.
    const Case cases[] = {
        {"TM?", {"TMFM"}},
        {"TMHDAM", {"TMHDAM", "TFHD101000"}},
        {"TMHDFM", {"TMHDFM", "TFHD009810"}},
        {"TFHD?", {"TFHD009810", "HDMLT CAST CH 2", "HDMLT CURRCH 0", "HDMODE DIGITAL", "HDST NAME WXYZ",
                   "HDARTIST A", "HDTITLE T"}},
        {"TFHDMC2", {"TFHDMC2", "HDMLT CURRCH 2", "HDST NAME WXYZ-HD2"}},
        {"TFHDMC3", {}},  // the station has two channels
        {"TFHDUP", {"TFHD010110", "HDMODE ANALOG"}},
        {"TFHDUP", {"TFHD009810", "HDMLT CAST CH 2", "HDMLT CURRCH 1", "HDMODE DIGITAL", "HDST NAME WXYZ",
                    "HDARTIST A", "HDTITLE T"}},
        {"TPHDB3", {"TPHDB3", "TFHD010110", "HDMODE ANALOG"}},
        {"TPHD?", {"TPHDB3"}},
        {"TPHDH1", {}},
        {"TF012000", {}},  // 120 MHz is outside the band
        {"TFXM012", {"TFXM012", "XMCH NAME Jazz", "XMARTIST Miles", "XMTITLE So What"}},
        {"TFXM256", {}},
        {"TFST012", {}},  // no Sirius on this model
    };
    for (const Case& c : cases) EXPECT_EQ(tuner.Handle(c.command), c.answer) << c.command;
}

TEST(DenonTunerSim, CiModelsTakeTheAnFormsOnly) {
    DenonTuner::Features features;
    features.anCommands = true;
    DenonTuner tuner(features);
    EXPECT_EQ(tuner.Handle("TFAN101000"), (Reports{"TFAN101000"}));
    EXPECT_EQ(tuner.Handle("TMAN?"), (Reports{"TMANAM"}));
    EXPECT_TRUE(tuner.Handle("TF009810").empty());
    EXPECT_TRUE(tuner.Handle("TFHD009810").empty());
}

}  // namespace
}  // namespace qmtest
