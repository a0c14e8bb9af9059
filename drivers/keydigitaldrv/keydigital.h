#pragma once
#include <string>

#include "drivers/avswitch/ownportswitch.h"

// The Key Digital MSW8x8 and MSW8x16: 8 or 16 outputs of eight inputs at 4800 baud. The switch
// groups its outputs by four: a command names the group (two digits, from 01) and the output's
// place in it (1 to 4). A group's report "UU" gives the inputs of its four outputs, which become
// the zones' sources; the driver registers nothing before it.
class CKeyDigital : public COwnPortSwitch {
public:
    static constexpr int kTypes[] = {10030, 10089};
    static constexpr int kInputs = 8;
    static constexpr int kTextLimit = 16;
    static constexpr int kCmdOutputOff = 5036;

    // The outputs of a type: 8 or 16; 0 for a type not served.
    static int OutputsOf(int type);

    explicit CKeyDigital(CSystemComponentDef* def);

    void ClientActivatedZone(CAudioZone* zone) override;
    int SetActiveSource(CAudioZone* zone, CAudioSource* source) override;
    int ZoneCommand(CAudioZone* zone, int command, int param1, int param2) override;
    // The switch takes no part in the house's source settings.
    void NotifySourceConfigChanged(CAudioSource*) override {}

protected:
    void ParseFrame(char* frame, int n, int left) override;

private:
    // awaitsReply: the switch answers it (with its group's report).
    void Queue(const std::string& text, bool awaitsReply);
};
