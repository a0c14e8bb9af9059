#include "platform/programwindow.h"

#include <algorithm>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "platform/canvas.h"
#include "platform/threadmessage.h"

namespace platform {
namespace {

struct ProgramWindow {
    std::string className;
    WindowProcedure procedure = nullptr;
    std::unique_ptr<ThreadMessageQueue> outside;
    std::vector<std::uint32_t> outsideMessages;
};

// The user-interface thread's state: windows, posted messages and a requested quit.
struct ProgramQueue {
    std::vector<std::unique_ptr<ProgramWindow>> windows;
    std::deque<WindowMessage> posted;
    std::optional<int> quitCode;
};

ProgramQueue& Queue() {
    static ProgramQueue queue;
    return queue;
}

std::string OutsideQueueName(const std::string& className) { return "window-" + className; }

ProgramWindow* Find(WindowHandle window) {
    for (auto& w : Queue().windows)
        if (w.get() == window) return w.get();
    return nullptr;
}

bool TakeFromOutside(WindowMessage& out) {
    for (auto& w : Queue().windows) {
        ThreadMessage message;
        while (w->outside && w->outside->Take(message)) {
            const auto& allowed = w->outsideMessages;
            if (std::find(allowed.begin(), allowed.end(), message.message) == allowed.end()) continue;
            out = {w.get(), message.message, message.wParam, message.lParam};
            return true;
        }
    }
    return false;
}

}  // namespace

WindowHandle CreateProgramWindow(const std::string& className, WindowProcedure procedure, int width, int height,
                                 std::vector<std::uint32_t> outsideMessages) {
    if (!procedure || width < 1 || height < 1) return nullptr;
    auto window = std::make_unique<ProgramWindow>();
    window->className = className;
    window->procedure = procedure;
    window->outsideMessages = std::move(outsideMessages);
    window->outside = std::make_unique<ThreadMessageQueue>(OutsideQueueName(className));
    WindowHandle handle = window.get();
    Queue().windows.push_back(std::move(window));
    SetWindowSurface(handle, std::make_shared<Surface>(PixelFormat::Rgb565, width, height));
    SendWindowMessage(handle, kWmCreate, 0, 0);
    return handle;
}

void DestroyProgramWindow(WindowHandle window) {
    ProgramQueue& queue = Queue();
    auto it = std::find_if(queue.windows.begin(), queue.windows.end(), [window](auto& w) { return w.get() == window; });
    if (it == queue.windows.end()) return;
    SetWindowSurface(window, nullptr);
    queue.windows.erase(it);
    std::erase_if(queue.posted, [window](const WindowMessage& m) { return m.window == window; });
}

bool IsProgramWindow(WindowHandle window) { return window && Find(window); }

std::int64_t SendWindowMessage(WindowHandle window, std::uint32_t message, std::uint64_t wParam, std::int64_t lParam) {
    ProgramWindow* target = Find(window);
    return target ? target->procedure(window, message, wParam, lParam) : 0;
}

bool PostWindowMessage(WindowHandle window, std::uint32_t message, std::uint64_t wParam, std::int64_t lParam) {
    if (!IsProgramWindow(window)) return false;
    Queue().posted.push_back({window, message, wParam, lParam});
    return true;
}

void PostQuitMessage(int exitCode) { Queue().quitCode = exitCode; }

bool PeekWindowMessage(WindowMessage& out) {
    ProgramQueue& queue = Queue();
    if (!queue.posted.empty()) {
        out = queue.posted.front();
        queue.posted.pop_front();
        return true;
    }
    if (TakeFromOutside(out)) return true;
    if (queue.quitCode) {
        out = {nullptr, kWmQuit, static_cast<std::uint64_t>(*queue.quitCode), 0};
        queue.quitCode.reset();
        return true;
    }
    return false;
}

bool HasWaitingMessages() {
    ProgramQueue& queue = Queue();
    if (!queue.posted.empty() || queue.quitCode) return true;
    for (auto& w : queue.windows)
        if (w->outside && w->outside->WaitForMessage(0)) return true;
    return false;
}

std::int64_t DispatchWindowMessage(const WindowMessage& message) {
    return SendWindowMessage(message.window, message.message, message.wParam, message.lParam);
}

std::int64_t DefaultWindowProcedure(WindowHandle, std::uint32_t, std::uint64_t, std::int64_t) { return 0; }

bool PostToWindowClass(const std::string& className, std::uint32_t message, std::uint64_t wParam, std::int64_t lParam) {
    return PostToQueue(OutsideQueueName(className), {message, wParam, lParam});
}

}  // namespace platform
