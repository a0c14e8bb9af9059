// The web page's favourites list (reply to 8142) and browser font (reply to 9681).
#include <cstddef>
#include <cstdint>

#include "brevant/frame/webpage.h"
#include "common/qmmsg.h"
#include "common/widetext.h"

// Gives the same bytes to both readers, each through its own record, so neither read position
// affects the other.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CQMMSG list(0, 8143);
    list.PutData(data, static_cast<int>(size));
    list.SetDataSize(static_cast<int>(size));
    // Reading must start at the first byte again after the data is put in.
    list.ResetRead();
    for (const CQMString& name : CWebPage::ReadFavouriteNames(list)) CWebPage::IsPlainFileName(WideText(name));

    CQMMSG font(0, 9682);
    font.PutData(data, static_cast<int>(size));
    font.SetDataSize(static_cast<int>(size));
    font.ResetRead();
    const std::uint8_t* bytes = nullptr;
    int count = 0;
    // The font bytes are a pointer into the record, not a copy, so they are valid only while it
    // lives.
    if (CWebPage::ReadFontBytes(font, bytes, count) && (bytes + count > font.Data() + font.DataSize() || bytes < font.Data()))
        __builtin_trap();  // never past the record
    return 0;
}
