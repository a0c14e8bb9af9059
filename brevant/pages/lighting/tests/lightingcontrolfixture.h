#pragma once
// Lighting controls made by the control factory on a host logged in to the fake controller.
#include <gtest/gtest.h>

#include <vector>

#include "brevant/core/controldef.h"
#include "brevant/pages/lighting/lightingcontrols.h"
#include "brevant/ui/controlfactory.h"
#include "brevant/pages/lighting/tests/lightingrecords.h"
#include "brevant/ui/tests/buttonfixture.h"
#include "common/qmassert.h"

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
