/*
 * Lays out the album column and the thumbnail list, and turns their commands into a change of
 * album or an opened picture. A tapped picture whose full image is loaded opens at once; otherwise
 * the page becomes its observer, remembers it in m_pPending and opens the viewer from
 * OnImageReady. Choosing an album, taking a new source or hiding the page ends that wait. The page
 * owns the viewer while the main window shows it as a popup, so closing detaches it there before
 * destroying it.
 */
#include "brevant/pages/photos/photospage.h"

#include "brevant/frame/mainwnd.h"
#include "brevant/pages/photos/albumlistwnd.h"
#include "brevant/pages/photos/photoalbum.h"
#include "brevant/pages/photos/photoitem.h"
#include "brevant/pages/photos/photolist.h"
#include "brevant/pages/photos/pictureviewer.h"
#include "brevant/ui/windowhost.h"

CPhotosPage::CPhotosPage(CQMWindow* parent, const CQMRect& rect, CPhotoAlbum* source, CPageHost* host)
    : CPageWnd(parent, rect, host), m_pSource(source) {
    CQMRect client = GetClientRect();
    m_pAlbumList = new CAlbumListWnd(this, client.BreakOffLeft(kAlbumColumnWidth, 0), source, kAlbumCommand);
    AddChild(m_pAlbumList);
    CQMRect thumbs(kAlbumColumnWidth, 0, m_width - kAlbumColumnWidth, m_height);
    // With fewer than two albums there is nothing to choose: the column goes and the thumbnails
    // take the whole client area. From then on a null m_pAlbumList means that the list shows the
    // source itself.
    if (m_pAlbumList->GetCount() < 2) {
        RemoveChild(m_pAlbumList);
        delete m_pAlbumList;
        m_pAlbumList = nullptr;
        thumbs = GetClientRect();
    }
    m_pPhotoList = new CPhotoList(this, thumbs, kPictureCommand, kThumbWidth, kThumbHeight);
    AddChild(m_pPhotoList);
    m_pPhotoList->SetSource(m_pAlbumList ? ChosenAlbum() : source, 0);
}

// The viewer shows the photo list's album and reaches back into the list: it goes first.
CPhotosPage::~CPhotosPage() {
    ForgetPending();
    CloseViewer();
}

void CPhotosPage::SetSource(CPhotoAlbum* source) {
    // The viewer and the awaited picture belong to the old tree.
    CloseViewer();
    // RemoveSink is called through the pending pointer, so this has to happen while the old tree
    // still exists.
    ForgetPending();
    if (m_pPhotoList) m_pPhotoList->HideBusySpinner();
    m_pSource = source;
    const int onScreen = IsOnScreen();
    if (!m_pAlbumList) {
        m_pPhotoList->SetSource(source, onScreen);
        return;
    }
    m_pAlbumList->SetRoot(source);
    m_pPhotoList->SetSource(ChosenAlbum(), 0);
    if (onScreen) Invalidate();
}

CQMWindow* CPhotosPage::SendCommand(int id) {
    switch (id) {
    case kAlbumCommand: ChooseAlbum(); break;
    case kPictureCommand: OpenTappedPicture(); break;
    case CMainWnd::kCommandPopupClosed: CloseViewer(); break;
    default: break;
    }
    return nullptr;
}

void CPhotosPage::ChooseAlbum() {
    ForgetPending();
    m_pPhotoList->HideBusySpinner();
    if (m_pAlbumList) m_pPhotoList->SetSource(ChosenAlbum(), 1);
}

// Needs the column: m_pAlbumList is dereferenced here, so callers test it first. The cast from
// void* relies on the column storing CPhotoAlbum pointers as item data.
CPhotoAlbum* CPhotosPage::ChosenAlbum() const {
    if (void* selected = m_pAlbumList->GetSelectedData()) return static_cast<CPhotoAlbum*>(selected);
    CListItem* first = m_pAlbumList->GetItemAt(0);
    return first ? static_cast<CPhotoAlbum*>(first->data) : nullptr;
}

void CPhotosPage::OpenTappedPicture() {
    if (g_pMainWnd) g_pMainWnd->SetBarMode(0);
    CPhotoItem* picture = m_pPhotoList->GetSelectedPicture();
    if (!picture) return;
    if (picture->GetImage(CPhotoItem::kLevelFull)) {
        ForgetPending();
        m_pPhotoList->HideBusySpinner();
        OpenViewer();
        return;
    }
    if (picture == m_pPending) return;  // already on its way, the spinner on it
    ForgetPending();
    m_pPending = picture;
    // A request already in flight (asked by another view) still tells the page when it ends.
    if (!picture->RequestImage(CPhotoItem::kLevelFull, this))
        if (CPhotoItem* full = picture->GetChildItem()) full->AddSink(this);
    m_pPhotoList->ShowBusySpinner();
}

void CPhotosPage::OnImageReady(int) {
    // A notice that comes without the full image leaves the page waiting.
    if (!m_pPending || !m_pPending->GetImage(CPhotoItem::kLevelFull)) return;
    m_pPhotoList->HideBusySpinner();
    ForgetPending();
    OpenViewer();
}

void CPhotosPage::ForgetPending() {
    if (!m_pPending) return;
    m_pPending->RemoveSink(this);
    m_pPending = nullptr;
}

void CPhotosPage::OpenViewer() {
    CPhotoAlbum* album = m_pPhotoList->GetAlbum();
    CPhotoItem* picture = m_pPhotoList->GetSelectedPicture();
    if (!g_pMainWnd || !album || !picture) return;
    // The old viewer must be gone before the new one is built: its slots free full images as they
    // are destroyed, possibly the very picture about to be shown.
    CloseViewer();
    m_pViewer = std::make_unique<CPictureViewer>(g_pMainWnd, CQMRect(0, 0, g_pMainWnd->GetWidth(), g_pMainWnd->GetHeight()),
                                                 album, m_pPhotoList, album->IndexOf(picture));
    g_pMainWnd->OpenPopupWindow(m_pViewer.get());
    m_pViewer->PlayTransition(1);
}

void CPhotosPage::CloseViewer() {
    if (!m_pViewer) return;
    // If the main window's popup is a different one by now, it stays open.
    if (g_pMainWnd && g_pMainWnd->GetPopupContent() == m_pViewer.get()) g_pMainWnd->ClosePopup(0);
    m_pViewer.reset();
}

// The pictures' requests go too, so the page no longer waits for one.
void CPhotosPage::ReleasePictures() {
    ForgetPending();
    m_pPhotoList->HideBusySpinner();
    if (m_pSource) m_pSource->ReleaseImages();
}

void CPhotosPage::OnShow(int show, int force) {
    if (!show) ReleasePictures();
    CPageWnd::OnShow(show, force);
}

void CPhotosPage::OnDeactivate() { ReleasePictures(); }
