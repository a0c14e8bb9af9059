#include "brevant/frame/sidecontrols/sidecontrols.h"

#include "brevant/frame/sidecontrols/camerapad.h"
#include "brevant/frame/sidecontrols/keypadlist.h"
#include "brevant/frame/sidecontrols/livelayoutpanel.h"
#include "brevant/frame/sidecontrols/pagedcontainer.h"
#include "brevant/frame/sidecontrols/valuecommandbutton.h"
#include "brevant/frame/sidecontrols/videovolumebar.h"
#include "brevant/frame/sidecontrols/zbutton.h"
#include "brevant/ui/controlfactory.h"
#include "brevant/ui/screenlayout.h"

namespace {

CQMWindow* MakeVideoVolumeBar(CControlArgs& a) { return new CVideoVolumeBar(a.parent, a.def.m_id, a.rect); }

CQMWindow* MakeCameraPad(CControlArgs& a) {
    return new CCameraPad(a.parent, a.def.m_id, a.rect, a.textColor, a.def.m_windowOption, a.def.m_type,
                          a.def.m_variant);
}

CQMWindow* MakeLiveLayoutPanel(CControlArgs& a) {
    return new CLiveLayoutPanel(a.parent, a.rect, a.fontSize, a.def.m_type, a.def.m_id, a.commandTarget,
                                GetScreenLayoutType());
}

// Its text colour is the factory's finishing step's: the definition's, unless it keeps the
// theme's colours (a controller's page gives no colour).
CQMWindow* MakeKeypadList(CControlArgs& a) { return new CKeypadList(a.parent, a.rect, a.def.m_id, a.fontSize, a.def.m_variant); }

CQMWindow* MakeValueCommandButton(CControlArgs& a) {
    return new CValueCommandButton(a.parent, a.rect, a.commandTarget, a.def);
}

CQMWindow* MakePagedContainer(CControlArgs& a) {
    auto* container = new CPagedContainer(a.parent, a.rect, a.def);
    if (a.parent) container->SetBackColor(a.parent->GetFaceColor());
    return container;
}

CQMWindow* MakeZButton(CControlArgs& a) { return new CZButton(a.parent, a.rect, a.def); }

}  // namespace

void RegisterSideControls() {
    using Format = CControlType::Format;
    RegisterControlTypes({130}, {MakeVideoVolumeBar});
    RegisterControlTypes({162, 163}, {MakeCameraPad});
    RegisterControlTypes({168, 184}, {MakeLiveLayoutPanel});
    RegisterControlTypes({190}, {MakeKeypadList});
    RegisterControlTypes({169}, {MakeValueCommandButton, Format::kCentred});
    RegisterControlTypes({183, 193}, {MakePagedContainer});
    RegisterControlTypes({185, 199}, {MakeZButton, Format::kCentred});
}
