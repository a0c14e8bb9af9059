#include <gtest/gtest.h>

#include "brevant/frame/tests/mainwndfixture.h"
#include "brevant/ui/housemodelist.h"
#include "common/qmmsg.h"
#include "common/widetext.h"

namespace {

using mainwndtest::MainWndTest;
using qmtest::WireRecord;

// The list is asked for again after each connection and on the refresh message, away from the
// record dispatch (the query pumps the link itself).
TEST_F(MainWndTest, TheHouseModesAreReloadedOnConnectingAndOnRefresh) {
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
    ASSERT_TRUE(countAfterIdle(1));
    WireRecord refresh{kBroadcastSender, CMainWnd::kMsgRefresh, {}};
    qmtest::AppendInt32(refresh.data, 0);
    controller.SendNow(qmtest::Frame({refresh}));
    ASSERT_TRUE(countAfterIdle(2));
    EXPECT_EQ(WideText(wnd->GetHouseModeList()->GetNameOrError(1)), u"Away");
    EXPECT_EQ(served, 2);
}

}  // namespace
