#include "brevant/pages/photos/pictureslot.h"

#include "brevant/core/gcudisplay.h"
#include "brevant/pages/photos/photoitem.h"
#include "brevant/pages/photos/pictureviewer.h"

CPictureSlot::CPictureSlot(CPictureViewer* viewer, CPhotoItem* item) : m_pItem(item), m_pViewer(viewer) {}

CPictureSlot::~CPictureSlot() {
    // The viewer's drawing may have left the display flipping pages.
    if (g_pDisplay) g_pDisplay->SetFlipping(0);
    Release();
}

// Only the full picture goes: the thumbnail stays with the list that shows it.
void CPictureSlot::Release() {
    if (!m_pItem) return;
    if (CPhotoItem* full = m_pItem->GetChildItem()) full->FreeImages();
    m_pItem->RemoveSink(this);
}

void CPictureSlot::SetItem(CPhotoItem* item) {
    Release();
    m_pItem = item;
}

void CPictureSlot::OnImageReady(int) { m_pViewer->ArmRepaint(); }
