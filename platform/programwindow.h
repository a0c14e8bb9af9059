#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/display.h"
#include "platform/windowmessage.h"

// The program's windows and its one message queue. Messages posted inside the program wait in
// memory; another program posts to a window by its class name, through a datagram socket in
// RootFolder()/run/ that is open while a window of that class exists, and only the messages the
// window takes from outside get through. A window's pixels are
// registered as its surface (SetWindowSurface), so its device contexts draw there.
namespace platform {

struct WindowMessage {
    WindowHandle window = nullptr;
    std::uint32_t message = 0;
    std::uint64_t wParam = 0;
    std::int64_t lParam = 0;
};

// A point packed as a pen message carries it: x in the low, y in the high 16 bits.
constexpr std::int64_t PackPoint(int x, int y) {
    return static_cast<std::int64_t>((static_cast<std::uint32_t>(y & 0xFFFF) << 16) | static_cast<std::uint32_t>(x & 0xFFFF));
}
constexpr int PointX(std::int64_t lParam) { return static_cast<std::int16_t>(lParam & 0xFFFF); }
constexpr int PointY(std::int64_t lParam) { return static_cast<std::int16_t>((lParam >> 16) & 0xFFFF); }

// Makes the window and sends it kWmCreate before returning; null when the window cannot be made.
// outsideMessages: what other programs may post to it.
WindowHandle CreateProgramWindow(const std::string& className, WindowProcedure procedure, int width, int height,
                                 std::vector<std::uint32_t> outsideMessages);
// Ends the window: its pixels, its outside queue and the messages still posted to it go.
void DestroyProgramWindow(WindowHandle window);
bool IsProgramWindow(WindowHandle window);

// Calls the window's procedure at once; 0 for a window that does not exist.
std::int64_t SendWindowMessage(WindowHandle window, std::uint32_t message, std::uint64_t wParam, std::int64_t lParam);
bool PostWindowMessage(WindowHandle window, std::uint32_t message, std::uint64_t wParam, std::int64_t lParam);
// The quit message comes once every message posted before it has been taken.
void PostQuitMessage(int exitCode);

// Takes the next message without waiting: the program's own, then those from other programs,
// then a requested quit. False when nothing waits.
bool PeekWindowMessage(WindowMessage& out);
// True when any message waits.
bool HasWaitingMessages();
std::int64_t DispatchWindowMessage(const WindowMessage& message);
std::int64_t DefaultWindowProcedure(WindowHandle window, std::uint32_t message, std::uint64_t wParam,
                                    std::int64_t lParam);

// From any program: posts to the window of that class; false when none is open.
bool PostToWindowClass(const std::string& className, std::uint32_t message, std::uint64_t wParam, std::int64_t lParam);

}  // namespace platform
