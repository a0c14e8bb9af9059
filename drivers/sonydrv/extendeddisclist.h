#pragma once
#include "common/qmoblist.h"

class CDisc;

// The discs a changer holds, in list order (positions are what the panels select by). The list
// owns its discs.
class CExtendedDiscList : public CQMObList {
public:
    CExtendedDiscList() = default;
    ~CExtendedDiscList() override;

    CDisc* DiscAt(int position);
    // The first disc whose slot number (0-399) is number; null when none.
    CDisc* FindDiscBySlot(int number);
    // Its list position, or -1.
    int IndexOfSlot(int number);
    // Adds to counter the number of discs of that genre.
    void CountGenre(int& counter, int genreId);
    // Orders the discs by name, ignoring case; equal names keep their order.
    void SortByName();
    // Removes the disc and deletes it.
    void Delete(CDisc* disc);

private:
    // The element at pos + 1 goes before the one at pos.
    void MoveBefore(CQMPos pos);
};
