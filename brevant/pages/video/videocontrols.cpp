#include "brevant/pages/video/videoinputwnd.h"
#include "brevant/ui/controlfactory.h"

namespace {

CQMWindow* MakeVideoInputWnd(CControlArgs& a) { return new CVideoInputWnd(a.parent, a.rect); }

}  // namespace

void RegisterVideoControls() {
    RegisterControlTypes({194}, {MakeVideoInputWnd, CControlType::Format::kDefinition, false});
}
