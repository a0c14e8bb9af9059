#pragma once
#include "brevant/pages/photos/imageobserver.h"

class CPhotoItem;
class CPictureViewer;

// One of the viewer's three places (previous, current, next): it holds an item's full picture
// while the item is there and lets it go when another item takes its place.
class CPictureSlot : public CImageObserver {
public:
    CPictureSlot(CPictureViewer* viewer, CPhotoItem* item);
    ~CPictureSlot() override;
    CPictureSlot(const CPictureSlot&) = delete;
    CPictureSlot& operator=(const CPictureSlot&) = delete;

    // The item that leaves frees its pictures; null empties the slot.
    void SetItem(CPhotoItem* item);
    CPhotoItem* GetItem() const { return m_pItem; }
    void OnImageReady(int flags) override;

private:
    void Release();

    CPhotoItem* m_pItem = nullptr;
    CPictureViewer* m_pViewer;
};
