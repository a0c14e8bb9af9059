#pragma once
#include <cstdint>

#include "brevant/frame/videowndlistener.h"
#include "brevant/ui/buttonstrip.h"

class CQMPushButton;

// Three buttons that ask the controller for a camera's low, medium or high resolution, and
// show the size class the camera's pictures come in.
class CResolutionSelector : public CButtonStrip, public CVideoWndListener {
public:
    static constexpr std::int16_t kMsgResolution = 6031;
    static constexpr int kCommandBase = 1000;
    static constexpr int kLevels = 3;

    CResolutionSelector(CQMWindow* parent, int cameraId, const CQMRect& rect);
    ~CResolutionSelector() override;

    CQMPushButton* GetButton(int level) const { return level >= 0 && level < kLevels ? m_buttons[level] : nullptr; }
    // -1 when none is selected.
    int GetSelectedLevel() const;
    void OnSizeClassChanged(int level) override;
    CQMWindow* SendCommand(int id) override;

private:
    void SelectLevel(int level, int animate);

    int m_nCameraId;
    CQMPushButton* m_buttons[kLevels] = {};
};
