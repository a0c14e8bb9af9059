/*
 * Models a program's window as a pixel surface, a message procedure and a small file in the run
 * folder. Create ties these together: it opens an output, enters the pixels in the canvas code's
 * window table, writes the file and only then sends kWmCreate; the destructor takes file and table
 * entry away again. Painting goes to the shared pixels and reaches the output through Present.
 * Another process calls FindAppWindow, which reads the files and returns the thread id to post to.
 */
#include "platform/appwindow.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/canvas.h"
#include "platform/headlessoutput.h"
#include "platform/runfolder.h"
#include "platform/sdloutput.h"
#include "platform/utf8.h"

namespace platform {
namespace {

constexpr DisplayMode kScreen{};

// Each live window is a file "window-<class>-<process id>" in the run folder holding its
// thread id and, on the next line, its title.
std::string FilePrefix(std::string_view className) { return "window-" + std::string(className) + "-"; }

// The name holds the class and the process id but nothing else, so a process has one findable
// window per class.
std::filesystem::path WindowFile(std::string_view className) {
    return std::filesystem::path(RunFolder()) / (FilePrefix(className) + std::to_string(::getpid()));
}

// Signal 0 delivers nothing and only tests for the process; EPERM means that it exists but belongs
// to another user. Zero and negative ids are ruled out first because kill takes them as process
// groups.
bool ProcessAlive(int pid) { return pid > 0 && (::kill(pid, 0) == 0 || errno == EPERM); }

// Falls back to the headless output when no SDL window opens, so the result is not null and
// Present needs no check.
std::shared_ptr<DisplayOutput> OpenOutput(DisplayBackEnd backEnd, int width, int height) {
    std::shared_ptr<DisplayOutput> output;
    if (backEnd == DisplayBackEnd::Window) output = SdlOutput::Open(width, height);
    if (!output) output = std::make_shared<HeadlessOutput>();
    return output;
}

}  // namespace

Rect ScreenRect() { return {0, 0, kScreen.width, kScreen.height}; }

bool WorkArea(Rect& area) {
    area = ScreenRect();
    return true;
}

std::unique_ptr<AppWindow> AppWindow::Create(std::string_view className, std::u16string_view title, const Rect& bounds,
                                             WindowProcedure procedure, const ThreadMessageQueue& queue,
                                             DisplayBackEnd backEnd) {
    if (!queue.IsOpen() || !procedure) return nullptr;
    // The bounds are the outer size: 640 by 480 leaves a client area of 636 by 456 (480 - 4 - 20).
    // Bounds smaller than the frame still give one pixel.
    const int width = std::max(1, bounds.Width() - 2 * kDialogFrame);
    const int height = std::max(1, bounds.Height() - 2 * kDialogFrame - kCaptionHeight);
    auto pixels = std::make_shared<Surface>(PixelFormat::Rgb565, width, height);
    std::unique_ptr<AppWindow> window(
        new AppWindow(className, title, procedure, queue.ThreadId(), pixels, OpenOutput(backEnd, width, height)));
    // The pixels are entered before kWmCreate is sent, so the procedure can already open a canvas
    // on the window.
    SetWindowSurface(window->Handle(), pixels);
    window->Register();
    window->Send(kWmCreate);
    return window;
}

AppWindow::AppWindow(std::string_view className, std::u16string_view title, WindowProcedure procedure, int threadId,
                     std::shared_ptr<Surface> pixels, std::shared_ptr<DisplayOutput> output)
    : m_className(className),
      m_title(title),
      m_procedure(procedure),
      m_threadId(threadId),
      m_pPixels(std::move(pixels)),
      m_pOutput(std::move(output)) {}

AppWindow::~AppWindow() {
    std::error_code ignored;
    // Errors are ignored; a file that stays behind is passed over by FindAppWindow once the
    // process has ended.
    std::filesystem::remove(WindowFile(m_className), ignored);
    SetWindowSurface(Handle(), nullptr);
}

void AppWindow::Register() const {
    const std::filesystem::path file = WindowFile(m_className);
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << m_threadId << '\n' << ToUtf8(m_title);
    }
    std::error_code ignored;
    // The stream is closed by the end of its block, so the text is complete before the rename. The
    // rename replaces the old file in one step, and a reader sees either the old entry or the new
    // one, not half of one.
    std::filesystem::rename(temporary, file, ignored);
}

void AppWindow::SetTitle(std::u16string_view title) {
    m_title = title;
    Register();
}

void AppWindow::Show(bool visible) {
    m_bVisible = visible;
    if (visible) Present();
}

void AppWindow::Present() {
    // Painting while hidden stays in the pixels, and Show(true) then presents it.
    if (m_bVisible) m_pOutput->Present(*m_pPixels);
}

std::int64_t AppWindow::Send(std::uint32_t message, std::uint64_t wParam, std::int64_t lParam) {
    // The procedure may delete the window: nothing of it is touched after the call.
    WindowProcedure procedure = m_procedure;
    return procedure(Handle(), message, wParam, lParam);
}

bool AppWindow::Post(std::uint32_t message, std::uint64_t wParam, std::int64_t lParam) {
    return PostToThread(m_threadId, {message, wParam, lParam});
}

bool AppWindow::TakePenMessage(ThreadMessage& message) {
    PenEvent pen;
    while (m_pOutput->NextPenEvent(pen)) {
        // Moves are used up without a message, so one call can take several events before it finds
        // a tap.
        if (pen.kind == PenEvent::Kind::Move) continue;
        message.message = pen.kind == PenEvent::Kind::Down ? kWmLButtonDown : kWmLButtonUp;
        message.wParam = 0;
        // y goes into the upper 16 bits and x into the lower: x = 10, y = 20 gives 1310730. The
        // masks keep a negative x from spilling into y.
        message.lParam = (static_cast<std::int64_t>(pen.y & 0xffff) << 16) | (pen.x & 0xffff);
        return true;
    }
    return false;
}

int FindAppWindow(std::string_view className, std::u16string_view title) {
    const std::string prefix = FilePrefix(className);
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(RunFolder(), error)) {
        const std::string name = entry.path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0 || name.ends_with(".tmp")) continue;
        int pid = 0;
        try {
            // A longer class name can share the prefix: looking for "A" also meets
            // "window-A-B-12", where "B-12" is no number and is skipped.
            pid = std::stoi(name.substr(prefix.size()));
        } catch (const std::exception&) {
            continue;
        }
        if (!ProcessAlive(pid)) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        int threadId = 0;
        std::string rest;
        // The title is everything after the first line break, so it may contain spaces or further
        // breaks.
        if (!(in >> threadId) || in.get() != '\n') continue;
        rest.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (FromUtf8(rest) == title) return threadId;
    }
    return 0;
}

}  // namespace platform
