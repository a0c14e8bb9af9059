// The search for cameras on the network as the core asks for it: the broadcasts, the answers that
// become devices and those that do not, and a found camera adopted as a new component.
#include "setupfixture.h"

#include "varkel/links/networkdevice.h"

namespace qmtest {
namespace {

TEST_F(PanaSetUpTest, ASearchFindsTheCameraOnceByItsModelAndAddress) {
    ASSERT_NO_FATAL_FAILURE(StartEmpty());
    peer->SetAnswer(PanaSetupPeer::Answer::kTwice);
    const std::vector<CDeviceConfig> found = system->SearchNewDevices(CPanaCamera::kSeries);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].type, 8060);
    EXPECT_EQ(found[0].name, CQMString("BB-HCM381A at (127.0.0.1)"));
    const std::vector<std::uint8_t> data = {0x00, 0x80, 0xF0, 0x12, 0x34, 0x56, 127, 0, 0, 1,
                                            static_cast<std::uint8_t>(httpPort >> 8), static_cast<std::uint8_t>(httpPort)};
    EXPECT_EQ(found[0].data, data);
    // Every 1500 ms for 10 seconds, the first after 1500 ms.
    EXPECT_EQ(peer->NSearches(), 6);
    EXPECT_EQ(peer->SearchBytes(), 106);
    const std::vector<int> tags = peer->SearchTags();
    ASSERT_EQ(tags.size(), 27u);
    EXPECT_EQ(tags.front(), 0xFFF0);
    EXPECT_EQ(tags.back(), 180);
}

TEST_F(PanaSetUpTest, AnswersThatAreNotWholeAreIgnored) {
    ASSERT_NO_FATAL_FAILURE(StartEmpty());
    for (PanaSetupPeer::Answer answer : {PanaSetupPeer::Answer::kBadChecksum, PanaSetupPeer::Answer::kMissingSerial,
                                         PanaSetupPeer::Answer::kLongPortEntry, PanaSetupPeer::Answer::kLongModel,
                                         PanaSetupPeer::Answer::kShort, PanaSetupPeer::Answer::kNone}) {
        peer->SetAnswer(answer);
        EXPECT_TRUE(system->SearchNewDevices(CPanaCamera::kSeries).empty()) << static_cast<int>(answer);
    }
}

TEST_F(PanaSetUpTest, ACameraAComponentHasIsNotFoundAgain) {
    ASSERT_NO_FATAL_FAILURE(StartEmpty());
    NeverUp();
    CPanaCamera* camera = AdoptFound();
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->Name(), CQMString("BB-HCM381A at (127.0.0.1)"));
    EXPECT_EQ(camera->Host(), "127.0.0.1");
    EXPECT_EQ(camera->Port(), httpPort);
    EXPECT_EQ(camera->CameraMAC(), kMAC);
    EXPECT_EQ(camera->ConfigState(), CPanaCamera::kPushAddress);
    EXPECT_TRUE(system->SearchNewDevices(CPanaCamera::kSeries).empty());
    // Other types search nothing.
    EXPECT_TRUE(system->SearchNewDevices(8033).empty());
}

}  // namespace
}  // namespace qmtest
