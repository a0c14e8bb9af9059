#pragma once
#include <memory>

#include "common/qmstring.h"

class CPK7ManifestEntry;
class CPK7Resource;
class CRGBAImage;

// The remote's pictures from the controller's PNG and JPEG files.

// The bitmap file of a photo, flat image or image entry, fitted to its box, into the resource;
// false when the source cannot be read or does not decode.
bool BuildPicture(const CPK7ManifestEntry& entry, CPK7Resource& resource);
// A JPEG file fitted to the box, as a 4-byte image or with bits 16 a 2-byte one over black; null
// when it cannot be read or decoded.
std::unique_ptr<CRGBAImage> LoadJPEGImage(const CQMString& path, int boxWidth, int boxHeight, int bits);
