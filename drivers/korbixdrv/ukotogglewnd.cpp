#include "drivers/korbixdrv/ukotogglewnd.h"

#include "drivers/devicepages/soundslider.h"
#include "drivers/korbixdrv/ukobutton.h"
#include "drivers/korbixdrv/ukoqm.h"
#include "drivers/korbixdrv/ukozonepage.h"
#include "drivers/korbixdrv/ukotextwindow.h"
#include "varkel/audio/audiozone.h"
#include "varkel/audio/audiozonectlr.h"

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFF;

}  // namespace

CUKOToggleWnd::CUKOToggleWnd(CUKOQM* keypad, const CQMRect& rect, const CQMString& caption, int attribute)
    : CUKOWindow(keypad, rect), m_nAttribute(attribute) {
    const ZoneRowParts row = SplitZoneRow(rect);
    m_pOff = AddChild(std::make_unique<CUKOButton>(keypad, row.left, CQMString("Off"), nullptr, kOffCommand, this));
    m_pOn = AddChild(std::make_unique<CUKOButton>(keypad, row.right, CQMString("On"), nullptr, kOnCommand, this));
    AddTextWindow(row.middle, keypad ? keypad->TextSize() : 0, kWhite, caption);
    ShowState(ZoneValue(), false);
}

CAudioZone* CUKOToggleWnd::Zone() const { return Keypad() ? Keypad()->Zone() : nullptr; }

bool CUKOToggleWnd::ZoneValue() const {
    const CAudioZone* zone = Zone();
    return zone && zone->SoundAttrib(m_nAttribute) != 0;
}

void CUKOToggleWnd::Tick() {
    CUKOWindow::Tick();
    ShowState(ZoneValue(), true);
}

void CUKOToggleWnd::ShowState(bool on, bool redraw) {
    m_pOff->SetLatched(!on, redraw);
    m_pOn->SetLatched(on, redraw);
}

// The press and the release both go to the controller.
bool CUKOToggleWnd::OnCommand(int id, bool) {
    if (id != kOffCommand && id != kOnCommand) return false;
    CAudioZone* zone = Zone();
    if (CAudioZoneCtlr* controller = zone ? zone->Controller() : nullptr)
        controller->ExecuteListenMode(nullptr, zone, m_nAttribute - kFirstListenModeAttribute, id == kOnCommand ? 1 : 0);
    return true;
}
