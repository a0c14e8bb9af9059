#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/display.h"
#include "platform/threadmessage.h"
#include "platform/windowmessage.h"

// The program's top-level windows and its one message queue, in place of the original window
// system. A window has a class name, a title, a visible flag and client pixels, registered as its
// surface (SetWindowSurface) so its device contexts draw there, and shown through SDL2 when
// there is a screen. Messages posted inside the program wait in memory; another program finds a
// window by class and title and posts to it by class name, through a datagram socket in
// RootFolder()/run/ that is open while the window lives, and only the messages the window takes
// from outside get through.
namespace platform {

struct WindowMessage {
    WindowHandle window = nullptr;
    std::uint32_t message = 0;
    std::uint64_t wParam = 0;
    std::int64_t lParam = 0;
    int senderProcessId = 0;  // 0: from this program
    std::uint32_t time = 0;   // the screen's input: the tick it happened; 0: when handled
};

// What one program does to another's window: carried like a posted message and applied by the
// receiving program's window stand-in itself, never by its procedure.
enum class WindowControl : std::uint32_t { Hide, Show, TopMost, Focus };

// Where a window lies on the screen and whether it stays above the others.
struct WindowPlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool topMost = false;
};

// A point packed as a pen message carries it: x in the low, y in the high 16 bits.
constexpr std::int64_t PackPoint(int x, int y) {
    return static_cast<std::int64_t>((static_cast<std::uint32_t>(y & 0xFFFF) << 16) | static_cast<std::uint32_t>(x & 0xFFFF));
}
constexpr int PointX(std::int64_t lParam) { return static_cast<std::int16_t>(lParam & 0xFFFF); }
constexpr int PointY(std::int64_t lParam) { return static_cast<std::int16_t>((lParam >> 16) & 0xFFFF); }

class ProgramWindow {
public:
    // Sends the window kWmCreate before returning; null when it cannot be made.
    // outsideMessages: what other programs may post to it.
    static std::unique_ptr<ProgramWindow> Create(const std::string& className, std::u16string_view title, int width,
                                                 int height, WindowProcedure procedure,
                                                 std::vector<std::uint32_t> outsideMessages,
                                                 DisplayBackEnd backEnd = DisplayBackEnd::Headless);
    // Its pixels, its outside queue, its title and the messages still posted to it go.
    ~ProgramWindow();
    ProgramWindow(const ProgramWindow&) = delete;
    ProgramWindow& operator=(const ProgramWindow&) = delete;

    WindowHandle Handle() { return this; }
    const std::u16string& Title() const { return m_title; }
    void SetTitle(std::u16string_view title);
    int ClientWidth() const { return m_pPixels->Width(); }
    int ClientHeight() const { return m_pPixels->Height(); }

    void Show(bool visible);
    bool IsVisible() const { return m_bVisible; }
    // Placement and focus as other programs see them; the client pixels keep their size.
    void SetPlacement(const WindowPlacement& placement) { m_placement = placement; }
    const WindowPlacement& Placement() const { return m_placement; }
    void SetFocused(bool focused) { m_bFocused = focused; }
    bool IsFocused() const { return m_bFocused; }
    // The client area; painting draws here and Present puts it on the screen.
    std::shared_ptr<Surface> Pixels() const { return m_pPixels; }
    void Present();
    // Drawing straight into the client area (a tile redrawn, a level bar) shows once the program
    // calls this, at most once per pass of its loop; unchanged pixels are not shown again.
    void PresentIfChanged();

    // The procedure at once. The window may be deleted meanwhile.
    std::int64_t Send(std::uint32_t message, std::uint64_t wParam = 0, std::int64_t lParam = 0);
    // Into the program's queue, behind what was posted before.
    bool Post(std::uint32_t message, std::uint64_t wParam = 0, std::int64_t lParam = 0);
    // The next message from outside the program: one another program posted that the window
    // takes, else a pen event of the screen's window. False when none waits.
    bool TakeOutside(WindowMessage& out);
    bool HasOutside();
    // The screen's next pen or key event as the window's message; false when none waits.
    bool TakeScreenInput(WindowMessage& out);

private:
    ProgramWindow(const std::string& className, std::u16string_view title, WindowProcedure procedure,
                  std::vector<std::uint32_t> outsideMessages, std::shared_ptr<Surface> pixels,
                  std::shared_ptr<DisplayOutput> output);
    bool TakesFromOutside(std::uint32_t message) const;
    // True when the message was a window control, now applied.
    bool ApplyControl(const ThreadMessage& message);

    std::string m_className;
    std::u16string m_title;
    WindowProcedure m_procedure;
    std::vector<std::uint32_t> m_outsideMessages;
    ThreadMessageQueue m_outside;
    std::shared_ptr<Surface> m_pPixels;
    std::shared_ptr<DisplayOutput> m_pOutput;
    bool m_bVisible = false;
    bool m_bFocused = false;
    std::uint32_t m_nPresentedChanges = 0;
    WindowPlacement m_placement;
};

bool IsProgramWindow(WindowHandle window);
// This program's own windows: their placement and the focus (false for no such window).
bool PlaceWindow(WindowHandle window, const WindowPlacement& placement);
WindowPlacement GetWindowPlacement(WindowHandle window);
bool ActivateWindow(WindowHandle window);
// Calls the window's procedure at once; 0 for a window that does not exist.
std::int64_t SendWindowMessage(WindowHandle window, std::uint32_t message, std::uint64_t wParam, std::int64_t lParam);
bool PostWindowMessage(WindowHandle window, std::uint32_t message, std::uint64_t wParam, std::int64_t lParam);
// The quit message comes once every message posted before it has been taken.
void PostQuitMessage(int exitCode);

// Takes the next message without waiting: the program's own, then those from outside, then a
// requested quit. False when nothing waits.
bool PeekWindowMessage(WindowMessage& out);
// Takes every waiting message of that number for the window out of the queue, the screen's pen
// events among them; the rest keep their order. The number taken.
int RemoveWindowMessages(WindowHandle window, std::uint32_t message);
// True when any message waits.
bool HasWaitingMessages();
// Sets CurrentMessageSender and CurrentMessageTime for the time of the call.
std::int64_t DispatchWindowMessage(const WindowMessage& message);
// The process id of the program that posted the message being dispatched; 0 for this program's own.
int CurrentMessageSender();
// When the input being dispatched happened; the tick now outside a dispatch or for a message
// that carries no time.
std::uint32_t CurrentMessageTime();
std::int64_t DefaultWindowProcedure(WindowHandle window, std::uint32_t message, std::uint64_t wParam,
                                    std::int64_t lParam);

// From any program: whether a live window of that class has that title.
bool FindProgramWindow(const std::string& className, std::u16string_view title);
// From any program: posts to the window of that class; false when none is open.
bool PostToWindowClass(const std::string& className, std::uint32_t message, std::uint64_t wParam, std::int64_t lParam);
bool ControlWindowOfClass(const std::string& className, WindowControl control);
// The process that owns the live window of that class; 0 when none is open.
int FindWindowProcess(const std::string& className);

}  // namespace platform
