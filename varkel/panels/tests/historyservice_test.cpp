// The pages' histories, answered at once in their empty forms.
#include "common/qmtime.h"
#include "varkel/panels/tests/houseservicesfixture.h"

namespace clientservertest {
namespace {

TEST_F(HouseServicesTest, TheSecurityPoolAndIrrigationHistoriesAreAnsweredEmptyAtOnce) {
    auto panel = Panel();
    const struct {
        std::int16_t request;
        std::int16_t reply;
        std::size_t counts;
    } cases[] = {{1076, 1077, 3}, {12534, 12502, 10}, {12596, 12506, 4}, {12049, 12050, 2}};
    for (const auto& c : cases) {
        CQMMSG request(61, c.request);
        request.PutInt(c.request == 12049 ? -1 : 1);
        request.PutTime(CQMTime());
        request.PutTime(CQMTime());
        if (c.request == 12534 || c.request == 12596) request.PutInt(61);
        panel->SendRecord(qmtest::WireRecord::From(request));
        auto answer = panel->Next({c.reply});
        ASSERT_TRUE(answer) << c.request;
        EXPECT_EQ(answer->senderId, 61);
        EXPECT_EQ(qmtest::Int32s(*answer), std::vector<std::int32_t>(c.counts, 0)) << c.request;
    }
}

}  // namespace
}  // namespace clientservertest
