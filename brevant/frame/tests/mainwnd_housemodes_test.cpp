#include <gtest/gtest.h>

#include "brevant/frame/tests/mainwndfixture.h"
#include "brevant/ui/housemodelist.h"
#include "common/qmmsg.h"
#include "common/widetext.h"

namespace {

using mainwndtest::MainWndTest;
using qmtest::WireRecord;

// The refresh message has the list asked for again, away from the record dispatch (the query
// pumps the link itself).
TEST_F(MainWndTest, TheHouseModesAreReloadedOnRefresh) {
    int served = 0;
    controller.OnRequest(CHouseModeList::kMsgModeList, [&served](const WireRecord& request) {
        CQMMSG reply(request.senderId, CHouseModeList::kMsgModeList + 1);
        ++served;
        reply.PutInt(served);
        for (int i = 0; i < served; ++i) {
            reply.PutString(CQMString(i ? "Away" : "Home"));
            reply.PutString(CQMString("I_MODE"));
        }
        return std::vector<WireRecord>{WireRecord::From(reply)};
    });
    mainwndtest::TestMainWnd* wnd = MakeMainWnd();
    ASSERT_EQ(g_pMainWnd->GetHouseModeList(), wnd->GetHouseModeList());
    LogInToController();
    auto countAfterIdle = [&](int count) {
        return PumpUntil([&] {
            wnd->OnIdle(0);
            return wnd->GetHouseModeList()->GetCount() == count;
        });
    };
    wnd->OnIdle(0);
    EXPECT_EQ(served, 0);
    WireRecord refresh{kBroadcastSender, CMainWnd::kMsgRefresh, {}};
    qmtest::AppendInt32(refresh.data, 0);
    for (int count = 1; count <= 2; ++count) {
        controller.SendNow(qmtest::Frame({refresh}));
        ASSERT_TRUE(countAfterIdle(count));
    }
    EXPECT_EQ(WideText(wnd->GetHouseModeList()->GetNameOrError(1)), u"Away");
    EXPECT_EQ(served, 2);
}

}  // namespace
