// The control factory: a controller layout's definitions as the remote's windows.
#include "drivers/pk7drv/pk7audiocontrol.h"

#include "drivers/devicepages/layoutcontrols.h"
#include "drivers/pk7drv/pk7audiobutton.h"
#include "drivers/pk7drv/pk7audiokeypaditem.h"
#include "drivers/pk7drv/pk7audiokeypadview.h"
#include "drivers/pk7drv/pk7audiomodewindow.h"
#include "drivers/pk7drv/pk7audiotextview.h"
#include "drivers/pk7drv/pk7batterywnd.h"
#include "drivers/pk7drv/pk7clockwnd.h"
#include "drivers/pk7drv/pk7regionwnd.h"
#include "drivers/pk7drv/pk7sourceiconwnd.h"
#include "drivers/pk7drv/pk7textwindow.h"
#include "drivers/pk7drv/pk7variablewnd.h"
#include "varkel/house/controldef.h"

namespace {

constexpr int kDefaultFont = 24;
constexpr int kKeypadFont = 21;
constexpr int kVerticalCentre = 0x10;
constexpr int kTextInset = 4;

// Style 0 gives a bare text window; any other style returns a region with the text as its child.
// The child's rectangle is cut from the same rect, so it is not relative to the region.
std::unique_ptr<CPK7Window> MakeText(CPK7BaseWindow* page, const CQMRect& rect, int font, std::uint32_t color, const CControlDef& def) {
    // The bit is added to the definition's own format: 1 becomes 0x11.
    const int alignment = def.m_textFormat | kVerticalCentre;
    if (def.StyleByte() == 0) {
        auto text = std::make_unique<CPK7TextWindow>(page, rect, font, color, alignment, CPK7TextWindow::kShorten);
        text->SetText(def.m_caption, false);
        return text;
    }
    auto region = std::make_unique<CPK7RegionWnd>(page, rect);
    CQMRect inner = rect;
    inner.Inset(kTextInset, 0);
    // AddChild hands back the child, so the caption can still be set once the region owns the
    // window.
    region->AddChild(std::make_unique<CPK7TextWindow>(page, inner, font, color, alignment, CPK7TextWindow::kShorten))->SetText(def.m_caption, false);
    return region;
}

}  // namespace

int LayoutFontSize(const CControlDef& def) { return LayoutControlFontSize(def, kDefaultFont); }

// Rectangle, font and colour are worked out for every type, though some cases leave them unused
// and pass the definition on instead. popups may be null, as it is for the keys of a keypad view,
// so a window that takes it must test it before use. The callers here also test the result,
// because an unknown type gives null.
std::unique_ptr<CPK7Window> CreateAudioControl(CPK7BaseWindow* page, CPK7ServerClient* client, CPK7PopupContainer* popups,
                                               const CQMRect& area, int sourceDeviceId, const CControlDef& def) {
    const CQMRect rect = PlaceLayoutControl(area, def, kRemoteCoordinates);
    const int font = LayoutFontSize(def);
    const std::uint32_t color = LayoutControlTextColour(def);
    switch (def.m_type) {
        case kLayoutText: return MakeText(page, rect, font, color, def);
        // Three types share one class, which tells them apart by the type it stores.
        case kLayoutButton:
        case kLayoutToggle:
        case kLayoutTVChannel: return std::make_unique<CPK7AudioButton>(page, popups, rect, sourceDeviceId, def);
        case kLayoutSlider: return std::make_unique<CPK7VariableWnd>(page, rect, def.m_caption, def.StyleByte());
        case kLayoutListenMode: return std::make_unique<CPK7AudioModeWindow>(page, popups, rect, def);
        case kLayoutTextView: return std::make_unique<CPK7AudioTextView>(page, rect, font, color, def.m_id, client);
        // The definition's ID serves as the component to ask for keys. When they arrive, the view
        // calls this function again for each one, so it can be entered for a control inside a
        // control.
        case kKeypadViewType: return std::make_unique<CPK7AudioKeypadView>(page, rect, def.m_id, client);
        case kLayoutKeypadItem:
            // With the theme flag set, a key takes 21 in place of the computed size.
            return std::make_unique<CPK7AudioKeypadItem>(page, rect, def, (def.m_flags & CControlDef::kThemeFontSize) ? kKeypadFont : font);
        case kLayoutBattery: return std::make_unique<CPK7BatteryWnd>(page, rect);
        case kLayoutSourceIcon: return std::make_unique<CPK7SourceIconWnd>(page, rect);
        case kLayoutClock: return std::make_unique<CPK7ClockWnd>(page, rect, &def);
        default: return nullptr;
    }
}
