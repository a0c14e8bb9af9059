// The factory's rows of the home layout's buttons.
#include "brevant/frame/calendarcontrols.h"
#include "brevant/frame/homepage.h"
#include "brevant/frame/togglebutton.h"
#include "brevant/ui/controlfactory.h"

namespace {

template <class Button>
CQMWindow* MakeButton(CControlArgs& a) {
    auto* button = new Button(a.parent, a.rect, a.caption, a.fontSize, a.def.m_variant, a.textColor, a.faceColor,
                              a.def.m_text2, a.def.m_id, a.def.m_type);
    button->SetText(a.caption, 0, 0);
    return button;
}

}  // namespace

void RegisterHomeControls() {
    using Format = CControlType::Format;
    RegisterControlTypes({121}, {MakeButton<CCommandButton>, Format::kCentred});
    RegisterControlTypes({150, 174}, {MakeButton<CToggleButton>, Format::kAligned});
    RegisterCalendarControls();
}
