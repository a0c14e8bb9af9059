#pragma once
#include <string>

class CQMMSG;

// The choice of the MZC controller that a tuner or peripheral belongs to: the drop list of the
// system's controllers (the current id, the count, then each one's name and id), and the house
// file's "Controller" setting, which names one.
int PutMZCChoices(CQMMSG* msg, int currentId);
// The id of the MZC controller of that name; 0 when there is none.
int MZCIDNamed(const std::string& name);
