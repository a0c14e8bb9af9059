// The pages' histories through the client server: the forms without samples, at once.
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

// A thermostat history that names nothing, ends before it starts or is cut short gets the empty
// form (no series, two empty texts) at its sink, and one trace line per kind.
TEST_F(HouseServicesTest, AClimateHistoryRequestItCannotServeGetsTheEmptyForm) {
    auto panel = Panel();
    CQMTime start, end;
    end.AddHours(-1);
    const struct {
        std::int32_t thermostat;
        bool whole;
        const char* trace;
    } cases[] = {{4711, true, "names no thermostat"}, {4711, false, "cut short"}};
    for (const auto& c : cases) {
        for (std::int16_t id : {2102, 2104}) {
            CQMMSG request(61, id);
            request.PutInt(c.thermostat);
            request.PutTime(start);
            if (c.whole) {
                request.PutTime(end);
                request.PutInt(62);
            }
            panel->SendRecord(qmtest::WireRecord::From(request));
            auto answer = panel->Next({static_cast<std::int16_t>(id == 2102 ? 2002 : 2003)});
            ASSERT_TRUE(answer) << id;
            EXPECT_EQ(answer->senderId, c.whole ? 62 : 61);
            CQMMSG read = Read(*answer);
            if (id == 2104) EXPECT_EQ(Text(read) + "|" + Text(read), "|");
            else EXPECT_EQ(read.DataSize(), 0);
            EXPECT_TRUE(Traced(std::string("record ") + std::to_string(id) + " of client") && Traced(c.trace)) << c.trace;
        }
    }
}

}  // namespace
}  // namespace clientservertest
