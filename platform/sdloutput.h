#pragma once
#include <memory>

#include "platform/displayoutput.h"
#include "platform/namedevent.h"

struct SDL_Window;

namespace platform {

// A window on the desktop that shows the front surface; the left mouse button is the pen.
// After every picture it signals the frame event, as the panel's display controller does.
class SdlOutput : public DisplayOutput {
public:
    // Null when SDL cannot open a window (no display to talk to).
    static std::shared_ptr<SdlOutput> Open(int width, int height);
    ~SdlOutput() override;

    void Present(const Surface& front) override;
    bool Screenshot(const Surface& front, const std::string& pngPath) override;
    bool NextPenEvent(PenEvent& event) override;

private:
    explicit SdlOutput(SDL_Window* window) : m_pWindow(window) {}

    SDL_Window* m_pWindow;
    std::unique_ptr<NamedEvent> m_pSyncEvent;
    bool m_bPenDown = false;
};

}  // namespace platform
