#include "brevant/ui/homemodemasktext.h"

#include <algorithm>
#include <cstdint>

#include "brevant/ui/housemodelist.h"

namespace {

constexpr const char* kSection = "Home Modes";

CQMString NameOrError(const CHouseModeList& modes, int index) {
    const CQMString* name = modes.GetName(index);
    return name && !name->IsEmpty() ? *name : CQMString("ERROR", "");
}

CQMString Joined(const CQMString& first, const CQMString& second) {
    CQMString a(first);
    CQMString b(second);
    a.ConvertTowchar_t();
    b.ConvertTowchar_t();
    CQMString text;
    text.Format(u"%s+%s", static_cast<const char16_t*>(a), static_cast<const char16_t*>(b));
    return text;
}

}  // namespace

CQMString HomeModeMaskText(int mask, const CHouseModeList& modes) {
    // A mask has 32 bits: modes past them can never be set.
    const int n = std::min(modes.GetCount(), 32);
    const auto bits = static_cast<std::uint32_t>(mask);
    int set = 0;
    for (int i = 0; i < n; ++i) set += static_cast<int>(bits >> i & 1);
    if (set == modes.GetCount()) return CQMString("All", kSection);
    if (set == 0) return CQMString("None", kSection);
    CQMString text;
    bool first = true;
    for (int i = 0; i < n; ++i) {
        if (!(bits >> i & 1)) continue;
        text = first ? NameOrError(modes, i) : Joined(text, NameOrError(modes, i));
        first = false;
    }
    return text;
}
