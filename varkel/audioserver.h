#pragma once
#include "varkel/tablayoutmanager.h"

// The core's audio service, as the drivers reach it.
class CAudioServer {
public:
    static CAudioServer* Instance();
    CTabLayoutManager* TabLayoutManager() { return &CTabLayoutManager::Instance(); }
};
