// The configuration version through the client server: answered on request, and pushed once to
// every panel after a burst of interface changes.
#include <memory>

#include "varkel/panels/tests/houseservicesfixture.h"
#include "varkel/system/system.h"

namespace clientservertest {
namespace {

class ConfigVersionServiceTest : public HouseServicesTest {
protected:
    void SetUp() override {
        HouseServicesTest::SetUp();
        system = std::make_unique<CSystem>();
        Start(R"({})");  // the services read the version of this system
    }
    void TearDown() override {
        HouseServicesTest::TearDown();
        system.reset();
    }
    static std::optional<qmtest::WireRecord> Version(RawClient& panel, std::int16_t sink) {
        Send(panel, sink, 8267);
        return panel.Next({8268});
    }
    std::unique_ptr<CSystem> system;
};

TEST_F(ConfigVersionServiceTest, ABurstOfInterfaceChangesIsPushedOnceToEveryPanel) {
    auto first = Panel(), second = Panel();
    auto asked = Version(*first, 9);
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->senderId, 9);
    EXPECT_EQ(qmtest::Int32s(*asked), (std::vector<std::int32_t>{1}));

    system->NotifyInterfaceChanged();
    system->NotifyInterfaceChanged();
    for (RawClient* panel : {first.get(), second.get()}) {
        auto pushed = panel->Next({8268});
        ASSERT_TRUE(pushed);
        EXPECT_EQ(pushed->senderId, 0x7fff);
        EXPECT_EQ(qmtest::Int32s(*pushed), (std::vector<std::int32_t>{3}));
    }
    // The next 8268 is the answer to this request: the burst went out once.
    asked = Version(*second, 4);
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->senderId, 4);
    EXPECT_EQ(qmtest::Int32s(*asked), (std::vector<std::int32_t>{3}));
}

}  // namespace
}  // namespace clientservertest
