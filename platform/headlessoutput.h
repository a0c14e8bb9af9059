#pragma once
#include <string>

#include "platform/displayoutput.h"

namespace platform {

// A display without a screen: the front surface is the picture. When the environment names a
// file in QM_SCREENSHOT, every presented picture is written there as a PNG (replaced whole, so a
// reader never sees half a file). When it names a queue in QM_TOUCH, what another program posts
// there (PostTouch) is the screen's touch, shared by the program's headless displays; else
// nothing ever touches it.
class HeadlessOutput : public DisplayOutput {
public:
    void Present(const Surface& front) override;
    bool Screenshot(const Surface& front, const std::string& pngPath) override;
    bool NextPenEvent(PenEvent& event) override;
};

// From any program: a touch on the headless screen of the program whose QM_TOUCH is queue,
// stamped now unless it carries its time.
bool PostTouch(const std::string& queue, const PenEvent& event);

// How long a finger's tap holds the screen.
constexpr std::uint32_t kTapHoldMs = 80;

// A press and its release kTapHoldMs later, both posted at once.
bool PostTap(const std::string& queue, int x, int y);

}  // namespace platform
