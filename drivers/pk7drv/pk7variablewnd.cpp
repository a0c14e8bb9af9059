#include "drivers/pk7drv/pk7variablewnd.h"

#include <algorithm>

#include "drivers/pk7drv/pk7button.h"
#include "drivers/pk7drv/pk7device.h"
#include "drivers/pk7drv/pk7progress.h"
#include "drivers/pk7drv/pk7resourcefile.h"
#include "drivers/pk7drv/pk7stream.h"
#include "varkel/audio/audiozone.h"
#include "varkel/audio/audiozonectlr.h"

namespace {

constexpr int kSystemFile = 3;
constexpr int kCaptionTop = 15;
constexpr std::uint32_t kRefreshMs = 250;
constexpr std::uint32_t kStepMs = 40;
// Attributes 2 to 9 hold the options of listen-mode categories 0 to 7.
constexpr int kFirstModeAttribute = 2;
constexpr int kLastModeAttribute = 9;

}  // namespace

CPK7VariableWnd::CPK7VariableWnd(CPK7BaseWindow* owner, const CQMRect& rect, const CQMString& caption, int attribute)
    : CPK7Window(owner, rect), m_caption(caption), m_nAttribute(attribute) {
    m_pProgress = AddChild(std::make_unique<CPK7Progress>(owner, CQMRect(rect.x, rect.y + 8, rect.width, 6)));
    m_pProgress->SetBarColor(0xFF0000);
    const CAudioZone* zone = Zone();
    m_pProgress->SetPercent(zone ? zone->SoundAttrib(m_nAttribute) : 0, false);
}

CAudioZone* CPK7VariableWnd::Zone() const {
    CPK7Device* device = Device();
    return device ? device->CurrentZone() : nullptr;
}

int CPK7VariableWnd::Value() const { return m_pProgress->Percent(); }

void CPK7VariableWnd::Draw(CPK7Stream& stream) {
    if (!IsVisible()) return;
    CQMRect face = Rect();
    face.BreakOffTop(kCaptionTop, 0);
    CPK7Button(Owner(), face, m_caption, 0, nullptr, 0, 0).Draw(stream);
    CPK7Device* device = Device();
    const CPK7ResourceFile* system = device ? device->ResourceFile(kSystemFile, false) : nullptr;
    if (!system) return;
    stream.DrawPicture(CQMRect(face.x, face.y, face.height, face.height), system, CQMString("LEFT"));
    stream.DrawPicture(CQMRect(face.x + face.width - face.height, face.y, face.height, face.height), system, CQMString("RIGHT"));
}

bool CPK7VariableWnd::OnPenDown(int x, int y) {
    if (!IsVisible() || !Rect().IsPointInside(x, y)) return false;
    m_nDirection = x <= Rect().x + Rect().width / 2 ? kDown : kUp;
    m_rampTimer.Restart();
    m_nRampStart = m_pProgress->Percent();
    m_bSent = false;
    return true;
}

bool CPK7VariableWnd::OnPenUp() {
    if (m_nDirection == kIdle) return false;
    m_nDirection = kIdle;
    return true;
}

void CPK7VariableWnd::Tick() {
    CPK7Window::Tick();
    CAudioZone* zone = Zone();
    if (m_nDirection == kIdle) {
        if (m_refreshTimer.Elapsed() < kRefreshMs) return;
        m_pProgress->SetPercent(zone ? zone->SoundAttrib(m_nAttribute) : 0, true);
        m_refreshTimer.Restart();
        return;
    }
    const int steps = static_cast<int>(m_rampTimer.Elapsed() / kStepMs);
    const int value = m_nDirection == kUp ? std::min(100, m_nRampStart + steps) : std::max(0, m_nRampStart - steps);
    if (value == m_pProgress->Percent()) return;
    // One value at a time: the next waits until the remote took the last drawing.
    CPK7Device* device = Device();
    const CPK7Stream* stream = device ? device->CommandStream(false) : nullptr;
    if (m_bSent && (!stream || stream->QueuedPackets() > 0)) return;
    m_bSent = true;
    if (zone) Send(zone, value);
    m_pProgress->SetPercent(value, true);
}

void CPK7VariableWnd::Send(CAudioZone* zone, int value) {
    CAudioZoneCtlr* controller = zone->Controller();
    if (!controller) return;
    if (m_nAttribute >= kFirstModeAttribute && m_nAttribute <= kLastModeAttribute) {
        controller->ExecuteListenMode(nullptr, zone, m_nAttribute - kFirstModeAttribute, value);
        return;
    }
    if (!controller->AdjustSound(zone, m_nAttribute, value)) return;
    zone->SoundAttrib(m_nAttribute, value);
    controller->BroadcastZoneSoundAttribs(zone, nullptr);
    controller->m_bSoundAttribsChanged = 1;
}
