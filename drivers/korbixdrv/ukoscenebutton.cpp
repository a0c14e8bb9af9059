#include "drivers/korbixdrv/ukoscenebutton.h"

#include "drivers/devicepages/scenebuttons.h"
#include "varkel/lighting/lightingscene.h"

CUKOSceneButton::CUKOSceneButton(CUKOQM& keypad, const CQMRect& rect, CLightingScene& scene)
    : CUKOButton(&keypad, rect, scene.Button().Name(), nullptr, 0, nullptr), m_scene(scene), m_nActive(scene.IsActive() ? 1 : 0) {
    m_scene.Sinks().AddSink(static_cast<CObjectSink*>(this));
    SetLatched(m_nActive != 0, false);
}

CUKOSceneButton::~CUKOSceneButton() { m_scene.Sinks().RemoveSink(static_cast<CObjectSink*>(this)); }

void CUKOSceneButton::OnPress(bool down) { RunScene(m_scene, down); }

int CUKOSceneButton::NotifyState(int, int active) {
    m_nActive = active != 0 ? 1 : 0;
    return 1;
}

void CUKOSceneButton::Tick() {
    if (const bool active = m_nActive != 0; active != IsLatched()) SetLatched(active, true);
    CUKOButton::Tick();
}
