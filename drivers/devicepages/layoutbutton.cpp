#include "drivers/devicepages/layoutbutton.h"

#include <algorithm>

#include "drivers/devicepages/layoutcontrols.h"
#include "varkel/audio/audioserver.h"
#include "varkel/audio/audiosource.h"
#include "varkel/audio/audiozone.h"
#include "varkel/audio/audiozonectlr.h"
#include "varkel/audio/tunerserver.h"
#include "varkel/house/controldef.h"

namespace {

constexpr int kInterfacePictures = 8;
constexpr int kSizedPicture = 22;
constexpr int kThemeCorner = 0x20;

// "name_width_height": the picture the resource build made at the control's size.
CQMString SizedPicture(const CQMString& name, const CControlDef& def, int coordinates) {
    CQMString size;
    size.Format("_%d_%d", def.DX(coordinates), def.DY(coordinates));
    CQMString picture = name;
    picture += static_cast<const char16_t*>(size);
    return picture;
}

}  // namespace

LayoutButtonFace LayoutButtonFaceOf(const CControlDef& def, int transportSet, int pictureCoordinates) {
    LayoutButtonFace face{transportSet, CQMString(), def.m_caption, false};
    if (def.StyleByte() == kSizedPicture) {
        face = {kInterfacePictures, SizedPicture(def.m_text2, def, pictureCoordinates), CQMString(), false};
    } else if (def.StyleByte() != 0) {
        face.caption = CQMString();
        face.picture.Format("%d", def.StyleByte());
    }
    CQMString station;
    if (def.m_type == kLayoutTVChannel && CTunerServer::TVStationByID(def.m_id, &station)) {
        face.pictureSet = kInterfacePictures;
        face.picture = SizedPicture(station, def, pictureCoordinates);
        face.station = true;
    }
    return face;
}

LayoutButtonLook LayoutButtonLookOf(const CControlDef& def, const CQMRect& rect, const LayoutButtonLook& own) {
    LayoutButtonLook look = own;
    if (!(def.m_flags & CControlDef::kThemeColors)) look.background = def.m_faceColor;
    look.textColour = LayoutControlTextColour(def);
    if (!(def.m_flags & kThemeCorner)) look.cornerSize = def.m_cornerRadius;
    look.cornerSize = std::max(0, std::min({look.cornerSize, rect.width / 2 - 1, rect.height / 2 - 1}));
    look.fontSize = LayoutControlFontSize(def, own.fontSize);
    return look;
}

CAudioInterface* ActiveSourceInterface(const CAudioZone* zone) {
    const CAudioZoneCtlr* controller = zone ? zone->Controller() : nullptr;
    const CAudioSource* source = controller ? controller->SourceByID(zone->ActiveSourceID()) : nullptr;
    CAudioServer* audio = CAudioServer::Instance();
    return source && audio ? audio->InterfaceByID(source->InterfaceID()) : nullptr;
}
