#include "drivers/pk7drv/pk7audiobutton.h"

#include <algorithm>

#include "common/qmmsg.h"
#include "drivers/pk7drv/pk7audiocontrol.h"
#include "drivers/pk7drv/pk7device.h"
#include "drivers/pk7drv/pk7serverclient.h"
#include "varkel/audio/audioserver.h"
#include "varkel/audio/audiozone.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/audio/tunerserver.h"
#include "varkel/house/controldef.h"
#include "varkel/house/eventserver.h"

namespace {

constexpr int kToggle = 125;
constexpr int kTVChannel = 192;
constexpr int kTransportPictures = 2;
constexpr int kInterfacePictures = 8;
constexpr int kSizedPicture = 22;
constexpr int kUniversal = 0x10;
constexpr int kThemeRadius = 0x20;
constexpr int kPressed = 0x4000;
constexpr int kReleased = 0x8000;
constexpr int kButtonEvent = 2268;
constexpr std::int16_t kTVChannelRecord = 16018;
constexpr std::uint32_t kRefreshMs = 500;

// "name_width_height": the picture the resource build made at the control's size.
CQMString SizedPicture(const CQMString& name, const CControlDef& def) {
    CQMString size;
    size.Format("_%d_%d", def.DX(kRemoteCoordinates), def.DY(kRemoteCoordinates));
    CQMString picture = name;
    picture += static_cast<const char16_t*>(size);
    return picture;
}

struct Face {
    int set = kTransportPictures;
    CQMString picture;
    CQMString caption;
};

Face FaceOf(const CControlDef& def) {
    Face face{kTransportPictures, CQMString(), def.m_caption};
    if (def.StyleByte() == kSizedPicture) {
        face = {kInterfacePictures, SizedPicture(def.m_text2, def), CQMString()};
    } else if (def.StyleByte() != 0) {
        face.caption = CQMString();
        face.picture.Format("%d", def.StyleByte());
    }
    CQMString station;
    if (def.m_type == kTVChannel && CTunerServer::TVStationByID(def.m_id, &station)) {
        face.set = kInterfacePictures;
        face.picture = SizedPicture(station, def);
    }
    return face;
}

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
    const Face face = FaceOf(def);
    SetPicture(face.set, face.picture);
    SetLabel(face.caption);
    bool latched = false;
    if (m_nType == kToggle && ToggleState(m_nControlID, &latched)) SetLatched(latched, false);
    SetColors((m_nFlags & CControlDef::kThemeColors) ? 0 : def.m_faceColor,
              (m_nFlags & CControlDef::kThemeTextColor) ? 0xFFFFFF : def.m_textColor);
    if (!(m_nFlags & kThemeRadius)) SetCornerSize(def.m_cornerRadius);
    if (!(m_nFlags & CControlDef::kThemeFontSize)) SetFontSize(def.m_fontSize);
    SetFontSize(std::clamp(FontSize(), 12, 40));
    SetCornerSize(std::max(0, std::min({CornerSize(), rect.width / 2 - 1, rect.height / 2 - 1})));
}

void CPK7AudioButton::OnPress(bool down) {
    CPK7Device* device = Device();
    CAudioZone* zone = device ? device->CurrentZone() : nullptr;
    if (!zone) return;
    if (m_nType == kTVChannel) {
        if (down) return;
        CPK7ServerClient client;
        CQMMSG record(0, kTVChannelRecord);
        record.PutInt(m_nSourceDeviceID);
        record.PutInt(m_nControlID);
        client.DeliverRecord(&record);
    } else if (m_nType == kToggle) {
        if (down) return;
        SetLatched(!IsLatched(), true);
        CAudioServer::Instance()->ProcessToggleState(m_nControlID, zone->ID(), IsLatched() ? 1 : 0, nullptr, 1);
    } else if (m_nFlags & kUniversal) {
        if (CAudioZoneCtlr* controller = zone->Controller()) controller->ExecuteUniversal(zone, m_nUniversalCode, down ? kPressed : kReleased);
    } else if (down) {
        CEventServer::RegisterEvent(m_nControlID, kButtonEvent, zone->ID());
    }
}

void CPK7AudioButton::Tick() {
    CPK7Button::Tick();
    if (m_nType != kToggle || m_timer.Elapsed() < kRefreshMs) return;
    m_timer.Restart();
    bool latched = false;
    if (ToggleState(m_nControlID, &latched)) SetLatched(latched, true);
}
