#pragma once
#include "drivers/pk7drv/pk7button.h"
#include "varkel/runtime/objectsink.h"

class CLightingScene;

// A button of the lights page that runs one scene of a lighting keypad and stays latched while
// the scene is active. It follows the scene as its object sink and finds it again by its ids
// (kNone without a scene) whenever it acts, as the keypad may go meanwhile.
class CPK7SceneButton : public CPK7Button, public CObjectSink {
public:
    static constexpr int kNone = 0x7fff;
    static constexpr int kSystemFile = 3;

    CPK7SceneButton(CPK7BaseWindow* owner, const CQMRect& rect, int keypadId, CLightingScene* scene);
    ~CPK7SceneButton() override;

    void OnPress(bool down) override;
    void Tick() override;
    using CObjectSink::NotifyState;
    // The scene became active (1) or not (0); the next tick draws it.
    int NotifyState(int sender, int active) override;

private:
    CLightingScene* FindScene() const;

    int m_nKeypadID;
    int m_nSceneID;
    bool m_bChanged = false;
};
