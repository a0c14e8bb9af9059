#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/support/headlesspanel.h"
#include "tests/support/pngread.h"
#include "tests/support/waituntil.h"

namespace roadtest {

// Pixels of a region near one colour (0x00BBGGRR as the screen stores red, green and blue): the
// heat band and the heat set point are red, the cool ones blue.
inline int PixelsNear(const RgbImage& image, int left, int top, int right, int bottom, int r, int g, int b) {
    int count = 0;
    const auto near = [](int value, int target) { return value >= target - 0x30 && value <= target + 0x30; };
    for (int y = top; y < bottom && y < image.height; ++y)
        for (int x = left; x < right && x < image.width; ++x) {
            const RgbImage::Pixel p = image.At(x, y);
            if (near(p.r, r) && near(p.g, g) && near(p.b, b)) ++count;
        }
    return count;
}

// The heat set point in red digits beside the set-point keys of an HVAC page.
inline bool ShowsHeatSetpoint(const RgbImage& image) { return PixelsNear(image, 400, 260, 550, 350, 0xD0, 0x10, 0x10) > 800; }

// The panel program's climate tab, from the main menu (the bar's left button), until its second
// tile carries the heat band; then that tile's HVAC page, until it shows the heat set point.
// False when either does not come.
inline bool OpenHeatingSecondTile(qmtest::HeadlessPanel& program, RgbImage& image) {
    const auto heating = [](const RgbImage& shown) { return PixelsNear(shown, 425, 262, 548, 396, 0x96, 0x32, 0x32) > 3000; };
    if (!program.OpenTab(image, heating)) return false;
    // A touch while the tab still slides in is the slide's.
    return program.TapUntil(486, 330, image, ShowsHeatSetpoint, 8000);
}

// A press on the HVAC page's mode bar at x, held until the device has taken what it was sent (a
// tap changes no mode, and a loaded machine may be slow to see the hold), then let go; pressed
// again, three times in all, when a busy panel let the press go by. False when a press or a
// release was not taken, or the device never took it.
inline bool HoldOnModeBar(qmtest::HeadlessPanel& program, int x, const std::function<bool()>& taken) {
    using Kind = platform::PenEvent::Kind;
    constexpr int kModeBarY = 560;
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (!program.Pen(Kind::Down, x, kModeBarY)) return false;
        const bool done = qmtest::WaitUntil(taken, 10000);
        if (!program.Pen(Kind::Up, x, kModeBarY)) return false;
        if (done) return true;
    }
    return false;
}

// The panel program's walk on a climate road: the climate tab until its second tile heats, that
// tile's HVAC page (kept as NAME-hvac-page.png), Cool held on the mode bar at x until the device
// took it, and the page turned from the heat set point. The step that failed is named, with what
// trace() tells and the screen kept.
inline testing::AssertionResult CoolsFromTheSecondTile(qmtest::HeadlessPanel& program, const std::string& name, int coolX,
                                                      const std::function<bool()>& taken, const std::function<std::string()>& trace) {
    RgbImage image;
    if (!OpenHeatingSecondTile(program, image))
        return testing::AssertionFailure() << "no heating second tile with its page\n" << trace() << program.KeepShot(name + "-climate");
    program.KeepShot(name + "-hvac-page");
    if (!HoldOnModeBar(program, coolX, taken)) return testing::AssertionFailure() << "Cool not taken\n" << trace();
    if (!qmtest::WaitUntil([&] { return program.Shot(image) && !ShowsHeatSetpoint(image); }, 20000))
        return testing::AssertionFailure() << "the page still shows the heat set point\n" << program.KeepShot(name + "-cool");
    return testing::AssertionSuccess();
}

}  // namespace roadtest
