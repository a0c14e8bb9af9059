#include "platform/headlessoutput.h"

#include "platform/pngfile.h"
#include "platform/screenpixels.h"
#include "platform/surface.h"

namespace platform {

bool HeadlessOutput::Screenshot(const Surface& front, const std::string& pngPath) {
    return WritePng(pngPath, front.Width(), front.Height(), SurfaceToRgb(front));
}

}  // namespace platform
