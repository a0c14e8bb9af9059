/*
 * Offers a listen-mode category of the current zone and sends the chosen option to the zone's
 * controller. The constructor settles once, by the number of options, whether the window is a
 * toggle or opens a list, and Tick and OnCommand follow that flag. The zone is looked up anew each
 * time, so a touch acts on the zone that is current then. The list is a window of its own, which
 * lives in the popup after the mode window has gone.
 */
#include "drivers/pk7drv/pk7audiomodewindow.h"

#include "common/localstring.h"
#include "drivers/pk7drv/pk7button.h"
#include "drivers/pk7drv/pk7device.h"
#include "drivers/pk7drv/pk7popupcontainer.h"
#include "varkel/audio/audiozone.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/audio/modecategory.h"
#include "varkel/house/controldef.h"

namespace {

constexpr int kFirstModeAttribute = 2;
constexpr int kListFont = 24;
constexpr int kListRows = 1;
constexpr std::uint32_t kRefreshMs = 500;

// A category's option is kept two places up in the sound attributes: category 3 reads attribute 5.
// No zone counts as option 0.
int CurrentOption(const CAudioZone* zone, int category) { return zone ? zone->SoundAttrib(category + kFirstModeAttribute) : 0; }

}  // namespace

CAudioZone* ModeZone(const CPK7Window& window) {
    CPK7Device* device = window.Device();
    return device ? device->CurrentZone() : nullptr;
}

// A result that is not null proves that zone and controller both exist; callers rely on this when
// they go on to zone->Controller().
CModeCategory* ModeCategoryOf(const CAudioZone* zone, int category) {
    CAudioZoneCtlr* controller = zone ? zone->Controller() : nullptr;
    return controller ? controller->ModeCategory(category) : nullptr;
}

CPK7AudioModeWindow::CPK7AudioModeWindow(CPK7BaseWindow* owner, CPK7PopupContainer* popups, const CQMRect& rect, const CControlDef& def)
    : CPK7Window(owner, rect), m_caption(def.m_caption), m_nCategory(def.StyleByte()), m_pPopups(popups) {
    CQMString key = m_caption;
    // The caption is the lookup key for the button's text, while m_caption keeps it unchanged for
    // the popup's title.
    m_pButton = AddChild(std::make_unique<CPK7Button>(owner, rect, LoadLocalString(static_cast<const char*>(key), "Media", 0), kCommand, this, 0, 0));
    const CAudioZone* zone = ModeZone(*this);
    const CModeCategory* category = ModeCategoryOf(zone, m_nCategory);
    // If the zone or controller is missing now, the window remains a list button for its whole
    // life. A category with no options counts as a toggle.
    m_bToggle = category && category->NOptions() <= 2;
    if (m_bToggle) m_pButton->SetLatched(CurrentOption(zone, m_nCategory) > 0, false);
}

void CPK7AudioModeWindow::Tick() {
    CPK7Window::Tick();
    if (!m_bToggle || m_timer.Elapsed() < kRefreshMs) return;
    m_timer.Restart();
    const CAudioZone* zone = ModeZone(*this);
    // While the category cannot be found, the latch keeps its last state.
    if (ModeCategoryOf(zone, m_nCategory)) m_pButton->SetLatched(CurrentOption(zone, m_nCategory) > 0, true);
}

bool CPK7AudioModeWindow::OnCommand(int id, int value) {
    CAudioZone* zone = ModeZone(*this);
    if (m_bToggle) {
        if (!zone) return false;
        // The press is swallowed and the release acts.
        if (value) return true;
        // The latch doubles as the option index: from option 0 a touch latches the button and
        // sends 1.
        m_pButton->SetLatched(!m_pButton->IsLatched(), true);
        if (ModeCategoryOf(zone, m_nCategory))
            zone->Controller()->ExecuteListenMode(nullptr, zone, m_nCategory, m_pButton->IsLatched() ? 1 : 0);
        return true;
    }
    if (id != kCommand || value) return false;
    // The popup replaces the container's content, this window with it: nothing of it is used after.
    CPK7BaseWindow* owner = Owner();
    const int category = m_nCategory;
    CPK7Window* popup = m_pPopups ? m_pPopups->ShowPopup(m_caption) : nullptr;
    if (popup) popup->AddChild(std::make_unique<CPK7ModeListWindow>(owner, popup->Rect(), category));
    return true;
}

CPK7ModeListWindow::CPK7ModeListWindow(CPK7BaseWindow* owner, const CQMRect& rect, int category)
    : CPK7ListWnd(owner, rect, kListFont, kListRows, nullptr), m_nCategory(category) {
    const CAudioZone* zone = ModeZone(*this);
    const CModeCategory* modes = ModeCategoryOf(zone, m_nCategory);
    // Rows follow the option order, so the row index Select receives is the option number to send.
    for (int i = 0; modes && i < modes->NOptions(); ++i) AddItem(std::make_unique<CPK7ListItem>(modes->OptionName(i), CPK7Button::kNoPicture, CQMString()));
    const int current = CurrentOption(zone, m_nCategory);
    // A current option beyond the list selects nothing.
    if (current >= 0 && current < Count()) SetSelection(current, false);
}

void CPK7ModeListWindow::Select(int index) {
    CPK7ListWnd::Select(index);
    CAudioZone* zone = ModeZone(*this);
    if (ModeCategoryOf(zone, m_nCategory)) zone->Controller()->ExecuteListenMode(nullptr, zone, m_nCategory, index);
}
