/*
 * Holds either the waiting text or the music window, whichever the source's mode calls for.
 * NotifyState only sets an atomic flag; Tick takes the flag and lets Update swap the children, so
 * windows aren't changed on the notifying thread. The constructor calls Update itself, so a child
 * exists from the start.
 */
#include "drivers/korbixdrv/ukomp3containerwindow.h"

#include "common/localstring.h"
#include "drivers/devicepages/musiclists.h"
#include "drivers/korbixdrv/ukomp3window.h"
#include "drivers/korbixdrv/ukoqm.h"
#include "drivers/korbixdrv/ukotextwindow.h"
#include "varkel/audio/audiosystem.h"
#include "varkel/audio/audiozone.h"

namespace {
constexpr std::uint32_t kWhite = 0xFFFFFF;
}  // namespace

CUKOMP3ContainerWindow::CUKOMP3ContainerWindow(CUKOQM* keypad, const CQMRect& rect, CAudioSystem* system, CUKOQMPage* mediaPage,
                                               const CQMString& name)
    : CUKOWindow(keypad, rect), m_pSystem(system), m_pMediaPage(mediaPage), m_name(name) {
    Update();
    // The zone is remembered so that the destructor leaves the very zone joined here, whatever
    // zone the keypad has by then.
    m_pZone = keypad ? keypad->Zone() : nullptr;
    if (m_pZone) m_pZone->AddSink(static_cast<CObjectSink*>(this));
}

CUKOMP3ContainerWindow::~CUKOMP3ContainerWindow() {
    if (m_pZone) m_pZone->RemoveSink(static_cast<CObjectSink*>(this));
}

int CUKOMP3ContainerWindow::NotifyState(int, int) {
    m_bUpdateDue = true;
    return 1;
}

void CUKOMP3ContainerWindow::Tick() {
    // The flag is cleared before Update runs, so a notice that arrives meanwhile is kept for the
    // next tick.
    if (m_bUpdateDue.exchange(false)) Update();
    CUKOWindow::Tick();
}

int CUKOMP3ContainerWindow::Update() {
    const int mode = m_pSystem ? m_pSystem->MP3Source().GetMode() : kMusicNoMedia;
    bool replaced = false;
    // Takes the member pointer by reference to null it along with the window. Only removing an
    // existing window counts as a replacement, so the constructor's first Update asks for no
    // redraw.
    auto remove = [&](auto*& window) {
        if (!window) return;
        RemoveChild(window);
        window = nullptr;
        replaced = true;
    };
    if (mode == kMusicNoMedia) {
        remove(m_pMusic);
        const int size = Keypad() ? Keypad()->TextSize() : 20;
        if (!m_pWaiting) m_pWaiting = AddTextWindow(Rect(), size, kWhite, CQMString());
        m_pWaiting->SetText(LoadLocalString("Waiting for Media", "Media", 0), false);
    } else {
        remove(m_pWaiting);
        if (!m_pMusic) m_pMusic = AddChild(std::make_unique<CUKOMP3Window>(Keypad(), Rect(), m_pSystem, m_pMediaPage, m_name));
    }
    if (!replaced) return 1;
    if (Keypad()) Keypad()->SetRedraw();
    return 0;
}
