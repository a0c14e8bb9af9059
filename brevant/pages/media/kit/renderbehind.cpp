/*
 * Clears the window's shown flag while the main window renders, then restores its earlier value,
 * so a hidden window stays hidden.
 */
#include "brevant/pages/media/kit/renderbehind.h"

#include "brevant/ui/windowhost.h"

std::unique_ptr<CDIBDC> RenderBehind(CQMWindow* window) {
    if (!g_pMainWnd || !window) return nullptr;
    const int shown = window->IsShown();
    window->SetShownFlag(0);
    std::unique_ptr<CDIBDC> image = g_pMainWnd->RenderRectToImage(0, window->GetScreenRect());
    window->SetShownFlag(shown);
    return image;
}
