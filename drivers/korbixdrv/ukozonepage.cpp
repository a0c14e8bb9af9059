#include "drivers/korbixdrv/ukozonepage.h"

#include "drivers/korbixdrv/ukoqm.h"
#include "drivers/korbixdrv/ukotogglewnd.h"
#include "drivers/korbixdrv/ukovariablewnd.h"
#include "varkel/audio/audiozone.h"
#include "varkel/audio/audiozonectlr.h"

namespace {

constexpr int kBass = 0, kTreble = 1, kWHM = 3;

// The attribute of the zone's "DND" switch on its controller's type, or -1 for a controller
// without the two switches.
int DNDAttribute(int type) {
    if (type == 10005 || (type >= 10012 && type <= 10014) || (type >= 10076 && type <= 10079) || (type >= 10121 && type <= 10124))
        return 4;
    if (type == 10147 || type == 10148) return 5;
    return -1;
}

}  // namespace

CUKOZonePage::CUKOZonePage(CUKOQM& keypad) : CUKOQMPage(keypad, kNoId) {
    CreateTitle(CQMString("Settings"), CQMString());
    CQMRect area = PageRect();
    area.BreakOffTop(TitleBarRect().height, 0);
    AddSlider(area.CreateYSection(0, 4, 0), CQMString("Bass"), kBass);
    AddSlider(area.CreateYSection(1, 4, 0), CQMString("Treble"), kTreble);
    const CAudioZone* zone = keypad.Zone();
    const CAudioZoneCtlr* controller = zone ? zone->Controller() : nullptr;
    const int dnd = controller ? DNDAttribute(controller->ComponentType()) : -1;
    if (dnd < 0) return;
    AddToggle(area.CreateYSection(2, 4, 0), CQMString("WHM"), kWHM);
    AddToggle(area.CreateYSection(3, 4, 0), CQMString("DND"), dnd);
}

void CUKOZonePage::AddSlider(const CQMRect& rect, const CQMString& caption, int attribute) {
    AddChild(std::make_unique<CUKOVariableWnd>(&Keypad(), rect, caption, attribute));
}

void CUKOZonePage::AddToggle(const CQMRect& rect, const CQMString& caption, int attribute) {
    AddChild(std::make_unique<CUKOToggleWnd>(&Keypad(), rect, caption, attribute));
}
