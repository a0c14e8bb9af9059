/*
 * Builds outline rows from albums and runs a row's height or opacity along a delayed ramp, writing
 * straight into the row, so a motion must not outlive its row.
 */
#include "brevant/pages/photos/albumrow.h"

#include "brevant/pages/photos/photoalbum.h"

CAlbumRow::CAlbumRow(int index, CPhotoAlbum* album) : CListTextItem(index, nullptr, 0, album) {
    SetText(album->GetName());
}

int CAlbumRow::Depth() const {
    int depth = 0;
    // A parentless album has depth 0, its child 1.
    for (const CPhotoAlbum* a = GetAlbum()->GetParent(); a; a = a->GetParent()) ++depth;
    return depth;
}

CRowMotion::CRowMotion(int field, CAlbumRow* row, int target, std::uint32_t delay)
    : m_nField(field), m_pRow(row), m_ramp(Value(), target, delay, kDurationMs) {}

bool CRowMotion::Step() {
    int value = Value();
    if (!m_ramp.Step(&value) || value == Value()) return false;
    Value() = value;
    return true;
}
