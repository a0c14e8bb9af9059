#include "drivers/pk7drv/pk7picture.h"

#include "drivers/deviceimage/bitmapfile.h"
#include "drivers/deviceimage/picturefile.h"
#include "drivers/deviceimage/rgbaimage.h"
#include "drivers/pk7drv/pk7manifestentry.h"
#include "drivers/pk7drv/pk7resource.h"

bool BuildPicture(const CPK7ManifestEntry& entry, CPK7Resource& resource) {
    const auto bytes = ReadWholeFile(entry.Path());
    if (!bytes) return false;
    const bool photo = entry.Type() == CPK7ManifestEntry::kPhoto;
    std::unique_ptr<CRGBAImage> source;
    if (photo) {
        if (const auto decoded = DecodeJPEG(*bytes)) source = JPEGFourBytes(*decoded, true, true);
    } else {
        source = DecodePNG(*bytes);
    }
    if (!source) return false;
    if (entry.Type() == CPK7ManifestEntry::kImage) source->ScaleAlpha(entry.Opacity());
    std::unique_ptr<CRGBAImage> picture = FitIntoBox(*source, entry.Width(), entry.Height(), !photo);
    if (picture && entry.Type() == CPK7ManifestEntry::kFlatImage) picture = picture->To16Bit(entry.Background());
    if (!picture) return false;
    resource.SetSize(picture->Width(), picture->Height());
    resource.SetData(BitmapFile(*picture));
    return true;
}

std::unique_ptr<CRGBAImage> LoadJPEGImage(const CQMString& path, int boxWidth, int boxHeight, int bits) {
    const auto bytes = ReadWholeFile(path);
    if (!bytes) return nullptr;
    const auto decoded = DecodeJPEG(*bytes);
    if (!decoded) return nullptr;
    const auto image = JPEGFourBytes(*decoded, false, false);
    if (!image) return nullptr;
    std::unique_ptr<CRGBAImage> fitted = FitIntoBox(*image, boxWidth, boxHeight, false);
    if (fitted && bits == 16) fitted = fitted->To16Bit(0);
    return fitted;
}
