#pragma once
#include <cstdint>

#include "brevant/ui/qm3dbutton.h"

// A layout button for one lighting scene: a tap calls the scene up, holding it until its glow
// completes saves the levels the scene's loads have now.
class CSceneButton : public CQM3DButton {
public:
    static constexpr int kType = 200;

    CSceneButton(CQMWindow* parent, const CQMRect& rect, std::int32_t sceneId, const CQMString& caption);

    // Every command goes to the controller as an operation of the scene.
    CQMWindow* SendCommand(int id) override;

private:
    std::int32_t m_nSceneId;
};
