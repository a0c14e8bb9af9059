/*
 * Finds one font size for a group of texts by measuring them, either on one line or wrapped. The
 * work is done on indices into a row of sizes: IndexOfSize and SizeAt convert, FitsAt and WrapsAt
 * test one index, and the fit methods step up or down from a first guess. Texts have to be added
 * before a fit; Apply and FitChildren also hand the result to the windows.
 */
#include "brevant/ui/fontfitter.h"

#include <algorithm>

#include "brevant/graphics/fontserver.h"
#include "brevant/graphics/textfit.h"
#include "brevant/ui/qmwindow.h"
#include "brevant/ui/theme.h"

namespace {

// Upper limit for FitChildren, lowered further by the smallest current font size among the
// children it finds.
constexpr int kMaxChildSize = 40;
// Below this index the grown target is taken as it is.
constexpr int kLowestShrinkIndex = 11;

// Until the bitmap fonts arrive, the system font draws text at every size: the sizes to step
// through are then every pixel size, index and size alike, none below the smallest it measures.
bool HasBitmapFonts() { return g_pFontServer && g_pFontServer->GetFontCount() > 0; }

int IndexOfSize(int size) {
    if (HasBitmapFonts()) return g_pFontServer->GetSizeIndex(size);
    return std::clamp(size, 0, CFontServer::kMaxMeasuredSize);
}

int SizeAt(int index) {
    if (HasBitmapFonts()) return g_pFontServer->GetSizeAt(index);
    return std::clamp(index, CFontServer::kMinMeasuredSize, CFontServer::kMaxMeasuredSize);
}

}  // namespace

void CFontFitter::AddText(const CQMString& text, const CQMRect& rect) { m_entries.push_back({text, rect}); }

void CFontFitter::AddWindow(CQMWindow* window) {
    if (!window) return;
    AddText(window->GetText(), window->GetInnerRect());
    // The pointer is kept until Apply, so the window must live that long.
    m_windows.push_back(window);
}

bool CFontFitter::FitsAt(int index, bool fitWidth, bool fitHeight) const {
    if (!g_pFontServer) return true;
    const int size = SizeAt(index);
    for (const Entry& entry : m_entries) {
        if (entry.text.IsEmpty()) continue;
        const CTextExtent extent = g_pFontServer->GetTextExtent(size, entry.text);
        if (fitWidth && entry.rect.width < extent.width) return false;
        if (fitHeight && entry.rect.height < extent.height) return false;
    }
    return true;
}

bool CFontFitter::WrapsAt(int index, int option, int lines) const {
    if (!g_pFontServer) return true;
    const int size = SizeAt(index);
    for (const Entry& entry : m_entries) {
        if (entry.text.IsEmpty()) continue;
        // The count goes in as the line limit and is read back as the number of lines used.
        int count = lines;
        const CQMString wrapped = WrapWhole(size, entry.text, entry.rect.width, option, &count);
        // Measured a line at a time: the system font measures one line.
        const int lineHeight = g_pFontServer->GetTextExtent(size, CQMString(" ")).height;
        if (wrapped.IsEmpty() || count * lineHeight > entry.rect.height) return false;
    }
    return true;
}

int CFontFitter::FitWrapped(int option, int lines, int maximumSize) {
    int i = IndexOfSize(maximumSize);
    while (i > 0 && !WrapsAt(i, option, lines)) --i;
    return SizeAt(i);
}

int CFontFitter::FitFont(bool fitWidth, bool fitHeight, int maximumSize) {
    const int base = std::min(maximumSize, CTheme::CurrentMetric(4));
    long widest = 0, highest = 0;
    for (const Entry& entry : m_entries) {
        if (entry.text.IsEmpty() || !g_pFontServer) continue;
        const CTextExtent extent = g_pFontServer->GetTextExtent(base, entry.text);
        if (fitWidth) {
            if (entry.rect.width <= 0) return 0;
            // Needed over available space in thousandths: a text 150 wide in a rectangle of 100
            // gives 1500. The largest ratio, from the tightest text, decides.
            widest = std::max(widest, extent.width * 1000L / entry.rect.width);
        }
        if (fitHeight) {
            if (entry.rect.height <= 0) return 0;
            highest = std::max(highest, extent.height * 1000L / entry.rect.height);
        }
    }
    const long ratio = fitWidth && fitHeight ? std::max(widest, highest) : fitWidth ? widest : highest;
    if (ratio >= 1000) {
        // Shrink from the size at which the widest text would just fit.
        int i = IndexOfSize(static_cast<int>(std::min<long>(base * 1000L / ratio, maximumSize)));
        // Text widths need not grow evenly with the size, so the guess is checked. Base 20 at
        // ratio 1500 aims at size 13; if that fits, larger sizes are tried until one fails,
        // otherwise smaller ones down to index 0, which is taken even if it does not fit.
        if (FitsAt(i, fitWidth, fitHeight)) {
            const int top = IndexOfSize(maximumSize);
            while (i < top) {
                if (!FitsAt(++i, fitWidth, fitHeight)) {
                    --i;
                    break;
                }
            }
        } else {
            i = std::max(i - 1, 0);
            while (!FitsAt(i, fitWidth, fitHeight) && i > 0) --i;
        }
        return SizeAt(i);
    }
    // Everything fits with room to spare here, but the base is already the limit.
    if (base >= maximumSize) return base;
    // A ratio of 0 comes, for one, when every text is empty, and then nothing holds the size down.
    // Otherwise base 20 at ratio 500 aims at 40, cut to maximumSize.
    if (ratio <= 0) return maximumSize;
    // Everything fits at the base size: grow together.
    int i = IndexOfSize(static_cast<int>(std::min<long>(maximumSize, base * 1000L / ratio)));
    while (!FitsAt(i, fitWidth, fitHeight) && i > kLowestShrinkIndex) --i;
    return SizeAt(i);
}

void CFontFitter::CollectChildren(CQMWindow* window, int kind, int depth, int level, std::vector<CQMWindow*>& out) {
    for (CQMWindow* child = window->GetFirstChild(); child; child = child->GetNextSibling()) {
        // Direct children have depth 1. The search goes on below a window whether or not it
        // matched.
        if (child->GetKind() == kind && (depth == -1 || depth == level + 1)) out.push_back(child);
        CollectChildren(child, kind, depth, level + 1, out);
    }
}

int CFontFitter::FitChildren(CQMWindow* window, int kind, int depth) {
    std::vector<CQMWindow*> windows;
    if (window) CollectChildren(window, kind, depth, 0, windows);
    int maximum = kMaxChildSize;
    for (CQMWindow* child : windows) {
        AddText(child->GetText(), child->GetInnerRect());
        maximum = std::min(maximum, child->GetFontSize());
    }
    const int size = FitFont(true, true, maximum);
    for (CQMWindow* child : windows) {
        child->SetFontSize(size);
        child->ClearTextChanged();
    }
    return size;
}

void CFontFitter::Apply(int maximumSize) {
    const int size = FitFont(true, true, maximumSize);
    for (CQMWindow* window : m_windows) window->SetFontSize(size);
    // A later Apply sizes just the windows added after this one.
    m_windows.clear();
}
