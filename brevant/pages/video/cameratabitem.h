#pragma once

#include "common/qmstring.h"

class CTabItem;

// One entry of the controller's camera list, kept beside the tab item that shows its tile.
class CCameraTabItem {
public:
    // entry flags
    static constexpr int kHasAudio = 0x08;
    static constexpr int kLayoutPage = 0x10;
    static constexpr int kStepControl = 0x80;
    static constexpr int kPresets = 0x100;
    static constexpr int kThirdStep = 0x400;
    // options
    static constexpr int kMediumSize = 0x04;
    static constexpr int kSmallSize = 0x08;
    static constexpr int kNoResolution = 0x10;
    static constexpr int kNoPageView = 0x20;
    static constexpr int kSizeByHeight = 0x40;
    static constexpr int kRecorder = 0x80;

    bool IsLayoutPage() const { return (flags & kLayoutPage) != 0; }
    bool HasRecorder() const { return (options & kRecorder) != 0; }

    CTabItem* item = nullptr;  // the tile to redraw
    int cameraId = -1;
    int flags = 0;
    int options = 0;
    CQMString name;
};
