// The control factory: a controller layout's definitions as the remote's windows.
#include "drivers/pk7drv/pk7audiocontrol.h"

#include <algorithm>

#include "drivers/deviceimage/windowtexts.h"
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

enum ControlType {
    kText = 100,
    kButton = 124,
    kToggle = 125,
    kSlider = 151,
    kListenMode = 152,
    kTextView = 161,
    kKeypadItem = 185,
    kTVChannel = 192,
    kBattery = 196,
    kSourceIcon = 197,
    kClock = 198,
};

constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr int kDefaultFont = 24;
constexpr int kKeypadFont = 21;
constexpr int kVerticalCentre = 0x10;
constexpr int kTextInset = 4;

CQMRect Place(const CQMRect& area, const CControlDef& def) {
    return CQMRect(area.x + area.width * def.X(kRemoteCoordinates) / 255, area.y + area.height * def.Y(kRemoteCoordinates) / 255,
                   area.width * def.DX(kRemoteCoordinates) / 255, area.height * def.DY(kRemoteCoordinates) / 255);
}

std::unique_ptr<CPK7Window> MakeText(CPK7BaseWindow* page, const CQMRect& rect, int font, std::uint32_t color, const CControlDef& def) {
    const int alignment = def.m_textFormat | kVerticalCentre;
    if (def.StyleByte() == 0) {
        auto text = std::make_unique<CPK7TextWindow>(page, rect, font, color, alignment, CPK7TextWindow::kShorten);
        text->SetText(def.m_caption, false);
        return text;
    }
    auto region = std::make_unique<CPK7RegionWnd>(page, rect);
    CQMRect inner = rect;
    inner.Inset(kTextInset, 0);
    region->AddChild(std::make_unique<CPK7TextWindow>(page, inner, font, color, alignment, CPK7TextWindow::kShorten))->SetText(def.m_caption, false);
    return region;
}

}  // namespace

int LayoutFontSize(const CControlDef& def) {
    const int size = (def.m_flags & CControlDef::kThemeFontSize) ? kDefaultFont : def.m_fontSize;
    return std::clamp(size, 12, kMaxPlainFontSize);
}

std::unique_ptr<CPK7Window> CreateAudioControl(CPK7BaseWindow* page, CPK7ServerClient* client, CPK7PopupContainer* popups,
                                               const CQMRect& area, int sourceDeviceId, const CControlDef& def) {
    const CQMRect rect = Place(area, def);
    const int font = LayoutFontSize(def);
    const std::uint32_t color = (def.m_flags & CControlDef::kThemeTextColor) ? kWhite : def.m_textColor;
    switch (def.m_type) {
        case kText: return MakeText(page, rect, font, color, def);
        case kButton:
        case kToggle:
        case kTVChannel: return std::make_unique<CPK7AudioButton>(page, popups, rect, sourceDeviceId, def);
        case kSlider: return std::make_unique<CPK7VariableWnd>(page, rect, def.m_caption, def.StyleByte());
        case kListenMode: return std::make_unique<CPK7AudioModeWindow>(page, popups, rect, def);
        case kTextView: return std::make_unique<CPK7AudioTextView>(page, rect, font, color, def.m_id, client);
        case kKeypadViewType: return std::make_unique<CPK7AudioKeypadView>(page, rect, def.m_id, client);
        case kKeypadItem:
            return std::make_unique<CPK7AudioKeypadItem>(page, rect, def, (def.m_flags & CControlDef::kThemeFontSize) ? kKeypadFont : font);
        case kBattery: return std::make_unique<CPK7BatteryWnd>(page, rect);
        case kSourceIcon: return std::make_unique<CPK7SourceIconWnd>(page, rect);
        case kClock: return std::make_unique<CPK7ClockWnd>(page, rect, &def);
        default: return nullptr;
    }
}
