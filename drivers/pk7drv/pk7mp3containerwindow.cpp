#include "drivers/pk7drv/pk7mp3containerwindow.h"

#include "common/localstring.h"
#include "drivers/pk7drv/pk7device.h"
#include "drivers/pk7drv/pk7mp3window.h"
#include "drivers/pk7drv/pk7textwindow.h"
#include "varkel/audio/audiosystem.h"
#include "varkel/audio/audiozone.h"

namespace {

constexpr int kFontSize = 24;
constexpr int kCentred = 18;
constexpr std::uint32_t kWhite = 0xFFFFFF;

}  // namespace

CPK7MP3ContainerWindow::CPK7MP3ContainerWindow(CPK7BaseWindow* page, const CQMRect& rect, CAudioSystem* system, const CQMString& sourceName)
    : CPK7Window(page, rect), m_pSystem(system), m_name(sourceName) {
    NotifyState(0, 0);
    CPK7Device* device = Device();
    m_pZone = device ? device->CurrentZone() : nullptr;
    if (m_pZone) m_pZone->AddSink(static_cast<CObjectSink*>(this));
}

CPK7MP3ContainerWindow::~CPK7MP3ContainerWindow() {
    if (m_pZone) m_pZone->RemoveSink(static_cast<CObjectSink*>(this));
}

int CPK7MP3ContainerWindow::NotifyState(int, int) {
    const int mode = m_pSystem ? m_pSystem->MP3Source().GetMode() : kNoMedia;
    bool removed = false;
    if (mode == kNoMedia) {
        if (m_pMusic) {
            DeleteChild(m_pMusic);
            m_pMusic = nullptr;
            removed = true;
        }
        if (!m_pWaiting)
            m_pWaiting = AddChild(std::make_unique<CPK7TextWindow>(Owner(), Rect(), kFontSize, kWhite, kCentred, CPK7TextWindow::kShorten));
        m_pWaiting->SetText(LoadLocalString("Waiting for Media", "Media", 0), false);
    } else {
        if (m_pWaiting) {
            DeleteChild(m_pWaiting);
            m_pWaiting = nullptr;
            removed = true;
        }
        if (!m_pMusic) m_pMusic = AddChild(std::make_unique<CPK7MP3Window>(Owner(), Rect(), m_pSystem, m_name));
    }
    if (!removed) return 1;
    if (CPK7Device* device = Device()) device->RequestDrawing(CPK7Device::kRedraw);
    return 0;
}
