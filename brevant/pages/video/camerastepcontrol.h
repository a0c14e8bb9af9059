#pragma once
#include <cstdint>

#include "brevant/frame/videowndlistener.h"
#include "brevant/ui/buttonstrip.h"

// Minus and plus buttons that step a camera function, and with entry flag 0x400 a third button
// in front of them.
class CCameraStepControl : public CButtonStrip, public CVideoWndListener {
public:
    static constexpr std::int16_t kMsgStep = 6065;
    static constexpr std::int16_t kMsgThird = 6071;
    static constexpr int kCommandMinus = 1000;
    static constexpr int kCommandPlus = 1001;
    static constexpr int kCommandThird = 1002;
    static constexpr int kThirdButton = 0x400;

    CCameraStepControl(CQMWindow* parent, int cameraId, const CQMRect& rect, int entryFlags);
    CQMWindow* SendCommand(int id) override;

private:
    int m_nCameraId;
};
