#include "platform/programwindow.h"

#include <algorithm>
#include <deque>
#include <optional>

#include "platform/canvas.h"
#include "platform/clock.h"
#include "platform/headlessoutput.h"
#include "platform/sdloutput.h"
#include "platform/windowrecord.h"

namespace platform {
namespace {

// The user-interface thread's state: live windows, posted messages and a requested quit.
struct ProgramQueue {
    std::vector<ProgramWindow*> windows;
    std::deque<WindowMessage> posted;
    std::optional<int> quitCode;
};

ProgramQueue& Queue() {
    static ProgramQueue queue;
    return queue;
}

std::string OutsideQueueName(const std::string& className) { return "window-" + className; }

// Window controls travel under a number no window message uses.
constexpr std::uint32_t kControlMessage = 0xC0DE0000;

// The sender of the message being dispatched.
int g_nCurrentSender = 0;
std::uint32_t g_dwCurrentTime = 0;  // 0: none dispatched

ProgramWindow* Find(WindowHandle window) {
    for (ProgramWindow* w : Queue().windows)
        if (w == window) return w;
    return nullptr;
}

std::shared_ptr<DisplayOutput> OpenOutput(DisplayBackEnd backEnd, int width, int height) {
    std::shared_ptr<DisplayOutput> output;
    if (backEnd == DisplayBackEnd::Window) output = SdlOutput::Open(width, height);
    if (!output) output = std::make_shared<HeadlessOutput>();
    return output;
}

std::uint32_t PenMessage(PenEvent::Kind kind) {
    switch (kind) {
        case PenEvent::Kind::Down: return kWmPenDown;
        case PenEvent::Kind::Move: return kWmPenMove;
        case PenEvent::Kind::Up: break;
    }
    return kWmPenUp;
}

std::uint32_t KeyMessage(KeyEvent::Kind kind) {
    switch (kind) {
        case KeyEvent::Kind::Down: return kWmKeyDown;
        case KeyEvent::Kind::Up: return kWmKeyUp;
        case KeyEvent::Kind::Char: break;
    }
    return kWmChar;
}

}  // namespace

std::unique_ptr<ProgramWindow> ProgramWindow::Create(const std::string& className, std::u16string_view title,
                                                     int width, int height, WindowProcedure procedure,
                                                     std::vector<std::uint32_t> outsideMessages,
                                                     DisplayBackEnd backEnd) {
    if (!procedure || width < 1 || height < 1) return nullptr;
    auto pixels = std::make_shared<Surface>(PixelFormat::Rgb565, width, height);
    std::unique_ptr<ProgramWindow> window(new ProgramWindow(className, title, procedure, std::move(outsideMessages),
                                                            pixels, OpenOutput(backEnd, width, height)));
    if (!window->m_outside.IsOpen()) return nullptr;
    window->Send(kWmCreate);
    return window;
}

ProgramWindow::ProgramWindow(const std::string& className, std::u16string_view title, WindowProcedure procedure,
                             std::vector<std::uint32_t> outsideMessages, std::shared_ptr<Surface> pixels,
                             std::shared_ptr<DisplayOutput> output)
    : m_className(className),
      m_title(title),
      m_procedure(procedure),
      m_outsideMessages(std::move(outsideMessages)),
      m_outside(OutsideQueueName(className)),
      m_pPixels(std::move(pixels)),
      m_pOutput(std::move(output)) {
    Queue().windows.push_back(this);
    SetWindowSurface(Handle(), m_pPixels);
    WriteWindowRecord(m_className, m_title);
}

ProgramWindow::~ProgramWindow() {
    RemoveWindowRecord(m_className);
    SetWindowSurface(Handle(), nullptr);
    ProgramQueue& queue = Queue();
    std::erase(queue.windows, this);
    std::erase_if(queue.posted, [this](const WindowMessage& m) { return m.window == this; });
}

void ProgramWindow::SetTitle(std::u16string_view title) {
    m_title = title;
    WriteWindowRecord(m_className, m_title);
}

void ProgramWindow::Show(bool visible) {
    m_bVisible = visible;
    Present();
}

void ProgramWindow::Present() {
    if (!m_bVisible) return;
    m_pOutput->Present(*m_pPixels);
    m_nPresentedChanges = m_pPixels->Changes();
}

void ProgramWindow::PresentIfChanged() {
    if (m_pPixels->Changes() != m_nPresentedChanges) Present();
}

std::int64_t ProgramWindow::Send(std::uint32_t message, std::uint64_t wParam, std::int64_t lParam) {
    // The procedure may delete the window: nothing of it is touched after the call.
    WindowProcedure procedure = m_procedure;
    return procedure(Handle(), message, wParam, lParam);
}

bool ProgramWindow::Post(std::uint32_t message, std::uint64_t wParam, std::int64_t lParam) {
    Queue().posted.push_back({Handle(), message, wParam, lParam});
    return true;
}

bool ProgramWindow::TakesFromOutside(std::uint32_t message) const {
    return std::find(m_outsideMessages.begin(), m_outsideMessages.end(), message) != m_outsideMessages.end();
}

bool ProgramWindow::TakeOutside(WindowMessage& out) {
    ThreadMessage message;
    while (m_outside.Take(message)) {
        if (ApplyControl(message) || !TakesFromOutside(message.message)) continue;
        out = {Handle(), message.message, message.wParam, message.lParam, message.senderProcessId};
        return true;
    }
    return TakeScreenInput(out);
}

bool ProgramWindow::TakeScreenInput(WindowMessage& out) {
    PenEvent pen;
    if (m_pOutput->NextPenEvent(pen)) {
        out = {Handle(), PenMessage(pen.kind), pen.kind == PenEvent::Kind::Up ? 0 : kPenTouching, PackPoint(pen.x, pen.y), 0,
               pen.time ? pen.time : TickCount()};
        return true;
    }
    KeyEvent key;
    if (!m_pOutput->NextKeyEvent(key)) return false;
    out = {Handle(), KeyMessage(key.kind), static_cast<std::uint64_t>(key.code), 0};
    return true;
}

bool ProgramWindow::ApplyControl(const ThreadMessage& message) {
    if (message.message != kControlMessage) return false;
    switch (static_cast<WindowControl>(message.wParam)) {
        case WindowControl::Hide: Show(false); break;
        case WindowControl::Show: Show(true); break;
        case WindowControl::TopMost: m_placement.topMost = true; break;
        case WindowControl::Focus: m_bFocused = true; break;
    }
    return true;
}

bool ProgramWindow::HasOutside() { return m_outside.WaitForMessage(0); }

bool IsProgramWindow(WindowHandle window) { return window && Find(window); }

bool PlaceWindow(WindowHandle window, const WindowPlacement& placement) {
    ProgramWindow* target = Find(window);
    if (target) target->SetPlacement(placement);
    return target != nullptr;
}

WindowPlacement GetWindowPlacement(WindowHandle window) {
    ProgramWindow* target = Find(window);
    return target ? target->Placement() : WindowPlacement{};
}

bool ActivateWindow(WindowHandle window) {
    ProgramWindow* target = Find(window);
    if (target) target->SetFocused(true);
    return target != nullptr;
}

std::int64_t SendWindowMessage(WindowHandle window, std::uint32_t message, std::uint64_t wParam, std::int64_t lParam) {
    ProgramWindow* target = Find(window);
    return target ? target->Send(message, wParam, lParam) : 0;
}

bool PostWindowMessage(WindowHandle window, std::uint32_t message, std::uint64_t wParam, std::int64_t lParam) {
    ProgramWindow* target = Find(window);
    return target && target->Post(message, wParam, lParam);
}

void PostQuitMessage(int exitCode) { Queue().quitCode = exitCode; }

bool PeekWindowMessage(WindowMessage& out) {
    ProgramQueue& queue = Queue();
    if (!queue.posted.empty()) {
        out = queue.posted.front();
        queue.posted.pop_front();
        return true;
    }
    for (ProgramWindow* w : queue.windows)
        if (w->TakeOutside(out)) return true;
    if (queue.quitCode) {
        out = {nullptr, kWmQuit, static_cast<std::uint64_t>(*queue.quitCode), 0};
        queue.quitCode.reset();
        return true;
    }
    return false;
}

int RemoveWindowMessages(WindowHandle window, std::uint32_t message) {
    ProgramWindow* target = Find(window);
    if (!target) return 0;
    ProgramQueue& queue = Queue();
    // The screen's waiting pen and key events join the queue first, so that they are filtered in order.
    WindowMessage input;
    while (target->TakeScreenInput(input)) queue.posted.push_back(input);
    return static_cast<int>(std::erase_if(
        queue.posted, [&](const WindowMessage& m) { return m.window == window && m.message == message; }));
}

bool HasWaitingMessages() {
    ProgramQueue& queue = Queue();
    if (!queue.posted.empty() || queue.quitCode) return true;
    return std::any_of(queue.windows.begin(), queue.windows.end(), [](ProgramWindow* w) { return w->HasOutside(); });
}

std::int64_t DispatchWindowMessage(const WindowMessage& message) {
    const int outerSender = g_nCurrentSender;
    const std::uint32_t outerTime = g_dwCurrentTime;
    g_nCurrentSender = message.senderProcessId;
    g_dwCurrentTime = message.time;
    const std::int64_t result = SendWindowMessage(message.window, message.message, message.wParam, message.lParam);
    g_nCurrentSender = outerSender;
    g_dwCurrentTime = outerTime;
    return result;
}

int CurrentMessageSender() { return g_nCurrentSender; }

std::uint32_t CurrentMessageTime() { return g_dwCurrentTime ? g_dwCurrentTime : TickCount(); }

std::int64_t DefaultWindowProcedure(WindowHandle, std::uint32_t, std::uint64_t, std::int64_t) { return 0; }

bool PostToWindowClass(const std::string& className, std::uint32_t message, std::uint64_t wParam, std::int64_t lParam) {
    return PostToQueue(OutsideQueueName(className), {message, wParam, lParam});
}

bool ControlWindowOfClass(const std::string& className, WindowControl control) {
    return PostToQueue(OutsideQueueName(className), {kControlMessage, static_cast<std::uint64_t>(control), 0});
}

}  // namespace platform
