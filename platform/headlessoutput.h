#pragma once
#include <string>

#include "platform/displayoutput.h"

namespace platform {

// A display without a screen: the front surface is the picture; nothing ever touches it. When
// the environment names a file in QM_SCREENSHOT, every presented picture is written there as a
// PNG (replaced whole, so a reader never sees half a file).
class HeadlessOutput : public DisplayOutput {
public:
    void Present(const Surface& front) override;
    bool Screenshot(const Surface& front, const std::string& pngPath) override;
    bool NextPenEvent(PenEvent&) override { return false; }
};

}  // namespace platform
