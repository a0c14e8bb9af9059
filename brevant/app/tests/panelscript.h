#pragma once
#include <string>
#include <vector>

#include "brevant/core/tests/controldefrecord.h"
#include "brevant/frame/tests/framefixture.h"
#include "common/qmmsg.h"
#include "common/qmtime.h"
#include "tests/support/controllerlogin.h"
#include "tests/support/fakecontroller.h"
#include "tests/support/fontfilemaker.h"
#include "tests/support/wirerecord.h"

namespace paneltest {

using qmtest::FakeController;
using qmtest::WireRecord;

inline const std::string kChallenge = "panel-challenge-42";
inline const std::string kPassword = "hall panel";
inline constexpr char kFontRequest[] = "panel-font";
inline constexpr char kVersionText[] = "5.5.115.0";
inline constexpr int kLightingAreaId = 10;

// The home layout the script serves: a label across the top left, a command button under it.
inline std::vector<deftest::Def> HomeLayout() {
    deftest::Def label = frametest::DefAt(100, 10, 10, 100, 40, 1);
    label.caption = "LaLa";  // letters the served font has
    label.text = {255, 255, 255};
    label.style[0] = 20;
    deftest::Def button = frametest::DefAt(121, 10, 120, 100, 60, 2);
    button.caption = "Lights";
    button.face = {0, 0, 255};
    button.style[0] = 20;
    return {label, button};
}

inline std::vector<std::uint8_t> PanelFontFile() {
    qmtest::FontFileLayout layout;
    for (int height : {14, 20, 32})
        layout.sizes.push_back({height, qmtest::FontSize::kCoverage,
                                {qmtest::SolidGlyph(u'a', height / 2, height, 3), qmtest::SolidGlyph(u'L', height / 2, height, 3)}});
    return qmtest::FontFile(layout);
}

inline WireRecord Reply(CQMMSG& record) { return WireRecord::From(record); }

// The theme of a standard client with the built-in metrics and colours, the flags given and the
// served font.
inline WireRecord ThemeReply(std::int16_t senderId, std::size_t fontSize, int flags = 0) {
    CQMMSG reply(senderId, 9612);
    reply.PutInt(0);  // a standard client
    reply.PutInt(flags);
    reply.PutString(CQMString(kFontRequest));
    reply.PutString(CQMString("Tahoma"));
    for (int i = 0; i < 9; ++i) reply.PutString(CQMString(""));
    reply.PutInt(0);  // no metrics: the defaults
    reply.PutInt(0);  // no colours
    reply.PutInt(0);
    reply.PutInt(static_cast<int>(fontSize));
    return Reply(reply);
}

// What a controller answers a panel that starts: the login, its dictionary, settings, tab list
// with the home tab, home layout, theme and font file, clock, configuration and program version,
// the house modes and every icon (which it does not have).
inline void ServePanelStartup(FakeController& controller, const std::string& programVersion = kVersionText) {
    qmtest::ServeLogin(controller, kChallenge, kPassword);
    const std::vector<std::uint8_t> font = PanelFontFile();
    controller.OnRequest(17504, [](const WireRecord& request) {
        CQMMSG reply(request.senderId, 17505);
        reply.PutInt(1252);
        reply.PutInt(0);
        return std::vector<WireRecord>{Reply(reply)};
    });
    controller.OnRequest(15503, [](const WireRecord& request) {
        WireRecord reply{request.senderId, 15504, {}};
        for (int i = 0; i < 9; ++i) qmtest::AppendInt32(reply.data, 0);
        return std::vector<WireRecord>{reply};
    });
    controller.OnRequest(8146, [](const WireRecord& request) {
        return std::vector<WireRecord>{frametest::TabList(request.senderId, {{0, "Home"}})};
    });
    controller.OnRequest(9621, [](const WireRecord& request) {
        return std::vector<WireRecord>{{request.senderId, 9622, deftest::LayoutData(HomeLayout())}};
    });
    controller.OnRequest(9611, [size = font.size()](const WireRecord& request) {
        return std::vector<WireRecord>{ThemeReply(request.senderId, size)};
    });
    controller.OnRequest(9681, [font](const WireRecord& request) {
        WireRecord answer{request.senderId, 8131, {}};
        qmtest::AppendInt32(answer.data, static_cast<std::int32_t>(font.size()));
        answer.data.insert(answer.data.end(), font.begin(), font.end());
        return std::vector<WireRecord>{answer};
    });
    controller.OnRequest(8110, [](const WireRecord& request) {
        CQMMSG reply(request.senderId, 8111);
        reply.PutTime(CQMTime());
        return std::vector<WireRecord>{Reply(reply)};
    });
    controller.OnRequest(8267, [](const WireRecord& request) {
        CQMMSG reply(request.senderId, 8268);
        reply.PutInt(7);
        return std::vector<WireRecord>{Reply(reply)};
    });
    controller.OnRequest(8128, [programVersion](const WireRecord& request) {
        CQMMSG reply(request.senderId, 8129);
        reply.PutString(CQMString(programVersion.c_str()));
        return std::vector<WireRecord>{Reply(reply)};
    });
    controller.OnRequest(CHouseModeList::kMsgModeList, [](const WireRecord& request) {
        CQMMSG reply(request.senderId, CHouseModeList::kMsgModeList + 1);
        reply.PutInt(1);
        reply.PutString(CQMString("Home"));
        reply.PutString(CQMString("I_MODE"));
        return std::vector<WireRecord>{Reply(reply)};
    });
    controller.OnRequest(9116, [](const WireRecord& request) {
        return std::vector<WireRecord>{{request.senderId, 31, {}}};
    });
    // The lighting tab waits for its areas while it is built: one plain area.
    controller.OnRequest(3010, [](const WireRecord& request) {
        CQMMSG reply(request.senderId, 3011);
        for (int value : {0, 0, 1, kLightingAreaId}) reply.PutInt(value);
        reply.PutString(CQMString("Hall"));
        reply.PutInt(0);
        reply.PutInt(100);
        return std::vector<WireRecord>{Reply(reply)};
    });
}

}  // namespace paneltest
