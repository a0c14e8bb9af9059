/*
 * Runs a stack of windows whose root is the now-playing view and on which the Music button puts
 * the library lists. The lists work through m_pClient, which OpenLibrary makes and which must
 * outlive them. Commands and keys go to the stack first, and afterwards the client is dropped if
 * no list is left.
 */
#include "drivers/korbixdrv/ukomp3window.h"

#include "common/qmmsg.h"
#include "drivers/devicepages/musiclists.h"
#include "drivers/korbixdrv/ukomedialibwnd.h"
#include "drivers/korbixdrv/ukomp3nowplayingwindow.h"
#include "drivers/korbixdrv/ukoqm.h"
#include "drivers/korbixdrv/ukoqmpage.h"
#include "drivers/korbixdrv/ukoserverclient.h"
#include "varkel/runtime/assertwrap.h"

namespace {
constexpr const char* kSource = "uko_music";
constexpr int kListExistsLine = 431;
}  // namespace

CUKOMP3Window::CUKOMP3Window(CUKOQM* keypad, const CQMRect& rect, CAudioSystem* system, CUKOQMPage* mediaPage, const CQMString& name)
    : CUKOStackWindow(keypad, rect), m_pSystem(system), m_pMediaPage(mediaPage) {
    SetTitle(name);
    // Called from the constructor, this reaches the CreateRoot of this class, and it needs
    // m_pSystem and m_pMediaPage already set.
    AddChild(CreateRoot());
}

// Members of this class are destroyed before the base class and the children it holds, so without
// the explicit DeleteStack the lists would outlast m_pClient.
CUKOMP3Window::~CUKOMP3Window() {
    // The lists leave the library's client before it goes.
    DeleteStack();
}

std::unique_ptr<CUKOWindow> CUKOMP3Window::CreateRoot() {
    return std::make_unique<CUKOMP3NowPlayingWindow>(Keypad(), Rect(), m_pSystem, m_pMediaPage, this);
}

void CUKOMP3Window::OpenLibrary() {
    if (Current()) AssertWrap(kSource, kListExistsLine);
    // Lists still open leave their client before it is replaced.
    DeleteStack();
    // A client of its own: the lists' answers come to it alone.
    m_pClient = std::make_unique<CUKOServerClient>();
    // The client gets this status message before the list window that uses it is made.
    CQMMSG opening(0, kMsgLibraryStatus);
    m_pClient->DeliverRecord(&opening);
    if (CUKOQMPage* page = Keypad() ? Keypad()->Page() : nullptr) {
        page->ShowBackButton(true, this);
        page->SetTitleText(CQMString("Music"));
    }
    ReplaceAll(std::make_unique<CUKOMediaLibWnd>(Keypad(), Rect(), m_pClient.get(), m_pSystem, this, kMusicRoot, 0, 0));
    Redraw();
}

void CUKOMP3Window::CloseLibraryWhenLeft() {
    if (!Current()) m_pClient.reset();
}

bool CUKOMP3Window::OnCommand(int id, bool pressed) {
    if (id == CUKOMP3NowPlayingWindow::kMusicCommand) {
        if (!pressed) return false;
        OpenLibrary();
        return true;
    }
    // The stack may remove its last list here, so the client can be checked only afterwards.
    const bool taken = CUKOStackWindow::OnCommand(id, pressed);
    CloseLibraryWhenLeft();
    return taken;
}

int CUKOMP3Window::OnKey(int key) {
    const int taken = CUKOStackWindow::OnKey(key);
    CloseLibraryWhenLeft();
    return taken;
}
