#pragma once
// Lighting controls made by the control factory on a host logged in to the fake controller.
#include <gtest/gtest.h>

#include <vector>

#include "brevant/core/controldef.h"
#include "brevant/pages/lighting/lightingcontrols.h"
#include "brevant/ui/controlfactory.h"
#include "brevant/pages/lighting/tests/lightingrecords.h"
#include "brevant/ui/tests/buttonfixture.h"
#include "brevant/ui/tests/iconfixture.h"
#include "common/qmassert.h"
#include "common/tests/serverfixture.h"

namespace lightingtest {

class LightingControlTest : public buttontest::ButtonTest {
protected:
    void SetUp() override {
        ButtonTest::SetUp();
        LogInToController();
        server.Pump(0);
        RegisterLightingControls();
    }
    // The control of the definition's type over the rectangle, a child of the owner.
    CQMWindow* Make(int type, int id, const CQMRect& rect, const char* caption = "Lamp") {
        CControlDef def;
        def.m_type = type;
        def.m_id = id;
        def.m_caption = CQMString(caption);
        return Make(def, rect);
    }
    CQMWindow* Make(const CControlDef& def, const CQMRect& rect) {
        CQMWindow* control = CreateControl(owner, owner, rect, def, 0, nullptr, 0);
        if (control) owner->AddChild(control);
        return control;
    }
    // The ids the controller got while the action ran, in order, other than assertion reports
    // and icon requests: a record sent behind them and waited for makes sure that all are in.
    template <class Action>
    std::vector<std::int16_t> IdsSentDuring(Action action) {
        const std::size_t before = Fence();
        action();
        const std::size_t after = Fence();
        const std::vector<qmtest::WireRecord> all = controller.Received();
        std::vector<std::int16_t> ids;
        for (std::size_t i = before; i + 1 < after; ++i)
            if (all[i].messageId != kMsgAssertReport && all[i].messageId != kMsgIconRequest) ids.push_back(all[i].messageId);
        return ids;
    }
    // Everything the panel sent so far has arrived: how many records that is.
    std::size_t Fence() {
        CQMMSG fence(0, kFenceId);
        server.Send(&fence);
        EXPECT_TRUE(controller.WaitForRecord(kFenceId));
        return controller.Received().size();
    }
    // A host of a panel's size with an owner filling it, for windows of several bands, whose
    // icons the controller serves.
    void UsePanelHost() {
        MakeHost(800, 480);
        owner = new buttontest::Owner(host.get());
        owner->SetRect(host->GetClientRect());
        host->AddChild(owner);
        ServeIcons();
    }
    // Every icon the windows ask for is a small grey square, so that painting never waits.
    void ServeIcons() {
        const icontest::Bytes square = icontest::PlainPng(8, 8, 128, 128, 128, 255);
        controller.OnRequest(kMsgIconRequest, [square](const qmtest::WireRecord& request) {
            return std::vector<qmtest::WireRecord>{icontest::IconReply(request.senderId, CIcon::kFormatPng, square)};
        });
    }
    // The controller answers every request of the id with the reply, addressed to its sender.
    void Serve(std::int16_t requestId, CQMMSG reply) {
        const qmtest::WireRecord answer = qmtest::WireRecord::From(reply);
        controller.OnRequest(requestId, [answer](const qmtest::WireRecord& request) {
            qmtest::WireRecord addressed = answer;
            addressed.senderId = request.senderId;
            return std::vector<qmtest::WireRecord>{addressed};
        });
    }
    // The record reaches the sink as the controller sends it, and has been handled.
    void Tell(const CMessageSink& sink, CQMMSG record) {
        record.SetSenderID(sink.ID());
        controller.SendNow(qmtest::Frame({qmtest::WireRecord::From(record)}));
        servertest::RecordingSink marker;
        server.AddSink(&marker);
        CQMMSG mark(marker.ID(), 1);
        controller.SendNow(qmtest::Frame({qmtest::WireRecord::From(mark)}));
        EXPECT_TRUE(PumpUntil([&] { return !marker.messages.empty(); }));
        server.RemoveSink(&marker);
    }
    // The records of the id the controller got while the action ran.
    template <class Action>
    std::vector<qmtest::WireRecord> RecordsSentDuring(std::int16_t id, Action action) {
        const std::size_t before = Fence();
        action();
        const std::size_t after = Fence();
        const std::vector<qmtest::WireRecord> all = controller.Received();
        std::vector<qmtest::WireRecord> found;
        for (std::size_t i = before; i + 1 < after; ++i)
            if (all[i].messageId == id) found.push_back(all[i]);
        return found;
    }
    static constexpr std::int16_t kFenceId = 4780;
    static constexpr std::int16_t kMsgIconRequest = 9116;
    // The window's rectangle in its parent.
    static CQMRect Place(const CQMWindow* w) { return {w->GetLeft(), w->GetTop(), w->GetWidth(), w->GetHeight()}; }
    // The window under the pen at the control's point.
    static CQMWindow* At(CQMWindow* control, int x, int y) {
        return control->FindWindowAt(control->ToScreenX(0) + x, control->ToScreenY(0) + y);
    }
};

}  // namespace lightingtest
