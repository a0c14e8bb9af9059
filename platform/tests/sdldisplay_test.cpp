#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "platform/display.h"
#include "platform/programwindow.h"
#include "tests/support/pngread.h"
#include "tests/support/temproot.h"

extern char** environ;

// SDL unloads the X libraries when its video goes down, and what they keep for the process then
// shows as leaked from nowhere. The test holds video up for the process so that they stay.
void HoldSdlVideo() {
    static const bool held = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    (void)held;
}

namespace {

using platform::DisplayResult;
using platform::Surface;

// An X server of the test's own: Xvfb picks a free display number and tells it through a pipe.
class Xvfb {
public:
    Xvfb() {
        int fds[2];
        if (pipe(fds) != 0) return;
        std::string fd = std::to_string(fds[1]);
        const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24", "-nolisten", "tcp", nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        bool spawned = posix_spawnp(&m_pid, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (!spawned) {
            m_pid = -1;
            close(fds[0]);
            return;
        }
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char c;
        // Xvfb writes the number once it listens; ten seconds bound a server that never starts.
        while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        close(fds[0]);
        if (!number.empty()) m_display = ":" + number;
    }
    ~Xvfb() {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }
    const std::string& Display() const { return m_display; }

private:
    pid_t m_pid = -1;
    std::string m_display;
};

// The window widens 5 and 6-bit channels its own way; a step of 2 either way is the same colour.
::testing::AssertionResult Shows(const RgbImage& shot, int x, int y, RgbImage::Pixel want) {
    RgbImage::Pixel got = shot.At(x, y);
    if (std::abs(got.r - want.r) <= 2 && std::abs(got.g - want.g) <= 2 && std::abs(got.b - want.b) <= 2)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << x << "," << y << ") shows " << got.r << "," << got.g << "," << got.b;
}

class SdlDisplayTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (xvfb.Display().empty()) GTEST_SKIP() << "Xvfb could not be started: no X server for the window test";
        setenv("DISPLAY", xvfb.Display().c_str(), 1);
        HoldSdlVideo();
        driver = std::make_unique<platform::DisplayDriver>(platform::DisplayBackEnd::Window, platform::DisplayMode{320, 240, 16});
        if (driver->CreateDisplay(display) != DisplayResult::Ok)
            GTEST_SKIP() << "SDL could not open a window on " << xvfb.Display();
    }

    qmtest::TempRoot root;
    Xvfb xvfb;
    std::unique_ptr<platform::DisplayDriver> driver;
    std::unique_ptr<platform::Display> display;
};

TEST_F(SdlDisplayTest, AFlipShowsTheFilledBackBufferInTheWindowAndSignalsTheFrame) {
    auto sync = platform::NamedEvent::Open(platform::kSyncEventName);
    ASSERT_NE(sync, nullptr);
    std::shared_ptr<Surface> primary;
    ASSERT_EQ(display->CreatePrimary(1, primary), DisplayResult::Ok);
    Surface& back = *primary->Attached()[0];
    back.Fill(nullptr, 0x001F);  // blue
    platform::Rect box{100, 50, 150, 80};
    back.Fill(&box, 0xFFE0);  // yellow
    EXPECT_FALSE(sync->IsSet());
    ASSERT_EQ(primary->Flip(), DisplayResult::Ok);
    EXPECT_TRUE(sync->IsSet());

    std::string path = root.Path().string() + "/window.png";
    ASSERT_TRUE(display->Screenshot(path));
    RgbImage shot;
    ASSERT_TRUE(ReadPng(path, shot));
    ASSERT_EQ(shot.width, 320);
    ASSERT_EQ(shot.height, 240);
    EXPECT_TRUE(Shows(shot, 0, 0, {0, 0, 255}));
    EXPECT_TRUE(Shows(shot, 100, 50, {255, 255, 0}));
    EXPECT_TRUE(Shows(shot, 149, 79, {255, 255, 0}));
    EXPECT_TRUE(Shows(shot, 150, 80, {0, 0, 255}));
}

// A mouse event of the left button as the window would get it.
void PushMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    SDL_PushEvent(&e);
}

TEST_F(SdlDisplayTest, TheLeftMouseButtonIsThePen) {
    PushMouse(SDL_MOUSEMOTION, 1, 1);  // no pen before the button goes down
    PushMouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    PushMouse(SDL_MOUSEMOTION, 12, 22);
    PushMouse(SDL_MOUSEBUTTONUP, 13, 23);
    using Kind = platform::PenEvent::Kind;
    struct {
        Kind kind;
        int x, y;
    } expected[] = {{Kind::Down, 10, 20}, {Kind::Move, 12, 22}, {Kind::Up, 13, 23}};
    for (const auto& want : expected) {
        platform::PenEvent got;
        ASSERT_TRUE(display->NextPenEvent(got));
        EXPECT_EQ(got.kind, want.kind);
        EXPECT_EQ(got.x, want.x);
        EXPECT_EQ(got.y, want.y);
    }
    platform::PenEvent none;
    EXPECT_FALSE(display->NextPenEvent(none));
}

// Pen messages carry the key state that says the pen touches the screen, as drags need to know.
TEST_F(SdlDisplayTest, PenMessagesSayWhetherThePenTouches) {
    std::unique_ptr<platform::ProgramWindow> window = platform::ProgramWindow::Create(
        "PenTest", u"pen", 320, 240, platform::DefaultWindowProcedure, {}, platform::DisplayBackEnd::Window);
    ASSERT_NE(window, nullptr);
    PushMouse(SDL_MOUSEBUTTONDOWN, 10, 20);
    PushMouse(SDL_MOUSEMOTION, 12, 22);
    PushMouse(SDL_MOUSEBUTTONUP, 13, 23);
    const std::pair<std::uint32_t, std::uint64_t> expected[] = {{platform::kWmPenDown, platform::kPenTouching},
                                                                {platform::kWmPenMove, platform::kPenTouching},
                                                                {platform::kWmPenUp, 0}};
    for (const auto& [message, keyState] : expected) {
        platform::WindowMessage got;
        ASSERT_TRUE(window->TakeOutside(got));
        EXPECT_EQ(got.message, message);
        EXPECT_EQ(got.wParam, keyState);
    }
}

// A key of the keyboard as the window would get it.
void PushKey(Uint32 type, SDL_Keycode key, Uint16 modifiers = KMOD_NONE) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.keysym.mod = modifiers;
    SDL_PushEvent(&e);
}

void PushText(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    std::snprintf(e.text.text, sizeof e.text.text, "%s", utf8);
    SDL_PushEvent(&e);
}

// The keyboard is the panel's: keys arrive as the virtual keys and characters of the window
// messages, Ctrl+Q as its control character, and F1 to F6 press the front keys' events.
TEST_F(SdlDisplayTest, TheKeyboardReachesTheWindowAndTheFrontKeys) {
    std::unique_ptr<platform::ProgramWindow> window = platform::ProgramWindow::Create(
        "KeyTest", u"keys", 320, 240, platform::DefaultWindowProcedure, {}, platform::DisplayBackEnd::Window);
    ASSERT_NE(window, nullptr);
    auto front = platform::NamedEvent::Create("QM3Pressed", platform::EventReset::Manual, false);
    PushKey(SDL_KEYDOWN, SDLK_LEFT);
    PushKey(SDL_KEYUP, SDLK_LEFT);
    PushText("\xc3\xa9");  // é
    PushKey(SDL_KEYDOWN, SDLK_RETURN);
    PushKey(SDL_KEYDOWN, SDLK_q, KMOD_LCTRL);
    PushKey(SDL_KEYDOWN, SDLK_F3);
    const std::pair<std::uint32_t, std::uint64_t> expected[] = {
        {platform::kWmKeyDown, 0x25}, {platform::kWmKeyUp, 0x25}, {platform::kWmChar, 0xE9},
        {platform::kWmKeyDown, 0x0D}, {platform::kWmChar, 0x0D}, {platform::kWmKeyDown, 0x51},
        {platform::kWmChar, 0x11}};
    for (const auto& [message, code] : expected) {
        platform::WindowMessage got;
        ASSERT_TRUE(window->TakeOutside(got));
        EXPECT_EQ(got.message, message);
        EXPECT_EQ(got.wParam, code);
    }
    platform::WindowMessage none;
    EXPECT_FALSE(window->TakeOutside(none));
    EXPECT_TRUE(front->IsSet());
    PushKey(SDL_KEYUP, SDLK_F3);
    EXPECT_FALSE(window->TakeOutside(none));
    EXPECT_FALSE(front->IsSet());
}

}  // namespace
