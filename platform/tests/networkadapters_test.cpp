#include "platform/networkadapters.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;

TEST(NetworkAdapters, TheMachineListHasItsLoopbackInterface) {
    std::vector<NetworkAdapter> adapters;
    ASSERT_TRUE(GetNetworkAdapters(adapters));
    bool loopback = false;
    for (const NetworkAdapter& adapter : adapters)
        for (const AdapterAddress& entry : adapter.addresses)
            if (adapter.loopback && entry.address == 0x0100007Fu) loopback = true;  // 127.0.0.1
    EXPECT_TRUE(loopback);
}

TEST(NetworkAdapters, AFakeListStandsInForItsLifetime) {
    std::vector<NetworkAdapter> adapters;
    {
        FakeNetworkAdapters fake(std::vector<NetworkAdapter>{{"eth9", {1, 2, 3, 4, 5, 6}, {{0x0A00000Au, 0x00FFFFFFu}}, false}});
        ASSERT_TRUE(GetNetworkAdapters(adapters));
        ASSERT_EQ(adapters.size(), 1u);
        EXPECT_EQ(adapters[0].name, "eth9");
        {
            FakeNetworkAdapters failing(std::nullopt);
            EXPECT_FALSE(GetNetworkAdapters(adapters));
        }
        ASSERT_TRUE(GetNetworkAdapters(adapters));
        EXPECT_EQ(adapters[0].name, "eth9");
    }
    ASSERT_TRUE(GetNetworkAdapters(adapters));
    for (const NetworkAdapter& adapter : adapters) EXPECT_NE(adapter.name, "eth9");
}

}  // namespace
