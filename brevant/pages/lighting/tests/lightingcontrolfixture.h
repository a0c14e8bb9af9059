#pragma once
// Lighting controls made by the control factory on a host logged in to the fake controller.
#include <gtest/gtest.h>

#include <vector>

#include "brevant/core/controldef.h"
#include "brevant/pages/lighting/lightingcontrols.h"
#include "brevant/ui/controlfactory.h"
#include "brevant/pages/lighting/tests/lightingrecords.h"
#include "brevant/ui/tests/buttonfixture.h"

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
        CQMWindow* control = CreateControl(owner, owner, rect, def, 0, nullptr, 0);
        if (control) owner->AddChild(control);
        return control;
    }
    // The window under the pen at the control's point.
    static CQMWindow* At(CQMWindow* control, int x, int y) {
        return control->FindWindowAt(control->ToScreenX(0) + x, control->ToScreenY(0) + y);
    }
};

}  // namespace lightingtest
