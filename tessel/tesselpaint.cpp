// Painting of the monitor's window: the information table on grey, the status log below it.
#include <algorithm>
#include <memory>

#include "common/widetext.h"
#include "platform/canvas.h"
#include "platform/systemfont.h"
#include "platform/windowmetrics.h"
#include "tessel/tesselwnd.h"

namespace {

constexpr std::uint16_t kBlack = 0x0000;
constexpr std::uint16_t kGrey = 0x8410;        // the stock grey brush, red 128 green 128 blue 128
constexpr std::uint16_t kYellow = 0xFFE0;      // red 255, green 255, blue 0
constexpr std::uint16_t kLightGreen = 0x67EC;  // red 100, green 255, blue 100
constexpr int kTextPixels = 11;                 // the system font's cell height

// One line of text; without the font nothing is drawn.
void DrawRow(platform::Canvas& canvas, const platform::Rect& clip, const platform::SystemFont* font, int x, int y,
             const CQMString& text, std::uint16_t colour) {
    if (!font) return;
    const std::u16string wide = WideText(text);
    font->Draw(canvas, clip, x, y, wide.data(), static_cast<int>(wide.size()), colour);
}

}  // namespace

void CTesselWnd::Paint(platform::Surface& target) {
    auto pixels = std::make_shared<platform::Surface>(platform::PixelFormat::Rgb565, target.Width(), target.Height());
    auto canvas = platform::SurfaceCanvas::Open(pixels);
    if (!canvas) return;
    const int width = target.Width(), height = target.Height();
    const int rows = static_cast<int>(m_infoRows.size());
    const int tableBottom = kRowHeight * rows + 10;
    const platform::Rect clip{0, 0, width, height};
    const std::unique_ptr<platform::SystemFont> font = platform::SystemFont::Default(kTextPixels);
    canvas->FillRect({0, 0, width, height}, kBlack);
    canvas->FillRect({0, 0, width, tableBottom}, kGrey);
    for (int i = 0; i < rows; ++i) {
        DrawRow(*canvas, clip, font.get(), 5, i * kRowHeight, m_infoRows[i].first, kYellow);
        DrawRow(*canvas, clip, font.get(), width / 2, i * kRowHeight, m_infoRows[i].second, kYellow);
    }
    canvas->DrawLine(0, tableBottom, width, tableBottom, 1, kBlack);
    int y = height - 2 * platform::kDialogFrame - platform::kMenuHeight - platform::kCaptionHeight - 19;
    for (auto line = m_statusLines.rbegin(); line != m_statusLines.rend() && y > tableBottom; ++line, y -= kRowHeight)
        DrawRow(*canvas, clip, font.get(), 5, y, *line, kLightGreen);
    target.Blt(nullptr, *pixels, nullptr);
}

// The whole client area, or only the table band (a change of the link touches nothing else).
void CTesselWnd::Redraw(int bandOnly) {
    if (!m_pWindow) return;
    std::shared_ptr<platform::Surface> client = m_pWindow->Pixels();
    if (bandOnly) {
        platform::Surface full(platform::PixelFormat::Rgb565, client->Width(), client->Height());
        Paint(full);
        const int band = platform::kMenuHeight + 2 * platform::kDialogFrame + platform::kCaptionHeight +
                         kRowHeight * static_cast<int>(m_infoRows.size()) + 15;
        const platform::Rect rect{0, 0, client->Width(), std::min(band, client->Height())};
        client->Blt(&rect, full, &rect);
    } else {
        Paint(*client);
    }
    m_pWindow->Present();
}
