/*
 * Parses a keypad record into button definitions and their union, then maps them to pixel
 * rectangles for a given window size. The parse works on a local vector and replaces the layout's
 * buttons only once each field has been read, so a short record leaves the earlier layout intact.
 * Placement takes its origin and scale from the union, so that box must match the button list.
 * Edges are kept in 64 bits because the sum of two 32-bit record values can overflow an int.
 */
#include "brevant/pages/lighting/lightingarealayout.h"

#include <algorithm>

#include "common/qmassert.h"
#include "common/qmmsg.h"
#include "common/recordread.h"

namespace {
// ignored int, empty caption, kind, x, y, w, h, radius, two colours of three ints
constexpr int kMinButtonBytes = 4 + 4 + 4 + 16 + 4 + 24;
// Total taken off the width and off the height; centring then leaves half of it on each side.
constexpr int kMargin = 10;
constexpr int kMaxRadius = 100;

bool ReadButton(CQMMSG* record, CAreaButtonDef& button) {
    std::int32_t ignored = 0, radius = 0;
    COLORREF colour = 0;
    if (!record->GetInt(&ignored) || !record->GetString(button.caption) || !record->GetInt(&button.kind) ||
        !record->GetInt(&button.x) || !record->GetInt(&button.y) || !record->GetInt(&button.width) ||
        !record->GetInt(&button.height) || !record->GetInt(&radius) || !record->GetColor(colour) ||
        !record->GetColor(colour))
        return false;
    // The 2LL widens before doubling, so a radius of 2147483647 doesn't overflow.
    button.radius = 2LL * radius;
    return true;
}

// A negative size counts as none, so that every button lies inside the union.
std::int64_t Right(const CAreaButtonDef& b) { return static_cast<std::int64_t>(b.x) + std::max(b.width, 0); }
std::int64_t Bottom(const CAreaButtonDef& b) { return static_cast<std::int64_t>(b.y) + std::max(b.height, 0); }

// offset x scale x 0.01 in double, rounded to single before it scales the window's size.
int Scaled(std::int64_t offset, float scale, int size) {
    const auto fraction = static_cast<float>(static_cast<double>(static_cast<float>(offset) * scale) * 0.01);
    return static_cast<int>(fraction * static_cast<float>(size));
}
}  // namespace

bool CAreaLayout::Read(CQMMSG* record) {
    // The record's own bounds are read to step over them; the box is computed from the buttons
    // below.
    std::int32_t bounds[4] = {}, count = 0;
    for (std::int32_t& bound : bounds)
        if (!record->GetInt(&bound)) return false;
    if (!record->GetInt(&count)) return false;
    const int room = RecordCount(record, count, kMinButtonBytes);
    // A count that RecordCount cuts down is refused before it can size the vector. A negative
    // count is compared as zero.
    if (room != std::max(count, 0)) return false;
    std::vector<CAreaButtonDef> read(static_cast<std::size_t>(room));
    for (CAreaButtonDef& button : read)
        if (!ReadButton(record, button)) return false;
    buttons = std::move(read);
    minX = maxX = minY = maxY = 0;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const CAreaButtonDef& b = buttons[i];
        // The first button seeds the box, so the origin isn't drawn into it: buttons at x 100 and
        // 200, both 50 wide, give 100 to 250.
        minX = i ? std::min<std::int64_t>(minX, b.x) : b.x;
        minY = i ? std::min<std::int64_t>(minY, b.y) : b.y;
        maxX = i ? std::max(maxX, Right(b)) : Right(b);
        maxY = i ? std::max(maxY, Bottom(b)) : Bottom(b);
    }
    return true;
}

std::vector<CAreaButtonPlace> PlaceAreaLayout(const CAreaLayout& layout, int width, int height) {
    std::vector<CAreaButtonPlace> places;
    if (layout.buttons.empty()) return places;
    const std::int64_t extentX = layout.maxX - layout.minX, extentY = layout.maxY - layout.minY;
    // The scale divides by the extents.
    if (!QM_VERIFY(extentX > 0 && extentY > 0)) return places;
    int w = width - kMargin, h = height - kMargin;
    if (w < 1 || h < 1) return places;
    // The tighter direction keeps its size and the other shrinks. A 200 x 100 layout in a 210 x
    // 210 window starts from 200 x 200, becomes 200 x 100 and sits at 5, 55.
    const float aspect = static_cast<float>(extentX) / static_cast<float>(extentY);
    if (aspect > static_cast<float>(w) / static_cast<float>(h))
        h = static_cast<int>(static_cast<float>(w) / aspect);
    else
        w = static_cast<int>(static_cast<float>(h) * aspect);
    const int x0 = width / 2 - w / 2, y0 = height / 2 - h / 2;
    const auto sx = static_cast<float>(100.0 / static_cast<double>(extentX));
    const auto sy = static_cast<float>(100.0 / static_cast<double>(extentY));
    for (const CAreaButtonDef& b : layout.buttons) {
        CAreaButtonPlace place;
        place.rect = {Scaled(b.x - layout.minX, sx, w) + x0, Scaled(b.y - layout.minY, sy, h) + y0,
                      Scaled(std::max(b.width, 0), sx, w), Scaled(std::max(b.height, 0), sy, h)};
        const double radius = static_cast<double>(b.radius) * static_cast<double>(sx);
        // Clamped while still a double, since converting an out-of-range value to int is
        // undefined. A stored radius of 10 in a layout 200 wide gives 10 x 0.5 = 5.
        place.radius = static_cast<int>(std::clamp(radius, 0.0, static_cast<double>(kMaxRadius)));
        places.push_back(place);
    }
    return places;
}
