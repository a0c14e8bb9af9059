#include "drivers/korbixdrv/ukovariablewnd.h"

#include "drivers/korbixdrv/ukobutton.h"
#include "drivers/korbixdrv/ukoprogress.h"
#include "drivers/korbixdrv/ukoqm.h"
#include "drivers/korbixdrv/ukozonepage.h"
#include "varkel/audio/audiozone.h"

namespace {

constexpr int kPictureSet = 3;
constexpr std::uint32_t kBarColour = 0xFF0000;

}  // namespace

CUKOVariableWnd::CUKOVariableWnd(CUKOQM* keypad, const CQMRect& rect, const CQMString& caption, int attribute)
    : CUKOWindow(keypad, rect), m_ramp(attribute) {
    const ZoneRowParts row = SplitZoneRow(rect);
    AddChild(std::make_unique<CUKOButton>(keypad, row.left, kPictureSet, CQMString("20"), nullptr, kDownCommand, this));
    AddChild(std::make_unique<CUKOButton>(keypad, row.right, kPictureSet, CQMString("19"), nullptr, kUpCommand, this));
    m_pProgress = AddChild(std::make_unique<CUKOProgress>(keypad, row.middle));
    m_pProgress->SetLabel(caption, false);
    m_pProgress->SetBarColour(kBarColour);
    const CAudioZone* zone = Zone();
    m_pProgress->SetPercent(zone ? zone->SoundAttrib(attribute) : 0, false);
}

CAudioZone* CUKOVariableWnd::Zone() const { return Keypad() ? Keypad()->Zone() : nullptr; }

int CUKOVariableWnd::Value() const { return m_pProgress->Percent(); }

bool CUKOVariableWnd::OnCommand(int id, bool pressed) {
    if (!pressed) {
        m_ramp.Stop();
        return false;
    }
    if (id != kDownCommand && id != kUpCommand) return false;
    m_ramp.Start(id == kDownCommand ? CSoundSliderRamp::kDown : CSoundSliderRamp::kUp, m_pProgress->Percent());
    return true;
}

void CUKOVariableWnd::Tick() {
    CUKOWindow::Tick();
    // One value at a time: the next waits until the bus took the last drawing.
    if (const std::optional<int> value = m_ramp.Tick(Zone(), m_pProgress->Percent(), !Keypad() || Keypad()->IsBusy()))
        m_pProgress->SetPercent(*value, true);
}
