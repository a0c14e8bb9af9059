/*
 * Compares drawn RGB565 pixels with a function that gives the value wanted at each position, and
 * sets up the target that drawing tests work on. The surface overload of ExpectPixels locks the
 * surface and hands its bits to the row overload, which saves the picture and reports a failure at
 * the first mismatch. Screen publishes its surface through the global g_hMainWnd for as long as it
 * lives, so the lifetimes of two screens must not overlap.
 */
#include "brevant/graphics/tests/pixelcheck.h"

#include <filesystem>
#include <vector>

#include <gtest/gtest.h>

#include "brevant/core/perftimer.h"
#include "brevant/graphics/qmdc.h"
#include "platform/pngfile.h"

namespace pixeltest {

namespace {

// Works only while a test is running, since current_test_info() is null otherwise. Suite, test and
// check name together keep the pictures of different checks apart.
std::string FailurePngPath(const std::string& name) {
    const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::filesystem::path folder = std::filesystem::temp_directory_path() / "qm-pixel-failures";
    std::filesystem::create_directories(folder);
    return (folder / (std::string(info->test_suite_name()) + "." + info->name() + "." + name + ".png")).string();
}

// Channels are shifted up without filling the low bits, so white 0xFFFF is written as (248, 252,
// 248).
void WriteRgb565Png(const std::string& path, const platform::PixelRows& rows) {
    std::vector<std::uint8_t> rgb;
    rgb.reserve(static_cast<std::size_t>(rows.width) * rows.height * 3);
    for (int y = 0; y < rows.height; ++y)
        for (int x = 0; x < rows.width; ++x) {
            const std::uint16_t p = rows.pBits[static_cast<std::size_t>(y) * rows.pitch + x];
            rgb.push_back(static_cast<std::uint8_t>((p >> 11) << 3));
            rgb.push_back(static_cast<std::uint8_t>(((p >> 5) & 63) << 2));
            rgb.push_back(static_cast<std::uint8_t>((p & 31) << 3));
        }
    platform::WritePng(path, rows.width, rows.height, rgb);
}

}  // namespace

void ExpectPixels(const std::string& name, const platform::PixelRows& rows, const Expected& expected) {
    for (int y = 0; y < rows.height; ++y)
        for (int x = 0; x < rows.width; ++x) {
            // The pitch counts pixels here, not bytes, and may exceed the width.
            const std::uint16_t got = rows.pBits[static_cast<std::size_t>(y) * rows.pitch + x];
            const std::uint16_t want = expected(x, y);
            if (got == want) continue;
            const std::string path = FailurePngPath(name);
            WriteRgb565Png(path, rows);
            ADD_FAILURE() << name << ": pixel (" << x << ", " << y << ") is 0x" << std::hex << got << ", expected 0x"
                          << want << "; the picture drawn is " << path;
            // One failure is enough: a shifted picture would otherwise report thousands of pixels.
            return;
        }
}

void ExpectPixels(const std::string& name, platform::Surface& surface, const Expected& expected) {
    platform::Surface::Bits bits;
    ASSERT_EQ(surface.Lock(bits), platform::DisplayResult::Ok);
    // The locked pitch is in bytes, while PixelRows counts 16-bit pixels, hence the halving.
    ExpectPixels(name, {reinterpret_cast<std::uint16_t*>(bits.pBits), bits.pitch / 2, surface.Width(), surface.Height()},
                 expected);
    surface.Unlock();
}

Expected Box(platform::Rect r, std::uint16_t colour, std::uint16_t background) {
    // Captured by value, because the function outlives the arguments of this call.
    return [=](int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom ? colour : background; };
}

Screen::Screen(bool withDisplay) {
    InitPerfFrequency();
    if (withDisplay) {
        m_pDriver = std::make_unique<platform::DisplayDriver>(platform::DisplayBackEnd::Headless, platform::DisplayMode{});
        EXPECT_EQ(m_display.Init(nullptr), 1);
        m_pPixels = m_display.GetPrimary();
    } else {
        m_pPixels = std::make_shared<platform::Surface>(platform::PixelFormat::Rgb565, 800, 480);
    }
    // The main window covers the screen.
    static int window;
    // Only the address of the static is used, as a window handle that is not null.
    g_hMainWnd = &window;
    platform::SetWindowSurface(g_hMainWnd, m_pPixels);
    Clear(0);
}

Screen::~Screen() {
    // The surface is taken off the window while g_hMainWnd still names it.
    platform::SetWindowSurface(g_hMainWnd, nullptr);
    g_hMainWnd = nullptr;
    m_display.Release();
}

void Screen::Clear(std::uint16_t value) { m_pPixels->Fill(nullptr, value); }

}  // namespace pixeltest
