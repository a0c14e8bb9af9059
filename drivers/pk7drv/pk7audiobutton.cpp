/*
 * Builds a button from a layout definition and sends its touches where the control type calls for.
 * The constructor copies the type, ID, flags and code out of the definition, so OnPress and Tick
 * work without it. For a toggle the audio server holds the true state: a touch changes the latch
 * and reports it, and Tick reads it back.
 */
#include "drivers/pk7drv/pk7audiobutton.h"

#include "common/qmmsg.h"
#include "drivers/devicepages/layoutbutton.h"
#include "drivers/devicepages/layoutcontrols.h"
#include "drivers/pk7drv/pk7audiocontrol.h"
#include "drivers/pk7drv/pk7device.h"
#include "drivers/pk7drv/pk7serverclient.h"
#include "varkel/audio/audioserver.h"
#include "varkel/audio/audiozone.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/house/controldef.h"
#include "varkel/house/eventserver.h"

namespace {

constexpr int kTransportPictures = 2;
constexpr std::uint32_t kRefreshMs = 500;

// Leaves *state untouched when the server has no such control; the result tells the caller whether
// it was filled in.
bool ToggleState(int id, bool* state) {
    const CControlDef* control = CAudioServer::Instance()->ControlDefByID(nullptr, id, nullptr, nullptr);
    if (control) *state = control->m_nToggleState != 0;
    return control != nullptr;
}

}  // namespace

CPK7AudioButton::CPK7AudioButton(CPK7BaseWindow* owner, CPK7PopupContainer*, const CQMRect& rect, int sourceDeviceId, const CControlDef& def)
    : CPK7Button(owner, rect, def.m_caption, def.m_id, nullptr, 0, 0),
      m_nType(def.m_type),
      m_nControlID(def.m_id),
      m_nFlags(def.m_flags),
      m_nUniversalCode(def.Value()),
      m_nSourceDeviceID(sourceDeviceId) {
    const LayoutButtonFace face = LayoutButtonFaceOf(def, kTransportPictures, kRemoteCoordinates);
    SetPicture(face.pictureSet, face.picture);
    SetLabel(face.caption);
    bool latched = false;
    if (m_nType == kLayoutToggle && ToggleState(m_nControlID, &latched)) SetLatched(latched, false);
    // The button's present corner and font sizes go into the look, so this must come before the
    // setters below.
    const LayoutButtonLook look = LayoutButtonLookOf(def, rect, {0, 0xFFFFFF, CornerSize(), FontSize()});
    SetColors(look.background, look.textColour);
    SetCornerSize(look.cornerSize);
    SetFontSize(look.fontSize);
}

// The type is tested before the flag, so a channel or toggle that also carries the universal flag
// keeps its own branch. Channels and toggles act on release, a plain button on press, and a
// universal code is sent for both.
void CPK7AudioButton::OnPress(bool down) {
    CPK7Device* device = Device();
    CAudioZone* zone = device ? device->CurrentZone() : nullptr;
    if (!zone) return;
    if (m_nType == kLayoutTVChannel) {
        if (down) return;
        CPK7ServerClient client;
        CQMMSG record(0, kTVChannelRecord);
        record.PutInt(m_nSourceDeviceID);
        record.PutInt(m_nControlID);
        client.DeliverRecord(&record);
    } else if (m_nType == kLayoutToggle) {
        if (down) return;
        // The latch flips first and its new value is sent: an unlatched button reports 1.
        SetLatched(!IsLatched(), true);
        CAudioServer::Instance()->ProcessToggleState(m_nControlID, zone->ID(), IsLatched() ? 1 : 0, nullptr, 1);
    } else if (m_nFlags & kLayoutUniversalFlag) {
        if (CAudioZoneCtlr* controller = zone->Controller()) controller->ExecuteUniversal(zone, m_nUniversalCode, down ? kUniversalPressed : kUniversalReleased);
    } else if (down) {
        CEventServer::RegisterEvent(m_nControlID, kLayoutButtonEvent, zone->ID());
    }
}

void CPK7AudioButton::Tick() {
    CPK7Button::Tick();
    // The base tick runs for every type; beyond it, toggles alone go on, at most once in 500 ms.
    if (m_nType != kLayoutToggle || m_timer.Elapsed() < kRefreshMs) return;
    m_timer.Restart();
    bool latched = false;
    // A control the server does not find keeps its last latch.
    if (ToggleState(m_nControlID, &latched)) SetLatched(latched, true);
}
