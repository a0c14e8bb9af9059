#pragma once
#include "varkel/tablayoutmanager.h"

class CSystemComponent;

// The core's audio service, as the drivers reach it.
class CAudioServer {
public:
    static CAudioServer* Instance();
    CTabLayoutManager* TabLayoutManager() { return &CTabLayoutManager::Instance(); }
    // A source's state the panels show changed: they are sent it again now.
    static void StateChanged(CSystemComponent* component);
};
