// Plays the browser program for the web page's tests. It takes the seven switches the panel
// starts it with, opens a window of class "iExplore" at that place, tells the panel window it is
// working and then idle, and writes what happens to QM_ROOT/zivu.log: its switches, and for each
// command and close request the command and its window's shown, top-most and focus state. It
// ends on WM_CLOSE unless QM_ROOT/zivu.ignoreclose exists, and when QM_ROOT goes (after 60 s at
// the latest, so that it never outlives a test for long).
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/programwindow.h"
#include "platform/rootfolder.h"

namespace {

constexpr std::uint32_t kWorking = 0x409;
constexpr std::uint32_t kIdle = 0x40A;
constexpr const char* kSwitches[] = {"/WNDX=", "/WNDY=", "/WNDDX=", "/WNDDY=", "/HPARENT=", "/URL=", "/NONAV="};

std::unique_ptr<platform::ProgramWindow> g_window;
bool g_bClosed = false;

void Note(const std::string& line) { std::ofstream(platform::RootFolder() / "zivu.log", std::ios::app) << line << '\n'; }

std::string State() {
    return " shown=" + std::to_string(g_window->IsVisible()) + " topmost=" + std::to_string(g_window->Placement().topMost) +
           " focus=" + std::to_string(g_window->IsFocused());
}

std::int64_t Procedure(platform::WindowHandle, std::uint32_t message, std::uint64_t wParam, std::int64_t) {
    if (!g_window) return 0;
    if (message == platform::kWmCommand) Note("command " + std::to_string(wParam) + State());
    if (message == platform::kWmClose) {
        const bool ignored = std::filesystem::exists(platform::RootFolder() / "zivu.ignoreclose");
        Note(std::string(ignored ? "close ignored" : "close") + State());
        g_bClosed = !ignored;
    }
    return 0;
}

int Value(const std::string& argument, const char* name) {
    return argument.starts_with(name) ? std::stoi(argument.substr(std::string(name).size())) : 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> arguments(argv + 1, argv + argc);
    std::string line = "start";
    for (const std::string& argument : arguments) line += "|" + argument;
    Note(line);
    if (arguments.size() != std::size(kSwitches)) return 1;
    for (std::size_t i = 0; i < arguments.size(); ++i)
        if (!arguments[i].starts_with(kSwitches[i])) return 1;
    const int width = Value(arguments[2], kSwitches[2]);
    const int height = Value(arguments[3], kSwitches[3]);
    g_window = platform::ProgramWindow::Create("iExplore", u"", width > 0 ? width : 1, height > 0 ? height : 1, &Procedure,
                                               {platform::kWmCommand, platform::kWmClose});
    if (!g_window) return 1;
    g_window->SetPlacement({Value(arguments[0], kSwitches[0]), Value(arguments[1], kSwitches[1]), width, height, true});
    g_window->Show(true);
    platform::PostToWindowClass("Brevant", kWorking, 0, 0);
    platform::PostToWindowClass("Brevant", kIdle, 0, 0);

    const std::filesystem::path root = platform::RootFolder();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!g_bClosed && std::filesystem::exists(root) && std::chrono::steady_clock::now() < end) {
        platform::WindowMessage message;
        if (platform::PeekWindowMessage(message))
            platform::DispatchWindowMessage(message);
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    g_window.reset();
    return 0;
}
