#pragma once
#include "common/qmstring.h"

// A named run of a main tab's items: the group strip shows one button per group.
struct CMainTabGroup {
    // Shows the group in the vertical view of item windows instead of the row of tiles.
    static constexpr int kVerticalView = 0x10;

    CQMString name;
    int first = 0;
    int count = 0;
    int index = 0;  // the number of groups the tab had when this one was read
    int id = 0;
    int flags = 0;

    bool Contains(int item) const { return item >= first && item - first < count; }
};
