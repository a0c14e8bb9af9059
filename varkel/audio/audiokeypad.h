#pragma once
#include "common/qmstring.h"
#include "varkel/audio/avsource.h"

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
    // The page kind the tablets show for the keypad; panel codes of its page (with the text a
    // user typed), remote functions and zone keys while a zone listens to it.
    virtual int TabletPageType() { return 0; }
    virtual int DoCustomCommand(int, const CQMString&) { return 0; }
    virtual int DoCustomCommand(int) { return 0; }
    virtual int ExecuteUniversal(int, int) { return 0; }
    virtual int ZoneCommand(int) { return 0; }
    // A keypad whose page shows a list: the list's id, top line and lines; a move of the list to
    // show a line, and a jump to a line (selecting it when asked).
    virtual int GetListInfo(CQMMSG*) { return 0; }
    virtual int ScrollListTo(int) { return 0; }
    virtual int GotoListItem(int, int) { return 0; }
};
