#pragma once
#include "platform/displayoutput.h"

namespace platform {

// A display without a screen: the front surface is the picture; nothing ever touches it.
class HeadlessOutput : public DisplayOutput {
public:
    void Present(const Surface&) override {}
    bool Screenshot(const Surface& front, const std::string& pngPath) override;
    bool NextPenEvent(PenEvent&) override { return false; }
};

}  // namespace platform
