/*
 * Sizes the page's popup to the main window, 20 pixels in from the sides and bottom and 20 below
 * the top bar, then hands it over to be opened; with no room left, none is created.
 */
#include "brevant/pages/media/kit/librarypopup.h"

#include "brevant/frame/mainwnd.h"
#include "brevant/frame/topbar.h"
#include "brevant/pages/media/kit/librarypage.h"
#include "brevant/ui/popupwnd.h"

namespace {
constexpr int kMargin = 20;
}  // namespace

void OpenLibraryPopup(CLibraryPage* page) {
    if (!g_pMainWnd || !page) return;
    const int top = CTopBar::Height() + kMargin;
    const CQMRect place{kMargin, top, g_pMainWnd->GetWidth() - 2 * kMargin, g_pMainWnd->GetHeight() - top - kMargin};
    if (place.width <= 0 || place.height <= 0) return;
    CPopupWnd* popup = page->CreatePopup(g_pMainWnd, place);
    if (popup) g_pMainWnd->OpenPopup(popup, place, page->GetScreenRect(), 1);
}
