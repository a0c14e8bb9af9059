/*
 * Caches rendered faces so that requests for the same look share one image. GetImage packs a
 * request into a CFaceKey and searches the entries one by one; on a miss it makes room, lets
 * RenderFace paint by kind and adds the image's cost to the running total. Entries stay in the
 * order they were made, so the front is the oldest. A CDIBRef raises an entry's refCount while it
 * lives, and eviction passes over such entries. Strip colours come from g_pDrawMetrics, which is
 * not in the key, so cached strips keep their colours until dropped.
 */
#include "brevant/graphics/dibserv.h"

#include <algorithm>

#include "brevant/graphics/alphadibdc.h"
#include "brevant/graphics/colorfunctions.h"
#include "brevant/graphics/colormap.h"
#include "brevant/graphics/drawmetrics.h"
#include "brevant/graphics/roundrect.h"
#include "brevant/graphics/shadedib.h"
#include "common/qmassert.h"

CDIBServer* g_pImageService = nullptr;

namespace {

// These bits apply to strip kinds 1 to 3 only; a rimmed gradient reads the same flags field as a
// corner mask, and a frame reads it as a shadow style.
constexpr std::uint32_t kRimFirst = 0x40;
constexpr std::uint32_t kRimLast = 0x80;
constexpr std::uint32_t kTowardFace = 0x100;
constexpr std::uint32_t kTowardHighlight = 0x200;
constexpr std::uint32_t kAllCorners = 0xFFFFFFFF;

struct StripColours {
    COLORREF top, middle, bottom;
    bool threeColours;
};

StripColours ThemeStripColours(const CFaceKey& key, const CDrawMetrics& metrics) {
    const COLORREF(&c)[2][3] = metrics.stripColours;
    const int ramps = metrics.rampFlags;
    if (key.kind == 1) return {c[0][0], c[0][1], c[0][2], (ramps & 0x2000) != 0};
    if (key.kind == 2) return {c[1][0], c[1][1], c[1][2], (ramps & 0x4000) != 0};
    // A slice of a taller gradient; without the whole height there is no offset to place it by.
    int start = 0, end = 100;
    // With colourA 50, colourB 200 and height 100 the slice covers 25 to 75 percent, its middle at
    // 50. A colourB of 0 keeps the range 0 to 100 and avoids the division.
    if (key.colourB != 0) {
        start = key.colourA * 100 / key.colourB;
        end = (key.height + key.colourA) * 100 / key.colourB;
    }
    const COLORREF top = c[1][0], bottom = c[1][2];
    return {BlendColorPercent(top, bottom, start), BlendColorPercent(top, bottom, (start + end) / 2),
            BlendColorPercent(top, bottom, end), (ramps & 0x4000) != 0};
}

void RenderStrip(CDIBDC& image, const CFaceKey& key, const CDrawMetrics& metrics) {
    image.SetFlags(0x800);
    StripColours s = ThemeStripColours(key, metrics);
    if (key.flags & kTowardFace) {
        for (COLORREF* c : {&s.top, &s.middle, &s.bottom}) *c = BlendColorPercent(*c, metrics.faceColour, 50);
    }
    if (key.flags & kTowardHighlight) {
        const COLORREF toward = metrics.highlightColour;
        // Both strengths are on a scale of 256 and become percentages, with their average for the
        // middle: 64 and 192 give 25, 50 and 75.
        const int m21 = metrics.highlightTop, m22 = metrics.highlightBottom;
        s.top = BlendColorPercent(s.top, toward, m21 * 100 / 256);
        s.middle = BlendColorPercent(s.middle, toward, (m21 + m22) * 50 / 256);
        s.bottom = BlendColorPercent(s.bottom, toward, m22 * 100 / 256);
    }
    CColorMap map;
    if (s.threeColours)
        map.SetThreeColorRamp(s.top, s.middle, s.bottom, key.height);
    else
        map.SetTwoColorRamp(s.top, s.bottom, key.height);
    image.DrawColorMap(&map, 0, 0, 0, 0, key.width, key.height, 100);

    // The rim lies one pixel outside the image on the edges across the strip unless asked for.
    const bool vertical = key.kind == 3;
    // For kind 1 and width 30 the rim spans columns -1 to 30, so its two end lines miss columns 0
    // to 29.
    CQMRect rim = vertical ? CQMRect(0, -1, key.width, key.height + 2) : CQMRect(-1, 0, key.width + 2, key.height);
    if (key.flags & kRimFirst) vertical ? rim.BreakOffTop(1, 0) : rim.BreakOffLeft(1, 0);
    if (key.flags & kRimLast) vertical ? rim.BreakOffBottom(1, 0) : rim.BreakOffRight(1, 0);
    const std::uint32_t style = vertical ? CRoundRect::kAdditive | CRoundRect::kInverted : CRoundRect::kAdditive;
    CRoundRect(rim.width, rim.height, 0, 1, metrics.rimColour, 0, 0, kAllCorners, style).Draw(&image, rim.x, rim.y);
}

void RenderRimmedGradient(CDIBDC& image, const CFaceKey& key) {
    image.FillGradient(CQMRect(0, 0, key.width, key.height), key.colourA, key.colourB, 1, nullptr);
    CRoundRect rim(key.width, key.height, key.radius, 1, key.colourA, 0, 0, key.flags, CRoundRect::kAdditive);
    rim.Draw(&image, 0, 0);
    // The fill has painted the whole rectangle, so corners are cut last, and only when some are
    // flagged and there is a radius.
    if (key.flags && key.radius) rim.CutCorners(&image, key.flags);
}

void RenderFrame(CDIBDC& image, const CFaceKey& key) {
    const int w = key.width, h = key.height, b = key.border, r = key.radius;
    // Fresh pixels are undefined; an alpha image's stay invisible only until something lights them.
    image.Clear(0);
    if (b > 0) {
        CShadeDIB rim(w, h, 0);
        // The outer radius adds the border so that both arcs share a centre: face radius 6 and
        // border 2 give 8.
        rim.BuildBevelShape(r + b, b, 1, 0, 0, r > 0 ? 1 : 0);
        rim.ApplyLighting(&image, 0, 0);
    }
    // A rim as wide as the image leaves no face inside it.
    if (w > 2 * b && h > 2 * b) {
        CShadeDIB face(w - 2 * b, h - 2 * b, CShadeDIB::kKeepAreas);
        face.BuildBevelShape(r, key.depth, 0, 0, key.colourA, 0);
        if (key.colourA == key.colourB)
            face.PaintShape(&image, b, b, key.colourA);
        else
            face.PaintShapeGradient(&image, b, b, key.colourA, key.colourB, 0);
    }
    image.SetFlags(0xA00);
    image.DrawDropShadowForStyle(r, -1, b, key.flags, 0);
    auto* alpha = static_cast<CAlphaDIBDC*>(image.GetAlphaDIB());
    // A frame with neither radius nor border is a plain image and ends here, so fade does not
    // change its pixels.
    if (!alpha) return;
    // Turns fade into the percentage handed on: 51 gives 204 * 100 / 255 = 80, and 255 gives 0.
    if (key.fade != 0) alpha->FadeAlpha((255 - key.fade) * 100 / 255);
    // Premultiplying works the alpha into the colours, so it must follow every change to the
    // alpha.
    alpha->Premultiply();
}

}  // namespace

CDIBCacheEntry::CDIBCacheEntry(const CFaceKey& key, std::unique_ptr<CDIBDC> image)
    : m_pImage(std::move(image)), m_key(key) {}

CDIBCacheEntry::~CDIBCacheEntry() {
    if (refCount != 0) QMAssert("dibserv", 89, 1);
}

CDIBRef::CDIBRef(CDIBCacheEntry* entry) : m_pEntry(entry), m_pImage(entry ? entry->m_pImage.get() : nullptr) {
    if (m_pEntry) ++m_pEntry->refCount;
}

// m_pImage is declared before m_pOwned and so is set first, reading the pointer before the move
// empties the argument.
CDIBRef::CDIBRef(std::unique_ptr<CDIBDC> image) : m_pImage(image.get()), m_pOwned(std::move(image)) {}

CDIBRef::~CDIBRef() {
    // Writes into the entry, so the entry must outlive every reference to it.
    if (m_pEntry) --m_pEntry->refCount;
}

CDIBServer::~CDIBServer() { Clear(); }

std::uint32_t CDIBServer::ImageCost(CDIBDC& image) {
    const std::uint32_t perPixel = image.GetAlphaDIB() ? 3 : 2;
    // A 200 by 50 image without row padding costs 20000, or 30000 with alpha. The cost is worked
    // out again on eviction, so a cached image must keep its stride, height and alpha plane.
    return static_cast<std::uint32_t>(image.m_stride) * static_cast<std::uint32_t>(image.m_height) * perPixel;
}

// The entry is returned without a reference; hold it in a CDIBRef before asking for another face,
// since a miss may evict it.
CDIBCacheEntry* CDIBServer::GetImage(int kind, int width, int height, int radius, int border, int depth, int colourA,
                                     int colourB, std::uint32_t flags, int fade) {
    const CFaceKey key{static_cast<std::uint16_t>(kind),   static_cast<std::uint16_t>(width),
                       static_cast<std::uint16_t>(height), static_cast<std::uint16_t>(radius),
                       static_cast<std::uint16_t>(border), static_cast<std::uint16_t>(depth),
                       colourA,                            colourB,
                       flags,                              static_cast<std::uint8_t>(fade)};
    const auto hit = std::find_if(m_entries.begin(), m_entries.end(), [&key](const auto& e) { return e->m_key == key; });
    if (hit != m_entries.end()) return hit->get();
    if (GetCount() >= kCapacity || m_totalBytes > kPurgeThreshold) Purge(false);
    // Small faces can fill the table below the memory target: the oldest unused one makes room.
    if (GetCount() >= kCapacity) {
        const auto unused = std::find_if(m_entries.begin(), m_entries.end(), [](const auto& e) { return e->refCount == 0; });
        // All 256 entries are in use, so the request fails rather than dropping a face being
        // drawn.
        if (unused == m_entries.end()) return nullptr;
        // The cost must be read before erase destroys the image.
        m_totalBytes -= ImageCost(*(*unused)->m_pImage);
        m_entries.erase(unused);
    }
    std::unique_ptr<CDIBDC> image = RenderFace(key);
    if (!image) return nullptr;
    m_totalBytes += ImageCost(*image);
    m_entries.push_back(std::make_unique<CDIBCacheEntry>(key, std::move(image)));
    return m_entries.back().get();
}

void CDIBServer::Purge(bool all) {
    const std::uint32_t target = all ? 0 : kPurgeTarget;
    for (auto it = m_entries.begin(); it != m_entries.end() && m_totalBytes > target;) {
        if ((*it)->refCount != 0) {
            ++it;
            continue;
        }
        m_totalBytes -= ImageCost(*(*it)->m_pImage);
        it = m_entries.erase(it);
    }
}

// Unlike Purge this drops referenced entries too, so no CDIBRef may still point at one.
void CDIBServer::Clear() {
    m_entries.clear();
    m_totalBytes = 0;
}

std::unique_ptr<CDIBDC> CDIBServer::RenderFace(const CFaceKey& key) {
    if (key.width == 0 || key.height == 0) return nullptr;
    const bool frame = key.kind == 0 || key.kind > 4;
    const bool plain = !frame || (key.radius == 0 && key.border == 0);
    std::unique_ptr<CDIBDC> image;
    if (plain)
        image = std::make_unique<CDIBDC>(key.width, key.height, 0, 0, 0, 0);
    else
        image = std::make_unique<CAlphaDIBDC>(key.width, key.height, 0, 0, 0);
    if (frame) {
        RenderFrame(*image, key);
    } else if (key.kind == 4) {
        RenderRimmedGradient(*image, key);
    } else {
        // Only strips need the metrics here; without them nothing is rendered or cached, and a
        // later request tries again.
        if (!QM_VERIFY(g_pDrawMetrics)) return nullptr;
        RenderStrip(*image, key, *g_pDrawMetrics);
    }
    return image;
}
