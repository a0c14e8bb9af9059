#include "platform/canvas.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

using platform::Canvas;
using platform::PixelRows;

struct Pixels {
    Pixels(int w, int h, std::uint16_t value = 0) : bits(static_cast<std::size_t>(w * h), value), canvas({bits.data(), w, w, h}) {}
    std::uint16_t At(int x, int y) const { return bits[static_cast<std::size_t>(y) * canvas.Rows().pitch + x]; }
    std::vector<std::uint16_t> bits;
    Canvas canvas;
};

}  // namespace

TEST(CanvasTest, FillsAndPixelsStayInsideTheRows) {
    Pixels p(4, 3);
    p.canvas.FillRect({-2, 1, 10, 2}, 7);
    p.canvas.SetPixel(-1, 0, 9);
    p.canvas.SetPixel(3, 2, 9);
    EXPECT_EQ(p.At(0, 1), 7);
    EXPECT_EQ(p.At(3, 1), 7);
    EXPECT_EQ(p.At(0, 0), 0);
    EXPECT_EQ(p.At(3, 2), 9);
}

TEST(CanvasTest, AFillOfManyRowsTouchesOnlyItsColumnsOfEachRow) {
    // Rows longer than the canvas is wide, so that each filled row lies at its own pitch.
    std::vector<std::uint16_t> bits(6 * 4, 0);
    Canvas canvas({bits.data(), 6, 4, 4});
    canvas.FillRect({1, -1, 3, 3}, 7);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x)
            EXPECT_EQ(bits[static_cast<std::size_t>(y * 6 + x)], (y < 3 && x >= 1 && x < 3) ? 7 : 0) << x << "," << y;
}

TEST(CanvasTest, LinesStopBeforeTheirEnd) {
    Pixels p(6, 6);
    p.canvas.DrawLine(5, 5, 0, 0, 1, 1);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(p.At(i, i), i == 0 ? 0 : 1) << i;
    p.canvas.DrawLine(2, 2, 2, 2, 1, 3);  // nothing to draw
    EXPECT_EQ(p.At(2, 2), 1);
}

TEST(CanvasTest, CopiesClipAndHandleOverlap) {
    Pixels p(3, 4);
    for (int y = 0; y < 4; ++y) p.canvas.FillRect({0, y, 3, y + 1}, static_cast<std::uint16_t>(y + 1));
    p.canvas.CopyFrom(0, 1, 3, 3, p.canvas, 0, 0);  // one row down onto itself
    EXPECT_EQ(p.At(2, 0), 1);
    EXPECT_EQ(p.At(2, 1), 1);
    EXPECT_EQ(p.At(2, 3), 3);

    Pixels q(2, 2);
    q.canvas.CopyFrom(-1, 0, 5, 5, p.canvas, 0, 2);  // the destination's left cut moves the source
    EXPECT_EQ(q.At(0, 0), 2);
    EXPECT_EQ(q.At(1, 1), 3);
}

TEST(CanvasTest, SurfaceCanvasDrawsOnTheSurface) {
    auto surface = std::make_shared<platform::Surface>(platform::PixelFormat::Rgb565, 5, 2);
    std::unique_ptr<Canvas> canvas = platform::SurfaceCanvas::Open(surface);
    ASSERT_NE(canvas, nullptr);
    canvas->FillRect({1, 0, 3, 2}, 0xABCD);
    const platform::Rect rect{0, 0, 1, 1};
    EXPECT_EQ(surface->Fill(&rect, 0x1111), platform::DisplayResult::Ok) << "no lock is held between operations";
    const auto* row = reinterpret_cast<const std::uint16_t*>(surface->Row(1));
    EXPECT_EQ(row[2], 0xABCD);
    EXPECT_EQ(platform::SurfaceCanvas::Open(std::make_shared<platform::Surface>(platform::PixelFormat::Xrgb8888, 2, 2)), nullptr);

    int window;
    EXPECT_EQ(platform::OpenWindowCanvas(&window), nullptr);
    platform::SetWindowSurface(&window, surface);
    EXPECT_NE(platform::OpenWindowCanvas(&window), nullptr);
    platform::SetWindowSurface(&window, nullptr);
}
