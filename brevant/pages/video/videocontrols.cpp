/*
 * Makes the windows for the layout's video and picture controls. RegisterVideoControls ties type
 * numbers to maker functions; a maker reads the control's definition and rectangle from
 * CControlArgs and returns a new window under the given parent. The makers share no state.
 */
#include "brevant/pages/video/videocontrols.h"

#include "brevant/frame/cameraregistry.h"
#include "brevant/pages/video/picview.h"
#include "brevant/pages/video/resolutionselector.h"
#include "brevant/pages/video/videoinputwnd.h"
#include "brevant/pages/video/videopageview.h"
#include "brevant/pages/video/videownd.h"
#include "brevant/ui/controlfactory.h"

namespace {

constexpr int kVideoBorder = 1;

CQMWindow* MakeVideoInputWnd(CControlArgs& a) { return new CVideoInputWnd(a.parent, a.rect); }

// The picture takes the control's size (16n x 12n under edge-width bit 0x20) inside a 1-pixel
// border.
CQMWindow* MakeVideoWnd(CControlArgs& a) {
    int width = a.rect.width, height = a.rect.height;
    // Adjusts width and height in place, so it must come before the border is added: a fitted 320
    // x 240 picture gets a 322 x 242 window.
    FitVideoSize(width, height, a.edgeWidth);
    const CQMRect rect{a.rect.x, a.rect.y, width + 2 * kVideoBorder, height + 2 * kVideoBorder};
    // Variants count from 1 in the definition and from 0 in the window.
    return new CVideoWnd(a.parent, rect, width, height, nullptr, kVideoBorder, a.def.m_id, a.def.m_variant - 1, 1);
}

CQMWindow* MakeResolutionSelector(CControlArgs& a) { return new CResolutionSelector(a.parent, a.def.m_id, a.rect); }

// A named picture takes its name from the second text; the others show the source of the id.
CQMWindow* MakePictureControl(CControlArgs& a) {
    const int type = a.def.m_type;
    // A control gets a name or an id, not both: the named type passes id 0, the others an empty
    // name.
    const int named = type == CPictureControl::kTypeNamed;
    auto* control = new CPictureControl(a.parent, a.rect, named ? a.def.m_text2 : CQMString(""), type,
                                        named ? 0 : a.def.m_id, a.edgeWidth > 0);
    control->SetCornerRadius(a.cornerRadius);
    return control;
}

CQMWindow* MakeVideoPageView(CControlArgs& a) {
    return new CVideoPageView(a.parent, nullptr, a.rect, a.def.m_id, a.def.m_variant - 1);
}

}  // namespace

void RegisterVideoControls() {
    RegisterControlTypes({128}, {MakeVideoWnd, CControlType::Format::kDefinition, false});
    RegisterControlTypes({132}, {MakeResolutionSelector});
    RegisterControlTypes({182}, {MakeVideoPageView});
    // One maker serves all three types and tells them apart by m_type.
    RegisterControlTypes({CPictureControl::kTypeNamed, CPictureControl::kTypeSource, CPictureControl::kTypeLinked},
                         {MakePictureControl});
    RegisterControlTypes({194}, {MakeVideoInputWnd, CControlType::Format::kDefinition, false});
}
