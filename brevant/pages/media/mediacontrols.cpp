#include "brevant/pages/media/mediacontrols.h"

#include "brevant/pages/media/volumewnd.h"
#include "brevant/ui/controlfactory.h"

namespace {

CQMWindow* MakeVolumeWnd(CControlArgs& a) {
    return new CVolumeWnd(a.parent, a.rect, a.def.m_variant, a.caption, a.fontSize, a.textColor, a.faceColor,
                          a.def.m_id);
}

}  // namespace

void RegisterMediaControls() { RegisterControlTypes({151}, {MakeVolumeWnd}); }
