// The disc players' command names, which the drivers' traces and the transport page's captions
// take.
#include <gtest/gtest.h>

#include "varkel/audio/dvdplayer.h"

namespace {

TEST(DVDCommands, EachCommandIdHasItsNameAndAnUnnamedOneItsNumber) {
    struct Case {
        int id;
        const char* text;
    };
    for (const Case& c : {Case{1844, "Rescan Library"}, Case{1852, "Play"}, Case{1857, "Rewind"}, Case{1862, "Top Menu"},
                          Case{1874, "0"}, Case{1883, "9"}, Case{1899, "Select"}, Case{1905, "Disc 6"},
                          Case{1848, "Command 1848"}, Case{1950, "Command 1950"}, Case{0, "Command 0"}, Case{-7, "Command -7"}}) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(CDVDPlayer::CommandText(c.id), c.text);
    }
}

}  // namespace
