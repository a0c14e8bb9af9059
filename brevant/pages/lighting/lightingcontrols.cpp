/*
 * Connects control type codes and the lighting tab kind to the code that builds their windows.
 * Each maker unpacks a CControlArgs into one constructor call, and RegisterLightingControls hands
 * the makers to the factory together with the type codes they serve. After that, the type code in
 * a control's definition picks the class that gets built, so a new type needs an entry here.
 */
#include "brevant/pages/lighting/lightingcontrols.h"

#include "brevant/frame/tabclasses.h"
#include "brevant/pages/lighting/lightingareacontrol.h"
#include "brevant/pages/lighting/lightingbuttonpanel.h"
#include "brevant/pages/lighting/lightingdimmercontrol.h"
#include "brevant/pages/lighting/lightingloadcontrol.h"
#include "brevant/pages/lighting/lightingswitchcontrol.h"
#include "brevant/pages/lighting/lightingtile.h"
#include "brevant/pages/lighting/scenebutton.h"
#include "brevant/pages/lighting/scenekeybutton.h"
#include "brevant/ui/controlfactory.h"

namespace {
constexpr int kLightingTabKind = 5;

CQMWindow* MakeSwitch(CControlArgs& a) { return new CLightingSwitchControl(a.parent, a.rect, a.def); }
CQMWindow* MakeButtonPanel(CControlArgs& a) { return new CLightingButtonPanel(a.parent, a.rect, a.def); }
CQMWindow* MakeDimmer(CControlArgs& a) { return new CLightingDimmerControl(a.parent, a.rect, a.def); }
CQMWindow* MakeSceneButton(CControlArgs& a) { return new CSceneButton(a.parent, a.rect, a.def.m_id, a.caption); }
// One maker serves both key button types, so the type is passed along with the id.
CQMWindow* MakeSceneKeyButton(CControlArgs& a) {
    return new CSceneKeyButton(a.parent, a.rect, a.caption, a.def.m_type, a.def.m_id);
}
CQMWindow* MakeArea(CControlArgs& a) {
    return new CLightingAreaControl(a.parent, a.rect, a.def.m_id, 1, a.fontSize, a.def.m_flags, a.def.m_textColor,
                                    a.def.m_faceColor);
}
CQMWindow* MakeLoad(CControlArgs& a) { return new CLightingLoadControl(a.parent, a.rect, a.def); }
}  // namespace

void RegisterLightingControls() {
    // Only the first query reaches the tile; the kind and the second query are not used.
    RegisterTabClass(kLightingTabKind, [](int, CQMQuery* first, CQMQuery*) { return new CLightingTile(first); });
    // Four type codes share one maker. The control receives the whole definition, which carries
    // the type.
    RegisterControlTypes({CLightingSwitchControl::kTypeRaiseLower, CLightingSwitchControl::kTypeLatching,
                          CLightingSwitchControl::kTypeRaiseLowerAlt, CLightingSwitchControl::kTypeOneShot},
                         {MakeSwitch});
    RegisterControlTypes({CSceneButton::kType}, {MakeSceneButton});
    RegisterControlTypes({CSceneKeyButton::kTypeScene, CSceneKeyButton::kTypeKeypad}, {MakeSceneKeyButton});
    RegisterControlTypes({CLightingButtonPanel::kType}, {MakeButtonPanel});
    RegisterControlTypes({CLightingDimmerControl::kType}, {MakeDimmer});
    // Both take their colours and shapes from the definition themselves.
    RegisterControlTypes({CLightingAreaControl::kType}, {MakeArea, CControlType::Format::kDefinition, false});
    // All six types end in one class, whose constructor branches on the definition's type to build
    // a slider, a toggle or a row of buttons.
    RegisterControlTypes({CLightingLoadControl::kTypeSwitch, CLightingLoadControl::kTypeDimmer,
                          CLightingLoadControl::kTypeLettered, CLightingLoadControl::kTypeToggle,
                          CLightingLoadControl::kTypeRaiseLower, CLightingLoadControl::kTypeOutput},
                         {MakeLoad, CControlType::Format::kDefinition, false});
}
