#pragma once
#include "varkel/avsource.h"

class CQMMSG;
class CServerClient;

// A keypad component that shows a player's menu and sends its keys.
class CAudioKeypad : public CAVSource {
public:
    explicit CAudioKeypad(CSystemComponentDef* def) : CAVSource(def) {}

    virtual int GetStatus(CServerClient*, CQMMSG*) { return 0; }
    virtual int ExecuteCommand(int) { return 0; }
    virtual int SelectMenuLine(int) { return 0; }
    virtual void RegisterKeypadCommands() {}
};
