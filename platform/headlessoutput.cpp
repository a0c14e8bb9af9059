#include "platform/headlessoutput.h"

#include <cstdio>
#include <cstdlib>

#include "platform/pngfile.h"
#include "platform/screenpixels.h"
#include "platform/surface.h"

namespace platform {

void HeadlessOutput::Present(const Surface& front) {
    const char* path = std::getenv("QM_SCREENSHOT");
    if (!path || !*path) return;
    const std::string target(path);
    const std::string partial = target + ".part";
    if (Screenshot(front, partial)) std::rename(partial.c_str(), target.c_str());
}

bool HeadlessOutput::Screenshot(const Surface& front, const std::string& pngPath) {
    return WritePng(pngPath, front.Width(), front.Height(), SurfaceToRgb(front));
}

}  // namespace platform
