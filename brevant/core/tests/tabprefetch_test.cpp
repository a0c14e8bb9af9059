#include "brevant/core/tabprefetch.h"

#include <gtest/gtest.h>

#include "common/tests/serverfixture.h"
#include "common/widetext.h"

namespace {

using qmtest::WireRecord;

class TabPrefetch : public servertest::ServerTest {};

TEST_F(TabPrefetch, TheClimateTabAsksForItsZonesThenItsModes) {
    LogInToController();
    CTabPrefetch prefetch(2, CQMString("Climate"));
    WireRecord first, second;
    ASSERT_TRUE(controller.WaitForRecord(2010, &first));
    ASSERT_TRUE(controller.WaitForRecord(2006, &second));
    EXPECT_EQ(first.data, (std::vector<std::uint8_t>{0, 0, 0, 0}));
    EXPECT_TRUE(second.data.empty());
    EXPECT_EQ(IdsAfterLogin(), (std::vector<std::int16_t>{2010, 2006}));
    EXPECT_EQ(prefetch.GetKind(), 2);
    EXPECT_EQ(WideText(prefetch.GetName()), u"Climate");
}

TEST_F(TabPrefetch, KindsWithoutRequestsSendNothing) {
    LogInToController();
    for (int kind : {3, 4, 12, 13, -1}) {
        CTabPrefetch prefetch(kind, CQMString("x"));
        EXPECT_EQ(prefetch.GetFirstQuery(), nullptr);
        EXPECT_EQ(prefetch.GetSecondQuery(), nullptr);
    }
    // A request sent afterwards is the first the controller sees.
    CTabPrefetch video(9, CQMString("Video"));
    ASSERT_TRUE(controller.WaitForRecord(6008));
    EXPECT_EQ(IdsAfterLogin(), (std::vector<std::int16_t>{6008}));
}

TEST_F(TabPrefetch, EachReplyStaysInItsQueryForTheTab) {
    for (std::int16_t id : {4460, 4070})
        controller.OnRequest(id, [id](const WireRecord& request) {
            WireRecord reply{request.senderId, static_cast<std::int16_t>(id + 1), {}};
            qmtest::AppendInt32(reply.data, id);
            return std::vector<WireRecord>{reply};
        });
    LogInToController();
    CTabPrefetch media(6, CQMString("Media"));
    for (auto [query, id] : {std::pair{media.GetFirstQuery(), 4460}, std::pair{media.GetSecondQuery(), 4070}}) {
        ASSERT_NE(query, nullptr);
        CQMMSG* reply = nullptr;
        ASSERT_EQ(query->WaitReply(&reply), 1);
        std::int32_t value = 0;
        ASSERT_TRUE(reply->GetInt(&value));
        EXPECT_EQ(value, id);
    }
}

TEST_F(TabPrefetch, ThePhotosAndPoolTabsAskWithTwoInts) {
    LogInToController();
    CTabPrefetch photos(11, CQMString("Photos"));
    CTabPrefetch pool(10, CQMString("Pool"));
    WireRecord photoRequest, poolRequest;
    ASSERT_TRUE(controller.WaitForRecord(11016, &photoRequest));
    ASSERT_TRUE(controller.WaitForRecord(12532, &poolRequest));
    EXPECT_EQ(photoRequest.data, (std::vector<std::uint8_t>{1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(poolRequest.data, (std::vector<std::uint8_t>(8, 0)));
}

}  // namespace
