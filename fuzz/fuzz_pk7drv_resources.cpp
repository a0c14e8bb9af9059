// The handheld remote's resource records and font packs as stored on the controller's disk: the
// input is the file; its first byte picks the reader (resources with or without their data, font
// records, a manifest), which then reads records until one fails. Nothing read may claim more
// than the file holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "common/qmfile.h"
#include "drivers/pk7drv/pk7manifest.h"
#include "drivers/pk7drv/pk7resource.h"
#include "fuzz/fuzzroot.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > 64 * 1024) return 0;
    WriteRootFile("QUILLMONT/TABLET/PK7/FUZZ.BIN", data + 1, size - 1);
    CQMFile file(u"C:\\QUILLMONT\\TABLET\\PK7\\FUZZ.BIN");
    if (!file.Open(CQMFile::kRead)) return 0;
    const int reader = data[0] % 4;
    if (reader == 3) {
        CPK7Manifest manifest;
        manifest.Read(&file, 1);
        return 0;
    }
    for (int records = 0; records < 64; ++records) {
        CPK7Resource resource;
        const bool read = reader == 2 ? resource.ReadFontRecord(&file) : resource.Read(&file, 1, reader == 0);
        if (!read) break;
        if (resource.Data() && resource.Size() > size) std::abort();
        if (static_cast<std::size_t>(resource.GlyphCount()) * 2 > size) std::abort();
        resource.TextWidth("Living Room");
        resource.BreakIndex("Living Room Lights", 40);
        resource.EllipsizeText("Living Room Lights", 40);
    }
    return 0;
}
