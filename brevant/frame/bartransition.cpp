// How the top bar's transition pictures are composed: the drum turn of the bar flip with its
// trapezoid rows, the cross-faded bar slide and the page slide's bar; the trapezoid rows move
// two RGB565 pixels a step.
#include "brevant/frame/bartransition.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/rowblend.h"
#include "brevant/graphics/rowsqueeze.h"

namespace bartransition {
namespace {

constexpr double kRadiansPerDegree = 0.01745327777;
constexpr int kSeam = 128;

struct FlipShape {
    int depth;
    int halfHeight;
    bool operator==(const FlipShape&) const = default;
};

// The turning bar at angle degrees: how far its edges lean and half its visible height.
FlipShape ShapeAt(int height, int degrees) {
    const double radians = degrees * kRadiansPerDegree;
    return {static_cast<int>((height / 4) * std::cos(radians)), static_cast<int>((height / 2) * std::sin(radians))};
}

int FlipAngle(int progress) { return progress * 180 / kFullProgress - 90; }

// The progress folded at 500, a quarter of it.
int Fold(int progress) { return (progress <= 500 ? progress : kFullProgress - progress) / 4; }

// The source drawn as a trapezoid of 2 x halfHeight rows about the destination's middle, row i
// w(i) = W + 2d - fold - 4d i / n wide and centred, squeezed two pixels a step, and lightened by
// lightening grey levels when that is 1 or more; every other pixel of the destination takes the
// face colour (each row is filled only beside its squeezed part).
void DrawTrapezoid(CDIBDC* dest, CDIBDC* source, int depth, int halfHeight, int lightening, int fold, COLORREF face) {
    const int width = source->m_width;
    const int rows = 2 * halfHeight;
    const int top = dest->m_height / 2 - halfHeight;
    const int rb = lightening >= 1 ? lightening * 31 / 255 : 0;
    const int g = lightening >= 1 ? lightening * 63 / 255 : 0;
    const std::uint16_t faceValue = ToRGB565(face);
    for (int y = 0; y < dest->m_height; ++y) {
        std::uint16_t* to = dest->GetPixelAddress(0, y);
        if (!to) return;
        int left = 0, right = 0;  // the squeezed part of the row
        const int i = y - top;
        const int w = (width + 2 * depth - fold - 4 * depth * i / std::max(rows, 1)) & ~1;
        const std::uint16_t* from = i >= 0 && i < rows ? source->GetPixelAddress(0, i * source->m_height / rows) : nullptr;
        if (from && w >= 2) {
            const int x0 = (width / 2 - w / 2) & ~1;
            // Pairs j / 2 from first on land inside the destination.
            const int first = std::max(0, -x0), last = std::min(w, dest->m_width - 1 - x0);
            const int j = rowsqueeze::Pairs(to + x0, from, first, last, width, w);
            if (j > first) {
                left = x0 + first;
                right = x0 + j;
                if (rb || g) rowblend::Lighten(to + left, right - left, rb, g);
            }
        }
        CDIBDC::Fill16(faceValue, to, left);
        CDIBDC::Fill16(faceValue, to + right, dest->m_width - right);
    }
}

// Where one image lands on the frame, as a copy (weight 16) or a blend drawing it: the frame's
// columns x .. x + w - 1 of rows 0 .. h - 1 take the image's pixels from source on, a row apart by
// stride. A weight of 0 draws nothing.
struct Span {
    const std::uint16_t* source = nullptr;
    int stride = 0;
    int x = 0, w = 0, h = 0;
    int weight = 0;
    bool Covers(int column, int y) const { return weight > 0 && y < h && column >= x && column < x + w; }
    const std::uint16_t* At(int column, int y) const {
        return source + static_cast<std::ptrdiff_t>(y) * stride + (column - x);
    }
};

// The image's columns from sx drawn at x (a width by height) at percent, clipped as the frame's
// copies and blends clip it.
Span Clipped(CDIBDC* frame, CDIBDC* image, int sx, int x, int width, int height, int percent) {
    int y = 0, sy = 0;
    Span span;
    if (percent <= 0 || !CDIBDC::ClipToImage(frame, x, y, width, height, sx, sy, image)) return span;
    span.source = image->GetPixelAddress(sx, sy);
    if (!span.source) return span;
    span.stride = image->m_stride;
    span.x = x;
    span.w = width;
    span.h = height;
    span.weight = percent >= 100 ? 16 : percent * 16 / 100;
    return span;
}

// The slide's pieces of a row: the frame's columns cut where the background or a bar starts or
// ends, the same on every row.
struct Cuts {
    Cuts(int frameWidth, const Span& base, const Span (&bars)[2])
        : at{0, frameWidth, base.x, base.x + base.w, bars[0].x, bars[0].x + bars[0].w, bars[1].x, bars[1].x + bars[1].w} {
        for (int& x : at) x = std::clamp(x, 0, frameWidth);
        std::sort(std::begin(at), std::end(at));
    }
    int at[8];
};

// Row y of the slide, each piece drawn from what covers it.
void ComposeRow(std::uint16_t* row, int y, const Cuts& cuts, const Span& base, const Span (&bars)[2]) {
    for (int k = 0; k + 1 < static_cast<int>(std::size(cuts.at)); ++k) {
        const int x = cuts.at[k], n = cuts.at[k + 1] - x;
        if (n <= 0) continue;
        std::uint16_t* to = row + x;
        const std::uint16_t* under = base.Covers(x, y) ? base.At(x, y) : to;
        const bool first = bars[0].Covers(x, y), second = bars[1].Covers(x, y);
        if (first && second) {
            rowblend::Blend16Twice(to, under, bars[0].At(x, y), bars[0].weight, bars[1].At(x, y), bars[1].weight, n);
        } else if (first || second) {
            const Span& bar = bars[first ? 0 : 1];
            rowblend::Blend16Over(to, under, bar.At(x, y), n, bar.weight);
        } else if (under != to) {
            std::memcpy(to, under, static_cast<std::size_t>(n) * sizeof *to);
        }
    }
}

}  // namespace

int SlidePosition(int width, int progress) { return width / 4 * progress / kFullProgress; }

void ComposeSlide(CDIBDC* frame, CDIBDC* background, CDIBDC* oldBar, CDIBDC* newBar, int from, int direction,
                  int progress) {
    const int width = background->m_width;
    const int height = background->m_height;
    const int quarter = width / 4;
    const int position = SlidePosition(width, progress);
    const int opacity = (kFullProgress - progress) / 10;
    const bool forward = direction != 3;
    // The background's copy and the two bars' blends over it, done together a row at a time: each
    // pixel is read and written once.
    const Span base = Clipped(frame, background, 0, 0, width, height, 100);
    const Span bars[] = {Clipped(frame, oldBar, from, (forward ? -position : position) + kBarInset, width, height, opacity),
                         Clipped(frame, newBar, from, (forward ? quarter - position : position - quarter) + kBarInset,
                                 width, height, 100 - opacity)};
    const Cuts cuts(frame->m_width, base, bars);
    for (int y = 0; y < frame->m_height; ++y) {
        std::uint16_t* row = frame->GetPixelAddress(0, y);
        if (!row) return;
        ComposeRow(row, y, cuts, base, bars);
    }
}

bool FlipRepeats(int height, int progress, int previous) {
    return progress != kFullProgress && ShapeAt(height, FlipAngle(progress)) == ShapeAt(height, FlipAngle(previous));
}

CQMRect ComposeFlip(CDIBDC* frame, CDIBDC* oldBar, CDIBDC* newBar, int progress, int previous, COLORREF face) {
    const int width = frame->m_width;
    const int height = frame->m_height;
    const int angle = FlipAngle(progress);
    const FlipShape now = ShapeAt(height, angle);
    const FlipShape before = ShapeAt(height, FlipAngle(previous));
    const int fold = Fold(progress);
    const int half = std::abs(now.halfHeight);
    if (angle > -90 && angle <= 0) {
        DrawTrapezoid(frame, oldBar, -now.depth, half, 50 - std::abs(angle + 45) * 50 / 45, fold, face);
    } else if (angle > 0 && angle < 90) {
        DrawTrapezoid(frame, newBar, now.depth, half, angle * 25 / 90 - 25, fold, face);
    } else {
        frame->FillRect(face, 0, 0, width, height);
        frame->BltFrom(0, 0, angle <= -90 ? oldBar : newBar, 0, 0, width, height, 0);
    }
    const int reach = std::max(half, std::abs(before.halfHeight));
    const int top = std::max(height / 2 - reach - 1, 0);
    const int depth = std::max(std::abs(now.depth), std::abs(before.depth));
    const int inset = std::max(0, std::min(fold / 2, Fold(previous) / 2) - depth - 2);
    return {inset, top, width - 2 * inset, height - 2 * top};
}

void ComposePageSlide(CDIBDC* composed, CDIBDC* oldBar, CDIBDC* newBar, int step, int direction, COLORREF face) {
    const int width = composed->m_width;
    const int height = composed->m_height;
    composed->FillRect(face, 0, 0, width, height);
    const int opacity = step * 100 / kSlideSteps;
    if (opacity >= 100) {
        composed->BltFrom(0, 0, newBar, 0, 0, width, height, 0);
        return;
    }
    const int sign = direction == 3 ? 1 : -1;
    composed->BltFrom(sign * step, 0, oldBar, 0, 0, width, height, 0);
    composed->BltBlend(newBar, 0, 0, -sign * (kSeam - step), 0, width, height, opacity);
}

}  // namespace bartransition
