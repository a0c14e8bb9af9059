// The road from the panel's service browser to the test service of the internet audio bases and
// back through the core: its pages, and its errors as an empty list (4053) or the notice 5491 to
// every sink.
#include <gtest/gtest.h>

#include "drivers/netaudiodrv/tests/coreroad.h"
#include "drivers/netaudiodrv/tests/testservice.h"

namespace netaudiotest {
namespace {

class NetAudioCoreRoad : public CoreRoad {
protected:
    NetAudioCoreRoad() : CoreRoad(QM_NETAUDIO_TEST_SERVICES, R"({"id": 91010})", "Test Radio (Internet)") {}
};

TEST_F(NetAudioCoreRoad, ThePanelBrowsesTheServicesPagesThroughTheCore) {
    Ask(0, 0);
    std::unique_ptr<CQMMSG> home = Next(4053);
    ASSERT_TRUE(home);
    EXPECT_EQ(home->X_GetInt(), 0);
    ASSERT_EQ(home->X_GetInt(), 1);
    EXPECT_EQ(home->X_GetInt(), 0);
    EXPECT_EQ(NarrowText(home->GetString()), "Test Radio");
    ASSERT_EQ(home->X_GetInt(), 3);
    EXPECT_EQ(home->X_GetInt(), 1);
    EXPECT_EQ(home->X_GetInt(), 1);
    EXPECT_EQ(NarrowText(home->GetString()), "Genre 1");

    Ask(0, 2);
    std::unique_ptr<CQMMSG> genre = Next(4053);
    ASSERT_TRUE(genre);
    EXPECT_EQ(genre->X_GetInt(), 0);
    ASSERT_EQ(genre->X_GetInt(), 2);
    EXPECT_EQ(genre->X_GetInt(), 0);
    EXPECT_EQ(NarrowText(genre->GetString()), "Test Radio");
    EXPECT_EQ(genre->X_GetInt(), 2);
    EXPECT_EQ(NarrowText(genre->GetString()), "Genre 2");
}

TEST_F(NetAudioCoreRoad, AServiceErrorReachesThePanelAsAnEmptyListOrANotice) {
    Ask(0, TestService::kListFails);
    std::unique_ptr<CQMMSG> empty = Next(4053);
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->SenderID(), browser.ID());
    EXPECT_EQ(qmtest::RecordInts(*empty), std::vector<std::int32_t>{0});

    Ask(0, TestService::kPlayFails);
    std::unique_ptr<CQMMSG> notice = Next(5491);
    ASSERT_TRUE(notice);
    EXPECT_EQ(notice->SenderID(), 0x7fff);
    EXPECT_EQ(NarrowText(notice->GetString()), "Station unreachable");
    EXPECT_TRUE(Traced("ERROR: Station unreachable"));
}

}  // namespace
}  // namespace netaudiotest
