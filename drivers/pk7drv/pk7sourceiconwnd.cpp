/*
 * Keeps a source icon current by polling the zone: Tick calls Update, which swaps the picture only
 * when its name differs, and then marks the top bar.
 */
#include "drivers/pk7drv/pk7sourceiconwnd.h"

#include "drivers/pk7drv/pk7basewindow.h"
#include "drivers/pk7drv/pk7device.h"
#include "varkel/audio/audiozone.h"

namespace {

constexpr int kSystemFile = 3;
constexpr int kSmallSourceIcons = 7;
constexpr std::uint32_t kPollMs = 500;

}  // namespace

CPK7SourceIconWnd::CPK7SourceIconWnd(CPK7BaseWindow* owner, const CQMRect& rect)
    : CPK7IconWindow(owner, rect, kSmallSourceIcons, CQMString()) {
    Update();
}

bool CPK7SourceIconWnd::Update() {
    CPK7Device* device = Device();
    const CAudioZone* zone = device ? device->CurrentZone() : nullptr;
    CQMString name;
    int file = kSmallSourceIcons;
    // A zone that is muted but off still shows its source's icon.
    if (zone && zone->IsOn() && zone->GetUIMute()) {
        name = CQMString("ZONE_MUTE");
        file = kSystemFile;
    } else if (zone) {
        name = zone->ActiveIcon();
    }
    if (Picture().CompareNoCase(name) == 0) return false;
    SetPictureIn(file, name);
    return true;
}

void CPK7SourceIconWnd::Tick() {
    CPK7IconWindow::Tick();
    if (m_timer.Elapsed() < kPollMs) return;
    if (Update() && Owner()) Owner()->MarkTopBar();
    // Restarted whether or not the icon changed: a check made at 700 ms puts the next at 1200 ms
    // or later.
    m_timer.Restart();
}
