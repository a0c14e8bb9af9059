/*
 * Runs the panel program without a display and works it from outside: touches go in through a
 * named queue, and screenshots are read back from a file. Since the program reports nothing
 * directly, the methods poll with time limits, and the tapping ones repeat a touch until the
 * picture shows its effect.
 */
#include "tests/support/headlesspanel.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>

#include "tests/support/waituntil.h"

namespace qmtest {

namespace {
// Returns a value so that it can initialise m_bSettings, which is declared before m_process; the
// environment is thus set before the child starts.
bool SetSettings(const std::string& screenshot, const std::string& touch) {
    setenv("QM_HEADLESS", "1", 1);
    setenv("QM_SCREENSHOT", screenshot.c_str(), 1);
    setenv("QM_TOUCH", touch.c_str(), 1);
    return true;
}
}  // namespace

HeadlessPanel::HeadlessPanel(const std::string& program, const TempRoot& root, int port, const std::string& name)
    : m_screenshot((root.Path() / "screen.png").string()), m_touch(name + "-" + std::to_string(getpid())),
      m_bSettings(SetSettings(m_screenshot, m_touch)),
      m_process(program, {"/IP:127.0.0.1", "/PORT:" + std::to_string(port), "/WNDDX:800", "/WNDDY:600"}) {
    // The child has its copy by now; clearing these keeps later children of the test from
    // inheriting them.
    unsetenv("QM_TOUCH");
    unsetenv("QM_SCREENSHOT");
    unsetenv("QM_HEADLESS");
}

bool HeadlessPanel::Pen(platform::PenEvent::Kind kind, int x, int y) {
    return WaitUntil([&] { return platform::PostTouch(m_touch, {kind, x, y}); }, 20000);
}

std::string HeadlessPanel::KeepShot(const std::string& name) const {
    const std::filesystem::path kept = std::filesystem::absolute(name + ".png");
    std::error_code error;
    // With the error code, a missing screenshot becomes part of the returned text instead of an
    // exception.
    std::filesystem::copy_file(m_screenshot, kept, std::filesystem::copy_options::overwrite_existing, error);
    return error ? "no screenshot (" + error.message() + ")" : "the screen is in " + kept.string();
}

RgbImage HeadlessPanel::Settled(const std::function<bool(const RgbImage&)>& changed, int stillMs) const {
    RgbImage last, now;
    // The result is not checked: if the change never shows, the wait for a still screen goes ahead
    // all the same.
    WaitUntil([&] { return Shot(now) && changed(now); }, 15000);
    auto since = std::chrono::steady_clock::now();
    WaitUntil([&] {
        if (!Shot(now)) return false;
        // A differing or all-black picture restarts the clock. As last begins empty, the first
        // picture always does so.
        if (now.rgb != last.rgb || std::all_of(now.rgb.begin(), now.rgb.end(), [](std::uint8_t v) { return v == 0; })) {
            last = now;
            since = std::chrono::steady_clock::now();
            return false;
        }
        return std::chrono::steady_clock::now() - since > std::chrono::milliseconds(stillMs);
    }, 30000);
    return last;
}

bool HeadlessPanel::Tap(int x, int y) {
    return WaitUntil([&] { return platform::PostTap(m_touch, x, y); }, 20000);
}

bool HeadlessPanel::TapUntil(int x, int y, RgbImage& image, const std::function<bool(const RgbImage&)>& shown, int eachMs) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Only a touch that cannot be delivered ends the attempts early; one without visible
        // effect is given again.
        if (!Tap(x, y)) return false;
        if (WaitUntil([&] { return Shot(image) && shown(image); }, eachMs)) return true;
    }
    return false;
}

bool HeadlessPanel::OpenTab(RgbImage& image, const std::function<bool(const RgbImage&)>& shown, int ceilingMs) {
    const auto shot = [&] { return Shot(image); };
    for (int attempt = 0; attempt < 5; ++attempt) {
        if (!WaitUntil(shot, 20000) || !Tap(50, 37)) return false;
        // The menu is up once its second entry stands out from the page below.
        WaitUntil([&] { return shot() && image.At(486, 300) != image.At(486, 500); }, 5000);
        // Tapped even if the wait above ran out. The check of shown() decides, and a miss starts
        // again from the menu button.
        if (!Tap(486, 330)) return false;
        if (WaitUntil([&] { return shot() && shown(image); }, ceilingMs)) return true;
    }
    return false;
}

int HeadlessPanel::Stop() {
    ::kill(m_process.Pid(), SIGTERM);
    return m_process.Wait();
}

}  // namespace qmtest
