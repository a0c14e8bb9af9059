#pragma once
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "brevant/core/panelsettings.h"
#include "brevant/core/tests/controldefrecord.h"
#include "brevant/frame/hometab.h"
#include "brevant/frame/mainwnd.h"
#include "brevant/frame/tests/mainwndfixture.h"
#include "brevant/ui/housemodelist.h"
#include "common/qmmsg.h"

namespace frametest {

using qmtest::WireRecord;

struct TabEntry {
    int kind;
    std::string name;
};

// A definition of the type over a grid rectangle, the rest as the controller's defaults.
inline deftest::Def DefAt(int type, int x, int y, int width, int height, int id = 0) {
    deftest::Def def;
    def.type = type;
    def.id = id;
    def.x = x;
    def.y = y;
    def.width = width;
    def.height = height;
    return def;
}

// The controller's tab list: the entries, a count (theirs unless given) and, when asked, the
// last entry without its name.
inline WireRecord TabList(std::int16_t sender, const std::vector<TabEntry>& entries, int count = -1,
                          bool lastWithoutName = false) {
    CQMMSG reply(sender, CMainWnd::kMsgTabList + 1);
    reply.PutInt(0);
    reply.PutInt(count < 0 ? static_cast<int>(entries.size()) : count);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        reply.PutInt(entries[i].kind);
        if (!lastWithoutName || i + 1 < entries.size()) reply.PutString(CQMString(entries[i].name.c_str()));
    }
    return WireRecord::From(reply);
}

// A main window of panel size over a controller that knows the panel's settings and house
// modes; the test gives the tab list and the home layout.
class FrameTest : public mainwndtest::MainWndTest {
protected:
    void SetUp() override {
        MainWndTest::SetUp();
        theme.SetMetric(31, 50);  // a bar of 75 on a 600-line screen
        theme.SetMetric(4, 20);
        controller.OnRequest(CPanelSettings::kMsgSettingsQuery, [](const WireRecord& request) {
            WireRecord reply{request.senderId, CPanelSettings::kMsgSettings, {}};
            for (int i = 0; i < 9; ++i) qmtest::AppendInt32(reply.data, 0);
            return std::vector<WireRecord>{reply};
        });
        controller.OnRequest(CHouseModeList::kMsgModeList, [](const WireRecord& request) {
            CQMMSG reply(request.senderId, CHouseModeList::kMsgModeList + 1);
            reply.PutInt(1);
            reply.PutString(CQMString("Home"));
            reply.PutString(CQMString("I_MODE"));
            return std::vector<WireRecord>{WireRecord::From(reply)};
        });
    }

    void ServeTabs(const std::vector<TabEntry>& entries, int count = -1, bool lastWithoutName = false) {
        controller.OnRequest(CMainWnd::kMsgTabList, [=](const WireRecord& request) {
            return std::vector<WireRecord>{TabList(request.senderId, entries, count, lastWithoutName)};
        });
    }
    void ServeHomeLayout(const std::vector<deftest::Def>& defs) {
        controller.OnRequest(9621, [defs](const WireRecord& request) {
            return std::vector<WireRecord>{{request.senderId, 9622, deftest::LayoutData(defs)}};
        });
    }

    CMainWnd* MakeFrameWnd(int width = 800, int height = 600) {
        auto* wnd = new CMainWnd({0, 0, width, height}, 0);
        EXPECT_EQ(wnd->CreateWin32Window(1), 1);
        return wnd;
    }
};

}  // namespace frametest
