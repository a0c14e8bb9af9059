#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/display.h"
#include "platform/surface.h"
#include "platform/threadmessage.h"
#include "platform/windowmessage.h"

// The top-level window of a program, in place of the original window system: a title, a class
// name other programs find it by, a visible flag and the client area's pixels, which the
// program paints and which an SDL2 window shows when there is a screen. Messages for the window
// go through its thread's message queue (ThreadMessageQueue), so another program posts to it as
// to that thread.
namespace platform {

// The system metrics that window layouts count with.
inline constexpr int kCaptionHeight = 20;
inline constexpr int kMenuHeight = 20;
inline constexpr int kDialogFrame = 2;

// The screen and the part of it free for windows (no taskbar here: all of it).
Rect ScreenRect();
bool WorkArea(Rect& area);

class AppWindow {
public:
    // A captioned window of the calling thread, whose queue must be open. WM_CREATE reaches the
    // procedure before this returns. Null when the queue is not open.
    static std::unique_ptr<AppWindow> Create(std::string_view className, std::u16string_view title, const Rect& bounds,
                                             WindowProcedure procedure, const ThreadMessageQueue& queue,
                                             DisplayBackEnd backEnd);
    ~AppWindow();
    AppWindow(const AppWindow&) = delete;
    AppWindow& operator=(const AppWindow&) = delete;

    WindowHandle Handle() { return this; }
    const std::u16string& Title() const { return m_title; }
    void SetTitle(std::u16string_view title);
    int ClientWidth() const { return m_pPixels->Width(); }
    int ClientHeight() const { return m_pPixels->Height(); }

    void Show(bool visible);
    bool IsVisible() const { return m_bVisible; }

    // The client area; painting draws here and Present puts it on the screen.
    std::shared_ptr<Surface> Pixels() const { return m_pPixels; }
    void Present();

    // The procedure at once, as the original SendMessage. The window may be deleted meanwhile.
    std::int64_t Send(std::uint32_t message, std::uint64_t wParam = 0, std::int64_t lParam = 0);
    // Into the window's queue, behind what others posted.
    bool Post(std::uint32_t message, std::uint64_t wParam = 0, std::int64_t lParam = 0);
    // A tap on the screen's window, as WM_LBUTTONDOWN or WM_LBUTTONUP with x and y in lParam.
    bool TakePenMessage(ThreadMessage& message);

private:
    AppWindow(std::string_view className, std::u16string_view title, WindowProcedure procedure, int threadId,
              std::shared_ptr<Surface> pixels, std::shared_ptr<DisplayOutput> output);
    void Register() const;

    std::string m_className;
    std::u16string m_title;
    WindowProcedure m_procedure;
    int m_threadId;
    std::shared_ptr<Surface> m_pPixels;
    std::shared_ptr<DisplayOutput> m_pOutput;
    bool m_bVisible = false;
};

// The thread of a live window of another (or this) program with that class and title; 0 when
// there is none.
int FindAppWindow(std::string_view className, std::u16string_view title);

}  // namespace platform
