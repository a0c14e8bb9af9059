/*
 * Turns a layout definition into a button and its touch into one of three kinds of output, chosen
 * in OnPress by control type first and universal flag second. The constructor copies what a touch
 * will need out of the definition, so the definition itself is not kept. The base class gets no
 * target page or listener, and OnPress replaces the base routing altogether.
 */
#include "drivers/korbixdrv/ukoaudiobutton.h"

#include "common/qmmsg.h"
#include "drivers/devicepages/layoutbutton.h"
#include "drivers/devicepages/layoutcontrols.h"
#include "drivers/korbixdrv/ukoqm.h"
#include "drivers/korbixdrv/ukoserverclient.h"
#include "varkel/audio/audiozone.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/house/controldef.h"
#include "varkel/house/eventserver.h"

namespace {

constexpr int kTransportPictures = 3;
// The sized pictures are named by the control's size as the keypads' pictures read it.
constexpr int kPictureCoordinates = 7;
constexpr std::uint32_t kStationBackground = 0x201818;

}  // namespace

// Works out the face once and hands it to the private constructor, since the base class already
// needs the picture before the body uses the caption.
CUKOAudioButton::CUKOAudioButton(CUKOQM* keypad, const CQMRect& rect, int sourceDeviceId, const CControlDef& def)
    : CUKOAudioButton(keypad, rect, sourceDeviceId, def, LayoutButtonFaceOf(def, kTransportPictures, kPictureCoordinates)) {}

CUKOAudioButton::CUKOAudioButton(CUKOQM* keypad, const CQMRect& rect, int sourceDeviceId, const CControlDef& def,
                                 const LayoutButtonFace& face)
    : CUKOButton(keypad, rect, face.pictureSet, face.picture, nullptr, def.m_id, nullptr),
      m_nType(def.m_type),
      m_nControlID(def.m_id),
      m_nFlags(def.m_flags),
      m_nUniversalCode(def.Value()),
      m_nSourceDeviceID(sourceDeviceId) {
    SetLabel(face.caption);
    // The base is built by now, so its colours, corner and font size go in as the starting look; a
    // station face replaces just the background.
    const LayoutButtonLook own{face.station ? kStationBackground : Background(), TextColour(), CornerSize(), FontSize()};
    const LayoutButtonLook look = LayoutButtonLookOf(def, rect, own);
    SetColours(look.background, look.textColour);
    SetCornerSize(look.cornerSize);
    SetFontSize(look.fontSize);
}

void CUKOAudioButton::OnPress(bool down) {
    CAudioZone* zone = Keypad() ? Keypad()->Zone() : nullptr;
    if (!ActiveSourceInterface(zone)) return;
    if (m_nType == kLayoutTVChannel) {
        // A channel is sent on the touch alone; the release would otherwise send it a second time.
        if (!down) return;
        CUKOServerClient client;
        CQMMSG record(0, kTVChannelRecord);
        record.PutInt(m_nSourceDeviceID);
        record.PutInt(m_nControlID);
        client.DeliverRecord(&record);
    } else if (m_nFlags & kLayoutUniversalFlag) {
        // The zone's controller sends the codes of the source it plays.
        if (CAudioZoneCtlr* controller = zone->Controller()) controller->ExecuteUniversal(zone, m_nUniversalCode, down ? kUniversalPressed : kUniversalReleased);
    } else if (down) {
        CEventServer::RegisterEvent(m_nControlID, kLayoutButtonEvent, zone->ID());
    }
}
