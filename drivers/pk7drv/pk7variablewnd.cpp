/*
 * Draws a captioned slider for one sound attribute of the current zone and moves it while the pen
 * is held. A press only starts the ramp; Tick advances it and updates the progress bar, which is
 * also where the current value is kept.
 */
#include "drivers/pk7drv/pk7variablewnd.h"

#include "drivers/pk7drv/pk7button.h"
#include "drivers/pk7drv/pk7device.h"
#include "drivers/pk7drv/pk7progress.h"
#include "drivers/pk7drv/pk7resourcefile.h"
#include "drivers/pk7drv/pk7stream.h"
#include "varkel/audio/audiozone.h"

namespace {

constexpr int kSystemFile = 3;
constexpr int kCaptionTop = 15;

}  // namespace

CPK7VariableWnd::CPK7VariableWnd(CPK7BaseWindow* owner, const CQMRect& rect, const CQMString& caption, int attribute)
    : CPK7Window(owner, rect), m_caption(caption), m_ramp(attribute) {
    // The bar covers rows 8 to 13 of the window, just clear of the caption face, which starts at
    // row 15.
    m_pProgress = AddChild(std::make_unique<CPK7Progress>(owner, CQMRect(rect.x, rect.y + 8, rect.width, 6)));
    m_pProgress->SetBarColor(0xFF0000);
    const CAudioZone* zone = Zone();
    // Starts at the zone's present setting, or at 0 without a zone, and draws nothing yet.
    m_pProgress->SetPercent(zone ? zone->SoundAttrib(attribute) : 0, false);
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
    // The button exists only for this call, to draw the face and caption; it is no child and takes
    // no pen input.
    CPK7Button(Owner(), face, m_caption, 0, nullptr, 0, 0).Draw(stream);
    CPK7Device* device = Device();
    const CPK7ResourceFile* system = device ? device->ResourceFile(kSystemFile, false) : nullptr;
    if (!system) return;
    stream.DrawPicture(CQMRect(face.x, face.y, face.height, face.height), system, CQMString("LEFT"));
    stream.DrawPicture(CQMRect(face.x + face.width - face.height, face.y, face.height, face.height), system, CQMString("RIGHT"));
}

bool CPK7VariableWnd::OnPenDown(int x, int y) {
    if (!IsVisible() || !Rect().IsPointInside(x, y)) return false;
    // The middle counts as the left half: with x = 100 and width 81, 140 ramps down and 141 ramps
    // up.
    m_ramp.Start(x <= Rect().x + Rect().width / 2 ? CSoundSliderRamp::kDown : CSoundSliderRamp::kUp, m_pProgress->Percent());
    return true;
}

bool CPK7VariableWnd::OnPenUp() {
    // Returning false when not held lets the pen release go on to sibling windows.
    if (!m_ramp.Held()) return false;
    m_ramp.Stop();
    return true;
}

void CPK7VariableWnd::Tick() {
    CPK7Window::Tick();
    // One value at a time: the next waits until the remote took the last drawing.
    CPK7Device* device = Device();
    const CPK7Stream* stream = device ? device->CommandStream(false) : nullptr;
    // A missing stream counts as busy, just like one with packets still queued.
    if (const std::optional<int> value = m_ramp.Tick(Zone(), m_pProgress->Percent(), !stream || stream->QueuedPackets() > 0))
        m_pProgress->SetPercent(*value, true);
}
