#include "drivers/pk7drv/pk7scenebutton.h"

#include "drivers/devicepages/scenebuttons.h"
#include "varkel/lighting/lightingkeypad.h"
#include "varkel/lighting/lightingscene.h"
#include "varkel/lighting/lightingserver.h"

namespace {

CQMString LabelOf(const CLightingScene* scene) { return scene ? scene->Button().Name() : CQMString(); }

}  // namespace

CPK7SceneButton::CPK7SceneButton(CPK7BaseWindow* owner, const CQMRect& rect, int keypadId, CLightingScene* scene)
    : CPK7Button(owner, rect, LabelOf(scene), 0, nullptr, 0, 0),
      m_nKeypadID(scene ? keypadId : kNone),
      m_nSceneID(scene ? scene->ID() : kNone) {
    if (Label().CompareNoCase(CQMString("RAISE")) == 0) {
        SetPicture(kSystemFile, CQMString("UP"));
        SetLabel(CQMString());
    } else if (Label().CompareNoCase(CQMString("LOWER")) == 0) {
        SetPicture(kSystemFile, CQMString("DOWN"));
        SetLabel(CQMString());
    }
    if (!scene) return;
    scene->Sinks().AddSink(static_cast<CObjectSink*>(this));
    SetLatched(scene->IsActive(), false);
}

CPK7SceneButton::~CPK7SceneButton() {
    if (CLightingScene* scene = FindScene()) scene->Sinks().RemoveSink(static_cast<CObjectSink*>(this));
}

CLightingScene* CPK7SceneButton::FindScene() const {
    CLightingKeypad* keypad = m_nKeypadID == kNone ? nullptr : CLightingServer::KeypadByID(m_nKeypadID);
    return keypad ? keypad->SceneByID(m_nSceneID) : nullptr;
}

void CPK7SceneButton::OnPress(bool down) {
    CLightingScene* scene = FindScene();
    if (scene) RunScene(*scene, down);
}

int CPK7SceneButton::NotifyState(int, int active) {
    const bool on = active != 0;
    if (on != IsLatched()) {
        SetLatched(on, false);
        m_bChanged = true;
    }
    return 1;
}

void CPK7SceneButton::Tick() {
    if (m_bChanged) {
        m_bChanged = false;
        Redraw();
    }
    CPK7Button::Tick();
}
