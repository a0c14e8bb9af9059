#pragma once
#include <deque>
#include <memory>

#include "platform/displayoutput.h"
#include "platform/namedevent.h"

struct SDL_Window;

namespace platform {

// A window on the desktop that shows the front surface; the left mouse button is the pen, and
// the keyboard the panel's keys (sdlkeymap.h): F1 to F6 press the front keys through their named
// events, as the key driver does, the other keys reach the window. After every picture it
// signals the frame event, as the panel's display controller does.
class SdlOutput : public DisplayOutput {
public:
    // Null when SDL cannot open a window (no display to talk to).
    static std::shared_ptr<SdlOutput> Open(int width, int height);
    ~SdlOutput() override;

    void Present(const Surface& front) override;
    bool Screenshot(const Surface& front, const std::string& pngPath) override;
    bool NextPenEvent(PenEvent& event) override;
    bool NextKeyEvent(KeyEvent& event) override;

    static constexpr int kFrontKeys = 6;

private:
    explicit SdlOutput(SDL_Window* window) : m_pWindow(window) {}
    // Takes the events SDL holds into the queues of pen and key events.
    void Pump();
    void OnKey(bool down, std::int32_t key, std::uint16_t modifiers, bool repeated);
    void SetFrontKey(int key, bool down);

    SDL_Window* m_pWindow;
    std::unique_ptr<NamedEvent> m_pSyncEvent;
    std::unique_ptr<NamedEvent> m_frontKeys[kFrontKeys];
    bool m_bPenDown = false;
    std::deque<PenEvent> m_pens;
    std::deque<KeyEvent> m_keys;
};

}  // namespace platform
