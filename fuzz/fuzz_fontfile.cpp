// The panel font file ("BREVANT.FONT") in the folder the panel looks in, loaded unchecked against
// the expected face and length (as after a download), then every size measured and drawn.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/qmrect.h"
#include "brevant/graphics/dibdc.h"
#include "brevant/graphics/fontserver.h"
#include "fuzz/fuzzroot.h"

namespace {

constexpr char kRegistry[] = "Init\tLaunch20\tREG_SZ\t\\NANDFlash\\tessel.exe\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool registered = [] {
        WriteRootFile("registry.txt", reinterpret_cast<const std::uint8_t*>(kRegistry), sizeof kRegistry - 1);
        return true;
    }();
    (void)registered;
    WriteRootFile("NANDFlash/BREVANT.FONT", data, size);
    CFontServer server;
    if (!server.LoadFontFile(0)) return 0;
    const CQMString text(u"Abc \u00e9\u20ac\uffff");
    CDIBDC dib(48, 32);
    for (int i = 0; i < server.GetFontCount(); ++i) {
        const int pixels = server.GetSizeAt(i);
        server.GetTextExtent(pixels, text);
        if (CBitmapFont* font = server.FindFont(pixels)) font->DrawText(&dib, text, CQMRect(0, 0, 48, 32), 0, 0xFFFFFF, 100, 0);
    }
    return 0;
}
