/*
 * Approximates 24-bit colours on 565 pixels with short repeating dither patterns and builds
 * vertical colour ramps from them. Each channel gets its own error walk, looked up from tables,
 * and a pattern merges three walks. A colour map computes a ramp colour per row, stores that row's
 * pattern and later only copies or blends the stored rows. A ramp therefore has to be set before
 * anything can be rendered. The map owns its row arrays and the strip image it hands out.
 */
#include "brevant/graphics/colormap.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "brevant/core/isqrt.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/lanes.h"
#include "common/qmassert.h"

namespace {

// ChannelWalk::home keeps one bit per entry in 64 bits, so this can't grow without a wider home.
constexpr int kPatternSize = 64;

// One channel's two nearest levels and the 8-bit errors they make.
struct ChannelLevels {
    int lo, hi, errorLo, errorHi;

    // errorLo is at most 0 and errorHi at least 0. Value 100 with max 31 gives levels 12 and 13,
    // which stand for 98 and 106, so the errors are -2 and 6. At 255 both levels are max and
    // errorLo is 0.
    ChannelLevels(int value, int max) {
        lo = value * max / 255;
        hi = std::min(lo + 1, max);
        errorLo = lo * 255 / max - value;
        errorHi = (lo + 1) * 255 / max - value;
    }
};

// One channel's levels down a pattern: each channel's error walk depends on that channel alone,
// so a pattern is three walks side by side. home bit k: the walk is back at its start after
// entry k.
struct ChannelWalk {
    std::uint16_t level[kPatternSize];
    std::uint64_t home;
};

// Picks the level that pulls the summed error back towards 0. For value 100 of 31 the sum starts
// at -2 and runs 4, 2, 0, -2 over the levels 13, 12, 12, 12. It is then home at k = 3, a period of
// 4 with a mean of 12.25. A sum of 0 keeps the previous choice, so a value that is met exactly is
// home at every entry.
ChannelWalk Walk(int value, int max) {
    const ChannelLevels levels(value, max);
    const bool nearHi = levels.errorHi < -levels.errorLo;
    int choice = nearHi ? levels.hi : levels.lo;
    int step = nearHi ? levels.errorHi : levels.errorLo;
    const int start = step;
    int accumulator = step;
    ChannelWalk walk{{}, 0};
    for (int k = 0; k < kPatternSize; ++k) {
        if (accumulator > 0) {
            choice = levels.lo;
            step = levels.errorLo;
        } else if (accumulator < 0) {
            choice = levels.hi;
            step = levels.errorHi;
        }
        walk.level[k] = static_cast<std::uint16_t>(choice);
        accumulator += step;
        if (accumulator == start) walk.home |= std::uint64_t{1} << k;
    }
    return walk;
}

// The walks of every 8-bit value, made once: building a pattern is then a look-up and a merge.
struct ChannelWalks {
    ChannelWalks() {
        for (int v = 0; v < 256; ++v) {
            fiveBits[v] = Walk(v, 31);
            sixBits[v] = Walk(v, 63);
        }
    }
    ChannelWalk fiveBits[256];
    ChannelWalk sixBits[256];
};

const ChannelWalks& Walks() {
    // The tables are built on the first call and shared by all patterns from then on.
    static const ChannelWalks walks;
    return walks;
}

// spare holds the walk of a value outside 0..255.
const ChannelWalk& WalkOf(const ChannelWalk* walks, int value, int max, ChannelWalk& spare) {
    // The result refers to spare in this case, so spare must outlive its use.
    if (value < 0 || value > 255) return spare = Walk(value, max);
    return walks[value];
}

int Blend(int end, int start, int f) { return (end * f + start * (255 - f)) >> 8; }

}  // namespace

CDitherPattern::CDitherPattern(COLORREF colour) {
    Reset();
    Build(GetRValue(colour), GetGValue(colour), GetBValue(colour));
}

// -1 matches no 8-bit channel, so the next Build can't take its colour for a repeat. A count of 0
// makes the run writers return without drawing.
void CDitherPattern::Reset() {
    count = phase = alternate = 0;
    lastRed = lastGreen = lastBlue = -1;
}

void CDitherPattern::Build(int red, int green, int blue) {
    const bool same = red == lastRed && green == lastGreen && blue == lastBlue;
    // Building the same colour again flips alternate, which shifts every other row by half a
    // period so that the dots don't line up in columns. Another colour starts at 0 again.
    alternate = same && alternate == 0 ? 1 : 0;
    lastRed = red;
    lastGreen = green;
    lastBlue = blue;
    phase = 0;

    ChannelWalk spare[3];
    const ChannelWalks& walks = Walks();
    const ChannelWalk& r = WalkOf(walks.fiveBits, red, 31, spare[0]);
    const ChannelWalk& g = WalkOf(walks.sixBits, green, 63, spare[1]);
    const ChannelWalk& b = WalkOf(walks.fiveBits, blue, 31, spare[2]);
    // The pattern ends where all three walks are home together, at 64 entries at most.
    const std::uint64_t home = r.home & g.home & b.home;
    // The lowest common bit ends the first shared period: walks of period 4 and 6 meet at bit 11,
    // giving 12 entries.
    count = home ? std::countr_zero(home) + 1 : kPatternSize;
    // All 64 entries are filled whatever count is, in steps of kLanes, which therefore has to
    // divide 64.
    for (int k = 0; k < kPatternSize; k += lanes::kLanes)
        lanes::Store(pattern + k, lanes::Load(r.level + k) << 11 | lanes::Load(g.level + k) << 5 | lanes::Load(b.level + k));
}

// The double modulo keeps the index in range for negative x: -1 with count 4 gives 3. count must
// be at least 1, which the callers test first.
int CDitherPattern::FirstEntry(int x) const {
    const int shift = alternate == 1 ? count / 2 : 0;
    return ((x + shift) % count + count) % count;
}

void CDitherPattern::WriteRun(std::uint16_t* dest, int n, int x) {
    if (count < 1 || n < 1) return;
    if (count == 1) {
        std::fill(dest, dest + n, pattern[0]);
        return;
    }
    const int start = FirstEntry(x);
    // One period, then the run so far copied after itself: a whole number of periods each time.
    const int first = std::min(n, count);
    // With count 4, start 3 and n 10, one entry is copied from the pattern's end and three from
    // its beginning, which makes the first period; the loop then copies 4 and 2 more.
    const int tail = std::min(first, count - start);
    std::memcpy(dest, pattern + start, static_cast<std::size_t>(tail) * sizeof *dest);
    std::memcpy(dest + tail, pattern, static_cast<std::size_t>(first - tail) * sizeof *dest);
    for (int done = first; done < n; done *= 2)
        std::memcpy(dest + done, dest, static_cast<std::size_t>(std::min(done, n - done)) * sizeof *dest);
    phase = (start + n) % count;
}

void CDitherPattern::AddRun(std::uint16_t* dest, int n, int x) {
    if (count < 1 || n < 1) return;
    phase = FirstEntry(x);
    for (int i = 0; i < n; ++i) {
        const int p = pattern[phase];
        const int d = dest[i];
        // Channels are added in place and capped at their own mask, so a carry can't reach the
        // neighbouring channel.
        const int red = std::min((p & 0xF800) + (d & 0xF800), 0xF800);
        const int green = std::min((p & 0x07E0) + (d & 0x07E0), 0x07E0);
        const int blue = std::min((p & 0x1F) + (d & 0x1F), 31);
        dest[i] = static_cast<std::uint16_t>(red | green | blue);
        if (++phase == count) phase = 0;
    }
}

// f is the weight of the end colour, from 0 at i = 0 to 255 at i = n. An n below 1 gives the start
// colour's weight throughout and avoids the divisions.
COLORREF GetRampColor(const ColorRampSegment& s, int i, int n) {
    int f = 0;
    if (n >= 1) {
        const int R = 16 * n;
        const int d = 480 * n / 100;
        switch (s.profile) {
            case 1:
                // A quarter circle that rises fast and then levels off: halfway through n = 100
                // the root is 86 and f is 219.
                f = ISqrt(n * n - (n - i) * (n - i)) * 255 / n;
                if (f > 255) QMAssert("colormap", 133, 1);
                break;
            case 2:
                // The opposite curve, slow at first and fast at the end: halfway through n = 100,
                // f is 36.
                f = 255 - ISqrt(n * n - i * i) * 255 / n;
                if (f > 255) QMAssert("colormap", 143, 1);
                break;
            case 3: {
                // Here d is 0.3 of R, and d + t falls from R to d, so the arc stops short of its
                // flat top and is scaled to reach 255 there. The factor 16 in R keeps small n from
                // losing precision.
                const int t = (R - 16 * i) * (R - d) / R;
                f = ISqrt(R * R - (d + t) * (d + t)) * 255 / ISqrt(R * R - d * d);
                break;
            }
            case 4: {
                // Profile 3 run backwards: d + t now climbs from d to R, so the curve starts with
                // a slope instead of flat.
                const int t = (R - d) * 16 * i / R;
                f = 255 - ISqrt(R * R - (d + t) * (d + t)) * 255 / ISqrt(R * R - d * d);
                if (f > 255) QMAssert("colormap", 181, 1);
                break;
            }
            default:
                f = i * 255 / n;
                break;
        }
    }
    return RGB(Blend(s.endRed, s.startRed, f), Blend(s.endGreen, s.startGreen, f), Blend(s.endBlue, s.startBlue, f));
}

CColorMap::~CColorMap() {
    FreeRows();
    ReleaseStripImage();
}

// Setting rowCount to 0 also defeats the early return of the setters, so the next ramp of one or
// more rows is built anew.
void CColorMap::FreeRows() {
    delete[] rowLengths;
    delete[] rowPatterns;
    rowLengths = nullptr;
    rowPatterns = nullptr;
    rowCount = 0;
}

void CColorMap::SetTwoColorRamp(COLORREF c0, COLORREF c1, int n) {
    // An unchanged ramp keeps its rows, which makes repeated calls cheap. kind takes part because
    // both setters share the colour fields.
    if (n == rowCount && c0 == colour0 && c1 == colour1 && kind == 2) return;
    colour0 = c0;
    colour1 = c1;
    colour2 = 0;
    kind = 2;
    BuildRows(n);
}

void CColorMap::SetThreeColorRamp(COLORREF c0, COLORREF c1, COLORREF c2, int n) {
    if (n == rowCount && c0 == colour0 && c1 == colour1 && c2 == colour2 && kind == 3) return;
    colour0 = c0;
    colour1 = c1;
    colour2 = c2;
    kind = 3;
    BuildRows(n);
}

bool CColorMap::IsSolid() const {
    if (kind == 2) return colour0 == colour1;
    if (kind == 3) return colour0 == colour1 && colour1 == colour2;
    return true;
}

void CColorMap::BuildRows(int n) {
    // The arrays are reused while the row count stays the same. An n below 1 leaves the map
    // without rows.
    if (n != rowCount) FreeRows();
    if (n < 1) return;
    if (!rowLengths) rowLengths = new std::int32_t[n];
    if (!rowPatterns) rowPatterns = new std::uint16_t[n][kPatternSize];
    rowCount = n;

    auto segment = [](COLORREF a, COLORREF b, int profile) {
        return ColorRampSegment{GetRValue(a), GetGValue(a), GetBValue(a), GetRValue(b), GetGValue(b), GetBValue(b), profile};
    };
    const bool steep = n < 200;
    const ColorRampSegment first = kind == 2 ? segment(colour0, colour1, 0) : segment(colour0, colour1, steep ? 3 : 1);
    const ColorRampSegment second = segment(colour1, colour2, steep ? 4 : 2);

    CDitherPattern dither(colour0);
    COLORREF previous = 0;
    int repetitions = 0;
    for (int i = 0; i < n; ++i) {
        COLORREF colour;
        if (kind == 2)
            colour = GetRampColor(first, i, n);
        else
            colour = i < n / 2 ? GetRampColor(first, i, n / 2) : GetRampColor(second, i - n / 2, n - n / 2);
        if (i == 0 || colour != previous) {
            dither.Build(GetRValue(colour), GetGValue(colour), GetBValue(colour));
            const int p = dither.count;
            // Short patterns are repeated to fill up to 32 entries, so 5 entries are stored 6
            // times, as 30. The stored length stays a multiple of the period, which the rotation
            // below depends on.
            const int reps = p >= 2 && p <= 31 ? 32 / p : 1;
            for (int r = 0; r < reps; ++r) std::memcpy(rowPatterns[i] + r * p, dither.pattern, p * sizeof(std::uint16_t));
            rowLengths[i] = reps * p;
            repetitions = 0;
        } else {
            const int length = rowLengths[i - 1];
            // A repeated colour rotates the previous row by half a period on every second repeat.
            // With a period of 4 the rows are shifted by 0, 2, 2, 0, 0, 2, 2 and so on.
            const int rotate = repetitions % 2 == 0 ? dither.count / 2 : 0;
            for (int k = 0; k < length; ++k) rowPatterns[i][k] = rowPatterns[i - 1][(k + rotate) % length];
            rowLengths[i] = length;
            ++repetitions;
        }
        previous = colour;
    }
}

void CColorMap::Render(std::uint16_t* dest, int sx, int sy, int width, int height, int rowStep, int opacity) const {
    const int first = std::max(sy, 0);
    const int rows = std::min(height, rowCount - first);
    if (rows < 1 || width < 1) return;
    // Opacity turns into sixteenths, rounded down: 50 gives 8, and values from 0 to 6 give 0,
    // which leaves the destination unchanged.
    const int a = opacity * 16 / 100;
    const int b = 16 - a;
    for (int row = first; row < first + rows; ++row, dest += rowStep) {
        const std::uint16_t* p = rowPatterns[row];
        const int length = rowLengths[row];
        if (opacity >= 100) {
            if (length == 1) {
                std::fill(dest, dest + width, p[0]);
                continue;
            }
            // Starting at sx modulo the row length keeps the dither in step when a band is painted
            // in pieces, also for a negative sx.
            int k = (sx % length + length) % length;
            for (int i = 0; i < width; ++i) {
                dest[i] = p[k];
                if (++k == length) k = 0;
            }
            continue;
        }
        for (int i = 0, k = 0; i < width; ++i, k = k + 1 == length ? 0 : k + 1) {
            const int d = dest[i];
            const int redBlue = (((p[k] & 0xF81F) * a + (d & 0xF81F) * b) >> 4) & 0xF81F;
            const int green = (((p[k] & 0x07E0) * a + (d & 0x07E0) * b) >> 4) & 0x07E0;
            dest[i] = static_cast<std::uint16_t>(redBlue | green);
        }
    }
}

// Made on the first call and kept, so the caller must not delete it. Without rows and without an
// earlier strip the result is null.
CDIBDC* CColorMap::GetStripImage() {
    if (!stripImage && rowCount > 0) {
        stripImage = new CDIBDC(256, rowCount);
        stripImage->DrawColorMap(this, 0, 0, 0, 0, 256, rowCount, 100);
        stripImage->MoveToVideoMemory();
    }
    return stripImage;
}

// Clearing the pointer lets GetStripImage draw a new strip from the current rows; pointers handed
// out before are invalid from here on.
void CColorMap::ReleaseStripImage() {
    delete stripImage;
    stripImage = nullptr;
}
