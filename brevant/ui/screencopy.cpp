#include "brevant/ui/screencopy.h"

#include "brevant/core/gcudisplay.h"
#include "brevant/graphics/dibdc.h"
#include "platform/canvas.h"

namespace {

platform::Surface* ScreenSurface(CQMDC* screen) {
    if (screen)
        if (platform::Surface* attached = screen->GetSurface()) return attached;
    if (g_pDisplay && g_pDisplay->GetPrimary()) return g_pDisplay->GetPrimary().get();
    return platform::GetWindowSurface(g_hMainWnd).get();
}

// Runs copy with a canvas over the screen's pixels and one over the image's.
template <class Copy>
void WithCanvases(CQMDC* screen, CDIBDC& image, Copy copy) {
    platform::Surface* target = ScreenSurface(screen);
    if (!target || target->Format() != platform::PixelFormat::Rgb565) return;
    std::uint16_t* bits = image.LockBits();
    if (!bits) return;
    platform::Surface::Bits locked;
    if (target->Lock(locked) != platform::DisplayResult::Ok) return;
    platform::Canvas onScreen({reinterpret_cast<std::uint16_t*>(locked.pBits), locked.pitch / 2, target->Width(),
                               target->Height()});
    platform::Canvas inImage({bits, image.GetRowPixels(), image.m_width, image.m_height});
    copy(onScreen, inImage);
    target->Unlock();
}

}  // namespace

void CopyImageToScreen(CQMDC& screen, CDIBDC& image, const CQMRect& r) {
    if (CDIBDC* dib = screen.GetDIB()) {
        const CQMPoint origin = dib->GetScreenOrigin();
        dib->BltFrom(r.x - origin.x, r.y - origin.y, &image, r.x - image.m_posX, r.y - image.m_posY, r.width, r.height,
                     0);
        return;
    }
    WithCanvases(&screen, image, [&](platform::Canvas& onScreen, platform::Canvas& inImage) {
        onScreen.CopyFrom(r.x, r.y, r.width, r.height, inImage, r.x - image.m_posX, r.y - image.m_posY);
    });
}

void CopyScreenToImage(CDIBDC& image, const CQMRect& r) {
    WithCanvases(nullptr, image, [&](platform::Canvas& onScreen, platform::Canvas& inImage) {
        inImage.CopyFrom(r.x - image.m_posX, r.y - image.m_posY, r.width, r.height, onScreen, r.x, r.y);
    });
}
