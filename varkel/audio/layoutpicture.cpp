/*
 * Chooses the picture name by control type, asking the tuner server first for a station and using
 * the control's own text as its fallback.
 */
#include "varkel/audio/layoutpicture.h"

#include "varkel/audio/tunerserver.h"
#include "varkel/house/controldef.h"

namespace {

constexpr int kIconButton = 124, kIconToggle = 125, kTVStation = 192;
constexpr int kIconVariant = 22;

}  // namespace

std::optional<CQMString> LayoutPictureName(const CControlDef& control) {
    if (control.m_type == kTVStation) {
        CQMString station;
        return CTunerServer::TVStationByID(control.m_id, &station) ? station : control.m_text2;
    }
    // A match returns the second text even when it is empty, so a filled optional does not promise
    // a usable name.
    if ((control.m_type == kIconButton || control.m_type == kIconToggle) && control.m_style2 == kIconVariant) return control.m_text2;
    return std::nullopt;
}
