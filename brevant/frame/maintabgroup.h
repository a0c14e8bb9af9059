#pragma once
#include "common/qmstring.h"

// A named run of a main tab's items: the group strip shows one button per group.
struct CMainTabGroup {
    CQMString name;
    int first = 0;
    int count = 0;

    bool Contains(int index) const { return index >= first && index - first < count; }
};
