#include "platform/display.h"

#include <gtest/gtest.h>

#include "tests/support/pngread.h"
#include "tests/support/temproot.h"

namespace {

using platform::DisplayBackEnd;
using platform::DisplayDriver;
using platform::DisplayResult;
using platform::PixelFormat;
using platform::Surface;

class HeadlessDisplayTest : public ::testing::Test {
protected:
    std::unique_ptr<platform::Display> Open(platform::DisplayMode mode = {}) {
        driver = std::make_unique<DisplayDriver>(DisplayBackEnd::Headless, mode);
        std::unique_ptr<platform::Display> display;
        EXPECT_EQ(driver->CreateDisplay(display), DisplayResult::Ok);
        return display;
    }

    qmtest::TempRoot root;
    std::unique_ptr<DisplayDriver> driver;
};

TEST_F(HeadlessDisplayTest, TheInstalledDriverOwnsTheDisplayEvents) {
    EXPECT_EQ(platform::LoadDisplayDriver(), nullptr);
    Open();
    EXPECT_EQ(platform::LoadDisplayDriver(), driver.get());
    for (const char* name : {platform::kSyncEventName, platform::kDisableScaleEventName, platform::kPhysicalAddressEventName})
        EXPECT_NE(platform::NamedEvent::Open(name), nullptr) << name;
    driver.reset();
    EXPECT_EQ(platform::LoadDisplayDriver(), nullptr);
    EXPECT_EQ(platform::NamedEvent::Open(platform::kSyncEventName), nullptr);
}

TEST_F(HeadlessDisplayTest, ThePrimaryHasTheModesDepthAndIsMadeOnce) {
    auto display = Open({800, 480, 32});
    std::shared_ptr<Surface> primary;
    ASSERT_EQ(display->CreatePrimary(1, primary), DisplayResult::Ok);
    EXPECT_EQ(primary->Format(), PixelFormat::Xrgb8888);
    EXPECT_EQ(primary->Width(), 800);
    ASSERT_EQ(primary->Attached().size(), 1u);
    std::shared_ptr<Surface> second;
    EXPECT_NE(display->CreatePrimary(0, second), DisplayResult::Ok);
    primary.reset();
    EXPECT_EQ(display->CreatePrimary(0, second), DisplayResult::Ok);
}

TEST_F(HeadlessDisplayTest, LosingSurfacesReachesEveryLiveSurface) {
    auto display = Open();
    std::shared_ptr<Surface> primary, offscreen;
    display->CreatePrimary(1, primary);
    display->CreateSurface({PixelFormat::Rgb565, 20, 10}, offscreen);
    display->LoseSurfaces();
    EXPECT_TRUE(primary->IsLost());
    EXPECT_TRUE(primary->Attached()[0]->IsLost());
    EXPECT_TRUE(offscreen->IsLost());
}

TEST_F(HeadlessDisplayTest, AScreenshotShowsTheFrontAfterAFlip) {
    auto display = Open({64, 32, 16});
    std::shared_ptr<Surface> primary;
    ASSERT_EQ(display->CreatePrimary(1, primary), DisplayResult::Ok);
    Surface& back = *primary->Attached()[0];
    back.Fill(nullptr, 0x07E0);  // green
    platform::Rect corner{60, 28, 64, 32};
    back.Fill(&corner, 0xF800);  // red
    ASSERT_EQ(primary->Flip(), DisplayResult::Ok);
    std::string path = root.Path().string() + "/screen.png";
    ASSERT_TRUE(display->Screenshot(path));
    RgbImage shot;
    ASSERT_TRUE(ReadPng(path, shot));
    EXPECT_EQ(shot.width, 64);
    EXPECT_EQ(shot.height, 32);
    EXPECT_EQ(shot.At(0, 0), (RgbImage::Pixel{0, 255, 0}));
    EXPECT_EQ(shot.At(63, 31), (RgbImage::Pixel{255, 0, 0}));
    EXPECT_EQ(shot.At(59, 31), (RgbImage::Pixel{0, 255, 0}));
}

}  // namespace
