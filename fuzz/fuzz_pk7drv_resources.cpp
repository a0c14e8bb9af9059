// The handheld remote's resource records and font packs as stored on the controller's disk: the
// input is the file; its first byte picks the reader (resources with or without their data, font
// records, a manifest, a whole resource file with or without its data, a font pack built into a
// resource file), which then reads records until one fails. Nothing read may claim more than the
// file holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "common/qmfile.h"
#include "drivers/pk7drv/pk7manifest.h"
#include "drivers/pk7drv/pk7resource.h"
#include "drivers/pk7drv/pk7resourcefile.h"
#include "fuzz/fuzzroot.h"

namespace {

constexpr const char16_t* kInput = u"C:\\QUILLMONT\\TABLET\\PK7\\FUZZ.BIN";

void CheckFits(const CPK7Resource& resource, std::size_t size) {
    if (resource.Data() && resource.Size() > size) std::abort();
    if (static_cast<std::size_t>(resource.GlyphCount()) * 2 > size) std::abort();
}

void ReadResourceFile(bool withData, std::size_t size) {
    CPK7ResourceFile set(kInput);
    set.Load(withData);
    for (int i = 0; i < set.ResourceCount(); ++i) CheckFits(set.Resource(i), size);
    if (set.DataSize() > size && withData) std::abort();
    set.TextWidthAt(16, "Living Room");
    set.EllipsizeAt(16, "Living Room Lights", 40);
}

void BuildFontPack(std::size_t size) {
    CPK7Manifest manifest;
    if (!manifest.AddFontPack(kInput)) return;
    CPK7ResourceFile set(u"C:\\QUILLMONT\\TABLET\\PK7\\FUZZSET.BIN");
    set.Build(nullptr, manifest);
    for (int i = 0; i < set.ResourceCount(); ++i) CheckFits(set.Resource(i), size);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1 || size > 64 * 1024) return 0;
    WriteRootFile("QUILLMONT/TABLET/PK7/FUZZ.BIN", data + 1, size - 1);
    const int reader = data[0] % 7;
    if (reader == 4 || reader == 5) {
        ReadResourceFile(reader == 4, size);
        return 0;
    }
    if (reader == 6) {
        BuildFontPack(size);
        return 0;
    }
    CQMFile file(kInput);
    if (!file.Open(CQMFile::kRead)) return 0;
    if (reader == 3) {
        CPK7Manifest manifest;
        manifest.Read(&file, 1);
        return 0;
    }
    for (int records = 0; records < 64; ++records) {
        CPK7Resource resource;
        const bool read = reader == 2 ? resource.ReadFontRecord(&file) : resource.Read(&file, 1, reader == 0);
        if (!read) break;
        CheckFits(resource, size);
        resource.TextWidth("Living Room");
        resource.BreakIndex("Living Room Lights", 40);
        resource.EllipsizeText("Living Room Lights", 40);
    }
    return 0;
}
