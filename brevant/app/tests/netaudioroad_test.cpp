// The internet audio services' road through real processes, for the test service of the internet
// audio bases, which a plug-in of its own serves: the panel browses it and hears of its errors, an
// empty listing or the notice 5491.
#include <gtest/gtest.h>

#include "brevant/app/tests/serviceroad.h"

namespace {

class NetAudioRoad : public roadtest::ServiceRoad {
protected:
    NetAudioRoad() : ServiceRoad(QM_NETAUDIO_TEST_SERVICES, "netaudiotestservices.so") {}
    std::string ServiceEntry() const override { return R"({ "id": 91010 })"; }
};

TEST_F(NetAudioRoad, ThePanelBrowsesTheServiceOnTheRecorderAndHearsOfItsErrors) {
    ASSERT_NO_FATAL_FAILURE(FindTheService("Test Radio (Internet)"));
    const CAudioServiceListing home = Listing(0, 0);
    EXPECT_EQ(home.status, 0);
    ASSERT_EQ(home.levels.size(), 1u) << gateway.Trace();
    EXPECT_EQ(Text(home.levels[0].name), "Test Radio");
    ASSERT_EQ(home.rows.size(), 3u);
    EXPECT_EQ(Text(home.rows[1].text), "Genre 2");

    const CAudioServiceListing genre = Listing(0, home.rows[1].id);
    ASSERT_EQ(genre.levels.size(), 2u);
    EXPECT_EQ(Text(genre.levels[1].name), "Genre 2");

    // The list the panel waits for cannot come: an empty one.
    const CAudioServiceListing empty = Listing(0, 998);
    EXPECT_EQ(empty.status, 0);
    EXPECT_TRUE(empty.levels.empty());
    EXPECT_TRUE(empty.rows.empty());
    // Another failure: the notice with its text, to every sink.
    Ask(0, 999);
    std::unique_ptr<CQMMSG> notice = qmtest::NextRecord(panel, browser, 5491, nullptr, 20000);
    ASSERT_TRUE(notice) << gateway.Trace();
    EXPECT_EQ(Text(notice->GetString()), "Station unreachable");
    EXPECT_TRUE(gateway.Traced("ERROR: Station unreachable"));
    EXPECT_TRUE(gateway.Running());
}

}  // namespace
