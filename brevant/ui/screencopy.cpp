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

// Runs draw with a canvas over the screen's pixels.
template <class Draw>
void WithScreenCanvas(CQMDC* screen, Draw draw) {
    platform::Surface* target = ScreenSurface(screen);
    if (!target || target->Format() != platform::PixelFormat::Rgb565) return;
    platform::Surface::Bits locked;
    if (target->Lock(locked) != platform::DisplayResult::Ok) return;
    platform::Canvas onScreen({reinterpret_cast<std::uint16_t*>(locked.pBits), locked.pitch / 2, target->Width(),
                               target->Height()});
    draw(onScreen);
    target->Unlock();
}

// Runs copy with a canvas over the screen's pixels and one over the image's.
template <class Copy>
void WithCanvases(CQMDC* screen, CDIBDC& image, Copy copy) {
    std::uint16_t* bits = image.LockBits();
    if (!bits) return;
    platform::Canvas inImage({bits, image.GetRowPixels(), image.m_width, image.m_height});
    WithScreenCanvas(screen, [&](platform::Canvas& onScreen) { copy(onScreen, inImage); });
}

}  // namespace

void CopyImageToScreen(CQMDC& screen, CDIBDC& image, int sx, int sy, const CQMRect& r) {
    if (CDIBDC* dib = screen.GetDIB()) {
        const CQMPoint origin = dib->GetScreenOrigin();
        dib->BltFrom(r.x - origin.x, r.y - origin.y, &image, sx, sy, r.width, r.height, 0);
        return;
    }
    WithCanvases(&screen, image, [&](platform::Canvas& onScreen, platform::Canvas& inImage) {
        onScreen.CopyFrom(r.x, r.y, r.width, r.height, inImage, sx, sy);
    });
}

void CopyImageToScreen(CQMDC& screen, CDIBDC& image, const CQMRect& r) {
    CopyImageToScreen(screen, image, r.x - image.m_posX, r.y - image.m_posY, r);
}

void CopyScreenToImage(CDIBDC& image, const CQMRect& r) {
    WithCanvases(nullptr, image, [&](platform::Canvas& onScreen, platform::Canvas& inImage) {
        inImage.CopyFrom(r.x - image.m_posX, r.y - image.m_posY, r.width, r.height, onScreen, r.x, r.y);
    });
}

void MoveOnScreen(CQMDC& screen, const CQMRect& from, int x, int y) {
    if (CDIBDC* dib = screen.GetDIB()) {
        const CQMPoint origin = dib->GetScreenOrigin();
        dib->BltFrom(x - origin.x, y - origin.y, dib, from.x - dib->m_posX, from.y - dib->m_posY, from.width,
                     from.height, 0);
        return;
    }
    WithScreenCanvas(&screen, [&](platform::Canvas& onScreen) {
        onScreen.CopyFrom(x, y, from.width, from.height, onScreen, from.x, from.y);
    });
}
