#pragma once
#include <atomic>

#include "drivers/korbixdrv/ukobutton.h"
#include "varkel/runtime/objectsink.h"

class CLightingScene;

// A button of the keypad's lights page that runs one lighting scene, labelled with the scene's
// button name and latched while the scene is active. It keeps the scene itself, as the keypad
// keeps its lighting keypads.
class CUKOSceneButton : public CUKOButton, public CObjectSink {
public:
    CUKOSceneButton(CUKOQM& keypad, const CQMRect& rect, CLightingScene& scene);
    ~CUKOSceneButton() override;

    void OnPress(bool down) override;
    // The scene became active (1) or not (0), on the thread that changed it: the keypad's next
    // idle pass draws the button.
    using CObjectSink::NotifyState;
    int NotifyState(int sender, int active) override;
    void Tick() override;

private:
    CLightingScene& m_scene;
    std::atomic<int> m_nActive;
};
