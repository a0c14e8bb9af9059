#include "drivers/denondrv/sim/denondiscplayer.h"

#include <gtest/gtest.h>

namespace qmtest {
namespace {

TEST(DenonDiscPlayerSim, AnswersWellFormedFramesAndReportsStatusChanges) {
    DenonDiscPlayer player;
    const std::string powerOn = DenonDiscPlayer::Frame(0x20);
    EXPECT_EQ(powerOn, std::string("\x02\x20\0\0\0\0\x03" "23", 9));
    const std::string play = DenonDiscPlayer::Frame(0x40);
    EXPECT_EQ(player.Receive(powerOn), DenonDiscPlayer::Frame(0x20, "0") + DenonDiscPlayer::StatusFrame('A'));
    // Noise, a frame with a bad checksum and a frame split in two.
    EXPECT_EQ(player.Receive("xx" + play.substr(0, 7) + "00" + play.substr(0, 5)), "");
    EXPECT_EQ(player.Receive(play.substr(5)), DenonDiscPlayer::Frame(0x40, "0") + DenonDiscPlayer::StatusFrame('C'));
    EXPECT_EQ(player.BadFrames(), 1);
    EXPECT_EQ(player.Frames().size(), 2u);
    EXPECT_EQ(DenonDiscPlayer::StatusFrame('C')[9], 'C');
}

}  // namespace
}  // namespace qmtest
