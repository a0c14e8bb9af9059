#include "drivers/logitechdrv/sim/picturetext.h"

#include <algorithm>
#include <cstdint>

#include "platform/canvas.h"
#include "platform/systemfont.h"

namespace qmtest {

namespace {

using Picture = SlimProtoPlayer::Picture;
constexpr int kWidth = SlimProtoPlayer::kWidth;
constexpr int kHeight = SlimProtoPlayer::kHeight;
constexpr int kSmallest = 11;
constexpr int kLargest = 28;
// A pixel of the font's anti-aliased edge counts as lit from half its level (6 bits) up, as the
// display lights a pixel whose brightness is above half; a bold drawing lights every pixel the
// font touches at all.
constexpr int kLitLevels[] = {32, 1};

struct Lit {
    int width = 0, height = 0;
    std::vector<bool> pixels;  // width x height, rows top down
    int left = 0, top = 0, right = -1, bottom = -1;
    bool At(int x, int y) const { return pixels[static_cast<std::size_t>(y * width + x)]; }
    void Bound() {
        left = width, top = height, right = -1, bottom = -1;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (At(x, y)) left = std::min(left, x), right = std::max(right, x), top = std::min(top, y), bottom = std::max(bottom, y);
    }
    bool Empty() const { return right < 0; }
};

Lit Rendered(const std::u16string& text, int size, int litLevel) {
    Lit lit;
    const std::unique_ptr<platform::SystemFont> font = platform::SystemFont::Default(size);
    if (!font || text.empty()) return lit;
    const platform::TextExtent extent = font->Measure(text.data(), static_cast<int>(text.size()));
    if (extent.width <= 0 || extent.height <= 0) return lit;
    std::vector<std::uint16_t> cell(static_cast<std::size_t>(extent.width) * static_cast<std::size_t>(extent.height), 0);
    platform::Canvas canvas({cell.data(), extent.width, extent.width, extent.height});
    font->Draw(canvas, {0, 0, extent.width, extent.height}, 0, 0, text.data(), static_cast<int>(text.size()), 0xFFFF);
    lit.width = extent.width, lit.height = extent.height;
    for (const std::uint16_t pixel : cell) lit.pixels.push_back((pixel >> 5 & 0x3F) >= litLevel);
    lit.Bound();
    return lit;
}

}  // namespace

bool PictureShows(const Picture& picture, const std::string& text) {
    if (picture.size() != static_cast<std::size_t>(kWidth * kHeight)) return false;
    Lit shown{kWidth, kHeight, picture};
    shown.Bound();
    const std::u16string wide(text.begin(), text.end());
    for (int size = kSmallest; size <= kLargest; ++size)
        for (const int litLevel : kLitLevels) {
            const Lit drawn = Rendered(wide, size, litLevel);
            if (drawn.Empty() || shown.Empty() || drawn.right - drawn.left != shown.right - shown.left ||
                drawn.bottom - drawn.top != shown.bottom - shown.top)
                continue;
            bool same = true;
            for (int y = 0; same && y <= drawn.bottom - drawn.top; ++y)
                for (int x = 0; same && x <= drawn.right - drawn.left; ++x)
                    same = drawn.At(drawn.left + x, drawn.top + y) == shown.At(shown.left + x, shown.top + y);
            if (same) return true;
        }
    return false;
}

std::vector<std::string> PictureRows(const Picture& picture) {
    std::vector<std::string> rows;
    for (int y = 0; y < kHeight && picture.size() == static_cast<std::size_t>(kWidth * kHeight); ++y) {
        std::string row;
        for (int x = 0; x < kWidth; ++x) row += picture[static_cast<std::size_t>(y * kWidth + x)] ? '#' : '.';
        rows.push_back(row);
    }
    return rows;
}

Picture PictureFromRows(const std::vector<std::string>& rows) {
    if (rows.size() != static_cast<std::size_t>(kHeight)) return {};
    Picture picture;
    for (const std::string& row : rows) {
        if (row.size() != static_cast<std::size_t>(kWidth)) return {};
        for (const char c : row) picture.push_back(c == '#');
    }
    return picture;
}

}  // namespace qmtest
