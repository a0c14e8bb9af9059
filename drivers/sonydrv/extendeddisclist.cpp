/*
 * Keeps a changer's discs in a linked list of untyped pointers that it owns, so every element must
 * be a CDisc from new. Lookups walk the list from the head, and sorting or deleting shifts the
 * positions they return.
 */
#include "drivers/sonydrv/extendeddisclist.h"

#include "varkel/audio/disc.h"

CExtendedDiscList::~CExtendedDiscList() {
    // GetNext moves pos on before the disc is deleted; RemoveAll then drops the elements, which
    // still hold dead pointers.
    for (CQMPos pos = GetHeadPosition(); pos;) delete static_cast<CDisc*>(GetNext(pos));
    RemoveAll();
}

CDisc* CExtendedDiscList::DiscAt(int position) {
    CQMPos pos = position >= 0 ? FindIndex(position) : nullptr;
    return pos ? static_cast<CDisc*>(GetAt(pos)) : nullptr;
}

CDisc* CExtendedDiscList::FindDiscBySlot(int number) {
    const int index = IndexOfSlot(number);
    return index >= 0 ? DiscAt(index) : nullptr;
}

int CExtendedDiscList::IndexOfSlot(int number) {
    int index = 0;
    for (CQMPos pos = GetHeadPosition(); pos; ++index)
        if (static_cast<CDisc*>(GetNext(pos))->m_nNumber == number) return index;
    return -1;
}

void CExtendedDiscList::CountGenre(int& counter, int genreId) {
    for (CQMPos pos = GetHeadPosition(); pos;)
        if (static_cast<CDisc*>(GetNext(pos))->m_nGenreID == genreId) ++counter;
}

void CExtendedDiscList::SortByName() {
    for (bool moved = true; moved;) {
        moved = false;
        for (CQMPos pos = GetHeadPosition(); pos && pos->pNext;) {
            const auto* first = static_cast<CDisc*>(pos->pData);
            const auto* second = static_cast<CDisc*>(pos->pNext->pData);
            // After a move pos still holds the same disc, which is compared with its new
            // neighbour: C, A, B becomes A, C, B and then A, B, C. Swapping equal names would
            // never end.
            if (first->Name().CompareNoCase(second->Name()) > 0) {
                MoveBefore(pos);
                moved = true;
            } else {
                pos = pos->pNext;
            }
        }
    }
}

void CExtendedDiscList::MoveBefore(CQMPos pos) {
    CQMPos next = pos->pNext;
    InsertBefore(pos, next->pData);
    RemoveAt(next);
}

void CExtendedDiscList::Delete(CDisc* disc) {
    if (CQMPos pos = Find(disc)) RemoveAt(pos);
    // The disc is deleted even if it was not in the list.
    delete disc;
}
