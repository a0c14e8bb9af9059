#pragma once
#include "common/qmoblist.h"

// Element index of the list, or null when index is negative or not below the count.
template <typename T = void>
T* GetListItemAt(CQMObList& list, int index) {
    if (index < 0 || index >= list.GetCount()) return nullptr;
    return static_cast<T*>(list.GetAt(list.FindIndex(index)));
}
