#pragma once
#include <cstdint>
#include <string>

namespace platform {

class Surface;

// Touch input: the mouse stands in for the pen.
struct PenEvent {
    enum class Kind { Down, Move, Up };
    Kind kind = Kind::Down;
    int x = 0;
    int y = 0;
    // The tick when the finger did it: a busy loop may take a press and its release in one pass,
    // and what a tap is (how long the finger stayed) must not depend on that.
    std::uint32_t time = 0;
};

// A key of the keyboard as the panel's window takes it: a Windows virtual key pressed or released,
// or a character typed.
struct KeyEvent {
    enum class Kind { Down, Up, Char };
    Kind kind = Kind::Down;
    int code = 0;
};

// Where the front surface of the display goes: memory only, or a window on the screen.
class DisplayOutput {
public:
    virtual ~DisplayOutput() = default;
    virtual void Present(const Surface& front) = 0;
    // Writes what the screen shows as a PNG file.
    virtual bool Screenshot(const Surface& front, const std::string& pngPath) = 0;
    // Moves window events along; true with a pen event when one is waiting.
    virtual bool NextPenEvent(PenEvent& event) = 0;
    // The next key event; a screen without a keyboard has none.
    virtual bool NextKeyEvent(KeyEvent&) { return false; }
};

}  // namespace platform
