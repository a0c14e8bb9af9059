// The whole road once: the core loads the plug-in from a house file with the iPort on the dock
// simulator; the iPod reports its name, its now-playing list fills the window; a panel browses
// the artists and an artist's albums and plays one of them from its first track; the iPod plays it.
#include <gtest/gtest.h>

#include "drivers/sonancedrv/tests/iportfixture.h"

namespace {

class IPortEndToEndTest : public qmtest::IPortFixture {};

TEST_F(IPortEndToEndTest, NowPlayingBrowseAndPlayAnAlbum) {
    Dock([](qmtest::IPortDock& d) { d.SetNowPlaying({3, 0}, 1, 1); });
    StartPlaying();
    EXPECT_EQ(iport->MP3Source().GetMode(), CIPort::kPresent);
    EXPECT_EQ(Titles(), (std::vector<std::string>{"Waterloo", "Come Together"}));
    EXPECT_EQ(iport->NowPlaying().Item(0)->artist, "Abba");
    EXPECT_EQ(iport->NowPlaying().Item(1)->album, "Abbey Road");
    EXPECT_EQ(iport->NowPlaying().ActiveIndex(), 1);

    auto artists = Browse(1, 0, 0);
    ASSERT_NE(artists, nullptr);
    EXPECT_EQ(Texts(*artists), (std::vector<std::string>{"Abba", "Beatles"}));
    auto albums = Browse(4, 1, 0);
    ASSERT_NE(albums, nullptr);
    EXPECT_EQ(Texts(*albums), (std::vector<std::string>{"Abbey Road", "Help!"}));

    ASSERT_TRUE(iport->HandleAddSortItem(5, 1, 0, 0, 1));
    ASSERT_TRUE(PassUntil([&] { return Dock([](qmtest::IPortDock& d) { return d.Count(20); }) == 1; }));
    EXPECT_EQ(Dock([](qmtest::IPortDock& d) { return d.NowPlayingTitles(); }),
              (std::vector<std::string>{"Come Together", "Something"}));
    EXPECT_EQ(Dock([](qmtest::IPortDock& d) { return d.State(); }), 1);

    // The next look at the list brings the new album into the window.
    CQMMSG items(0, 0);
    iport->HandleGetAllItems(&items);
    ASSERT_TRUE(PassUntil([&] { return Titles() == std::vector<std::string>{"Come Together", "Something"}; }));
}

}  // namespace
