#include "brevant/pages/video/resolutionselector.h"

#include "brevant/frame/cameraregistry.h"
#include "brevant/ui/fontfitter.h"
#include "brevant/ui/qmpushbutton.h"
#include "common/serversend.h"

namespace {

constexpr const char* kTexts[] = {"Low", "Med", "High"};

}  // namespace

CResolutionSelector::CResolutionSelector(CQMWindow* parent, int cameraId, const CQMRect& rect)
    : CButtonStrip(parent, rect, kLevels, 0), m_nCameraId(cameraId) {
    for (int i = 0; i < kLevels; ++i) {
        CQMString text(kTexts[i], "Video Resolution");
        text.MakeUpper();
        m_buttons[i] = AddPushButton(i, kLevels, kCommandBase + i, CQMString(""), 0, text);
    }
    CFontFitter fitter(nullptr);
    fitter.FitChildren(this, 4, -1);
    RegisterResolutionSelector(this, cameraId);
}

CResolutionSelector::~CResolutionSelector() { UnregisterResolutionSelector(this); }

int CResolutionSelector::GetSelectedLevel() const {
    for (int i = 0; i < kLevels; ++i)
        if (m_buttons[i] && m_buttons[i]->IsSelected()) return i;
    return -1;
}

void CResolutionSelector::SelectLevel(int level, int animate) {
    for (int i = 0; i < kLevels; ++i)
        if (m_buttons[i]) m_buttons[i]->SetSelected(i == level ? 1 : 0, 0, animate);
}

void CResolutionSelector::OnSizeClassChanged(int level) { SelectLevel(level, m_bDrawn); }

CQMWindow* CResolutionSelector::SendCommand(int id) {
    const int level = id - kCommandBase;
    if (level < 0 || level >= kLevels) return this;
    SelectLevel(level, 1);
    SendInts(0, kMsgResolution, {m_nCameraId, level});
    return this;
}
